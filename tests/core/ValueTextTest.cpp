#include "core/Source/ValueText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

LOOM_GUID MakeGuid(uint32_t data1, uint16_t data2, uint16_t data3, std::vector<uint8_t> data4,
                   uint32_t copyWord)
{
    LOOM_GUID guid;
    guid.Data1 = data1;
    guid.Data2 = data2;
    guid.Data3 = data3;
    for (size_t i = 0; i < 8; ++i)
        guid.Data4[i] = data4[i];
    guid.copyWord = copyWord;
    return guid;
}

matrix3 Matrix3Identity()
{
    matrix3 m;
    m.m[0] = m.m[4] = m.m[8] = 1.0f;
    return m;
}

void ExpectMatrix3Eq(const matrix3& actual, const matrix3& expected, const std::string& text)
{
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(actual.m[i], expected.m[i]) << text << " element " << i;
}

void ExpectMatrix4Eq(const matrix4& actual, const matrix4& expected, const std::string& text)
{
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(actual.m[i], expected.m[i]) << text << " element " << i;
}

std::string Joined(int first, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? ":" : "") + std::to_string(first + i);
    return text;
}

TEST(ValueTextWriters, WriteColonSeparatedPrintfForms)
{
    EXPECT_EQ(Vec2ToString(vec2{1.5f, -2.0f}), "1.5:-2");
    EXPECT_EQ(Vec3ToString(vec3{0.0f, 0.25f, 100.0f}), "0:0.25:100");
    EXPECT_EQ(Float4ToString(color{1.0f, 0.5f, 0.25f, 0.0f}), "1:0.5:0.25:0");
    EXPECT_EQ(Float4ToString(quaternion{0.0f, 0.0f, 0.5f, 1.0f}), "0:0:0.5:1");
    EXPECT_EQ(IntPairToString(ivec2{-3, 2147483647}), "-3:2147483647");
    EXPECT_EQ(Matrix3ToString(Matrix3Identity()), "1:0:0:0:1:0:0:0:1");
    EXPECT_EQ(Matrix4ToString(matrix4::Identity), "1:0:0:0:0:1:0:0:0:0:1:0:0:0:0:1");
}

TEST(ValueTextWriters, FloatsKeepSixSignificantDigits)
{
    const std::string text = Vec2ToString(vec2{0.1234567f, 1e7f});
    EXPECT_EQ(text.rfind("0.123457:1e+", 0), 0u) << text;
    EXPECT_EQ(StringToVec2(text).y, 1e7f);
}

TEST(ValueTextWriters, OverloadsWritingIntoAStringReplaceItsContent)
{
    std::string out = "a long previous content";
    Vec2ToString(vec2{1.0f, 2.0f}, out);
    EXPECT_EQ(out, "1:2");
    Vec3ToString(vec3{1.0f, 2.0f, 3.0f}, out);
    EXPECT_EQ(out, "1:2:3");
    Float4ToString(color{1.0f, 2.0f, 3.0f, 4.0f}, out);
    EXPECT_EQ(out, "1:2:3:4");
    Float4ToString(quaternion{4.0f, 3.0f, 2.0f, 1.0f}, out);
    EXPECT_EQ(out, "4:3:2:1");
    IntPairToString(ivec2{5, 6}, out);
    EXPECT_EQ(out, "5:6");
    LoomGuidToString(LOOM_GUID{}, out);
    EXPECT_EQ(out, "0:0:0:0:0:0:0:0:0:0:0");
}

TEST(ValueTextGuid, WritesElevenNumbersWithoutTheCopyWord)
{
    EXPECT_EQ(LoomGuidToString(LOOM_GUID{}), "0:0:0:0:0:0:0:0:0:0:0");
    const LOOM_GUID guid = MakeGuid(0xFFFFFFFFu, 0xFFFF, 0x1234, {0, 1, 127, 128, 200, 254, 255, 9}, 77);
    EXPECT_EQ(LoomGuidToString(guid), "-1:65535:4660:0:1:127:128:200:254:255:9");
    EXPECT_EQ(NamedGuidToString("door", guid), "door:-1:65535:4660:0:1:127:128:200:254:255:9");
}

TEST(ValueTextGuid, ReadsBackEveryBitExceptTheCopyWord)
{
    const LOOM_GUID guids[] = {
        MakeGuid(0xFFFFFFFFu, 0xFFFF, 0xFFFF, {255, 255, 255, 255, 255, 255, 255, 255}, 0xFFFFFFFFu),
        MakeGuid(0x80000000u, 0x8000, 1, {1, 2, 3, 4, 5, 6, 7, 8}, 3),
        MakeGuid(0x7FFFFFFFu, 0, 0xABCD, {0, 0, 0, 0, 0, 0, 0, 1}, 0),
    };
    for (const LOOM_GUID& guid : guids)
    {
        const std::string text = LoomGuidToString(guid);
        LOOM_GUID expected = guid;
        expected.copyWord = 0;
        EXPECT_EQ(StringToLoomGuid(text), expected) << text;
        EXPECT_EQ(ParseLoomGuid(text.c_str()), expected) << text;
    }
}

TEST(ValueTextGuid, KeepsTheLowBitsOfWideFieldsAndNeedsElevenFields)
{
    const LOOM_GUID wide = StringToLoomGuid("1:65537:-1:256:257:-1:3:4:5:6:7");
    EXPECT_EQ(wide, MakeGuid(1, 1, 0xFFFF, {0, 1, 255, 3, 4, 5, 6, 7}, 0));

    EXPECT_EQ(StringToLoomGuid("1:2:3:4:5:6:7:8:9:10"), LOOM_GUID{});
    EXPECT_EQ(StringToLoomGuid("1:2:3:4:5:6:7:8:9:10:"), MakeGuid(1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 0}, 0));
    EXPECT_EQ(StringToLoomGuid(""), LOOM_GUID{});
    EXPECT_EQ(StringToLoomGuid("0:0:0:0:0:0:0:0:0:0:0"), LOOM_GUID{});
    EXPECT_EQ(StringToLoomGuid("1:2:3:4:5:6:7:8:9:10:11:12:13"),
              MakeGuid(1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}, 0));
}

TEST(ValueTextReaders, Vec2)
{
    const struct
    {
        const char* text;
        vec2 expected;
    } cases[] = {
        {"1.5:-2", {1.5f, -2.0f}},
        {"5", {0.0f, 0.0f}},
        {"x:7", {0.0f, 7.0f}},
        {"", {0.0f, 0.0f}},
        {":", {0.0f, 0.0f}},
        {"3:", {3.0f, 0.0f}},
        {" 1e2abc: 2.5junk:9", {100.0f, 2.5f}},
    };
    for (const auto& c : cases)
    {
        for (const vec2& v : {ParseVec2(c.text), StringToVec2(c.text)})
        {
            EXPECT_EQ(v.x, c.expected.x) << '"' << c.text << '"';
            EXPECT_EQ(v.y, c.expected.y) << '"' << c.text << '"';
        }
    }
}

TEST(ValueTextReaders, Vec3)
{
    const struct
    {
        const char* text;
        vec3 expected;
    } cases[] = {
        {"1:2:3:4", {1.0f, 2.0f, 3.0f}},   {"1:2", {0.0f, 0.0f, 0.0f}}, {"1:2:", {1.0f, 2.0f, 0.0f}},
        {"-1:0.5:x", {-1.0f, 0.5f, 0.0f}}, {"", {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        for (const vec3& v : {ParseVec3(c.text), StringToVec3(c.text)})
        {
            EXPECT_EQ(v.x, c.expected.x) << '"' << c.text << '"';
            EXPECT_EQ(v.y, c.expected.y) << '"' << c.text << '"';
            EXPECT_EQ(v.z, c.expected.z) << '"' << c.text << '"';
        }
    }
}

TEST(ValueTextReaders, Color)
{
    EXPECT_EQ(StringToColor("1:0.5:0.25"), (color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(StringToColor("1:0.5:0.25:1"), (color{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(ParseColor("1:0.5:0.25:1:7"), (color{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(ParseColor("0.2:0.4:0.6:"), (color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(ParseColor("garbage"), (color{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST(ValueTextReaders, IntPair)
{
    const struct
    {
        const char* text;
        int x;
        int y;
    } cases[] = {
        {"3:-4", 3, -4}, {"7", 0, 0},     {"a:5", 0, 5}, {"1.9:2.9", 1, 2}, {"99999999999:1", 2147483647, 1},
        {"", 0, 0},      {"1:2:3", 1, 2},
    };
    for (const auto& c : cases)
    {
        for (const ivec2& v : {ParseIntPair(c.text), StringToIntPair(c.text)})
        {
            EXPECT_EQ(v.x, c.x) << '"' << c.text << '"';
            EXPECT_EQ(v.y, c.y) << '"' << c.text << '"';
        }
    }
}

TEST(ValueTextReaders, MatricesNeedAllTheirFieldsElseGiveTheIdentity)
{
    const std::string nine = Joined(1, 9);
    matrix3 m3;
    for (size_t i = 0; i < 9; ++i)
        m3.m[i] = static_cast<float>(i + 1);
    ExpectMatrix3Eq(StringToMatrix3(nine), m3, nine);
    ExpectMatrix3Eq(ParseMatrix3((nine + ":99").c_str()), m3, nine + ":99");
    ExpectMatrix3Eq(StringToMatrix3(Joined(1, 8)), Matrix3Identity(), Joined(1, 8));
    ExpectMatrix3Eq(StringToMatrix3(""), Matrix3Identity(), "empty");

    matrix4 m4;
    for (size_t i = 0; i < 16; ++i)
        m4.m[i] = static_cast<float>(i + 1);
    const std::string sixteen = Joined(1, 16);
    ExpectMatrix4Eq(StringToMatrix4(sixteen), m4, sixteen);
    ExpectMatrix4Eq(ParseMatrix4((sixteen + ":99").c_str()), m4, sixteen + ":99");
    ExpectMatrix4Eq(StringToMatrix4(Joined(1, 15)), matrix4::Identity, Joined(1, 15));
    ExpectMatrix4Eq(StringToMatrix4("1"), matrix4::Identity, "1");
}

TEST(ValueTextRoundTrip, WrittenValuesReadBack)
{
    const vec2 v2{-0.5f, 1234.5f};
    const vec2 r2 = StringToVec2(Vec2ToString(v2));
    EXPECT_EQ(r2.x, v2.x);
    EXPECT_EQ(r2.y, v2.y);

    const vec3 v3{3.0f, -1e-5f, 0.125f};
    const vec3 r3 = StringToVec3(Vec3ToString(v3));
    EXPECT_EQ(r3.x, v3.x);
    EXPECT_FLOAT_EQ(r3.y, v3.y);
    EXPECT_EQ(r3.z, v3.z);

    const color c{0.25f, 0.5f, 0.75f, 1.0f};
    EXPECT_EQ(StringToColor(Float4ToString(c)), c);

    const ivec2 i2{-2147483647 - 1, 2147483647};
    const ivec2 ri2 = StringToIntPair(IntPairToString(i2));
    EXPECT_EQ(ri2.x, i2.x);
    EXPECT_EQ(ri2.y, i2.y);

    matrix3 m3;
    matrix4 m4;
    for (size_t i = 0; i < 16; ++i)
    {
        const float value = static_cast<float>(i) * -0.5f + 0.25f;
        m4.m[i] = value;
        if (i < 9)
            m3.m[i] = value;
    }
    ExpectMatrix3Eq(StringToMatrix3(Matrix3ToString(m3)), m3, Matrix3ToString(m3));
    ExpectMatrix4Eq(StringToMatrix4(Matrix4ToString(m4)), m4, Matrix4ToString(m4));
}

TEST(ValueTextRoundTrip, FloatsBeyondSixDigitsComeBackRounded)
{
    const vec2 precise{1.2345678f, 98765.432f};
    const vec2 read = StringToVec2(Vec2ToString(precise));
    EXPECT_NE(read.x, precise.x);
    EXPECT_NEAR(read.x, precise.x, 1e-5f);
    EXPECT_NEAR(read.y, precise.y, 0.05f);
}

} // namespace
} // namespace Talon
