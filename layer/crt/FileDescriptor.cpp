#include "layer/crt/FileDescriptor.h"

#include "layer/crt/NativePath.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Talon::Layer::Crt
{

namespace
{

constexpr int kAccessMask = 0x0003;

bool ToSystemFlags(int flags, int& r_systemFlags)
{
    switch (flags & kAccessMask)
    {
    case kOpenReadOnly:
        r_systemFlags = O_RDONLY;
        break;
    case kOpenWriteOnly:
        r_systemFlags = O_WRONLY;
        break;
    case kOpenReadWrite:
        r_systemFlags = O_RDWR;
        break;
    default:
        return false;
    }
    r_systemFlags |= O_CLOEXEC;
    if ((flags & kOpenAppend) != 0)
        r_systemFlags |= O_APPEND;
    if ((flags & kOpenCreate) != 0)
        r_systemFlags |= O_CREAT;
    if ((flags & kOpenTruncate) != 0)
        r_systemFlags |= O_TRUNC;
    return true;
}

mode_t ToSystemPermission(int permission)
{
    mode_t mode = 0;
    if ((permission & kPermissionRead) != 0)
        mode |= S_IRUSR | S_IRGRP | S_IROTH;
    if ((permission & kPermissionWrite) != 0)
        mode |= S_IWUSR | S_IWGRP | S_IWOTH;
    return mode;
}

// The runtime moves at most INT_MAX bytes per call, its results being int.
size_t Clamped(uint32_t count)
{
    return std::min<size_t>(count, INT_MAX);
}

} // namespace

bool ToSystemWhence(int origin, int& r_whence)
{
    switch (origin)
    {
    case 0:
        r_whence = SEEK_SET;
        return true;
    case 1:
        r_whence = SEEK_CUR;
        return true;
    case 2:
        r_whence = SEEK_END;
        return true;
    default:
        return false;
    }
}

int OpenDescriptor(const std::string& path, int flags, int permission)
{
    int systemFlags = 0;
    if (HoldsNul(path) || !ToSystemFlags(flags, systemFlags))
    {
        errno = EINVAL;
        return -1;
    }
    const int descriptor = ::open(ToNativePath(path).c_str(), systemFlags, ToSystemPermission(permission));
    if (descriptor == -1)
        return -1;
    // A directory opens for reading here, never on Windows.
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode))
    {
        ::close(descriptor);
        errno = EISDIR;
        return -1;
    }
    return descriptor;
}

int ReadDescriptor(int descriptor, void* buffer, uint32_t count)
{
    return static_cast<int>(::read(descriptor, buffer, Clamped(count)));
}

int WriteDescriptor(int descriptor, const void* buffer, uint32_t count)
{
    return static_cast<int>(::write(descriptor, buffer, Clamped(count)));
}

int32_t SeekDescriptor(int descriptor, int32_t offset, int origin)
{
    int whence = 0;
    if (!ToSystemWhence(origin, whence))
    {
        errno = EINVAL;
        return -1;
    }
    const off_t position = ::lseek(descriptor, offset, whence);
    if (position < 0 || position > INT32_MAX)
        return -1;
    return static_cast<int32_t>(position);
}

int IsDescriptorAtEnd(int descriptor)
{
    const off_t here = ::lseek(descriptor, 0, SEEK_CUR);
    if (here < 0)
        return -1;
    const off_t end = ::lseek(descriptor, 0, SEEK_END);
    ::lseek(descriptor, here, SEEK_SET);
    if (end < 0)
        return -1;
    return here == end ? 1 : 0;
}

int CloseDescriptor(int descriptor)
{
    if (descriptor < 0)
    {
        errno = EBADF;
        return -1;
    }
    return ::close(descriptor) == 0 ? 0 : -1;
}

} // namespace Talon::Layer::Crt
