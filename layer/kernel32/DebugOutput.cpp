#include "layer/kernel32/DebugOutput.h"

#include "layer/crt/Unicode.h"

#include <cstdint>
#include <string>

namespace Talon::Layer::Kernel32
{

namespace
{

constexpr uint32_t kReplacement = 0xFFFD;

// A lone surrogate becomes U+FFFD: the debugger output must never drop the rest of a line.
std::string ToUtf8(const char16_t* text)
{
    std::string out;
    while (*text != 0)
    {
        uint32_t codePoint = kReplacement;
        if (!Crt::NextUtf16(text, nullptr, codePoint))
            ++text;
        Crt::AppendUtf8(out, codePoint);
    }
    return out;
}

} // namespace

void WriteDebugString(std::FILE* out, const char16_t* text)
{
    if (out == nullptr || text == nullptr)
        return;
    const std::string utf8 = ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), out);
    std::fflush(out);
}

void OutputDebugStringW(const char16_t* text)
{
    WriteDebugString(stderr, text);
}

} // namespace Talon::Layer::Kernel32
