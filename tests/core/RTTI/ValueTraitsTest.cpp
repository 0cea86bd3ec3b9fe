#include "Include/RTTI/ValueTraits.h"

#include "core/RTTI/RttiTestSupport.h"
#include "core/Source/RTTI/RttiClass.h"
#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"
#include "support/LittleEndian.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{
using Testing::MakeGuid;
using Testing::ResolvedReference;
namespace
{

/// The bytes Save wrote, with the count it reported.
template <class T> std::vector<uint8_t> Saved(const T& value, uint32_t expectedCount)
{
    const auto stream = MemoryStream::CreateEmpty();
    EXPECT_EQ(ValueTraits<T>::Save(*StreamWriter::Create(stream), value), expectedCount);
    return std::vector<uint8_t>(stream->GetData(), stream->GetData() + stream->GetLength());
}

/// Reads bytes into value through Load, answering the count it reported.
template <class T> uint32_t Loaded(std::vector<uint8_t> bytes, T& r_value)
{
    const auto stream =
        MemoryStream::CreateFromBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()), false, true);
    return ValueTraits<T>::Load(*StreamReader::Create(stream), r_value);
}

template <class T> void ExpectRoundTrip(const T& value)
{
    const std::vector<uint8_t> bytes = Saved(value, ValueTraits<T>::kMinBinarySize);
    T back = ValueTraits<T>::Zero();
    EXPECT_EQ(Loaded(bytes, back), bytes.size());
    EXPECT_TRUE(ValueTraits<T>::Equal(back, value));
}

TEST(ValueTraitsBinary, FixedSizeValuesRoundTripThroughAStream)
{
    for (int value : {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        ExpectRoundTrip(value);
    for (unsigned int value : {0u, 1u, 0x80000000u, 0xFFFFFFFFu})
        ExpectRoundTrip(value);
    for (bool value : {false, true})
        ExpectRoundTrip(value);
    for (float value :
         {0.0f, -1.5f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()})
        ExpectRoundTrip(value);
    for (double value : {0.0, -2.7, 1e300, std::numeric_limits<double>::denorm_min()})
        ExpectRoundTrip(value);
    for (char value : {'\0', 'a', '\x80', '\x7F'})
        ExpectRoundTrip(value);
    ExpectRoundTrip(vec2{3.0f, -4.5f});
    ExpectRoundTrip(vec3{1.0f, -2.0f, 1e-20f});
    ExpectRoundTrip(MakeGuid(77, 0xDEADBEEF));
}

TEST(ValueTraitsBinary, StringsCarryAPackedLength)
{
    EXPECT_EQ(Saved(std::string(), 1), std::vector<uint8_t>{0});
    EXPECT_EQ(Saved(std::string("ab"), 3), (std::vector<uint8_t>{2, 'a', 'b'}));

    for (const std::string& text : {std::string("with\0zero", 9), std::string(300, 'x')})
    {
        const std::vector<uint8_t> bytes =
            Saved(text, static_cast<uint32_t>(text.size()) + (text.size() < 128 ? 1 : 2));
        std::string back;
        EXPECT_EQ(Loaded(bytes, back), bytes.size());
        EXPECT_EQ(back, text);
    }
}

TEST(ValueTraitsBinary, ColourIsOnePackedArgbWord)
{
    const std::vector<uint8_t> bytes = Saved(color{1.0f, 0.5f, 0.0f, 1.0f}, 4);
    ASSERT_EQ(bytes.size(), 4u);
    EXPECT_EQ(Testing::Le32(bytes, 0), 0xFFFF7F00u);

    color back{0.3f, 0.3f, 0.3f, 0.3f};
    EXPECT_EQ(Loaded(bytes, back), 4u);
    EXPECT_EQ(back.r, 255.0f * 0.003921569f);
    EXPECT_EQ(back.g, 127.0f * 0.003921569f);
    EXPECT_EQ(back.b, 0.0f);
    EXPECT_EQ(back.a, 255.0f * 0.003921569f);
}

TEST(ValueTraitsBinary, ColourChannelsOutsideTheUnitRangeKeepTheirLowByteOnly)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float channel;
        uint32_t byte;
    } cases[] = {
        {2.0f, 0xFE},   // 510
        {-0.5f, 0x81},  // -127
        {1.004f, 0x00}, // 256.02
        {nan, 0x00},    // INT64_MIN
        {1e30f, 0x00},  // beyond 64 bits: INT64_MIN
        {-1e30f, 0x00},
    };
    for (const auto& c : cases)
    {
        // The neighbouring channels are zero: a spilled bit would show in them.
        const std::vector<uint8_t> bytes = Saved(color{0.0f, c.channel, 0.0f, 0.0f}, 4);
        EXPECT_EQ(Testing::Le32(bytes, 0), c.byte << 8) << c.channel;
    }
}

TEST(ValueTraitsBinary, ShortReadsLeaveColourAndVectorsDefined)
{
    color colour{0.25f, 0.5f, 0.75f, 1.0f};
    EXPECT_EQ(Loaded({0x01, 0x02}, colour), 2u);
    EXPECT_TRUE(ValueTraits<color>::Equal(colour, color{0.25f, 0.5f, 0.75f, 1.0f}));

    vec2 point{7.0f, 8.0f};
    EXPECT_EQ(Loaded({0, 0, 0x80, 0x3F}, point), 4u);
    EXPECT_TRUE(ValueTraits<vec2>::Equal(point, vec2{1.0f, 8.0f}));
}

TEST(ValueTraitsBinary, QuaternionHasNoBinaryForm)
{
    EXPECT_TRUE(Saved(quaternion{1.0f, 2.0f, 3.0f, 4.0f}, 0).empty());
    quaternion value{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_EQ(Loaded({1, 2, 3, 4}, value), 0u);
    EXPECT_TRUE(ValueTraits<quaternion>::Equal(value, quaternion{1.0f, 2.0f, 3.0f, 4.0f}));
}

TEST(ValueTraitsBinary, ReferencesStoreTheWholeIdentifierAndForgetTheirTarget)
{
    const LOOM_GUID guid = MakeGuid(5, 3);
    ResolvedReference source(guid);
    const std::vector<uint8_t> bytes = Saved(source.reference, 20);
    EXPECT_EQ(Testing::Le32(bytes, 16), 3u);

    ResolvedReference loaded(MakeGuid(9));
    EXPECT_EQ(Loaded(bytes, loaded.reference), 20u);
    EXPECT_EQ(loaded.reference.GetGuid(), guid);
    EXPECT_FALSE(loaded.reference.HasCache());
}

TEST(ValueTraitsReference, CopyWordReplacesOnlyTheLastWordAndDropsTheCache)
{
    ResolvedReference resolved(MakeGuid(1, 4));
    ValueTraits<base_reference_ptr>::SetCopyWord(resolved.reference, 9);
    EXPECT_EQ(resolved.reference.GetGuid(), MakeGuid(1, 9));
    EXPECT_FALSE(resolved.reference.HasCache());

    // Every other type ignores the copy word.
    int number = 5;
    ValueTraits<int>::SetCopyWord(number, 9);
    EXPECT_EQ(number, 5);
}

TEST(ValueTraitsReference, RemapTakesTheWholeEntryOrKeepsTheIdentifier)
{
    const GuidMap map = {{MakeGuid(1, 0), MakeGuid(2, 6)}};
    const struct
    {
        LOOM_GUID stored;
        LOOM_GUID expected;
    } cases[] = {
        {MakeGuid(1, 0), MakeGuid(2, 6)}, // found: the entry's copy word comes along
        {MakeGuid(1, 1), MakeGuid(1, 1)}, // the copy word is part of the key
        {MakeGuid(3, 0), MakeGuid(3, 0)},
    };
    for (const auto& c : cases)
    {
        ResolvedReference resolved(c.stored);
        ValueTraits<base_reference_ptr>::Remap(resolved.reference, map);
        EXPECT_EQ(resolved.reference.GetGuid(), c.expected);
        EXPECT_FALSE(resolved.reference.HasCache());
    }

    // Plain identifiers are data, not references: they never follow the map.
    LOOM_GUID plain = MakeGuid(1, 0);
    ValueTraits<LOOM_GUID>::Remap(plain, map);
    EXPECT_EQ(plain, MakeGuid(1, 0));
}

TEST(ValueTraitsReference, TextReadsTheIdentifierWithoutCopyWordOrCache)
{
    ResolvedReference resolved(MakeGuid(8, 2));
    std::string text;
    ASSERT_TRUE(ValueTraits<base_reference_ptr>::ToText(resolved.reference, text));
    EXPECT_TRUE(ValueTraits<base_reference_ptr>::FromText(text, resolved.reference));
    EXPECT_EQ(resolved.reference.GetGuid(), MakeGuid(8, 0));
    EXPECT_FALSE(resolved.reference.HasCache());
}

TEST(ValueTraitsText, UnsignedValuesTravelAsTheirSignedForm)
{
    std::string text;
    ASSERT_TRUE(ValueTraits<unsigned int>::ToText(4294967295u, text));
    EXPECT_EQ(text, "-1");
    unsigned int back = 0;
    ASSERT_TRUE(ValueTraits<unsigned int>::FromText(text, back));
    EXPECT_EQ(back, 4294967295u);
}

TEST(ValueTraitsText, BoolIsTrueOnlyForOneOrTrue)
{
    const struct
    {
        const char* text;
        bool expected;
    } cases[] = {{"1", true},  {"true", true}, {"TRUE", true}, {"tRuE", true}, {"yes", false},  {"on", false},
                 {"2", false}, {"01", false},  {"", false},    {" 1", false},  {"true ", false}};
    for (const auto& c : cases)
    {
        bool value = !c.expected;
        EXPECT_TRUE(ValueTraits<bool>::FromText(c.text, value));
        EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
    }
}

TEST(ValueTraitsText, CompoundsFallBackToZeroWhenFieldsAreMissing)
{
    const struct
    {
        const char* text;
        vec2 expected;
    } points[] = {{"3", {0, 0}}, {"3:4.5", {3, 4.5f}}, {"3:", {3, 0}}, {"", {0, 0}}};
    for (const auto& c : points)
    {
        vec2 value{9, 9};
        EXPECT_TRUE(ValueTraits<vec2>::FromText(c.text, value));
        EXPECT_TRUE(ValueTraits<vec2>::Equal(value, c.expected)) << c.text;
    }

    vec3 position{9, 9, 9};
    EXPECT_TRUE(ValueTraits<vec3>::FromText("1:2", position));
    EXPECT_TRUE(ValueTraits<vec3>::Equal(position, vec3{}));

    color colour{1, 1, 1, 1};
    EXPECT_TRUE(ValueTraits<color>::FromText("0.5:0.25:1", colour));
    EXPECT_TRUE(ValueTraits<color>::Equal(colour, color{}));
    EXPECT_TRUE(ValueTraits<color>::FromText("0.5:0.25:1:0.75 and more", colour));
    EXPECT_TRUE(ValueTraits<color>::Equal(colour, color{0.5f, 0.25f, 1.0f, 0.75f}));

    LOOM_GUID guid = MakeGuid(4);
    EXPECT_TRUE(ValueTraits<LOOM_GUID>::FromText("1:2:3:4:5:6:7:8:9:10", guid));
    EXPECT_EQ(guid, LOOM_GUID{});
}

TEST(ValueTraitsText, CharsAndQuaternionsRefuseWhatTheyCannotDo)
{
    std::string text = "unchanged";
    EXPECT_TRUE(ValueTraits<char>::ToText('\xFF', text));
    EXPECT_EQ(text, "-1");
    char character = 'a';
    EXPECT_FALSE(ValueTraits<char>::FromText("66", character));
    EXPECT_EQ(character, 'a');

    text = "unchanged";
    const quaternion rotation{1, 2, 3, 4};
    EXPECT_FALSE(ValueTraits<quaternion>::ToText(rotation, text));
    EXPECT_EQ(text, "unchanged");
    quaternion parsed = rotation;
    EXPECT_FALSE(ValueTraits<quaternion>::FromText("5:6:7:8", parsed));
    EXPECT_TRUE(ValueTraits<quaternion>::Equal(parsed, rotation));
}

TEST(ValueTraitsCompare, FloatsCompareAsFloats)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(ValueTraits<float>::Equal(0.0f, -0.0f));
    EXPECT_FALSE(ValueTraits<float>::Equal(nan, nan));
    EXPECT_FALSE(ValueTraits<vec2>::Equal(vec2{nan, 0}, vec2{nan, 0}));
    EXPECT_TRUE(ValueTraits<vec3>::Equal(vec3{0, -0.0f, 1}, vec3{-0.0f, 0, 1}));
    EXPECT_FALSE(ValueTraits<quaternion>::Equal(quaternion{0, 0, 0, 1}, quaternion{0, 0, 1, 0}));
}

TEST(ValueTraitsCompare, ReferencesCompareIdentifiersOnly)
{
    ResolvedReference resolved(MakeGuid(6, 1));
    base_reference_ptr unresolved;
    unresolved.SetGuid(MakeGuid(6, 1));
    EXPECT_TRUE(ValueTraits<base_reference_ptr>::Equal(resolved.reference, unresolved));
    unresolved.SetCopyWord(2);
    EXPECT_FALSE(ValueTraits<base_reference_ptr>::Equal(resolved.reference, unresolved));
}

TEST(TruncateToInt64, TruncatesTowardZeroAndGivesTheMinimumOutsideTheRange)
{
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const struct
    {
        double value;
        int64_t expected;
    } cases[] = {
        {-2.7, -2},
        {2.7, 2},
        {-0.5, 0},
        {3e9, 3000000000},
        {-9223372036854775808.0, kMin},
        {9223372036854774784.0, 9223372036854774784}, // the largest double below 2^63
        {9223372036854775808.0, kMin},
        {std::numeric_limits<double>::infinity(), kMin},
        {-std::numeric_limits<double>::infinity(), kMin},
        {std::numeric_limits<double>::quiet_NaN(), kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TruncateToInt64(c.value), c.expected) << c.value;
}

} // namespace
} // namespace Talon
