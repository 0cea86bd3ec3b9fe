#include "platform/Source/File/FileUnbufferedStdC.h"

#include "layer/crt/FileDescriptor.h"
#include "platform/Source/Utilities/Log.h"

namespace Talon
{

namespace
{

struct OpenFlags
{
    int flags;
    int permission;
};

bool FlagsFor(FileOpenMode mode, OpenFlags& r_flags)
{
    using namespace Layer::Crt;
    constexpr int kReadWritePermission = kPermissionRead | kPermissionWrite;
    switch (mode)
    {
    case FileModeRead:
        r_flags = {kOpenReadOnly | kOpenBinary, 0};
        return true;
    case FileModeWrite:
        r_flags = {kOpenWriteOnly | kOpenCreate | kOpenTruncate | kOpenBinary, kReadWritePermission};
        return true;
    case FileModeReadWrite:
        r_flags = {kOpenReadWrite | kOpenCreate | kOpenBinary, kReadWritePermission};
        return true;
    case FileModeAppend:
        r_flags = {kOpenWriteOnly | kOpenAppend | kOpenBinary, 0};
        return true;
    }
    return false;
}

} // namespace

FileUnbufferedStdC::~FileUnbufferedStdC()
{
    if (m_descriptor != -1)
        Close();
}

bool FileUnbufferedStdC::Initialize(const std::string& utf8Path, FileOpenMode mode)
{
    OpenFlags flags{};
    if (!FlagsFor(mode, flags))
    {
        TL_LOG_ERROR(0, "Unknown file open mode.");
        return false;
    }
    if (m_descriptor != -1)
        Close();
    m_descriptor = Layer::Crt::OpenDescriptor(utf8Path, flags.flags, flags.permission);
    return m_descriptor != -1;
}

int FileUnbufferedStdC::Close()
{
    const int result = Layer::Crt::CloseDescriptor(m_descriptor);
    m_descriptor = -1;
    return result;
}

bool FileUnbufferedStdC::SetLength(uint32_t)
{
    return false;
}

uint32_t FileUnbufferedStdC::GetLength()
{
    const int32_t here = Layer::Crt::SeekDescriptor(m_descriptor, 0, 1);
    if (here < 0)
        return 0;
    const int32_t end = Layer::Crt::SeekDescriptor(m_descriptor, 0, 2);
    Layer::Crt::SeekDescriptor(m_descriptor, here, 0);
    return end <= 0 ? 0 : static_cast<uint32_t>(end);
}

bool FileUnbufferedStdC::IsEndOfFile()
{
    return Layer::Crt::IsDescriptorAtEnd(m_descriptor) == 1;
}

bool FileUnbufferedStdC::Seek(int32_t offset, int origin)
{
    return Layer::Crt::SeekDescriptor(m_descriptor, offset, origin) != -1;
}

int32_t FileUnbufferedStdC::Tell()
{
    return Layer::Crt::SeekDescriptor(m_descriptor, 0, 1);
}

int FileUnbufferedStdC::ReadByte()
{
    unsigned char byte = 0;
    return Layer::Crt::ReadDescriptor(m_descriptor, &byte, 1) == 1 ? byte : -1;
}

int FileUnbufferedStdC::WriteByte(int value)
{
    const auto byte = static_cast<unsigned char>(value);
    return Layer::Crt::WriteDescriptor(m_descriptor, &byte, 1) == 1 ? value : -1;
}

uint32_t FileUnbufferedStdC::Read(void* buffer, uint32_t count)
{
    const int read = Layer::Crt::ReadDescriptor(m_descriptor, buffer, count);
    return read < 0 ? 0 : static_cast<uint32_t>(read);
}

uint32_t FileUnbufferedStdC::Write(const void* buffer, uint32_t count)
{
    const int written = Layer::Crt::WriteDescriptor(m_descriptor, buffer, count);
    return written < 0 ? 0 : static_cast<uint32_t>(written);
}

} // namespace Talon
