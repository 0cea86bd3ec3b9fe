#include "layer/crt/NativePath.h"

#include "layer/crt/Ascii.h"

#include <cerrno>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace Talon::Layer::Crt
{

namespace
{

bool EntryExists(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

// The folder's entry that equals the name without case; the first in byte order when several
// do, so that the choice never depends on the order the directory happens to list them in.
bool FindWithoutCase(const std::string& folder, const std::string& name, std::string& r_match)
{
    DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
    if (directory == nullptr)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(directory))
    {
        const std::string_view candidate(entry->d_name);
        if (!AsciiEqualNoCase(candidate, name) || (found && candidate >= r_match))
            continue;
        r_match = candidate;
        found = true;
    }
    ::closedir(directory);
    return found;
}

bool StatusOf(const std::string& path, struct stat& r_status)
{
    if (HoldsNul(path))
        return false;
    return ::stat(ToNativePath(path).c_str(), &r_status) == 0;
}

// The folders resolved, the last component as written.
std::string WithNameAsWritten(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        return path;
    return ToNativePath(path.substr(0, separator + 1)) + path.substr(separator + 1);
}

} // namespace

bool HoldsNul(const std::string& path)
{
    return path.find('\0') != std::string::npos;
}

std::string ToNativePath(const std::string& path)
{
    std::string native = path;
    for (char& c : native)
    {
        if (c == '\\')
            c = '/';
    }
    if (native.empty() || HoldsNul(native) || EntryExists(native))
        return native;

    // Walk from the front: each component is taken as written when it exists, else as the
    // directory's entry that matches it without case.
    std::string resolved;
    size_t start = 0;
    for (;;)
    {
        size_t end = native.find('/', start);
        if (end == std::string::npos)
            end = native.size();
        const std::string component = native.substr(start, end - start);
        std::string candidate = resolved + component;
        const bool asWritten =
            component.empty() || component == "." || component == ".." || EntryExists(candidate);
        if (!asWritten)
        {
            std::string match;
            if (!FindWithoutCase(resolved, component, match))
                return resolved + native.substr(start);
            candidate = resolved + match;
        }
        if (end == native.size())
            return candidate;
        resolved = candidate + '/';
        start = end + 1;
    }
}

std::FILE* OpenNativeFile(const std::string& path, const char* mode)
{
    if (HoldsNul(path) || mode == nullptr)
    {
        errno = EINVAL;
        return nullptr;
    }
    // "e": the descriptor closes when the engine starts another program.
    const std::string modeText = std::string(mode) + "e";
    std::FILE* file = std::fopen(ToNativePath(path).c_str(), modeText.c_str());
    if (file == nullptr)
        return nullptr;
    struct stat status;
    if (::fstat(::fileno(file), &status) != 0 || S_ISDIR(status.st_mode))
    {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

bool IsNativeFile(const std::string& path)
{
    struct stat status;
    return StatusOf(path, status) && S_ISREG(status.st_mode);
}

bool IsNativeDirectory(const std::string& path)
{
    struct stat status;
    return StatusOf(path, status) && S_ISDIR(status.st_mode);
}

bool RemoveNativeFile(const std::string& path)
{
    // unlink never removes a directory and removes a link itself, not what it points to.
    return !HoldsNul(path) && ::unlink(ToNativePath(path).c_str()) == 0;
}

bool RemoveNativeDirectory(const std::string& path)
{
    return !HoldsNul(path) && ::rmdir(ToNativePath(path).c_str()) == 0;
}

int MakeNativeDirectory(const std::string& path)
{
    if (HoldsNul(path))
        return EINVAL;
    return ::mkdir(ToNativePath(path).c_str(), 0777) == 0 ? 0 : errno;
}

bool RenameNative(const std::string& oldPath, const std::string& newPath)
{
    if (HoldsNul(oldPath) || HoldsNul(newPath))
        return false;
    const std::string from = ToNativePath(oldPath);
    std::string to = ToNativePath(newPath);
    // A rename that only changes the case finds the file itself as its target: the new name is
    // then taken as written, or the rename would succeed without changing anything.
    if (to == from)
        to = WithNameAsWritten(newPath);
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace Talon::Layer::Crt
