#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Talon
{

class CTypeInfo;
struct LOOM_GUID;
struct vec2;
struct vec3;
struct color;
struct quaternion;
struct matrix3;
struct matrix4;
struct SGestureEventInfo;
struct SDragGestureEventInfo;
struct SGrabGestureEventInfo;

/// The placeholder type that stands for "no class": the class of the callers of static functions.
struct TNone
{
};

/// The built-in value types, in the order their records are constructed (so their unique ids run
/// 1, 2, 3 ... in this order when they are the first records made).
enum class BuiltinType : int
{
    Void,
    Bool,
    Byte,
    Char,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    TNone,
    String,
    LoomGuid,
    Vec2,
    Vec3,
    Color,
    Quaternion,
    Matrix3,
    Matrix4,
    GestureEvent,
    DragGestureEvent,
    GrabGestureEvent,
    Count
};

/// The record of a built-in type. All of them are built together the first time any of them is
/// asked for; CClassTypeInfo::Create asks first, so they are always the oldest records.
const std::shared_ptr<CTypeInfo>& GetBuiltinType(BuiltinType type);

template <class T> struct BuiltinTypeOf;

#define TALON_BUILTIN_TYPE(cppType, entry)                                                                   \
    template <> struct BuiltinTypeOf<cppType>                                                                \
    {                                                                                                        \
        static constexpr BuiltinType value = BuiltinType::entry;                                             \
    }

TALON_BUILTIN_TYPE(void, Void);
TALON_BUILTIN_TYPE(bool, Bool);
TALON_BUILTIN_TYPE(unsigned char, Byte);
TALON_BUILTIN_TYPE(char, Char);
TALON_BUILTIN_TYPE(int16_t, Int16);
TALON_BUILTIN_TYPE(uint16_t, UInt16);
TALON_BUILTIN_TYPE(int, Int32);
TALON_BUILTIN_TYPE(unsigned int, UInt32);
TALON_BUILTIN_TYPE(int64_t, Int64);
TALON_BUILTIN_TYPE(uint64_t, UInt64);
TALON_BUILTIN_TYPE(float, Float);
TALON_BUILTIN_TYPE(double, Double);
TALON_BUILTIN_TYPE(TNone, TNone);
TALON_BUILTIN_TYPE(std::string, String);
TALON_BUILTIN_TYPE(LOOM_GUID, LoomGuid);
TALON_BUILTIN_TYPE(vec2, Vec2);
TALON_BUILTIN_TYPE(vec3, Vec3);
TALON_BUILTIN_TYPE(color, Color);
TALON_BUILTIN_TYPE(quaternion, Quaternion);
TALON_BUILTIN_TYPE(matrix3, Matrix3);
TALON_BUILTIN_TYPE(matrix4, Matrix4);
TALON_BUILTIN_TYPE(SGestureEventInfo, GestureEvent);
TALON_BUILTIN_TYPE(SDragGestureEventInfo, DragGestureEvent);
TALON_BUILTIN_TYPE(SGrabGestureEventInfo, GrabGestureEvent);

#undef TALON_BUILTIN_TYPE

/// The record of T: a built-in value type's record, or a reflected class's own record.
template <class T> std::shared_ptr<CTypeInfo> TypeRecordOf()
{
    if constexpr (requires { T::GetStaticTypeInfo(); })
        return T::GetStaticTypeInfo();
    else
        return GetBuiltinType(BuiltinTypeOf<T>::value);
}

} // namespace Talon
