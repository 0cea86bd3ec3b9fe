#include "core/Source/RTTI/BuiltinTypes.h"

#include "core/Source/Input/GestureEventInfo.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/RttiClass.h"
#include "core/Source/RTTI/TypeInfo.h"
#include "platform/Source/Utilities/LoomGuid.h"
#include "platform/Source/Utilities/Math.h"

#include <gtest/gtest.h>
#include <string>

namespace Talon
{
namespace
{

struct BuiltinCase
{
    BuiltinType type;
    const char* name;
    uint32_t size;
    int32_t editorKind;
    int32_t typeId;
};

// Type ids travel in files; the order of the rows is the order of construction.
const BuiltinCase kBuiltins[] = {
    {BuiltinType::Void, "void", 0, 0, 1},
    {BuiltinType::Bool, "bool", 1, 5, 2},
    {BuiltinType::Byte, "byte", 1, 0, 3},
    {BuiltinType::Char, "char", 1, 0, 4},
    {BuiltinType::Int16, "int16", 2, 0, 5},
    {BuiltinType::UInt16, "uint16", 2, 0, 6},
    {BuiltinType::Int32, "int32", 4, 2, 7},
    {BuiltinType::UInt32, "uint32", 4, 2, 8},
    {BuiltinType::Int64, "int64", 8, 0, 18},
    {BuiltinType::UInt64, "uint64", 8, 0, 19},
    {BuiltinType::Float, "float", 4, 3, 9},
    {BuiltinType::Double, "double", 8, 4, 10},
    {BuiltinType::TNone, "TNone", 0, 0, 0},
    {BuiltinType::String, "string", sizeof(std::string), 6, 11},
    {BuiltinType::LoomGuid, "LOOM_GUID", 20, 1, 12},
    {BuiltinType::Vec2, "vec2", 8, 8, 14},
    {BuiltinType::Vec3, "vec3", 12, 9, 15},
    {BuiltinType::Color, "color", 16, 11, 16},
    {BuiltinType::Quaternion, "quaternion", 16, 10, 17},
    {BuiltinType::Matrix3, "matrix3", 36, 0, 21},
    {BuiltinType::Matrix4, "matrix4", 64, 0, 22},
    {BuiltinType::GestureEvent, "SGestureEventInfo", 28, 1, 0},
    {BuiltinType::DragGestureEvent, "SDragGestureEventInfo", 88, 1, 0},
    {BuiltinType::GrabGestureEvent, "SGrabGestureEventInfo", sizeof(SGrabGestureEventInfo), 1, 0},
};

TEST(BuiltinTypes, RecordsCarryTheirNamesSizesKindsAndTypeIds)
{
    ASSERT_EQ(std::size(kBuiltins), static_cast<size_t>(BuiltinType::Count));
    for (const BuiltinCase& expected : kBuiltins)
    {
        const std::shared_ptr<CTypeInfo>& record = GetBuiltinType(expected.type);
        ASSERT_NE(record, nullptr) << expected.name;
        EXPECT_EQ(record->GetName(), expected.name);
        EXPECT_EQ(record->GetSize(), expected.size) << expected.name;
        EXPECT_EQ(record->GetEditorKind(), expected.editorKind) << expected.name;
        EXPECT_EQ(record->GetTypeId(), expected.typeId) << expected.name;
        EXPECT_EQ(record->GetTypeKind(), CTypeInfo::KindValue) << expected.name;
        EXPECT_TRUE(record->IsListed()) << expected.name;
        EXPECT_EQ(record->GetSelf(), record) << expected.name;
    }
}

TEST(BuiltinTypes, AreTheOldestRecordsNumberedInTableOrder)
{
    for (int position = 0; position < static_cast<int>(BuiltinType::Count); ++position)
        EXPECT_EQ(GetBuiltinType(static_cast<BuiltinType>(position))->GetUniqueId(), position + 1);
    // Made once: later records come after them.
    EXPECT_EQ(GetBuiltinType(BuiltinType::Vec2), GetBuiltinType(BuiltinType::Vec2));
    EXPECT_GT(MakeTypeInfo("BuiltinTypesTestLater", 0, 0, 0)->GetUniqueId(), 24);
}

TEST(BuiltinTypes, AnEntryOutsideTheTableHasNoRecord)
{
    EXPECT_EQ(GetBuiltinType(BuiltinType::Count), nullptr);
    EXPECT_EQ(GetBuiltinType(static_cast<BuiltinType>(-1)), nullptr);
}

TEST(BuiltinTypes, TypeRecordOfPicksTheBuiltinOrTheClassRecord)
{
    EXPECT_EQ(TypeRecordOf<int>(), GetBuiltinType(BuiltinType::Int32));
    EXPECT_EQ(TypeRecordOf<unsigned char>(), GetBuiltinType(BuiltinType::Byte));
    EXPECT_EQ(TypeRecordOf<std::string>(), GetBuiltinType(BuiltinType::String));
    EXPECT_EQ(TypeRecordOf<LOOM_GUID>(), GetBuiltinType(BuiltinType::LoomGuid));
    EXPECT_EQ(TypeRecordOf<SGrabGestureEventInfo>(), GetBuiltinType(BuiltinType::GrabGestureEvent));
    EXPECT_EQ(TypeRecordOf<TNone>(), GetBuiltinType(BuiltinType::TNone));
    EXPECT_EQ(TypeRecordOf<CRttiClass>(), CRttiClass::GetStaticTypeInfo());
}

TEST(GestureEventInfo, RecordsStartWithTheirInitialValues)
{
    const SDragGestureEventInfo drag;
    EXPECT_EQ(drag.device, 0);
    EXPECT_EQ(drag.options, 7);
    EXPECT_FALSE(drag.flag);
    EXPECT_EQ(drag.delta.x, 0.0f);

    const SGrabGestureEventInfo grab;
    EXPECT_EQ(grab.button, 3);
    EXPECT_EQ(grab.modifiers, 0u);
    EXPECT_EQ(grab.options, 7);
    EXPECT_FALSE(grab.keepGrabbing);
    EXPECT_FALSE(grab.fastGrab);
    EXPECT_EQ(grab.targetWidget, nullptr);
    EXPECT_EQ(grab.grabbedWidget, nullptr);
}

} // namespace
} // namespace Talon
