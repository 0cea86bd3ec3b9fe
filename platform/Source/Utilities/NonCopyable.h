#pragma once

namespace Talon
{

/// Base of the shared engine objects that must never be copied (streams, files, readers).
class NonCopyable
{
public:
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;

protected:
    NonCopyable() = default;
    ~NonCopyable() = default;
};

} // namespace Talon
