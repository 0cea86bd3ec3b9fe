#include "core/Source/StringHelpers.h"

#include "layer/crt/Ascii.h"
#include "platform/Source/Utilities/NumberUtils.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <climits>
#include <cstdlib>

namespace Talon
{

namespace
{

// The white space the C library's isspace knows in the "C" locale, which the engine never leaves.
// Bytes of the sequence the lead byte announces, cut to what is left of the text.
size_t StepLength(const std::string& text, size_t position)
{
    const auto lead = static_cast<unsigned char>(text[position]);
    size_t length = 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    const size_t left = text.size() - position;
    return length < left ? length : left;
}

// Byte position of the code point `count` steps after `position`, at most the end of the text.
size_t StepForward(const std::string& text, size_t position, uint32_t count)
{
    for (; count > 0 && position < text.size(); --count)
        position += StepLength(text, position);
    return position;
}

std::string EncodeUtf8(uint32_t codePoint)
{
    std::string bytes;
    if (codePoint < 0x80)
    {
        bytes += static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint <= 0xFFFF)
    {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        bytes += static_cast<char>(0xF0 | ((codePoint >> 18) & 0x07));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

} // namespace

void FormatInto(std::string& r_target, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatIntoV(r_target, format, args);
    va_end(args);
}

void FormatIntoV(std::string& r_target, const char* format, va_list args)
{
    Util::FormatV(r_target, format, args);
}

std::string FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatStringV(format, args);
    va_end(args);
    return result;
}

std::string FormatStringV(const char* format, va_list args)
{
    std::string result;
    FormatIntoV(result, format, args);
    return result;
}

std::string IntToString(int value)
{
    return Util::IntToString(value);
}

void IntToString(int value, std::string& r_out)
{
    r_out = Util::IntToString(value);
}

std::string DoubleToString(double value)
{
    return Util::DoubleToString(value);
}

void DoubleToString(double value, std::string& r_out)
{
    r_out = Util::DoubleToString(value);
}

std::string FloatToString(float value)
{
    return Util::FloatToString(value);
}

std::string BoolToString(bool value)
{
    static const std::string kTrue = "1";
    static const std::string kFalse = "0";
    return value ? kTrue : kFalse;
}

void BoolToString(bool value, std::string& r_out)
{
    r_out = BoolToString(value);
}

int StringToInt(const char* text)
{
    while (Layer::Crt::AsciiIsSpace(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;

    // Accumulated as a negative number, whose range holds INT_MIN, and stopped there.
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        value = value * 10 - (*text - '0');
        if (value < INT_MIN)
            return negative ? INT_MIN : INT_MAX;
    }
    if (negative)
        return static_cast<int>(value);
    return value < -INT_MAX ? INT_MAX : static_cast<int>(-value);
}

int StringToInt(const std::string& text)
{
    return StringToInt(text.c_str());
}

int64_t StringToInt64(const char* text)
{
    return StringToInt(text);
}

int64_t StringToInt64(const std::string& text)
{
    return StringToInt(text.c_str());
}

float StringToFloat(const char* text)
{
    return static_cast<float>(StringToDouble(text));
}

float StringToFloat(const std::string& text)
{
    return StringToFloat(text.c_str());
}

double StringToDouble(const char* text)
{
    return std::strtod(text, nullptr);
}

double StringToDouble(const std::string& text)
{
    return StringToDouble(text.c_str());
}

bool StringToBool(const std::string& text)
{
    // The size check keeps "true" followed by a zero byte and more from passing the C comparison.
    return text == "1" || (text.size() == 4 && EqualsIgnoreCase(text, "true"));
}

bool CharToBool(const char* text)
{
    return *text == '1' || *text == 'T' || *text == 't';
}

int StrICmp(const char* first, const char* second)
{
    const auto* a = reinterpret_cast<const unsigned char*>(first);
    const auto* b = reinterpret_cast<const unsigned char*>(second);
    for (;; ++a, ++b)
    {
        const unsigned char left = Layer::Crt::AsciiToLower(*a);
        const unsigned char right = Layer::Crt::AsciiToLower(*b);
        if (left != right || left == 0)
            return left - right;
    }
}

bool StrEqualsIgnoreCase(const char* first, const char* second)
{
    return StrICmp(first, second) == 0;
}

bool EqualsIgnoreCase(const std::string& first, const std::string& second)
{
    return StrICmp(first.c_str(), second.c_str()) == 0;
}

void ToUpperInPlace(std::string& r_text)
{
    for (char& c : r_text)
    {
        if (c == '\0')
            return;
        c = Layer::Crt::AsciiToUpper(c);
    }
}

void ToLowerInPlace(std::string& r_text)
{
    for (char& c : r_text)
    {
        if (c == '\0')
            return;
        c = Layer::Crt::AsciiToLower(c);
    }
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return prefix.size() <= text.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return suffix.size() <= text.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void ReplaceAll(std::string& r_text, const std::string& search, const std::string& replacement)
{
    if (search.empty())
        return;
    for (size_t position = r_text.find(search); position != std::string::npos;
         position = r_text.find(search, position + replacement.size()))
        r_text.replace(position, search.size(), replacement);
}

void ReplaceAnyOf(std::string& r_text, const std::string& characters, const std::string& replacement)
{
    for (size_t position = r_text.find_first_of(characters); position != std::string::npos;
         position = r_text.find_first_of(characters, position + replacement.size()))
        r_text.replace(position, 1, replacement);
}

uint32_t Utf8Length(const std::string& text)
{
    uint32_t count = 0;
    for (size_t position = 0; position < text.size(); position += StepLength(text, position))
        ++count;
    return count;
}

std::string Utf8Substr(const std::string& text, uint32_t start, uint32_t count)
{
    const uint32_t length = Utf8Length(text);
    if (start >= length)
        return {};
    if (count > length - start)
        count = length - start;
    const size_t begin = StepForward(text, 0, start);
    const size_t end = StepForward(text, begin, count);
    return text.substr(begin, end - begin);
}

void Utf8EraseRange(std::string& r_text, uint32_t start, uint32_t count)
{
    const size_t begin = StepForward(r_text, 0, start);
    const size_t end = StepForward(r_text, begin, count);
    r_text.erase(begin, end - begin);
}

void Utf8InsertCodePoint(std::string& r_text, uint32_t position, uint32_t codePoint)
{
    r_text.insert(StepForward(r_text, 0, position), EncodeUtf8(codePoint));
}

} // namespace Talon
