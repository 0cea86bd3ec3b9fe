#include "platform/Source/Utilities/Encoding.h"

#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

using Bytes = std::vector<uint8_t>;
using Testing::LogCapture;

Bytes ToBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// ---- FNV-1a ------------------------------------------------------------------------------------

TEST(HashString, MatchesKnownSignExtendedFnv1aValues)
{
    struct Case
    {
        const char* text;
        uint32_t hash;
    };
    const Case cases[] = {
        {"", 0x811C9DC5u},
        {"a", 0xE40C292Cu},
        {"abc", 0x1A47E90Bu},
        {"\xC3\xA9", 0x3CFA68C1u},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Util::HashString(c.text), c.hash) << '"' << c.text << '"';
    }
}

TEST(HashBytes, IsStandardFnv1aAndDiffersFromHashStringOnlyAboveAscii)
{
    EXPECT_EQ(Util::HashBytes("", 0), 0x811C9DC5u);
    EXPECT_EQ(Util::HashBytes("\xC3\xA9", 2), 0x1E9DE8C1u);

    for (const char* ascii : {"a", "abc", "CHierarchyObject2D", "HierarchyObject2D::LoadResources"})
    {
        EXPECT_EQ(Util::HashBytes(ascii, std::strlen(ascii)), Util::HashString(ascii)) << ascii;
    }
}

TEST(HashString, StopsAtTheTerminatorWhereHashBytesGoesOn)
{
    const char withZero[] = {'a', '\0', 'b'};
    EXPECT_EQ(Util::HashString(withZero), Util::HashString("a"));
    EXPECT_NE(Util::HashBytes(withZero, sizeof(withZero)), Util::HashBytes("a", 1));
}

// ---- SHA-1 -------------------------------------------------------------------------------------

std::string Sha1Hex(const std::string& data)
{
    uint8_t digest[Util::kSha1DigestSize];
    Util::Sha1(digest, data.data(), data.size());
    return Util::HexEncode(digest, sizeof(digest));
}

TEST(Sha1, MatchesThePublishedDigests)
{
    EXPECT_EQ(Sha1Hex("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(Sha1Hex(""), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983E441C3BD26EBAAE4AA1F95129E5E54670F1");
    EXPECT_EQ(Sha1Hex(std::string(1000000, 'a')), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F");
}

// Lengths around the 55/56 and 64 byte limits decide whether the bit count needs a second block.
TEST(Sha1, PadsCorrectlyAroundBlockBoundaries)
{
    struct Case
    {
        size_t length;
        const char* digest;
    };
    const Case cases[] = {
        {1, "11F6AD8EC52A2984ABAAFD7C3B516503785C2072"},   {55, "CEF734BA81A024479E09EB5A75B6DDAE62E6ABF1"},
        {56, "901305367C259952F4E7AF8323F480D59F81335B"},  {57, "025ECBD5D70F8FB3C5457CD96BAB13FDA305DC59"},
        {63, "0DDC4E0CCCD9A12850DEB5ABB0853A4425559FEC"},  {64, "BB2FA3EE7AFB9F54C6DFB5D021F14B1FFE40C163"},
        {65, "78C741DDC482E4CDF8C474A0876347A0905B6233"},  {119, "4300320394F7EE239BCDCE7D3B8BCEE173A0CD5C"},
        {120, "CEB2821639C4B6DCB10BCE0E522CA2E608CE056D"}, {128, "150FA3FBDC899BD0B8F95A9FB6027F564D953762"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Sha1Hex(std::string(c.length, 'x')), c.digest) << c.length << " bytes";
    }
}

TEST(Sha1, HashesEveryByteValue)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
    {
        all += static_cast<char>(i);
    }
    EXPECT_EQ(Sha1Hex(all), "4916D6BDB7F78E6803698CAB32D1586EA457DFC8");
}

// ---- Hexadecimal -------------------------------------------------------------------------------

TEST(HexEncode, WritesTwoUpperCaseDigitsPerByte)
{
    const uint8_t bytes[] = {0x00, 0xAB};
    EXPECT_EQ(Util::HexEncode(bytes, sizeof(bytes)), "00AB");
    EXPECT_EQ(Util::HexEncode(std::string("\x7F\x80\xFF", 3)), "7F80FF");
    EXPECT_EQ(Util::HexEncode(std::string()), "");
}

TEST(HexDecode, ReadsPairsAndTreatsOtherCharactersAsZero)
{
    struct Case
    {
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"00ab", std::string("\x00\xAB", 2)},
        {"00AB", std::string("\x00\xAB", 2)},
        {"1G", "\x10"},
        {"ABC", "\xAB"},
        {"A", ""},
        {"", ""},
        {"zz", std::string(1, '\0')},
        {"G1 f", std::string("\x01\x0F", 2)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Util::HexDecode(c.text), c.bytes) << '"' << c.text << '"';
        EXPECT_EQ(Util::HexDecode(c.text.data(), c.text.size()), c.bytes) << '"' << c.text << '"';
    }
}

TEST(HexDecode, ReversesHexEncodeForEveryByte)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
    {
        all += static_cast<char>(i);
    }
    EXPECT_EQ(Util::HexDecode(Util::HexEncode(all)), all);
}

// ---- Base64 ------------------------------------------------------------------------------------

struct Base64Pair
{
    std::string bytes;
    std::string text;
};

const Base64Pair kBase64Pairs[] = {
    {"", ""},
    {"M", "TQ=="},
    {"Ma", "TWE="},
    {"Man", "TWFu"},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xFB\xFF\xBF", "+/+/"},
    {std::string("\0\0", 2), "AAA="},
};

TEST(Base64, EncodesWithPadding)
{
    for (const Base64Pair& pair : kBase64Pairs)
    {
        EXPECT_EQ(Util::Base64Encode(pair.bytes), pair.text);
        EXPECT_EQ(Util::Base64Encode(pair.bytes.data(), pair.bytes.size()), pair.text);
    }
}

TEST(Base64, DecodeReversesEncodeWithoutLogging)
{
    LogCapture log;
    for (const Base64Pair& pair : kBase64Pairs)
    {
        EXPECT_EQ(Util::Base64Decode(pair.text.data(), pair.text.size()), ToBytes(pair.bytes)) << pair.text;
        EXPECT_EQ(Util::Base64DecodeToString(pair.text), pair.bytes) << pair.text;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Base64, RoundTripsEveryByteValueAtEveryTailLength)
{
    for (size_t length = 250; length <= 256; ++length)
    {
        std::string bytes;
        for (size_t i = 0; i < length; ++i)
        {
            bytes += static_cast<char>(255 - i);
        }
        const std::string text = Util::Base64Encode(bytes);
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(Util::Base64DecodeToString(text), bytes) << length;
    }
}

TEST(Base64, DecodeStopsAtAnEqualsSignInTheLastTwoPlaces)
{
    LogCapture log;
    EXPECT_EQ(Util::Base64DecodeToString("TW=u"), "M");
    EXPECT_EQ(Util::Base64DecodeToString("TWFuTW=u"), "ManM");
    EXPECT_TRUE(log.Lines().empty());
}

struct DamagedBase64
{
    std::string text;
    const char* message;
};

void PrintTo(const DamagedBase64& damaged, std::ostream* os)
{
    *os << Util::HexEncode(damaged.text);
}

class Base64DecodeRejects : public testing::TestWithParam<DamagedBase64>
{
};

TEST_P(Base64DecodeRejects, LogsOneErrorAndReturnsNothing)
{
    const DamagedBase64& damaged = GetParam();
    LogCapture log;

    EXPECT_TRUE(Util::Base64Decode(damaged.text.data(), damaged.text.size()).empty());

    const auto errors = log.Lines('e');
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].function, "Base64Decode");
    EXPECT_EQ(errors[0].level, 0);
    EXPECT_EQ(errors[0].message, damaged.message);

    EXPECT_EQ(Util::Base64DecodeToString(damaged.text), "");
}

constexpr const char* kInvalidPadding = "Invalid Padding in Base 64!";
constexpr const char* kInvalidCharacter = "Non-Valid Character in Base 64!";

INSTANTIATE_TEST_SUITE_P(
    DamagedInput, Base64DecodeRejects,
    testing::Values(DamagedBase64{"TQ==TQ==", kInvalidPadding}, DamagedBase64{"=AAA", kInvalidPadding},
                    DamagedBase64{"A===", kInvalidPadding}, DamagedBase64{"TW u", kInvalidCharacter},
                    DamagedBase64{"TWFu\r\nTWFu", kInvalidCharacter},
                    DamagedBase64{"TW-_", kInvalidCharacter},
                    DamagedBase64{std::string("TW\0u", 4), kInvalidCharacter},
                    DamagedBase64{"\xFF\xFE\x80\x01", kInvalidCharacter},
                    // A text that is not whole groups of four is refused as a padding fault.
                    DamagedBase64{"T", kInvalidPadding}, DamagedBase64{"=", kInvalidPadding},
                    DamagedBase64{"==", kInvalidPadding}, DamagedBase64{"TQ", kInvalidPadding},
                    DamagedBase64{"TWE", kInvalidPadding}, DamagedBase64{"TWFuT", kInvalidPadding},
                    DamagedBase64{"TQ=", kInvalidPadding}, DamagedBase64{"TWFuTW=", kInvalidPadding},
                    DamagedBase64{"TW u\n", kInvalidCharacter}));

TEST(Base64, DecodeOfAnEmptyTextIsEmptyAndSilent)
{
    LogCapture log;
    EXPECT_TRUE(Util::Base64Decode("", 0).empty());
    EXPECT_TRUE(log.Lines().empty());
}

// ---- URL ---------------------------------------------------------------------------------------

TEST(UrlEncode, KeepsTheStructureOfAUrlAndEncodesTheRest)
{
    EXPECT_EQ(Util::UrlEncode("a b/c?d=\xC3\xA9"), "a%20b/c?d=%C3%A9");
    EXPECT_EQ(Util::UrlEncode("100%"), "100%25");
    const std::string reserved = "-._~:/?#[]@!$&'()*+,;=";
    EXPECT_EQ(Util::UrlEncode(reserved.data(), reserved.size()), reserved);
}

TEST(UrlEncode, EncodesEveryByteOutsideTheKeptSet)
{
    const std::string kept =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=";
    for (int i = 0; i < 256; ++i)
    {
        const char c = static_cast<char>(i);
        const std::string encoded = Util::UrlEncode(std::string(1, c));
        if (kept.find(c) != std::string::npos)
        {
            EXPECT_EQ(encoded, std::string(1, c)) << i;
        }
        else
        {
            EXPECT_EQ(encoded, "%" + Util::HexEncode(&c, 1)) << i;
        }
    }
}

// ---- HTML --------------------------------------------------------------------------------------

TEST(HtmlEscape, EscapesMarkupControlsAndNonAscii)
{
    struct Case
    {
        std::string text;
        const char* escaped;
    };
    const Case cases[] = {
        {"Tom & Jerry's <b>", "Tom &amp; Jerry&#39;s &lt;b&gt;"},
        {"\"", "&quot;"},
        {"\xC3\xA9", "&#233;"},
        {"\n", "&#10;"},
        {"a\tb\r", "a&#9;b&#13;"},
        {std::string("\0", 1), "&#0;"},
        {" ~\x7F", " ~\x7F"},
        {"\xE2\x82\xAC", "&#8364;"},
        {"\xF0\x9F\x98\x80", "&#128512;"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Util::HtmlEscape(c.text), c.escaped);
        EXPECT_EQ(Util::HtmlEscape(c.text.data(), c.text.size()), c.escaped);
    }
    EXPECT_EQ(Util::HtmlEscape("<Tom>"), "&lt;Tom&gt;");
}

TEST(HtmlEscape, ReplacesEachInvalidSequenceWithOneQuestionMark)
{
    struct Case
    {
        std::string text;
        const char* escaped;
    };
    const Case cases[] = {
        {"\xFF", "?"},
        {"a\x80z", "a?z"},
        {"\xC0\xAF!", "?!"},
        {"\xE0\x80\xAF!", "?!"},
        {"\xED\xA0\x80!", "?!"},
        {"\xF4\x90\x80\x80!", "?!"},
        {"\xE2\x82z", "?z"},
        // A sequence cut off by the end of the text ends in one final '?'.
        {"ab\xE2\x82", "ab?"},
        {"ab\xF0", "ab?"},
        {"\xC3", "?"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Util::HtmlEscape(c.text.data(), c.text.size()), c.escaped) << Util::HexEncode(c.text);
    }
}

// ---- Packed unsigned integers ------------------------------------------------------------------

struct PackedCase
{
    uint32_t value;
    unsigned minLength;
    Bytes bytes;
};

void PrintTo(const PackedCase& c, std::ostream* os)
{
    *os << std::hex << c.value << " min " << std::dec << c.minLength;
}

class PackedUInt : public testing::TestWithParam<PackedCase>
{
};

TEST_P(PackedUInt, EncodesToTheExpectedBytesAndDecodesBack)
{
    const PackedCase& c = GetParam();
    uint8_t buffer[Util::kMaxPackedUIntSize] = {};

    ASSERT_EQ(Util::EncodePackedUInt(c.value, buffer, c.minLength), c.bytes.size());
    EXPECT_EQ(Bytes(buffer, buffer + c.bytes.size()), c.bytes);

    EXPECT_EQ(Util::GetPackedUIntLength(c.bytes[0]), c.bytes.size());
    uint32_t decoded = 0xDEADBEEF;
    EXPECT_EQ(Util::DecodePackedUInt(decoded, c.bytes.data()), c.bytes.size());
    EXPECT_EQ(decoded, c.value);
    decoded = 0xDEADBEEF;
    EXPECT_EQ(Util::DecodePackedUIntWithLength(decoded, c.bytes.size(), c.bytes.data()), c.bytes.size());
    EXPECT_EQ(decoded, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    KnownForms, PackedUInt,
    testing::Values(
        PackedCase{0, 0, {0x00}}, PackedCase{0x7F, 0, {0x7F}}, PackedCase{0x80, 0, {0x80, 0x80}},
        PackedCase{0x3FFF, 0, {0xBF, 0xFF}}, PackedCase{0x4000, 0, {0xC0, 0x40, 0x00}},
        PackedCase{0x1FFFFF, 0, {0xDF, 0xFF, 0xFF}}, PackedCase{0x200000, 0, {0xE0, 0x20, 0x00, 0x00}},
        PackedCase{0x0FFFFFFF, 0, {0xEF, 0xFF, 0xFF, 0xFF}},
        PackedCase{0x10000000, 0, {0xF0, 0x10, 0x00, 0x00, 0x00}},
        PackedCase{0xFFFFFFFF, 0, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}}, PackedCase{5, 1, {0x05}},
        PackedCase{5, 2, {0x80, 0x05}}, PackedCase{5, 3, {0xC0, 0x00, 0x05}},
        PackedCase{5, 4, {0xE0, 0x00, 0x00, 0x05}}, PackedCase{5, 5, {0xF0, 0x00, 0x00, 0x00, 0x05}},
        PackedCase{0x4000, 2, {0xC0, 0x40, 0x00}}, PackedCase{0x12345678, 4, {0xF0, 0x12, 0x34, 0x56, 0x78}},
        PackedCase{0, 9, {0xF0, 0x00, 0x00, 0x00, 0x00}}));

TEST(PackedUIntRoundTrip, EveryMinimumGivesTheLongerOfItselfAndTheShortestForm)
{
    const uint32_t values[] = {0,          1,          0x7E,       0x7F,       0x80,
                               0x3FFF,     0x4000,     0x1FFFFF,   0x200000,   0xFFFFFFF,
                               0x10000000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
    for (uint32_t value : values)
    {
        uint8_t shortest[Util::kMaxPackedUIntSize];
        const size_t shortestLength = Util::EncodePackedUInt(value, shortest, 0);
        for (unsigned minLength = 0; minLength <= 5; ++minLength)
        {
            uint8_t buffer[Util::kMaxPackedUIntSize];
            const size_t length = Util::EncodePackedUInt(value, buffer, minLength);
            EXPECT_EQ(length, std::max<size_t>(shortestLength, minLength)) << value << " min " << minLength;
            uint32_t decoded = 0;
            EXPECT_EQ(Util::DecodePackedUInt(decoded, buffer), length);
            EXPECT_EQ(decoded, value);
        }
    }
}

TEST(PackedUIntDecode, RefusesAFirstByteWithFiveLeadingOnes)
{
    for (int first = 0xF8; first <= 0xFF; ++first)
    {
        EXPECT_EQ(Util::GetPackedUIntLength(static_cast<uint8_t>(first)), Util::kInvalidPackedUIntLength);
        const uint8_t bytes[] = {static_cast<uint8_t>(first), 0x00, 0x00, 0x00, 0x00};
        uint32_t value = 0xDEADBEEF;
        EXPECT_EQ(Util::DecodePackedUInt(value, bytes), 0u);
        EXPECT_EQ(value, 0u);
    }
}

TEST(PackedUIntDecode, IgnoresTheLowBitsOfTheFiveByteFormsFirstByte)
{
    const uint8_t bytes[] = {0xF7, 0x00, 0x00, 0x00, 0x05};
    uint32_t value = 0;
    EXPECT_EQ(Util::DecodePackedUInt(value, bytes), 5u);
    EXPECT_EQ(value, 5u);
}

TEST(PackedUIntDecode, WithLengthRefusesLengthsOutsideOneToFive)
{
    const uint8_t bytes[] = {0x05, 0x05, 0x05, 0x05, 0x05, 0x05};
    for (size_t length : {size_t{0}, size_t{6}, size_t{100}})
    {
        uint32_t value = 0xDEADBEEF;
        EXPECT_EQ(Util::DecodePackedUIntWithLength(value, length, bytes), 0u);
        EXPECT_EQ(value, 0u);
    }
}

// ---- Packed unsigned integers on streams -------------------------------------------------------

// Records raw writes; reports at most `accept` bytes written per call.
class RecordingWriter : public IStreamWriter
{
public:
    std::vector<Bytes> rawWrites;
    uint32_t accept = 0xFFFFFFFF;

    uint32_t Write(const void* buffer, uint32_t count) override
    {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        rawWrites.emplace_back(bytes, bytes + count);
        return std::min(count, accept);
    }

    std::shared_ptr<IStreamWriter> GetSharedThis() override { return nullptr; }
    std::shared_ptr<IStream> GetStream() override { return nullptr; }
    void Close() override {}
    uint32_t Write(const std::string&) override { return Unexpected(); }
    uint32_t Write(const LOOM_GUID&) override { return Unexpected(); }
    uint32_t Write(bool) override { return Unexpected(); }
    uint32_t Write(int64_t) override { return Unexpected(); }
    uint32_t Write(float) override { return Unexpected(); }
    uint32_t Write(uint8_t) override { return Unexpected(); }
    uint32_t Write(uint16_t) override { return Unexpected(); }
    uint32_t Write(int) override { return Unexpected(); }
    uint32_t Write(uint32_t) override { return Unexpected(); }
    uint32_t Write(char) override { return Unexpected(); }
    uint32_t WritePacked(const std::string&) override { return Unexpected(); }
    uint32_t WriteRaw(const char*) override { return Unexpected(); }
    uint32_t WriteRaw(const std::string&) override { return Unexpected(); }
    uint32_t WriteAtPos(const void*, uint32_t, uint32_t) override { return Unexpected(); }

private:
    static uint32_t Unexpected()
    {
        ADD_FAILURE() << "only the raw write is expected";
        return 0;
    }
};

// Serves bytes from a vector through the single-byte and the raw read, counting the calls.
class VectorReader : public IStreamReader
{
public:
    explicit VectorReader(Bytes data) : m_data(std::move(data)) {}

    size_t position = 0;
    int byteReads = 0;
    int rawReads = 0;

    uint32_t Read(uint8_t& r_value) override
    {
        ++byteReads;
        if (position >= m_data.size())
        {
            return 0;
        }
        r_value = m_data[position++];
        return 1;
    }

    uint32_t Read(void* buffer, uint32_t count) override
    {
        ++rawReads;
        const size_t available = std::min<size_t>(count, m_data.size() - position);
        std::memcpy(buffer, m_data.data() + position, available);
        position += available;
        return static_cast<uint32_t>(available);
    }

    std::shared_ptr<IStreamReader> GetSharedThis() override { return nullptr; }
    std::shared_ptr<IStream> GetStream() override { return nullptr; }
    void Close() override {}
    uint32_t Read(std::string&) override { return Unexpected(); }
    uint32_t Read(LOOM_GUID&) override { return Unexpected(); }
    uint32_t Read(bool&) override { return Unexpected(); }
    uint32_t Read(int64_t&) override { return Unexpected(); }
    uint32_t Read(float&) override { return Unexpected(); }
    uint32_t Read(uint16_t&) override { return Unexpected(); }
    uint32_t Read(int&) override { return Unexpected(); }
    uint32_t Read(uint32_t&) override { return Unexpected(); }
    uint32_t Read(char&) override { return Unexpected(); }
    uint32_t ReadPacked(std::string&) override { return Unexpected(); }
    std::string ReadToEnd() override
    {
        Unexpected();
        return {};
    }
    uint32_t Skip(uint32_t) override { return Unexpected(); }
    bool IsEndOfStream() override { return position >= m_data.size(); }

private:
    static uint32_t Unexpected()
    {
        ADD_FAILURE() << "only the single-byte and the raw read are expected";
        return 0;
    }

    Bytes m_data;
};

TEST(WritePackedUInt, HandsTheEncodedBytesToOneRawWrite)
{
    auto writer = std::make_shared<RecordingWriter>();
    EXPECT_EQ(Util::WritePackedUInt(0x4000, writer, 0), 3u);
    EXPECT_EQ(Util::WritePackedUInt(5, writer, 4), 4u);
    ASSERT_EQ(writer->rawWrites.size(), 2u);
    EXPECT_EQ(writer->rawWrites[0], (Bytes{0xC0, 0x40, 0x00}));
    EXPECT_EQ(writer->rawWrites[1], (Bytes{0xE0, 0x00, 0x00, 0x05}));
}

TEST(WritePackedUInt, ReturnsWhatTheWriterReports)
{
    auto writer = std::make_shared<RecordingWriter>();
    writer->accept = 2;
    EXPECT_EQ(Util::WritePackedUInt(0xFFFFFFFF, writer, 0), 2u);
}

TEST(ReadPackedUInt, ReadsTheFirstByteThenTheRestInOneRead)
{
    auto reader = std::make_shared<VectorReader>(Bytes{0xE0, 0x12, 0x34, 0x56, 0x99});
    uint32_t value = 0;
    EXPECT_EQ(Util::ReadPackedUInt(value, reader), 4u);
    EXPECT_EQ(value, 0x00123456u);
    EXPECT_EQ(reader->byteReads, 1);
    EXPECT_EQ(reader->rawReads, 1);
    EXPECT_EQ(reader->position, 4u);
}

TEST(ReadPackedUInt, ReadsAOneByteFormWithoutARawRead)
{
    auto reader = std::make_shared<VectorReader>(Bytes{0x7F, 0x01});
    uint32_t value = 0;
    EXPECT_EQ(Util::ReadPackedUInt(value, reader), 1u);
    EXPECT_EQ(value, 0x7Fu);
    EXPECT_EQ(reader->rawReads, 0);
}

TEST(ReadPackedUInt, StopsAfterAnInvalidFirstByte)
{
    auto reader = std::make_shared<VectorReader>(Bytes{0xF8, 0x01, 0x02, 0x03, 0x04});
    uint32_t value = 0xDEADBEEF;
    EXPECT_EQ(Util::ReadPackedUInt(value, reader), 0u);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(reader->position, 1u);
    EXPECT_EQ(reader->rawReads, 0);
}

TEST(ReadPackedUInt, ReportsAShortReadAndFillsMissingBytesWithZeros)
{
    auto truncated = std::make_shared<VectorReader>(Bytes{0xE0, 0x12, 0x34});
    uint32_t value = 0;
    EXPECT_EQ(Util::ReadPackedUInt(value, truncated), 3u);
    EXPECT_EQ(value, 0x00123400u);

    auto empty = std::make_shared<VectorReader>(Bytes{});
    value = 0xDEADBEEF;
    EXPECT_EQ(Util::ReadPackedUInt(value, empty), 0u);
    EXPECT_EQ(value, 0u);
}

TEST(PackedUIntOnStreams, WhatIsWrittenReadsBack)
{
    for (uint32_t value : {0u, 0x7Fu, 0x80u, 0x3FFFu, 0x4000u, 0x0FFFFFFFu, 0x10000000u, 0xFFFFFFFFu})
    {
        auto writer = std::make_shared<RecordingWriter>();
        const size_t written = Util::WritePackedUInt(value, writer, 0);
        ASSERT_EQ(writer->rawWrites.size(), 1u);

        auto reader = std::make_shared<VectorReader>(writer->rawWrites[0]);
        uint32_t read = 0;
        EXPECT_EQ(Util::ReadPackedUInt(read, reader), written);
        EXPECT_EQ(read, value);
    }
}

} // namespace
} // namespace Talon
