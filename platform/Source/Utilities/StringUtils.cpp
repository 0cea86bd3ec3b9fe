#include "platform/Source/Utilities/StringUtils.h"

#include "layer/crt/Ascii.h"
#include "layer/crt/Format.h"
#include "layer/crt/Unicode.h"
#include "platform/Source/Utilities/Log.h"

#include <array>
#include <cstring>
#include <iterator>
#include <utf8.h>

namespace Talon::Util
{
namespace
{

using Layer::Crt::AppendUtf16;
using Layer::Crt::AppendUtf8;
using Layer::Crt::NextUtf16;

// utfcpp's own what() texts are not part of its interface; these are the engine's.
constexpr const char* kInvalidUtf8 = "Invalid UTF-8";
constexpr const char* kNotEnoughSpace = "Not enough space";
constexpr const char* kInvalidCodePoint = "Invalid code point";

// Decodes UTF-8 one code point at a time. Returns null when the whole text was read, else the
// message of the error that stopped it (everything before the failing sequence was delivered).
template <typename OnCodePoint>
const char* DecodeUtf8(const char* text, size_t length, OnCodePoint&& onCodePoint)
{
    if (length == 0)
        return nullptr;
    const char* position = text;
    const char* const end = text + length;
    try
    {
        while (position != end)
            onCodePoint(utf8::next(position, end));
    }
    catch (const utf8::not_enough_room&)
    {
        return kNotEnoughSpace;
    }
    catch (const utf8::invalid_code_point&)
    {
        return kInvalidCodePoint;
    }
    catch (const utf8::invalid_utf8&)
    {
        return kInvalidUtf8;
    }
    return nullptr;
}

// Wide text quoted in a log line: ASCII as it is, every other unit as \uXXXX, so that a lone
// surrogate is visible.
std::string QuoteWide(const char16_t* text, size_t length)
{
    std::string quoted;
    for (size_t i = 0; i < length; ++i)
    {
        if (text[i] < 0x80)
            quoted += static_cast<char>(text[i]);
        else
            quoted += Format("\\u%04X", static_cast<unsigned>(text[i]));
    }
    return quoted;
}

template <typename CharT> size_t ZeroTerminatedLength(const CharT* text)
{
    return text != nullptr ? std::char_traits<CharT>::length(text) : 0;
}

constexpr auto ToUpperAscii = Layer::Crt::AsciiToUpper<uint32_t>;
constexpr auto ToLowerAscii = Layer::Crt::AsciiToLower<uint32_t>;

// The one error line of the checked conversions, reported as coming from the public function
// the caller used.
void LogInvalidText(const char* function, const std::string& quoted, const char* error)
{
    TL_LOG_ERROR_AS(function, 0, "\"%s\" is not valid UTF-8 string. Error: %s", quoted.c_str(), error);
}

// Maps every code point; code points above U+FFFF pass through unchanged like all non-letters.
template <typename Map> std::string MapUtf8(const char* text, size_t length, Map map, const char* function)
{
    std::string result;
    result.reserve(length);
    const char* error =
        DecodeUtf8(text, length, [&](uint32_t codePoint) { AppendUtf8(result, map(codePoint)); });
    if (error != nullptr)
        LogInvalidText(function, std::string(text, length), error);
    return result;
}

template <typename Map> std::u16string MapWide(const char16_t* text, size_t length, Map map)
{
    std::u16string result;
    result.reserve(length);
    for (size_t i = 0; i < length; ++i)
        result += static_cast<char16_t>(map(text[i]));
    return result;
}

// Windows-1250 bytes 0x80-0xFF; the five bytes the code page leaves undefined keep their value.
constexpr std::array<uint16_t, 128> kCp1250High = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

uint32_t Cp1250CodePoint(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x80 ? value : kCp1250High[value - 0x80];
}

template <typename StringT> StringT TrimLeftOf(const StringT& text, const StringT& characters)
{
    const size_t first = text.find_first_not_of(characters);
    return first == StringT::npos ? StringT() : text.substr(first);
}

template <typename StringT> StringT TrimRightOf(const StringT& text, const StringT& characters)
{
    const size_t last = text.find_last_not_of(characters);
    return last == StringT::npos ? StringT() : text.substr(0, last + 1);
}

template <typename StringT>
StringT SplitFirstOf(StringT& r_text, const StringT& delimiters, bool trim, const StringT& whitespace)
{
    const size_t delimiter = r_text.find_first_of(delimiters);
    StringT part = r_text.substr(0, delimiter);
    r_text.erase(0, delimiter == StringT::npos ? StringT::npos : delimiter + 1);
    if (trim)
    {
        part = TrimLeftOf(TrimRightOf(part, whitespace), whitespace);
        r_text = TrimLeftOf(TrimRightOf(r_text, whitespace), whitespace);
    }
    return part;
}

template <typename StringT>
void SplitOf(const StringT& text, std::vector<StringT>& out, const StringT& delimiters, bool trim,
             bool skipEmpty, const StringT& whitespace)
{
    StringT rest = trim ? TrimLeftOf(TrimRightOf(text, whitespace), whitespace) : text;
    out.clear();
    if (rest.empty())
        return;
    while (!rest.empty() && rest.find_first_of(delimiters) != StringT::npos)
    {
        StringT part = SplitFirstOf(rest, delimiters, trim, whitespace);
        if (!skipEmpty || !part.empty())
            out.push_back(std::move(part));
    }
    out.push_back(std::move(rest));
}

template <typename StringT, typename CharT>
void JoinOf(StringT& out, const std::vector<StringT>& parts, const CharT* separator, bool trim,
            const StringT& whitespace)
{
    out.clear();
    for (size_t i = 0; i < parts.size(); ++i)
    {
        out += trim ? TrimLeftOf(TrimRightOf(parts[i], whitespace), whitespace) : parts[i];
        if (separator != nullptr && i + 1 < parts.size())
            out += separator;
    }
}

template <typename StringT> void UnescapeNewlinesOf(StringT& r_text)
{
    size_t write = 0;
    for (size_t read = 0; read < r_text.size(); ++read, ++write)
    {
        const bool escape = r_text[read] == '\\' && read + 1 < r_text.size();
        if (escape && r_text[read + 1] == '\\')
        {
            r_text[write] = '\\';
            ++read;
        }
        else if (escape && r_text[read + 1] == 'n')
        {
            r_text[write] = '\n';
            ++read;
        }
        else
        {
            r_text[write] = r_text[read];
        }
    }
    r_text.resize(write);
}

} // namespace

std::u16string ToWideString(const char* text, size_t length)
{
    std::u16string result;
    result.reserve(length);
    const char* error = DecodeUtf8(text, length, [&](uint32_t codePoint) { AppendUtf16(result, codePoint); });
    if (error != nullptr)
        LogInvalidText(TL_FUNCTION_NAME, std::string(text, length), error);
    return result;
}

std::u16string ToWideString(const std::string& text)
{
    return ToWideString(text.data(), text.size());
}

std::u16string ToWideString(const char* text)
{
    return ToWideString(text, ZeroTerminatedLength(text));
}

std::u16string Utf8ToWide(const std::string& text)
{
    return ToWideString(text.data(), text.size());
}

std::string ToString(const char16_t* text, size_t length)
{
    std::string result;
    result.reserve(length);
    const char16_t* position = text;
    const char16_t* const end = text + length;
    while (position != end)
    {
        uint32_t codePoint = 0;
        if (!NextUtf16(position, end, codePoint))
        {
            LogInvalidText(TL_FUNCTION_NAME, QuoteWide(text, length), kInvalidCodePoint);
            break;
        }
        AppendUtf8(result, codePoint);
    }
    return result;
}

std::string ToString(const std::u16string& text)
{
    return ToString(text.data(), text.size());
}

std::string ToString(const char16_t* text)
{
    return ToString(text, ZeroTerminatedLength(text));
}

std::string WideToUtf8(const std::u16string& text)
{
    return ToString(text.data(), text.size());
}

std::string ToUpper(const char* text, size_t length)
{
    return MapUtf8(text, length, ToUpperAscii, TL_FUNCTION_NAME);
}

std::string ToUpper(const char* text)
{
    return ToUpper(text, ZeroTerminatedLength(text));
}

std::string ToUpperString(const std::string& text)
{
    return ToUpper(text.data(), text.size());
}

std::string ToLower(const char* text, size_t length)
{
    return MapUtf8(text, length, ToLowerAscii, TL_FUNCTION_NAME);
}

std::string ToLower(const char* text)
{
    return ToLower(text, ZeroTerminatedLength(text));
}

std::string ToLowerString(const std::string& text)
{
    return ToLower(text.data(), text.size());
}

std::u16string ToUpperWide(const char16_t* text, size_t length)
{
    return MapWide(text, length, ToUpperAscii);
}

std::u16string ToUpperWide(const std::u16string& text)
{
    return ToUpperWide(text.data(), text.size());
}

std::u16string ToUpperWide(const char16_t* text)
{
    return ToUpperWide(text, ZeroTerminatedLength(text));
}

std::u16string ToLowerWide(const char16_t* text, size_t length)
{
    return MapWide(text, length, ToLowerAscii);
}

std::u16string ToLowerWide(const std::u16string& text)
{
    return ToLowerWide(text.data(), text.size());
}

std::u16string ToLowerWide(const char16_t* text)
{
    return ToLowerWide(text, ZeroTerminatedLength(text));
}

void Utf8ToUtf32(const std::string& text, std::vector<uint32_t>& r_codePoints)
{
    r_codePoints.clear();
    DecodeUtf8(text.data(), text.size(), [&](uint32_t codePoint) { r_codePoints.push_back(codePoint); });
}

void Utf32ToUtf8(const std::vector<uint32_t>& codePoints, std::string& r_text)
{
    r_text.clear();
    for (const uint32_t codePoint : codePoints)
        if (!AppendUtf8(r_text, codePoint))
            return;
}

bool IsValidUtf8(const char* text, size_t length)
{
    return length == 0 || utf8::is_valid(text, text + length);
}

std::string Cp1250ToUtf8(const char* text, size_t length)
{
    std::string result;
    result.reserve(length);
    for (size_t i = 0; i < length; ++i)
        AppendUtf8(result, Cp1250CodePoint(text[i]));
    return result;
}

std::string Cp1250ToUtf8(const std::string& text)
{
    return Cp1250ToUtf8(text.data(), text.size());
}

std::string Cp1250ToUtf8(const char* text)
{
    return Cp1250ToUtf8(text, ZeroTerminatedLength(text));
}

std::u16string Cp1250ToWide(const char* text, size_t length)
{
    std::u16string result;
    result.reserve(length);
    for (size_t i = 0; i < length; ++i)
        result += static_cast<char16_t>(Cp1250CodePoint(text[i]));
    return result;
}

std::u16string Cp1250ToWide(const std::string& text)
{
    return Cp1250ToWide(text.data(), text.size());
}

std::u16string Cp1250ToWide(const char* text)
{
    return Cp1250ToWide(text, ZeroTerminatedLength(text));
}

std::string NarrowToLowBytes(const char16_t* text, size_t length)
{
    std::string result;
    result.reserve(length);
    for (size_t i = 0; i < length; ++i)
        result += static_cast<char>(text[i] & 0xFF);
    return result;
}

std::string NarrowToLowBytes(const std::u16string& text)
{
    return NarrowToLowBytes(text.data(), text.size());
}

std::string NarrowToLowBytes(const char16_t* text)
{
    return NarrowToLowBytes(text, ZeroTerminatedLength(text));
}

std::string TrimLeft(const std::string& text, const std::string& characters)
{
    return TrimLeftOf(text, characters);
}

std::string TrimRight(const std::string& text, const std::string& characters)
{
    return TrimRightOf(text, characters);
}

std::string Trim(const std::string& text, const std::string& characters)
{
    return TrimLeftOf(TrimRightOf(text, characters), characters);
}

std::u16string TrimLeft(const std::u16string& text, const std::u16string& characters)
{
    return TrimLeftOf(text, characters);
}

std::u16string TrimRight(const std::u16string& text, const std::u16string& characters)
{
    return TrimRightOf(text, characters);
}

std::u16string Trim(const std::u16string& text, const std::u16string& characters)
{
    return TrimLeftOf(TrimRightOf(text, characters), characters);
}

std::string SplitFirst(std::string& r_text, const std::string& delimiters, bool trim)
{
    return SplitFirstOf(r_text, delimiters, trim, std::string(kWhitespace));
}

std::u16string SplitFirst(std::u16string& r_text, const std::u16string& delimiters, bool trim)
{
    return SplitFirstOf(r_text, delimiters, trim, std::u16string(kWideWhitespace));
}

void Split(const std::string& text, std::vector<std::string>& out, const std::string& delimiters, bool trim,
           bool skipEmpty)
{
    SplitOf(text, out, delimiters, trim, skipEmpty, std::string(kWhitespace));
}

void Split(const std::u16string& text, std::vector<std::u16string>& out, const std::u16string& delimiters,
           bool trim, bool skipEmpty)
{
    SplitOf(text, out, delimiters, trim, skipEmpty, std::u16string(kWideWhitespace));
}

void Join(std::string& out, const std::vector<std::string>& parts, const char* separator, bool trim)
{
    JoinOf(out, parts, separator, trim, std::string(kWhitespace));
}

void Join(std::u16string& out, const std::vector<std::u16string>& parts, const char16_t* separator, bool trim)
{
    JoinOf(out, parts, separator, trim, std::u16string(kWideWhitespace));
}

std::string Format(const char* format, ...)
{
    std::string result;
    va_list args;
    va_start(args, format);
    FormatV(result, format, args);
    va_end(args);
    return result;
}

namespace
{

int VFormatOf(char* buffer, size_t size, const char* format, va_list args)
{
    return Layer::Crt::VFormat(buffer, size, format, args);
}

int VFormatOf(char16_t* buffer, size_t size, const char16_t* format, va_list args)
{
    return Layer::Crt::VFormatWide(buffer, size, format, args);
}

// Most texts fit the stack buffer. Our formatter reports the length it needs (unlike the
// original runtime's, which only said "too small"), so a longer text takes one more, exact pass.
// A rejected format gives an empty text; a zero character produced by the format ends it.
template <typename CharT> std::basic_string<CharT> FormatText(const CharT* format, va_list args)
{
    CharT stackBuffer[1024];
    va_list attempt;
    va_copy(attempt, args);
    const int length = VFormatOf(stackBuffer, std::size(stackBuffer), format, attempt);
    va_end(attempt);
    if (length < 0)
        return {};
    if (static_cast<size_t>(length) < std::size(stackBuffer))
        return std::basic_string<CharT>(stackBuffer);

    std::basic_string<CharT> text(static_cast<size_t>(length), CharT(0));
    va_copy(attempt, args);
    const int written = VFormatOf(text.data(), text.size() + 1, format, attempt);
    va_end(attempt);
    text.resize(written < 0 ? 0 : std::char_traits<CharT>::length(text.c_str()));
    return text;
}

} // namespace

void FormatV(std::string& out, const char* format, va_list args)
{
    // Formatted apart from `out`, which may be one of the arguments.
    out = FormatText(format, args);
}

std::u16string FormatWide(const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::u16string result = FormatText(format, args);
    va_end(args);
    return result;
}

void UnescapeNewlines(std::string& r_text)
{
    UnescapeNewlinesOf(r_text);
}

void UnescapeNewlines(std::u16string& r_text)
{
    UnescapeNewlinesOf(r_text);
}

} // namespace Talon::Util
