#include "layer/crt/Unicode.h"

#include <iterator>
#include <utf8.h>

namespace Talon::Layer::Crt
{

bool AppendUtf8(std::string& r_text, uint32_t codePoint)
{
    try
    {
        utf8::append(codePoint, std::back_inserter(r_text));
    }
    catch (const utf8::invalid_code_point&)
    {
        return false;
    }
    return true;
}

bool NextUtf8(const char*& p, const char* end, uint32_t& r_codePoint)
{
    // In zero-terminated text the sequence is cut at the terminator at the latest, and no further
    // than its lead byte announces: nothing past it is read.
    const char* limit = end;
    if (limit == nullptr)
    {
        const auto lead = static_cast<unsigned char>(*p);
        const int announced = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        limit = p;
        while (limit - p < announced && *limit != 0)
            ++limit;
    }
    const char* next = p;
    try
    {
        r_codePoint = utf8::next(next, limit);
    }
    catch (const utf8::exception&)
    {
        return false;
    }
    p = next;
    return true;
}

void AppendUtf16(std::u16string& r_text, uint32_t codePoint)
{
    if (codePoint < 0x10000)
    {
        r_text += static_cast<char16_t>(codePoint);
        return;
    }
    r_text += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    r_text += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
}

bool NextUtf16(const char16_t*& p, const char16_t* end, uint32_t& r_codePoint)
{
    const uint32_t unit = p[0];
    if (!IsHighSurrogate(unit) && !IsLowSurrogate(unit))
    {
        r_codePoint = unit;
        ++p;
        return true;
    }
    if (IsLowSurrogate(unit) || p + 1 == end || !IsLowSurrogate(p[1]))
        return false;
    r_codePoint = 0x10000 + ((unit - 0xD800) << 10) + (p[1] - 0xDC00u);
    p += 2;
    return true;
}

} // namespace Talon::Layer::Crt
