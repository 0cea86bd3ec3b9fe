#include "core/Source/RTTI/DropDownList.h"

#include "Include/RTTI/ClassRegistration.h"
#include "core/Source/LoomEnums.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "core/Source/RTTI/RttiClass.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Talon
{
namespace
{

// A small family for the class lists: CDdlShape (abstract) has CDdlCircle, whose CDdlRing is
// deprecated, and CDdlSquare; CDdlLonely has no subclasses.
class CDdlShape : public CRttiClass
{
    TALON_CLASS(CDdlShape, CRttiClass)
};

class CDdlCircle : public CDdlShape
{
    TALON_CLASS(CDdlCircle, CDdlShape)
};

class CDdlRing : public CDdlCircle
{
    TALON_CLASS(CDdlRing, CDdlCircle)
};

class CDdlSquare : public CDdlShape
{
    TALON_CLASS(CDdlSquare, CDdlShape)
};

class CDdlLonely : public CRttiClass
{
    TALON_CLASS(CDdlLonely, CRttiClass)
};

TALON_REGISTER_CLASS(CDdlShape, ClassFlag::Abstract)
{
    return true;
}

TALON_REGISTER_CLASS(CDdlCircle, ClassFlag::None)
{
    return true;
}

TALON_REGISTER_CLASS(CDdlRing, ClassFlag::Deprecated)
{
    return true;
}

TALON_REGISTER_CLASS(CDdlSquare, ClassFlag::None)
{
    return true;
}

TALON_REGISTER_CLASS(CDdlLonely, ClassFlag::None)
{
    return true;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

/// (item name, value text) of every entry, in order.
Entries EntriesOf(const IDropDownList& list)
{
    Entries entries;
    for (int32_t index = 0; index < list.GetCount(); ++index)
        entries.emplace_back(list.GetItemName(index), list.GetValueText(index));
    return entries;
}

std::shared_ptr<IDropDownList> NewList(int32_t typeId)
{
    std::shared_ptr<IDropDownList> list = CDropDownList::CreateShared(typeId);
    EXPECT_NE(list, nullptr);
    return list;
}

TEST(DropDownList, CreateAcceptsExactlyTheNineValueTypes)
{
    for (int32_t typeId = ETypeId::Int16; typeId <= ETypeId::Reference; ++typeId)
    {
        Testing::LogCapture log;
        const std::shared_ptr<IDropDownList> list = CDropDownList::CreateShared(typeId);
        ASSERT_NE(list, nullptr) << typeId;
        EXPECT_EQ(list->GetType(), typeId);
        EXPECT_EQ(list->GetCount(), 0);
        EXPECT_FALSE(list->QueryFlag());
        EXPECT_TRUE(log.Lines().empty());
    }

    const std::vector<std::pair<int32_t, std::string>> refused = {{ETypeId::Char, "CHAR"},
                                                                  {ETypeId::Vec2, "VEC2"},
                                                                  {ETypeId::None, "NONE"},
                                                                  {-1, "NONE"},
                                                                  {23, "NONE"}};
    for (const auto& [typeId, typeName] : refused)
    {
        Testing::LogCapture log;
        EXPECT_EQ(CDropDownList::Create(typeId), nullptr) << typeId;
        EXPECT_EQ(CDropDownList::CreateShared(typeId), nullptr) << typeId;
        const auto errors = log.Lines('e');
        ASSERT_EQ(errors.size(), 2u) << typeId;
        EXPECT_EQ(errors[0].message, "Creaing DDL with unsupported type: " + typeName);
    }
}

TEST(DropDownList, EachAdderWritesTheValueTextOfItsValue)
{
    const std::shared_ptr<IDropDownList> list = NewList(ETypeId::String);
    LOOM_GUID guid;
    guid.Data1 = 0xFFFFFFFFu;
    guid.Data2 = 2;
    guid.Data3 = 3;
    for (uint8_t byte = 0; byte < 8; ++byte)
        guid.Data4[byte] = static_cast<uint8_t>(4 + byte);
    guid.copyWord = 99;

    list->AddItem(int32_t{-5}, "minus five");
    list->AddItem(0.1, "tenth");
    list->AddItem(1e6, "million");
    list->AddItem(1.0 / 3.0, "third");
    list->AddItem(std::string("raw text"), "text");
    list->AddItem(guid, "identifier");

    const Entries expected = {{"minus five", "-5"}, {"tenth", "0.1"},
                              {"million", "1e+06"}, {"third", "0.333333"},
                              {"text", "raw text"}, {"identifier", "-1:2:3:4:5:6:7:8:9:10:11"}};
    EXPECT_EQ(EntriesOf(*list), expected);
}

TEST(DropDownList, TypedValuesAreIndexedByTheirOwnAdder)
{
    // Only a list filled through the adder of its own type has typed values parallel to the
    // entries; in a mixed list each typed vector counts only the entries of its own adder.
    const std::unique_ptr<CDropDownList> owner = CDropDownList::Create(ETypeId::Double);
    ASSERT_NE(owner, nullptr);
    CDropDownList& list = *owner;
    LOOM_GUID guid;
    guid.Data1 = 42;
    list.AddItem(int32_t{7}, "seven");
    list.AddItem(2.5, "two and a half");
    list.AddItem(guid, "identifier");
    list.AddItem(std::string("x"), "text");

    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetIntValue(0), 7);
    EXPECT_EQ(list.GetDoubleValue(0), 2.5);
    EXPECT_EQ(list.GetGuidValue(0), guid);

    // Where a typed vector is shorter than the list, or the index is outside the list, the
    // neutral value answers instead of memory beyond the vector.
    EXPECT_EQ(list.GetIntValue(1), 0);
    EXPECT_EQ(list.GetDoubleValue(3), 0.0);
    EXPECT_EQ(list.GetGuidValue(2), LOOM_GUID{});
    EXPECT_EQ(list.GetIntValue(-1), 0);
    EXPECT_EQ(list.GetItemName(4), "");
    EXPECT_EQ(list.GetValueText(-1), "");
}

TEST(DropDownList, ClearEmptiesEveryEntryButKeepsTheType)
{
    const std::unique_ptr<CDropDownList> owner = CDropDownList::Create(ETypeId::Int32);
    ASSERT_NE(owner, nullptr);
    CDropDownList& list = *owner;
    list.AddItem(int32_t{1}, "one");
    list.AddItem(2.0, "two");
    list.AddItem(LOOM_GUID{}, "three");
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetType(), ETypeId::Int32);

    // Nothing of the old entries shows through the new ones.
    list.AddItem(int32_t{9}, "nine");
    EXPECT_EQ(EntriesOf(list), (Entries{{"nine", "9"}}));
    EXPECT_EQ(list.GetIntValue(0), 9);
    EXPECT_EQ(list.GetDoubleValue(0), 0.0);
}

class DropDownListClasses : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes()); }
};

TEST_F(DropDownListClasses, UnknownClassLeavesOnlyTheNoClassEntry)
{
    const std::shared_ptr<IDropDownList> list = NewList(ETypeId::String);
    FillDropDown(*list, "CDdlNoSuchClass");
    EXPECT_EQ(EntriesOf(*list), (Entries{{"...", "..."}}));
}

TEST_F(DropDownListClasses, ClassWithoutSubclassesIsListedAfterTheNoClassEntry)
{
    const std::shared_ptr<IDropDownList> list = NewList(ETypeId::String);
    FillDropDown(*list, "CDdlLonely");
    EXPECT_EQ(EntriesOf(*list), (Entries{{"...", "..."}, {"CDdlLonely", "CDdlLonely"}}));
}

TEST_F(DropDownListClasses, SubclassesFollowTheirBaseDepthFirstWithoutAbstractOnes)
{
    const std::shared_ptr<IDropDownList> list = NewList(ETypeId::String);
    FillDropDown(*list, "CDdlShape");
    const Entries entries = EntriesOf(*list);

    const Entries circleFirst = {{"...", "..."},
                                 {"CDdlCircle", "CDdlCircle"},
                                 {"CDdlRing [DEPRECATED]", "CDdlRing"},
                                 {"CDdlSquare", "CDdlSquare"}};
    const Entries squareFirst = {{"...", "..."},
                                 {"CDdlSquare", "CDdlSquare"},
                                 {"CDdlCircle", "CDdlCircle"},
                                 {"CDdlRing [DEPRECATED]", "CDdlRing"}};
    // Siblings come in the order of the base's list of derived classes.
    const bool circleListedFirst =
        CDdlShape::GetStaticTypeInfo()->GetDerivedClass(0)->GetName() == "CDdlCircle";
    EXPECT_EQ(entries, circleListedFirst ? circleFirst : squareFirst);
}

TEST_F(DropDownListClasses, FillingAppendsToWhatTheListHolds)
{
    const std::shared_ptr<IDropDownList> list = NewList(ETypeId::String);
    list->AddItem(std::string("kept"), "kept");
    FillDropDown(*list, "CDdlRing");
    EXPECT_EQ(EntriesOf(*list),
              (Entries{{"kept", "kept"}, {"...", "..."}, {"CDdlRing [DEPRECATED]", "CDdlRing"}}));
}

} // namespace
} // namespace Talon
