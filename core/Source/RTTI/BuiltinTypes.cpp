#include "core/Source/RTTI/BuiltinTypes.h"

#include "core/Source/Input/GestureEventInfo.h"
#include "core/Source/RTTI/TypeInfo.h"
#include "platform/Source/Utilities/LoomGuid.h"
#include "platform/Source/Utilities/Math.h"

#include <array>
#include <cstddef>

namespace Talon
{

namespace
{

struct BuiltinRow
{
    BuiltinType type;
    const char* name;
    uint32_t size;
    int32_t editorKind;
    int32_t typeId;
};

// The order of construction gives the unique ids: keep it. Type ids are stored in files; "void" and
// "TNone" hold no value and have no size.
constexpr BuiltinRow kBuiltinRecords[] = {
    {BuiltinType::Void, "void", 0, 0, 1},
    {BuiltinType::Bool, "bool", sizeof(bool), 5, 2},
    {BuiltinType::Byte, "byte", sizeof(unsigned char), 0, 3},
    {BuiltinType::Char, "char", sizeof(char), 0, 4},
    {BuiltinType::Int16, "int16", sizeof(int16_t), 0, 5},
    {BuiltinType::UInt16, "uint16", sizeof(uint16_t), 0, 6},
    {BuiltinType::Int32, "int32", sizeof(int), 2, 7},
    {BuiltinType::UInt32, "uint32", sizeof(unsigned int), 2, 8},
    {BuiltinType::Int64, "int64", sizeof(int64_t), 0, 18},
    {BuiltinType::UInt64, "uint64", sizeof(uint64_t), 0, 19},
    {BuiltinType::Float, "float", sizeof(float), 3, 9},
    {BuiltinType::Double, "double", sizeof(double), 4, 10},
    {BuiltinType::TNone, "TNone", 0, 0, 0},
    {BuiltinType::String, "string", sizeof(std::string), 6, 11},
    {BuiltinType::LoomGuid, "LOOM_GUID", sizeof(LOOM_GUID), 1, 12},
    {BuiltinType::Vec2, "vec2", sizeof(vec2), 8, 14},
    {BuiltinType::Vec3, "vec3", sizeof(vec3), 9, 15},
    {BuiltinType::Color, "color", sizeof(color), 11, 16},
    {BuiltinType::Quaternion, "quaternion", sizeof(quaternion), 10, 17},
    {BuiltinType::Matrix3, "matrix3", sizeof(matrix3), 0, 21},
    {BuiltinType::Matrix4, "matrix4", sizeof(matrix4), 0, 22},
    {BuiltinType::GestureEvent, "SGestureEventInfo", sizeof(SGestureEventInfo), 1, 0},
    {BuiltinType::DragGestureEvent, "SDragGestureEventInfo", sizeof(SDragGestureEventInfo), 1, 0},
    {BuiltinType::GrabGestureEvent, "SGrabGestureEventInfo", sizeof(SGrabGestureEventInfo), 1, 0},
};

constexpr size_t kBuiltinCount = static_cast<size_t>(BuiltinType::Count);
static_assert(std::size(kBuiltinRecords) == kBuiltinCount);

constexpr bool RowsFollowTheEnumOrder()
{
    for (size_t position = 0; position < kBuiltinCount; ++position)
    {
        if (static_cast<size_t>(kBuiltinRecords[position].type) != position)
            return false;
    }
    return true;
}
static_assert(RowsFollowTheEnumOrder());

using BuiltinRecords = std::array<std::shared_ptr<CTypeInfo>, kBuiltinCount>;

BuiltinRecords MakeBuiltinRecords()
{
    BuiltinRecords records;
    for (size_t position = 0; position < kBuiltinCount; ++position)
    {
        const BuiltinRow& row = kBuiltinRecords[position];
        records[position] = MakeTypeInfo(row.name, row.size, row.editorKind, row.typeId);
    }
    return records;
}

} // namespace

const std::shared_ptr<CTypeInfo>& GetBuiltinType(BuiltinType type)
{
    static const BuiltinRecords s_records = MakeBuiltinRecords();
    static const std::shared_ptr<CTypeInfo> s_none;
    const auto position = static_cast<size_t>(type);
    if (position >= kBuiltinCount)
        return s_none;
    return s_records[position];
}

} // namespace Talon
