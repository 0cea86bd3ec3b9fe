#include "platform/Source/Utilities/Encoding.h"

#include "layer/crt/Ascii.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"
#include "platform/Source/Utilities/Log.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <utf8.h>

namespace Talon::Util
{

namespace
{

constexpr uint32_t kFnvOffsetBasis = 0x811C9DC5u;
constexpr uint32_t kFnvPrime = 0x01000193u;

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

uint32_t LoadBigEndian32(const uint8_t* bytes)
{
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

void StoreBigEndian32(uint32_t value, uint8_t* r_bytes)
{
    r_bytes[0] = static_cast<uint8_t>(value >> 24);
    r_bytes[1] = static_cast<uint8_t>(value >> 16);
    r_bytes[2] = static_cast<uint8_t>(value >> 8);
    r_bytes[3] = static_cast<uint8_t>(value);
}

constexpr size_t kSha1BlockSize = 64;

void Sha1Block(uint32_t (&state)[5], const uint8_t* block)
{
    uint32_t w[80];
    for (int t = 0; t < 16; ++t)
    {
        w[t] = LoadBigEndian32(block + 4 * t);
    }
    for (int t = 16; t < 80; ++t)
    {
        w[t] = std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    }

    uint32_t a = state[0];
    uint32_t b = state[1];
    uint32_t c = state[2];
    uint32_t d = state[3];
    uint32_t e = state[4];
    for (int t = 0; t < 80; ++t)
    {
        uint32_t f = 0;
        uint32_t k = 0;
        if (t < 20)
        {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        }
        else if (t < 40)
        {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        }
        else if (t < 60)
        {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        }
        else
        {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const uint32_t temp = std::rotl(a, 5) + f + e + w[t] + k;
        e = d;
        d = c;
        c = std::rotl(b, 30);
        b = a;
        a = temp;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

// The 6-bit value of a Base64 character, -1 outside the alphabet ('=' included).
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
    {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z')
    {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9')
    {
        return c - '0' + 52;
    }
    if (c == '+')
    {
        return 62;
    }
    if (c == '/')
    {
        return 63;
    }
    return -1;
}

bool IsUrlSafe(char c)
{
    constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=";
    return Layer::Crt::AsciiIsAlphanumeric(c) || kMarks.find(c) != std::string_view::npos;
}

// Length of the packed form that holds c: the shortest whose value range reaches c.
size_t PackedLengthFor(uint64_t c)
{
    if (c < 0x80)
    {
        return 1;
    }
    if (c <= 0x3FFF)
    {
        return 2;
    }
    if (c <= 0x1FFFFF)
    {
        return 3;
    }
    if (c <= 0x0FFFFFFF)
    {
        return 4;
    }
    return 5;
}

} // namespace

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

uint32_t HashString(const char* text)
{
    uint32_t hash = kFnvOffsetBasis;
    for (const char* p = text; *p != '\0'; ++p)
    {
        hash ^= static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
        hash *= kFnvPrime;
    }
    return hash;
}

uint32_t HashBytes(const void* data, size_t length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t hash = kFnvOffsetBasis;
    for (size_t i = 0; i < length; ++i)
    {
        hash ^= bytes[i];
        hash *= kFnvPrime;
    }
    return hash;
}

void Sha1(uint8_t* r_digest, const void* data, size_t length)
{
    uint32_t state[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    const auto* bytes = static_cast<const uint8_t*>(data);

    size_t offset = 0;
    for (; length - offset >= kSha1BlockSize; offset += kSha1BlockSize)
    {
        Sha1Block(state, bytes + offset);
    }

    // The tail, the 0x80 marker and the 64-bit bit count fill one or two final blocks.
    uint8_t tail[2 * kSha1BlockSize] = {};
    const size_t rest = length - offset;
    if (rest > 0)
    {
        std::memcpy(tail, bytes + offset, rest);
    }
    tail[rest] = 0x80;
    const size_t tailSize = rest + 1 + 8 <= kSha1BlockSize ? kSha1BlockSize : 2 * kSha1BlockSize;
    const uint64_t bitCount = static_cast<uint64_t>(length) * 8u;
    StoreBigEndian32(static_cast<uint32_t>(bitCount >> 32), tail + tailSize - 8);
    StoreBigEndian32(static_cast<uint32_t>(bitCount), tail + tailSize - 4);
    for (size_t block = 0; block < tailSize; block += kSha1BlockSize)
    {
        Sha1Block(state, tail + block);
    }

    for (int i = 0; i < 5; ++i)
    {
        StoreBigEndian32(state[i], r_digest + 4 * i);
    }
}

std::string HexEncode(const void* data, size_t length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::string result;
    result.reserve(length * 2);
    for (size_t i = 0; i < length; ++i)
    {
        result += kHexDigits[bytes[i] >> 4];
        result += kHexDigits[bytes[i] & 0x0F];
    }
    return result;
}

std::string HexEncode(const std::string& data)
{
    return HexEncode(data.data(), data.size());
}

std::string HexDecode(const char* text, size_t length)
{
    std::string result;
    result.reserve(length / 2);
    for (size_t i = 0; i + 1 < length; i += 2)
    {
        const int high = std::max(HexDigitValue(text[i]), 0);
        const int low = std::max(HexDigitValue(text[i + 1]), 0);
        result += static_cast<char>(high * 16 + low);
    }
    return result;
}

std::string HexDecode(const std::string& text)
{
    return HexDecode(text.data(), text.size());
}

std::string Base64Encode(const void* data, size_t length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::string result;
    result.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3)
    {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        result += kBase64Alphabet[(group >> 18) & 0x3F];
        result += kBase64Alphabet[(group >> 12) & 0x3F];
        result += kBase64Alphabet[(group >> 6) & 0x3F];
        result += kBase64Alphabet[group & 0x3F];
    }
    const size_t rest = length - i;
    if (rest == 0)
    {
        return result;
    }
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0u);
    result += kBase64Alphabet[(group >> 18) & 0x3F];
    result += kBase64Alphabet[(group >> 12) & 0x3F];
    result += rest == 2 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=';
    result += '=';
    return result;
}

std::string Base64Encode(const std::string& data)
{
    return Base64Encode(data.data(), data.size());
}

std::vector<uint8_t> Base64Decode(const char* text, size_t length)
{
    std::vector<uint8_t> result;
    if (length == 0)
    {
        return result;
    }

    const size_t padding =
        (text[length - 1] == '=' ? 1 : 0) + (length >= 2 && text[length - 2] == '=' ? 1 : 0);
    const size_t wholeGroupBytes = length / 4 * 3;
    result.reserve(wholeGroupBytes > padding ? wholeGroupBytes - padding : 0);

    uint32_t accumulator = 0;
    for (size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (c == '=')
        {
            // Padding ends the text's last group: after three characters or after two.
            if (i == length - 1 && i % 4 == 3)
            {
                result.push_back(static_cast<uint8_t>(accumulator >> 10));
                result.push_back(static_cast<uint8_t>(accumulator >> 2));
                return result;
            }
            if (i == length - 2 && i % 4 == 2)
            {
                result.push_back(static_cast<uint8_t>(accumulator >> 4));
                return result;
            }
            TL_LOG_ERROR_AS("Base64Decode", 0, "Invalid Padding in Base 64!");
            return {};
        }
        const int value = Base64Value(c);
        if (value < 0)
        {
            TL_LOG_ERROR_AS("Base64Decode", 0, "Non-Valid Character in Base 64!");
            return {};
        }
        accumulator = (accumulator << 6) | static_cast<uint32_t>(value);
        if (i % 4 == 3)
        {
            result.push_back(static_cast<uint8_t>(accumulator >> 16));
            result.push_back(static_cast<uint8_t>(accumulator >> 8));
            result.push_back(static_cast<uint8_t>(accumulator));
            accumulator = 0;
        }
    }
    // A group cut short without its padding cannot be told apart from a truncated text.
    if (length % 4 != 0)
    {
        TL_LOG_ERROR_AS("Base64Decode", 0, "Invalid Padding in Base 64!");
        return {};
    }
    return result;
}

std::string Base64DecodeToString(const char* text, size_t length)
{
    const std::vector<uint8_t> bytes = Base64Decode(text, length);
    return std::string(bytes.begin(), bytes.end());
}

std::string Base64DecodeToString(const std::string& text)
{
    return Base64DecodeToString(text.data(), text.size());
}

std::string PercentEncode(std::string_view text, bool (*mustEncode)(char c))
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text)
    {
        if (!mustEncode(c))
        {
            result += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        result += '%';
        result += kHexDigits[byte >> 4];
        result += kHexDigits[byte & 0x0F];
    }
    return result;
}

std::string UrlEncode(const char* text, size_t length)
{
    return PercentEncode(std::string_view(text, length), [](char c) { return !IsUrlSafe(c); });
}

std::string UrlEncode(const std::string& text)
{
    return UrlEncode(text.data(), text.size());
}

std::string HtmlEscape(const char* text, size_t length)
{
    // After the replacement the text is valid UTF-8 (a sequence cut off at the end became a final
    // '?'), so decoding it cannot fail.
    std::string valid;
    valid.reserve(length);
    utf8::replace_invalid(text, text + length, std::back_inserter(valid), '?');

    std::string result;
    result.reserve(valid.size());
    for (auto it = valid.begin(); it != valid.end();)
    {
        const uint32_t codePoint = utf8::unchecked::next(it);
        switch (codePoint)
        {
        case '"':
            result += "&quot;";
            break;
        case '&':
            result += "&amp;";
            break;
        case '\'':
            result += "&#39;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        default:
            if (codePoint >= 0x20 && codePoint <= 0x7F)
            {
                result += static_cast<char>(codePoint);
            }
            else
            {
                result += "&#" + std::to_string(codePoint) + ";";
            }
            break;
        }
    }
    return result;
}

std::string HtmlEscape(const std::string& text)
{
    return HtmlEscape(text.data(), text.size());
}

std::string HtmlEscape(const char* text)
{
    return HtmlEscape(text, std::strlen(text));
}

size_t EncodePackedUInt(uint32_t value, uint8_t* r_buffer, unsigned minLength)
{
    const unsigned clampedMinimum = std::min(minLength, static_cast<unsigned>(kMaxPackedUIntSize));
    const uint64_t forced = value | ((uint64_t{1} << (7 * clampedMinimum)) - 1);
    const size_t length = PackedLengthFor(forced);

    static constexpr uint8_t kPrefix[] = {0x00, 0x80, 0xC0, 0xE0, 0xF0};
    if (length == kMaxPackedUIntSize)
    {
        r_buffer[0] = kPrefix[4];
        StoreBigEndian32(value, r_buffer + 1);
        return length;
    }
    for (size_t i = length; i-- > 1;)
    {
        r_buffer[i] = static_cast<uint8_t>(value);
        value >>= 8;
    }
    r_buffer[0] = static_cast<uint8_t>(kPrefix[length - 1] | value);
    return length;
}

size_t GetPackedUIntLength(uint8_t firstByte)
{
    size_t leadingOnes = 0;
    while (leadingOnes < kMaxPackedUIntSize && (firstByte & (0x80u >> leadingOnes)) != 0)
    {
        ++leadingOnes;
    }
    return leadingOnes + 1;
}

size_t DecodePackedUInt(uint32_t& r_value, const uint8_t* bytes)
{
    return DecodePackedUIntWithLength(r_value, GetPackedUIntLength(bytes[0]), bytes);
}

size_t DecodePackedUIntWithLength(uint32_t& r_value, size_t length, const uint8_t* bytes)
{
    r_value = 0;
    if (length < 1 || length > kMaxPackedUIntSize)
    {
        return 0;
    }
    // The five-byte form keeps no value bits in its first byte.
    uint32_t value = length == kMaxPackedUIntSize ? 0u : bytes[0] & (0x7Fu >> (length - 1));
    for (size_t i = 1; i < length; ++i)
    {
        value = (value << 8) | bytes[i];
    }
    r_value = value;
    return length;
}

size_t WritePackedUInt(uint32_t value, const std::shared_ptr<IStreamWriter>& writer, unsigned minLength)
{
    uint8_t buffer[kMaxPackedUIntSize];
    const size_t length = EncodePackedUInt(value, buffer, minLength);
    return writer->Write(buffer, static_cast<uint32_t>(length));
}

size_t ReadPackedUInt(uint32_t& r_value, const std::shared_ptr<IStreamReader>& reader)
{
    // Zero-filled so that a short read assembles zeros rather than stale stack bytes.
    uint8_t buffer[kMaxPackedUIntSize] = {};
    const size_t firstCount = reader->Read(buffer[0]);
    const size_t length = GetPackedUIntLength(buffer[0]);
    if (length > kMaxPackedUIntSize)
    {
        r_value = 0;
        return 0;
    }
    size_t restCount = 0;
    if (length > 1)
    {
        restCount = reader->Read(buffer + 1, static_cast<uint32_t>(length - 1));
    }
    DecodePackedUIntWithLength(r_value, length, buffer);
    return firstCount + restCount;
}

} // namespace Talon::Util
