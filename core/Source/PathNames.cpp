#include "core/Source/PathNames.h"

#include "platform/Source/Platform/Platform.h"

namespace Talon
{

namespace
{

constexpr const char* kSeparators = "/\\";

std::string AfterLastSeparator(const std::string& path)
{
    const size_t separator = path.find_last_of(kSeparators);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

} // namespace

std::string GetFileExtension(const std::string& path)
{
    const size_t found = path.find_last_of("./\\");
    if (found == std::string::npos || path[found] != '.')
        return {};
    return path.substr(found + 1);
}

std::string GetFileName(const std::string& path)
{
    return AfterLastSeparator(path);
}

std::string GetFileBaseName(const std::string& path)
{
    const std::string name = AfterLastSeparator(path);
    return name.substr(0, name.find_last_of('.'));
}

std::string RemoveFileExtension(const std::string& path)
{
    return Platform::ChangeExtension(path, "");
}

std::string GetDirectoryName(const std::string& path)
{
    const size_t found = path.find_last_of("/\\:");
    return found == std::string::npos ? std::string() : path.substr(0, found + 1);
}

} // namespace Talon
