// The kernel32 module-path stand-in over /proc/self/exe; Module.h gives its limits.
#include "layer/kernel32/Module.h"

#include <unistd.h>
#include <vector>

namespace Talon::Layer::Kernel32
{

std::string GetModuleFileName()
{
    // readlink does not say when it truncated, so grow the buffer until the path fits.
    std::vector<char> buffer(256);
    for (;;)
    {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace Talon::Layer::Kernel32
