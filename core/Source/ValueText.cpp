#include "core/Source/ValueText.h"

#include "core/Source/StringHelpers.h"

#include <cstdint>
#include <cstring>

namespace Talon
{

namespace
{

// Reads `count` fields into `fields`; false when the text ends before a ':' that a field needs.
template <class T, class Reader> bool ReadFields(const char* text, T* fields, size_t count, Reader read)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (i > 0)
        {
            const char* colon = std::strchr(text, ':');
            if (colon == nullptr)
                return false;
            text = colon + 1;
        }
        fields[i] = read(text);
    }
    return true;
}

bool ReadFloats(const char* text, float* fields, size_t count)
{
    return ReadFields(text, fields, count, [](const char* field) { return StringToFloat(field); });
}

bool ReadInts(const char* text, int* fields, size_t count)
{
    return ReadFields(text, fields, count, [](const char* field) { return StringToInt(field); });
}

matrix3 Matrix3Identity()
{
    matrix3 identity;
    identity.m[0] = identity.m[4] = identity.m[8] = 1.0f;
    return identity;
}

} // namespace

std::string Vec2ToString(const vec2& value)
{
    std::string text;
    Vec2ToString(value, text);
    return text;
}

void Vec2ToString(const vec2& value, std::string& r_out)
{
    FormatInto(r_out, "%g:%g", value.x, value.y);
}

std::string Vec3ToString(const vec3& value)
{
    std::string text;
    Vec3ToString(value, text);
    return text;
}

void Vec3ToString(const vec3& value, std::string& r_out)
{
    FormatInto(r_out, "%g:%g:%g", value.x, value.y, value.z);
}

std::string Float4ToString(const color& value)
{
    std::string text;
    Float4ToString(value, text);
    return text;
}

void Float4ToString(const color& value, std::string& r_out)
{
    FormatInto(r_out, "%g:%g:%g:%g", value.r, value.g, value.b, value.a);
}

std::string Float4ToString(const quaternion& value)
{
    std::string text;
    Float4ToString(value, text);
    return text;
}

void Float4ToString(const quaternion& value, std::string& r_out)
{
    FormatInto(r_out, "%g:%g:%g:%g", value.x, value.y, value.z, value.w);
}

std::string IntPairToString(const ivec2& value)
{
    std::string text;
    IntPairToString(value, text);
    return text;
}

void IntPairToString(const ivec2& value, std::string& r_out)
{
    FormatInto(r_out, "%d:%d", value.x, value.y);
}

std::string Matrix3ToString(const matrix3& value)
{
    const float* m = value.m;
    return FormatString("%g:%g:%g:%g:%g:%g:%g:%g:%g", m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
}

std::string Matrix4ToString(const matrix4& value)
{
    const float* m = value.m;
    return FormatString("%g:%g:%g:%g:%g:%g:%g:%g:%g:%g:%g:%g:%g:%g:%g:%g", m[0], m[1], m[2], m[3], m[4], m[5],
                        m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13], m[14], m[15]);
}

std::string LoomGuidToString(const LOOM_GUID& value)
{
    std::string text;
    LoomGuidToString(value, text);
    return text;
}

void LoomGuidToString(const LOOM_GUID& value, std::string& r_out)
{
    const uint8_t* d = value.Data4;
    FormatInto(r_out, "%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i", static_cast<int32_t>(value.Data1), value.Data2,
               value.Data3, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}

std::string NamedGuidToString(const std::string& name, const LOOM_GUID& value)
{
    return name + ":" + LoomGuidToString(value);
}

vec2 ParseVec2(const char* text)
{
    float fields[2];
    if (!ReadFloats(text, fields, 2))
        return {};
    return vec2{fields[0], fields[1]};
}

vec2 StringToVec2(const std::string& text)
{
    return ParseVec2(text.c_str());
}

vec3 ParseVec3(const char* text)
{
    float fields[3];
    if (!ReadFloats(text, fields, 3))
        return {};
    return vec3{fields[0], fields[1], fields[2]};
}

vec3 StringToVec3(const std::string& text)
{
    return ParseVec3(text.c_str());
}

color ParseColor(const char* text)
{
    float fields[4];
    if (!ReadFloats(text, fields, 4))
        return {};
    return color{fields[0], fields[1], fields[2], fields[3]};
}

color StringToColor(const std::string& text)
{
    return ParseColor(text.c_str());
}

ivec2 ParseIntPair(const char* text)
{
    int fields[2];
    if (!ReadInts(text, fields, 2))
        return {};
    return ivec2{fields[0], fields[1]};
}

ivec2 StringToIntPair(const std::string& text)
{
    return ParseIntPair(text.c_str());
}

matrix3 ParseMatrix3(const char* text)
{
    matrix3 result;
    if (!ReadFloats(text, result.m, 9))
        return Matrix3Identity();
    return result;
}

matrix3 StringToMatrix3(const std::string& text)
{
    return ParseMatrix3(text.c_str());
}

matrix4 ParseMatrix4(const char* text)
{
    matrix4 result;
    if (!ReadFloats(text, result.m, 16))
        return matrix4::Identity;
    return result;
}

matrix4 StringToMatrix4(const std::string& text)
{
    return ParseMatrix4(text.c_str());
}

LOOM_GUID ParseLoomGuid(const char* text)
{
    int fields[11];
    if (!ReadInts(text, fields, 11))
        return {};
    LOOM_GUID guid;
    guid.Data1 = static_cast<uint32_t>(fields[0]);
    guid.Data2 = static_cast<uint16_t>(fields[1]);
    guid.Data3 = static_cast<uint16_t>(fields[2]);
    for (size_t i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<uint8_t>(fields[3 + i]);
    return guid;
}

LOOM_GUID StringToLoomGuid(const std::string& text)
{
    return ParseLoomGuid(text.c_str());
}

} // namespace Talon
