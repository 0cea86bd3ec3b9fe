#pragma once

#include "platform/Source/Utilities/LoomGuid.h"
#include "platform/Source/Utilities/Math.h"

#include <string>

// The one-line text forms of the compound values: fields joined by ':', floats written with "%g"
// (six significant digits, so a value read back may differ after its sixth digit).
//
// A reader of n fields reads field 1 at the start of the text (floats as atof, integers as atoi;
// a field that does not begin with a number is 0), then each further field after the next ':'.
// A text that ends before a needed ':' gives the type's default, whatever was read already:
// (0, ...) for vectors, colours and pairs, the identity for matrices, the null identifier.
// Whatever follows the last field is ignored.

namespace Talon
{

/// "x:y".
std::string Vec2ToString(const vec2& value);
void Vec2ToString(const vec2& value, std::string& r_out);
/// "x:y:z".
std::string Vec3ToString(const vec3& value);
void Vec3ToString(const vec3& value, std::string& r_out);
/// "r:g:b:a" for a colour, the four floats in storage order for a quaternion.
std::string Float4ToString(const color& value);
void Float4ToString(const color& value, std::string& r_out);
std::string Float4ToString(const quaternion& value);
void Float4ToString(const quaternion& value, std::string& r_out);
/// "x:y" as "%d:%d".
std::string IntPairToString(const ivec2& value);
void IntPairToString(const ivec2& value, std::string& r_out);
/// The nine or sixteen elements in storage order.
std::string Matrix3ToString(const matrix3& value);
std::string Matrix4ToString(const matrix4& value);
/// Eleven integers: Data1 as a signed 32-bit number, Data2 and Data3, then the eight Data4 bytes.
/// The copy word is not written.
std::string LoomGuidToString(const LOOM_GUID& value);
void LoomGuidToString(const LOOM_GUID& value, std::string& r_out);
/// The name, ':', then the identifier as LoomGuidToString writes it.
std::string NamedGuidToString(const std::string& name, const LOOM_GUID& value);

vec2 ParseVec2(const char* text);
vec2 StringToVec2(const std::string& text);
vec3 ParseVec3(const char* text);
vec3 StringToVec3(const std::string& text);
color ParseColor(const char* text);
color StringToColor(const std::string& text);
ivec2 ParseIntPair(const char* text);
ivec2 StringToIntPair(const std::string& text);
matrix3 ParseMatrix3(const char* text);
matrix3 StringToMatrix3(const std::string& text);
matrix4 ParseMatrix4(const char* text);
matrix4 StringToMatrix4(const std::string& text);
/// Data1 takes all 32 bits of its integer, Data2 and Data3 the low 16, each Data4 byte the low 8;
/// the copy word is always 0.
LOOM_GUID ParseLoomGuid(const char* text);
LOOM_GUID StringToLoomGuid(const std::string& text);

} // namespace Talon
