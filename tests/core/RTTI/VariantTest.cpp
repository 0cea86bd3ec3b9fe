#include "Include/RTTI/VariantImpl.h"
#include "core/RTTI/RttiTestSupport.h"
#include "core/Source/RTTI/RttiClass.h"
#include "core/Source/StringHelpers.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Talon
{
using Testing::MakeGuid;
using Testing::ResolvedReference;

// Every instance the engine uses, compiled member by member.
template class CVariantImpl<int>;
template class CVariantImpl<unsigned int>;
template class CVariantImpl<bool>;
template class CVariantImpl<float>;
template class CVariantImpl<double>;
template class CVariantImpl<std::string>;
template class CVariantImpl<vec2>;
template class CVariantImpl<vec3>;
template class CVariantImpl<color>;
template class CVariantImpl<quaternion>;
template class CVariantImpl<LOOM_GUID>;
template class CVariantImpl<base_reference_ptr>;
template class CFlagVariantImpl<unsigned char>;
template class CFlagVariantImpl<unsigned short>;
template class CFlagVariantImpl<unsigned int>;

namespace
{

// ---- Describing targets, so that the whole table compares as text ------------------------------

std::string Describe(int64_t value)
{
    return std::to_string(value);
}
std::string Describe(uint64_t value)
{
    return std::to_string(value);
}
std::string Describe(double value)
{
    return FormatString("%.10g", value);
}
std::string Describe(bool value)
{
    return value ? "true" : "false";
}
std::string Describe(const std::string& value)
{
    return '"' + value + '"';
}
std::string Describe(const vec2& v)
{
    return FormatString("(%g, %g)", v.x, v.y);
}
std::string Describe(const vec3& v)
{
    return FormatString("(%g, %g, %g)", v.x, v.y, v.z);
}
std::string Describe(const color& c)
{
    return FormatString("(%g, %g, %g, %g)", c.r, c.g, c.b, c.a);
}
std::string Describe(const quaternion& q)
{
    return FormatString("(%g, %g, %g, %g)", q.x, q.y, q.z, q.w);
}
template <size_t N> std::string Describe(const float (&elements)[N])
{
    std::string text = "[";
    for (float element : elements)
        text += FormatString(" %g", element);
    return text + " ]";
}
std::string Describe(const matrix3& m)
{
    return Describe(m.m);
}
std::string Describe(const matrix4& m)
{
    return Describe(m.m);
}
std::string Describe(const LOOM_GUID& g)
{
    return FormatString("{%u %u %u %u copy %u}", g.Data1, g.Data2, g.Data3, g.Data4[7], g.copyWord);
}
std::string Describe(const base_reference_ptr& r)
{
    return "ref " + Describe(r.GetGuid()) + (r.HasCache() ? " cached" : "");
}
template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)std::string Describe(T value)
{
    if constexpr (std::is_signed_v<T>)
        return Describe(static_cast<int64_t>(value));
    else
        return Describe(static_cast<uint64_t>(value));
}
std::string Describe(float value)
{
    return Describe(static_cast<double>(value));
}

enum class To
{
    Reference,
    Guid,
    Color,
    Quaternion,
    Matrix4,
    Matrix3,
    Vec3,
    Vec2,
    Char,
    String,
    Bool,
    Double,
    Float,
    UInt,
    Int,
    Int64,
    UInt64,
    UChar,
    Int16,
    UInt16,
};

/// Targets start from a value no conversion in the table produces, so a refusal that wrote shows.
template <class T> T Untouched()
{
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
        return static_cast<T>(77);
    else if constexpr (std::is_same_v<T, std::string>)
        return "untouched";
    else if constexpr (std::is_same_v<T, vec2>)
        return vec2{77, 77};
    else if constexpr (std::is_same_v<T, vec3>)
        return vec3{77, 77, 77};
    else if constexpr (std::is_same_v<T, color>)
        return color{77, 77, 77, 77};
    else if constexpr (std::is_same_v<T, quaternion>)
        return quaternion{77, 77, 77, 77};
    else if constexpr (std::is_same_v<T, LOOM_GUID>)
        return MakeGuid(77, 77);
    else if constexpr (std::is_same_v<T, base_reference_ptr>)
    {
        base_reference_ptr reference;
        reference.SetGuid(MakeGuid(77, 77));
        return reference;
    }
    else
        return T{};
}

/// The converted target's description, or nothing when refused (checking the target kept its value).
template <class T, class Cast> std::optional<std::string> Outcome(Cast cast)
{
    T target = Untouched<T>();
    const std::string before = Describe(target);
    if (cast(target))
        return Describe(target);
    EXPECT_EQ(Describe(target), before) << "a refused conversion wrote its target";
    return std::nullopt;
}

template <class V> std::optional<std::string> CastTo(const V& variant, To target)
{
#define TL_CAST_ROW(entry, Type, method)                                                                     \
    case To::entry:                                                                                          \
        return Outcome<Type>([&](Type& r) { return variant.method(r); });
    switch (target)
    {
        TL_CAST_ROW(Reference, base_reference_ptr, ToReference)
        TL_CAST_ROW(Guid, LOOM_GUID, ToGuid)
        TL_CAST_ROW(Color, color, ToColor)
        TL_CAST_ROW(Quaternion, quaternion, ToQuaternion)
        TL_CAST_ROW(Matrix4, matrix4, ToMatrix4)
        TL_CAST_ROW(Matrix3, matrix3, ToMatrix3)
        TL_CAST_ROW(Vec3, vec3, ToVec3)
        TL_CAST_ROW(Vec2, vec2, ToVec2)
        TL_CAST_ROW(Char, char, ToChar)
        TL_CAST_ROW(String, std::string, ToString)
        TL_CAST_ROW(Bool, bool, ToBool)
        TL_CAST_ROW(Double, double, ToDouble)
        TL_CAST_ROW(Float, float, ToFloat)
        TL_CAST_ROW(UInt, unsigned int, ToUInt)
        TL_CAST_ROW(Int, int, ToInt)
        TL_CAST_ROW(Int64, int64_t, ToInt64)
        TL_CAST_ROW(UInt64, uint64_t, ToUInt64)
        TL_CAST_ROW(UChar, unsigned char, ToUChar)
    case To::Int16:
        if constexpr (requires(int16_t r) { variant.ToInt16(r); })
            return Outcome<int16_t>([&](int16_t& r) { return variant.ToInt16(r); });
        break;
    case To::UInt16:
        if constexpr (requires(uint16_t r) { variant.ToUInt16(r); })
            return Outcome<uint16_t>([&](uint16_t& r) { return variant.ToUInt16(r); });
        break;
    }
#undef TL_CAST_ROW
    ADD_FAILURE() << "the variant has no such conversion";
    return std::nullopt;
}

using Caster = std::function<std::optional<std::string>(To)>;

/// A variant owning the value (what Clone makes), so rows keep no storage of their own.
template <class T> Caster Holding(T value)
{
    const auto variant = std::make_shared<CVariantValImpl<T>>(value);
    return [variant](To target) { return CastTo(*variant, target); };
}

Caster FlagOf(unsigned int word, unsigned int mask)
{
    const auto storage = std::make_shared<unsigned int>(word);
    const auto variant = std::make_shared<CFlagVariantImpl<unsigned int>>(storage.get(), mask);
    return [storage, variant](To target) { return CastTo(*variant, target); };
}

struct Row
{
    const char* source;
    Caster cast;
    To target;
    std::optional<std::string> expected; // nothing: refused
};

const std::nullopt_t kRefused = std::nullopt;

TEST(VariantConversions, FollowTheTable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::string guidText = LoomGuidToString(MakeGuid(5, 9));
    ResolvedReference resolved(MakeGuid(6, 2));

    const std::vector<Row> rows = {
        // Floating values truncate to 64 bits, then keep the low bits.
        {"double -2.7", Holding(-2.7), To::Int, "-2"},
        {"double -2.7", Holding(-2.7), To::UChar, "254"},
        {"double -2.7", Holding(-2.7), To::Char, "-2"},
        {"double -2.7", Holding(-2.7), To::String, "\"-2.7\""},
        {"double -2.7", Holding(-2.7), To::Bool, "true"},
        {"double -2.7", Holding(-2.7), To::UInt64, "18446744073709551614"},
        {"double -2.7", Holding(-2.7), To::Float, Describe(-2.7f)},
        {"double 3e9", Holding(3e9), To::Int, "-1294967296"},
        {"double 3e9", Holding(3e9), To::Int64, "3000000000"},
        {"float 300", Holding(300.0f), To::UChar, "44"},
        {"float 300", Holding(300.0f), To::Char, "44"},
        {"float -1.5", Holding(-1.5f), To::Int, "-1"},
        {"float -1.5", Holding(-1.5f), To::UInt, "4294967295"},
        {"float -1.5", Holding(-1.5f), To::UChar, "255"},
        {"float -1.5", Holding(-1.5f), To::Double, "-1.5"},
        {"float 0", Holding(0.0f), To::Bool, "false"},
        {"float NaN", Holding(nan), To::Bool, "true"},
        {"float NaN", Holding(nan), To::Int, "0"},
        {"float NaN", Holding(nan), To::Int64, "-9223372036854775808"},
        {"float 1e30", Holding(1e30f), To::UInt, "0"},
        {"float 1e30", Holding(1e30f), To::UInt64, "9223372036854775808"},
        {"float 2.5", Holding(2.5f), To::String, "\"2.5\""},
        {"float 2.5", Holding(2.5f), To::Vec2, kRefused},
        // Integers keep the low bits; 64-bit targets extend by the source's sign.
        {"unsigned 3000000000", Holding(3000000000u), To::Int, "-1294967296"},
        {"unsigned 3000000000", Holding(3000000000u), To::String, "\"-1294967296\""},
        {"unsigned 3000000000", Holding(3000000000u), To::Int64, "3000000000"},
        {"unsigned 3000000000", Holding(3000000000u), To::UInt64, "3000000000"},
        {"unsigned 4294967295", Holding(4294967295u), To::Double, "4294967295"},
        {"unsigned 4294967295", Holding(4294967295u), To::Int, "-1"},
        {"unsigned 4294967295", Holding(4294967295u), To::Float, "4294967296"},
        {"int -1", Holding(-1), To::UInt64, "18446744073709551615"},
        {"int -1", Holding(-1), To::UInt, "4294967295"},
        {"int -1", Holding(-1), To::Char, "-1"},
        {"int -1", Holding(-1), To::UChar, "255"},
        {"int 0", Holding(0), To::Bool, "false"},
        {"int 258", Holding(258), To::Char, "2"},
        {"int 7", Holding(7), To::Guid, kRefused},
        {"int 7", Holding(7), To::Reference, kRefused},
        // A bool converts to bool and text only.
        {"bool true", Holding(true), To::Bool, "true"},
        {"bool true", Holding(true), To::String, "\"1\""},
        {"bool false", Holding(false), To::String, "\"0\""},
        {"bool true", Holding(true), To::Int, kRefused},
        {"bool true", Holding(true), To::UInt, kRefused},
        {"bool true", Holding(true), To::Double, kRefused},
        {"bool true", Holding(true), To::Char, kRefused},
        {"bool true", Holding(true), To::Int64, kRefused},
        // Text is read with the value text rules.
        {"text TRUE", Holding(std::string("TRUE")), To::Bool, "true"},
        {"text 2", Holding(std::string("2")), To::Bool, "false"},
        {"text 2", Holding(std::string("2")), To::Int, "2"},
        {"text -1", Holding(std::string("-1")), To::UInt, "4294967295"},
        {"text -1", Holding(std::string("-1")), To::UInt64, "18446744073709551615"},
        {"text abc", Holding(std::string("abc")), To::Int, "0"},
        {"text abc", Holding(std::string("abc")), To::Double, "0"},
        {"text abc", Holding(std::string("abc")), To::Int64, "0"},
        {"text 99999999999", Holding(std::string("99999999999")), To::Int64, "2147483647"},
        {"text 0.5", Holding(std::string("0.5")), To::Float, "0.5"},
        {"text 65", Holding(std::string("65")), To::Char, kRefused},
        {"text 65", Holding(std::string("65")), To::UChar, kRefused},
        {"text 1:2:3:4", Holding(std::string("1:2:3:4")), To::Quaternion, kRefused},
        {"text 1:2:3:4", Holding(std::string("1:2:3:4")), To::Color, "(1, 2, 3, 4)"},
        {"text 1:2:3", Holding(std::string("1:2:3")), To::Color, "(0, 0, 0, 0)"},
        {"text 3:4.5", Holding(std::string("3:4.5")), To::Vec2, "(3, 4.5)"},
        {"text 1:2", Holding(std::string("1:2")), To::Vec3, "(0, 0, 0)"},
        {"text 1:2", Holding(std::string("1:2")), To::Matrix3, "[ 1 0 0 0 1 0 0 0 1 ]"},
        {"text 1:2", Holding(std::string("1:2")), To::Matrix4, "[ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ]"},
        {"text guid", Holding(guidText), To::Guid, Describe(MakeGuid(5, 0))},
        {"text guid", Holding(guidText), To::Reference, "ref " + Describe(MakeGuid(5, 0))},
        {"text abc", Holding(std::string("abc")), To::String, "\"abc\""},
        // Compounds copy themselves and write their text.
        {"vec2", Holding(vec2{3, 4.5f}), To::Vec2, "(3, 4.5)"},
        {"vec2", Holding(vec2{3, 4.5f}), To::String, "\"3:4.5\""},
        {"vec2", Holding(vec2{3, 4.5f}), To::Vec3, kRefused},
        {"vec2", Holding(vec2{3, 4.5f}), To::Color, kRefused},
        {"vec3", Holding(vec3{1, 2, 3}), To::String, "\"1:2:3\""},
        {"vec3", Holding(vec3{1, 2, 3}), To::Vec2, kRefused},
        {"color", Holding(color{1, 0.5f, 0, 1}), To::Color, "(1, 0.5, 0, 1)"},
        {"color", Holding(color{1, 0.5f, 0, 1}), To::String, "\"1:0.5:0:1\""},
        {"color", Holding(color{1, 0.5f, 0, 1}), To::Quaternion, kRefused},
        {"quaternion", Holding(quaternion{0, 0, 0, 1}), To::Quaternion, "(0, 0, 0, 1)"},
        {"quaternion", Holding(quaternion{0, 0, 0, 1}), To::String, kRefused},
        {"quaternion", Holding(quaternion{0, 0, 0, 1}), To::Color, kRefused},
        // Identifiers and references.
        {"guid", Holding(MakeGuid(5, 9)), To::Reference, "ref " + Describe(MakeGuid(5, 9))},
        {"guid", Holding(MakeGuid(5, 9)), To::Guid, Describe(MakeGuid(5, 9))},
        {"guid", Holding(MakeGuid(5, 9)), To::String, Describe(guidText)},
        {"guid", Holding(MakeGuid(5, 9)), To::Int, kRefused},
        {"reference", Holding(resolved.reference), To::Reference,
         "ref " + Describe(MakeGuid(6, 2)) + " cached"},
        {"reference", Holding(resolved.reference), To::Guid, Describe(MakeGuid(6, 2))},
        {"reference", Holding(resolved.reference), To::String, Describe(LoomGuidToString(MakeGuid(6, 2)))},
        {"reference", Holding(resolved.reference), To::Bool, kRefused},
        // A flag is 0 or 1 in every number type.
        {"flag 6 & 4", FlagOf(6, 4), To::Int, "1"},
        {"flag 6 & 4", FlagOf(6, 4), To::String, "\"1\""},
        {"flag 6 & 4", FlagOf(6, 4), To::Bool, "true"},
        {"flag 6 & 4", FlagOf(6, 4), To::Double, "1"},
        {"flag 6 & 4", FlagOf(6, 4), To::Char, "1"},
        {"flag 6 & 4", FlagOf(6, 4), To::UChar, "1"},
        {"flag 6 & 4", FlagOf(6, 4), To::Int16, "1"},
        {"flag 6 & 4", FlagOf(6, 4), To::UInt16, "1"},
        {"flag 6 & 4", FlagOf(6, 4), To::UInt64, "1"},
        {"flag 6 & 1", FlagOf(6, 1), To::Int, "0"},
        {"flag 6 & 1", FlagOf(6, 1), To::String, "\"0\""},
        {"flag 6 & 1", FlagOf(6, 1), To::Bool, "false"},
        {"flag 6 & 4", FlagOf(6, 4), To::Vec2, kRefused},
        {"flag 6 & 4", FlagOf(6, 4), To::Reference, kRefused},
        {"flag 6 & 4", FlagOf(6, 4), To::Guid, kRefused},
        {"flag 6 & 4", FlagOf(6, 4), To::Matrix4, kRefused},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.cast(row.target), row.expected)
            << row.source << " to target " << static_cast<int>(row.target);
}

TEST(Variant, ViewFollowsItsStorageAndCloneFreezesIt)
{
    int field = 4;
    const CVariantImpl<int> view(&field);
    const std::shared_ptr<IVariant> clone = view.Clone();
    field = 9;

    int read = 0;
    EXPECT_TRUE(view.ToInt(read));
    EXPECT_EQ(read, 9);
    EXPECT_TRUE(clone->ToInt(read));
    EXPECT_EQ(read, 4);

    // A clone's clone owns its own copy too.
    const std::shared_ptr<IVariant> second = clone->Clone();
    EXPECT_TRUE(second->ToInt(read));
    EXPECT_EQ(read, 4);
}

TEST(Variant, ReferenceCloneKeepsTheCachedTarget)
{
    ResolvedReference resolved(MakeGuid(3, 1));
    const std::shared_ptr<IVariant> clone = CVariantImpl<base_reference_ptr>(&resolved.reference).Clone();
    resolved.reference.SetGuid(MakeGuid(4));

    base_reference_ptr read;
    EXPECT_TRUE(clone->ToReference(read));
    EXPECT_EQ(read.GetGuid(), MakeGuid(3, 1));
    EXPECT_TRUE(read.HasCache());
}

TEST(FlagVariant, ReadsTheWordAtEveryCallAndClonesIntoABool)
{
    const struct
    {
        uint8_t word;
        uint8_t mask;
    } setFlags[] = {{0x80, 0x80}, {0x01, 0x81}};
    for (const auto& c : setFlags)
    {
        uint8_t storage = c.word;
        const CFlagVariantImpl<unsigned char> flag(&storage, c.mask);
        const std::shared_ptr<IVariant> clone = flag.Clone();
        storage = 0;

        bool state = true;
        EXPECT_TRUE(flag.ToBool(state));
        EXPECT_FALSE(state);
        ASSERT_NE(dynamic_cast<CVariantValImpl<bool>*>(clone.get()), nullptr);
        EXPECT_TRUE(clone->ToBool(state));
        EXPECT_TRUE(state);
        // The clone is a plain bool now: it no longer converts to numbers.
        int number = 5;
        EXPECT_FALSE(clone->ToInt(number));
    }

    uint16_t wide = 0x8000;
    const CFlagVariantImpl<unsigned short> high(&wide, 0x8000);
    int16_t value = 0;
    EXPECT_TRUE(high.ToInt16(value));
    EXPECT_EQ(value, 1);
}

} // namespace
} // namespace Talon
