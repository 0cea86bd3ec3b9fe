#include "layer/crt/Format.h"

#include "layer/crt/Unicode.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

namespace Talon::Layer::Crt
{
namespace
{

// A private copy of the caller's argument list, so that the directive helpers can take
// their arguments from it in turn.
class ArgumentList
{
public:
    explicit ArgumentList(va_list args) { va_copy(m_list, args); }
    ~ArgumentList() { va_end(m_list); }
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;

    template <typename T> T Next() { return va_arg(m_list, T); }

private:
    va_list m_list;
};

// Writes what fits (keeping room for the terminator) and counts everything.
template <typename CharT> class Sink
{
public:
    Sink(CharT* buffer, size_t size) : m_buffer(buffer), m_size(size) {}

    void Put(CharT c)
    {
        if (m_count + 1 < m_size)
            m_buffer[m_count] = c;
        ++m_count;
    }

    void Put(const CharT* text, size_t length)
    {
        for (size_t i = 0; i < length; ++i)
            Put(text[i]);
    }

    void Pad(char c, size_t count)
    {
        const size_t room = m_count + 1 < m_size ? m_size - 1 - m_count : 0;
        if (room != 0)
            std::fill_n(m_buffer + m_count, std::min(room, count), static_cast<CharT>(c));
        m_count += count;
    }

    void Terminate()
    {
        if (m_size != 0)
            m_buffer[std::min(m_count, m_size - 1)] = CharT(0);
    }

    size_t Count() const { return m_count; }

private:
    CharT* m_buffer;
    size_t m_size;
    size_t m_count = 0;
};

template <typename CharT> constexpr bool kIsWide = std::is_same_v<CharT, char16_t>;

template <typename CharT> uint32_t Unit(CharT c)
{
    return static_cast<std::make_unsigned_t<CharT>>(c);
}

enum class Length
{
    None,
    Char,       // hh
    Short,      // h
    Long,       // l: 32-bit integers, wide text
    Int32,      // I32
    Int64,      // ll, I64, I, j, z, t
    LongDouble, // L: a double, as the runtime's long double was
    Wide,       // w
};

struct Directive
{
    bool leftAlign = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;
    Length length = Length::None;
    char conversion = 0;
};

bool ParseFlag(uint32_t c, Directive& d)
{
    switch (c)
    {
    case '-':
        d.leftAlign = true;
        return true;
    case '+':
        d.plus = true;
        return true;
    case ' ':
        d.space = true;
        return true;
    case '#':
        d.alternate = true;
        return true;
    case '0':
        d.zeroPad = true;
        return true;
    default:
        return false;
    }
}

template <typename CharT> bool ReadCount(const CharT*& p, int& r_value)
{
    int64_t value = 0;
    for (; Unit(*p) >= '0' && Unit(*p) <= '9'; ++p)
    {
        value = value * 10 + (Unit(*p) - '0');
        if (value > INT_MAX)
            return false;
    }
    r_value = static_cast<int>(value);
    return true;
}

template <typename CharT> bool ParseWidth(const CharT*& p, ArgumentList& args, Directive& d)
{
    if (Unit(*p) != '*')
        return ReadCount(p, d.width);
    ++p;
    const int width = args.Next<int>();
    if (width == INT_MIN)
        return false;
    if (width < 0)
        d.leftAlign = true;
    d.width = width < 0 ? -width : width;
    return true;
}

template <typename CharT> bool ParsePrecision(const CharT*& p, ArgumentList& args, Directive& d)
{
    if (Unit(*p) != '.')
        return true;
    ++p;
    if (Unit(*p) != '*')
    {
        d.precision = 0;
        return ReadCount(p, d.precision);
    }
    ++p;
    const int precision = args.Next<int>();
    d.precision = precision < 0 ? -1 : precision;
    return true;
}

template <typename CharT> void ParseLength(const CharT*& p, Directive& d)
{
    switch (Unit(*p))
    {
    case 'h':
        ++p;
        d.length = Length::Short;
        if (Unit(*p) == 'h')
        {
            ++p;
            d.length = Length::Char;
        }
        return;
    case 'l':
        ++p;
        d.length = Length::Long;
        if (Unit(*p) == 'l')
        {
            ++p;
            d.length = Length::Int64;
        }
        return;
    case 'L':
        ++p;
        d.length = Length::LongDouble;
        return;
    case 'I':
        // "I32", "I64", or a bare "I": pointer sized, which is 64 bits here.
        ++p;
        d.length = Length::Int64;
        if (Unit(p[0]) == '3' && Unit(p[1]) == '2')
        {
            d.length = Length::Int32;
            p += 2;
        }
        else if (Unit(p[0]) == '6' && Unit(p[1]) == '4')
        {
            p += 2;
        }
        return;
    case 'j':
    case 'z':
    case 't':
        ++p;
        d.length = Length::Int64;
        return;
    case 'w':
        ++p;
        d.length = Length::Wide;
        return;
    default:
        return;
    }
}

// Reads everything after the '%' up to and including the conversion character.
template <typename CharT> bool ParseDirective(const CharT*& p, ArgumentList& args, Directive& d)
{
    while (ParseFlag(Unit(*p), d))
        ++p;
    if (!ParseWidth(p, args, d) || !ParsePrecision(p, args, d))
        return false;
    ParseLength(p, d);
    const uint32_t conversion = Unit(*p);
    if (conversion == 0 || conversion >= 0x80)
        return false;
    ++p;
    d.conversion = static_cast<char>(conversion);
    return true;
}

// The C library's own directive for a number without its width, which PutNumber applies
// (so a huge width from data costs no buffer): flags, precision, then the rest.
std::string NumberDirective(const Directive& d, const char* tail)
{
    std::string directive = "%";
    if (d.plus)
        directive += '+';
    if (d.space)
        directive += ' ';
    if (d.alternate)
        directive += '#';
    if (d.precision >= 0)
        directive += '.' + std::to_string(d.precision);
    return directive + tail;
}

template <typename T> bool PrintNumber(std::string& r_text, const std::string& directive, T value)
{
    char small[128];
    const int length = std::snprintf(small, sizeof small, directive.c_str(), value);
    if (length < 0)
        return false;
    if (static_cast<size_t>(length) < sizeof small)
    {
        r_text.assign(small, static_cast<size_t>(length));
        return true;
    }
    r_text.resize(static_cast<size_t>(length));
    std::snprintf(r_text.data(), r_text.size() + 1, directive.c_str(), value);
    return true;
}

template <typename CharT> void PutAscii(Sink<CharT>& sink, const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        sink.Put(static_cast<CharT>(text[i]));
}

// Pads to the width as printf does: zeros go after the sign and any "0x" prefix.
template <typename CharT>
void PutNumber(Sink<CharT>& sink, const Directive& d, const std::string& text, bool zeroPadAllowed)
{
    const auto width = static_cast<size_t>(d.width);
    const size_t padding = width > text.size() ? width - text.size() : 0;
    if (d.leftAlign)
    {
        PutAscii(sink, text.data(), text.size());
        sink.Pad(' ', padding);
        return;
    }
    if (!d.zeroPad || !zeroPadAllowed)
    {
        sink.Pad(' ', padding);
        PutAscii(sink, text.data(), text.size());
        return;
    }
    size_t prefix = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-' || text[0] == ' '))
        ++prefix;
    if (text.size() >= prefix + 2 && text[prefix] == '0' &&
        (text[prefix + 1] == 'x' || text[prefix + 1] == 'X'))
        prefix += 2;
    PutAscii(sink, text.data(), prefix);
    sink.Pad('0', padding);
    PutAscii(sink, text.data() + prefix, text.size() - prefix);
}

// The argument as 64 bits, sign- or zero-extended from the width the length prefix names.
bool ReadInteger(ArgumentList& args, Length length, bool isSigned, uint64_t& r_bits)
{
    int64_t value = 0;
    switch (length)
    {
    case Length::None:
    case Length::Long:
    case Length::Int32:
        value = isSigned ? int64_t{args.Next<int>()} : int64_t{args.Next<unsigned>()};
        break;
    case Length::Char:
        value = args.Next<int>();
        value =
            isSigned ? int64_t{static_cast<signed char>(value)} : int64_t{static_cast<unsigned char>(value)};
        break;
    case Length::Short:
        value = args.Next<int>();
        value = isSigned ? int64_t{static_cast<short>(value)} : int64_t{static_cast<unsigned short>(value)};
        break;
    case Length::Int64:
        r_bits = args.Next<unsigned long long>();
        return true;
    default:
        return false;
    }
    r_bits = static_cast<uint64_t>(value);
    return true;
}

template <typename CharT> bool FormatInteger(Sink<CharT>& sink, const Directive& d, ArgumentList& args)
{
    const bool isSigned = d.conversion == 'd' || d.conversion == 'i';
    uint64_t bits = 0;
    if (!ReadInteger(args, d.length, isSigned, bits))
        return false;
    const char tail[] = {'l', 'l', d.conversion, 0};
    const std::string directive = NumberDirective(d, tail);
    std::string text;
    const bool printed = isSigned ? PrintNumber(text, directive, static_cast<long long>(bits))
                                  : PrintNumber(text, directive, static_cast<unsigned long long>(bits));
    if (printed)
        PutNumber(sink, d, text, d.precision < 0);
    return printed;
}

template <typename CharT> bool FormatFloat(Sink<CharT>& sink, const Directive& d, ArgumentList& args)
{
    if (d.length != Length::None && d.length != Length::Long && d.length != Length::LongDouble)
        return false;
    const char tail[] = {d.conversion, 0};
    const double value = args.Next<double>();
    std::string text;
    if (!PrintNumber(text, NumberDirective(d, tail), value))
        return false;
    PutNumber(sink, d, text, std::isfinite(value));
    return true;
}

template <typename CharT> bool FormatPointer(Sink<CharT>& sink, const Directive& d, ArgumentList& args)
{
    const auto value = static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(args.Next<const void*>()));
    std::string text;
    if (!PrintNumber(text, std::string("%016llX"), value))
        return false;
    PutNumber(sink, d, text, false);
    return true;
}

template <typename CharT>
void PutJustified(Sink<CharT>& sink, const Directive& d, const CharT* text, size_t length)
{
    const auto width = static_cast<size_t>(d.width);
    const size_t padding = width > length ? width - length : 0;
    if (!d.leftAlign)
        sink.Pad(' ', padding);
    sink.Put(text, length);
    if (d.leftAlign)
        sink.Pad(' ', padding);
}

// "%s" and "%c" take the formatter's own kind of text, "%S" and "%C" the other kind.
template <typename CharT> bool TakesWideText(const Directive& d, bool& r_wide)
{
    switch (d.length)
    {
    case Length::None:
        r_wide = (d.conversion == 's' || d.conversion == 'c') == kIsWide<CharT>;
        return true;
    case Length::Short:
        r_wide = false;
        return true;
    case Length::Long:
    case Length::Wide:
        r_wide = true;
        return true;
    default:
        return false;
    }
}

// The least room the code point starting with this unit takes in the other kind of text: a
// surrogate pair becomes four UTF-8 bytes, a four-byte UTF-8 sequence two UTF-16 units.
size_t LeastRoomFor(char16_t unit)
{
    return IsHighSurrogate(unit) ? 4 : 1;
}

size_t LeastRoomFor(char lead)
{
    return (static_cast<unsigned char>(lead) & 0xF8) == 0xF0 ? 2 : 1;
}

bool NextCodePoint(const char16_t*& p, uint32_t& r_codePoint)
{
    return NextUtf16(p, nullptr, r_codePoint);
}

bool NextCodePoint(const char*& p, uint32_t& r_codePoint)
{
    return NextUtf8(p, nullptr, r_codePoint);
}

void AppendCodePoint(std::string& r_text, uint32_t codePoint)
{
    AppendUtf8(r_text, codePoint);
}

void AppendCodePoint(std::u16string& r_text, uint32_t codePoint)
{
    AppendUtf16(r_text, codePoint);
}

// Zero-terminated text of the other kind. The precision counts output units and a character
// that does not fit whole is left out; an array cut at the precision may lack its terminator,
// so nothing past the last character that fits is read (not even the rest of a surrogate pair).
template <typename From, typename To>
bool ConvertText(const From* text, int precision, std::basic_string<To>& r_text)
{
    const auto limit = precision < 0 ? SIZE_MAX : static_cast<size_t>(precision);
    while (r_text.size() < limit && *text != 0 && LeastRoomFor(*text) <= limit - r_text.size())
    {
        uint32_t codePoint = 0;
        if (!NextCodePoint(text, codePoint))
            return false;
        const size_t before = r_text.size();
        AppendCodePoint(r_text, codePoint);
        if (r_text.size() > limit)
        {
            r_text.resize(before);
            break;
        }
    }
    return true;
}

template <typename CharT> size_t BoundedLength(const CharT* text, int precision)
{
    const auto limit = precision < 0 ? SIZE_MAX : static_cast<size_t>(precision);
    size_t length = 0;
    while (length < limit && text[length] != 0)
        ++length;
    return length;
}

template <typename CharT> const CharT* NullText()
{
    if constexpr (kIsWide<CharT>)
        return u"(null)";
    else
        return "(null)";
}

template <typename CharT> bool FormatString(Sink<CharT>& sink, const Directive& d, ArgumentList& args)
{
    bool wide = false;
    if (!TakesWideText<CharT>(d, wide))
        return false;
    std::basic_string<CharT> converted;
    if (wide == kIsWide<CharT>)
    {
        const CharT* text = args.Next<const CharT*>();
        if (text == nullptr)
            text = NullText<CharT>();
        PutJustified(sink, d, text, BoundedLength(text, d.precision));
        return true;
    }
    using Other = std::conditional_t<kIsWide<CharT>, char, char16_t>;
    const Other* text = args.Next<const Other*>();
    if (!ConvertText(text != nullptr ? text : NullText<Other>(), d.precision, converted))
        return false;
    PutJustified(sink, d, converted.data(), converted.size());
    return true;
}

template <typename CharT> bool FormatCharacter(Sink<CharT>& sink, const Directive& d, ArgumentList& args)
{
    bool wide = false;
    if (!TakesWideText<CharT>(d, wide))
        return false;
    const auto value = static_cast<uint32_t>(args.Next<int>());
    std::basic_string<CharT> text;
    if (wide == kIsWide<CharT>)
    {
        text += static_cast<CharT>(value);
    }
    else if constexpr (kIsWide<CharT>)
    {
        // A lone byte is only text when it is ASCII; anything else is part of a UTF-8 sequence.
        const uint32_t byte = value & 0xFF;
        if (byte >= 0x80)
            return false;
        text += static_cast<char16_t>(byte);
    }
    else
    {
        if (!AppendUtf8(text, value & 0xFFFF))
            return false;
    }
    PutJustified(sink, d, text.data(), text.size());
    return true;
}

template <typename CharT> bool FormatDirective(Sink<CharT>& sink, const Directive& d, ArgumentList& args)
{
    switch (d.conversion)
    {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        return FormatInteger(sink, d, args);
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        return FormatFloat(sink, d, args);
    case 'c':
    case 'C':
        return FormatCharacter(sink, d, args);
    case 's':
    case 'S':
        return FormatString(sink, d, args);
    case 'p':
        return FormatPointer(sink, d, args);
    case '%':
        sink.Put(CharT('%'));
        return true;
    default:
        // Includes "%n": writing through a pointer taken from a data-driven format is refused.
        return false;
    }
}

template <typename CharT> int FormatText(CharT* buffer, size_t size, const CharT* format, va_list args)
{
    Sink<CharT> sink(buffer, size);
    if (format == nullptr)
    {
        sink.Terminate();
        return -1;
    }
    ArgumentList arguments(args);
    const CharT* p = format;
    while (*p != 0)
    {
        if (Unit(*p) != '%')
        {
            sink.Put(*p++);
            continue;
        }
        ++p;
        Directive directive;
        if (!ParseDirective(p, arguments, directive) || !FormatDirective(sink, directive, arguments) ||
            sink.Count() > static_cast<size_t>(INT_MAX))
        {
            sink.Terminate();
            return -1;
        }
    }
    sink.Terminate();
    if (sink.Count() > static_cast<size_t>(INT_MAX))
        return -1;
    return static_cast<int>(sink.Count());
}

} // namespace

int VFormat(char* buffer, size_t size, const char* format, va_list args)
{
    return FormatText(buffer, size, format, args);
}

int VFormatWide(char16_t* buffer, size_t size, const char16_t* format, va_list args)
{
    return FormatText(buffer, size, format, args);
}

} // namespace Talon::Layer::Crt
