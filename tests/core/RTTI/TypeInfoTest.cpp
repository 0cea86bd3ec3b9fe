#include "core/Source/RTTI/TypeInfo.h"

#include "core/Source/RTTI/BuiltinTypes.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "core/Source/RTTI/RttiClass.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

std::shared_ptr<CRttiClass> MakePlainObject(const LOOM_GUID&, const std::string&)
{
    return std::make_shared<CRttiClass>();
}

/// A class record with a factory, so registering it incrementally can build its members.
std::shared_ptr<CClassTypeInfo> MakeClass(const char* name, const std::shared_ptr<CTypeInfo>& base = nullptr)
{
    auto record =
        CClassTypeInfo::Create(name, sizeof(CRttiClass), &MakePlainObject, nullptr, {}, ClassFlag::None);
    record->SetBase(base);
    return record;
}

bool IsListed(const CTypeInfo* wanted)
{
    for (const CTypeInfo* record = CTypeInfo::GetStaticListHead(); record != nullptr;
         record = record->GetNextListed())
    {
        if (record == wanted)
            return true;
    }
    return false;
}

class PlainKindThreeRecord : public CTypeInfo
{
public:
    PlainKindThreeRecord() : CTypeInfo("PlainKindThree", 4, KindClass, 0) {}
};

TEST(TypeInfo, ConstructionNumbersRecordsAndListsThemNewestFirst)
{
    CTypeInfo first("TypeInfoTestFirst", 4, CTypeInfo::KindValue, 0);
    CTypeInfo second("TypeInfoTestSecond", 4, CTypeInfo::KindValue, 0);

    EXPECT_EQ(second.GetUniqueId(), first.GetUniqueId() + 1);
    EXPECT_EQ(CTypeInfo::GetStaticListHead(), &second);
    EXPECT_EQ(second.GetNextListed(), &first);
    EXPECT_TRUE(first.IsListed());
    EXPECT_EQ(first.GetIndex(), -1);
    EXPECT_EQ(first.GetDescendantCount(), -1);
    EXPECT_EQ(first.GetDirectChildCount(), -1);
    EXPECT_FALSE(first.IsRegistered());
}

TEST(TypeInfo, UnlistedAndExcludedRecordsStayOffTheStaticList)
{
    CTypeInfo unlisted("TypeInfoTestUnlisted", 4, CTypeInfo::KindUnlisted, 0);
    CTypeInfo excluded("TypeInfoTestExcluded", 4, CTypeInfo::KindValue, 0, true);

    EXPECT_FALSE(unlisted.IsListed());
    EXPECT_FALSE(excluded.IsListed());
    EXPECT_TRUE(excluded.IsExcluded());
    EXPECT_FALSE(IsListed(&unlisted));
    EXPECT_FALSE(IsListed(&excluded));
    // Both still take a unique id.
    EXPECT_EQ(excluded.GetUniqueId(), unlisted.GetUniqueId() + 1);
}

TEST(TypeInfo, DestroyedRecordsLeaveTheStaticList)
{
    CTypeInfo oldest("TypeInfoTestOldest", 4, CTypeInfo::KindValue, 0);
    auto middle = std::make_unique<CTypeInfo>("TypeInfoTestMiddle", 4, CTypeInfo::KindValue, 0);
    auto newest = std::make_unique<CTypeInfo>("TypeInfoTestNewest", 4, CTypeInfo::KindValue, 0);

    const CTypeInfo* middleAddress = middle.get();
    middle.reset();
    EXPECT_FALSE(IsListed(middleAddress));
    EXPECT_EQ(newest->GetNextListed(), &oldest);

    newest.reset();
    EXPECT_EQ(CTypeInfo::GetStaticListHead(), &oldest);
}

TEST(TypeInfo, MakeTypeInfoGivesASharedValueRecord)
{
    const std::shared_ptr<CTypeInfo> record = MakeTypeInfo("TypeInfoTestValue", 12, 9, 15);

    EXPECT_EQ(record->GetName(), "TypeInfoTestValue");
    EXPECT_EQ(record->GetSize(), 12u);
    EXPECT_EQ(record->GetEditorKind(), 9);
    EXPECT_EQ(record->GetTypeId(), 15);
    EXPECT_EQ(record->GetTypeKind(), CTypeInfo::KindValue);
    EXPECT_FALSE(record->IsClassKind());
    EXPECT_EQ(record->GetSelf(), record);
    EXPECT_TRUE(IsListed(record.get()));
}

TEST(TypeInfo, OnlyClassRecordsAnswerAsClassTypes)
{
    const auto classRecord = MakeClass("TypeInfoTestClass");
    const auto kindThree = std::make_shared<PlainKindThreeRecord>();
    kindThree->SetSelf(kindThree);

    EXPECT_EQ(classRecord->AsClassType(), classRecord);
    EXPECT_TRUE(classRecord->IsClassKind());
    EXPECT_EQ(kindThree->AsClassType(), nullptr);
    EXPECT_TRUE(kindThree->IsClassKind());
    EXPECT_EQ(GetBuiltinType(BuiltinType::Int32)->AsClassType(), nullptr);
    EXPECT_TRUE(CTypeInfo("TypeInfoTestKindTwo", 0, CTypeInfo::KindUnlisted, 0).IsClassKind());
}

TEST(TypeInfo, UnregisteredRecordsAreAKindOfNothing)
{
    const auto record = MakeClass("TypeInfoTestLonely");
    const std::shared_ptr<CTypeInfo> asType = record;

    EXPECT_FALSE(record->IsKindOf(asType));
    EXPECT_EQ(record->GetDerivationDistance(asType), -1);
    EXPECT_TRUE(record->IsSameType(asType));
    EXPECT_FALSE(record->IsSameType(nullptr));
    EXPECT_FALSE(record->IsKindOf(nullptr));

    ASSERT_TRUE(CRTTISystem::_RegisterType(record, true));
    EXPECT_TRUE(record->IsKindOf(asType));
    EXPECT_EQ(record->GetDerivationDistance(asType), 0);
}

TEST(TypeInfo, RegisteredValueRecordsAreAKindOfThemselvesOnly)
{
    CRTTISystem::_RegisterStaticTypes();
    for (int first = 0; first < static_cast<int>(BuiltinType::Count); ++first)
    {
        const auto& record = GetBuiltinType(static_cast<BuiltinType>(first));
        for (int second = 0; second < static_cast<int>(BuiltinType::Count); ++second)
        {
            const auto& other = GetBuiltinType(static_cast<BuiltinType>(second));
            EXPECT_EQ(record->IsKindOf(other), first == second)
                << record->GetName() << " / " << other->GetName();
            EXPECT_EQ(record->GetDerivationDistance(other), first == second ? 0 : -1);
        }
    }
}

TEST(TypeInfo, DescendantBookkeepingClimbsToEveryAncestor)
{
    const auto root = MakeClass("TypeInfoTestRoot");
    const auto middle = MakeClass("TypeInfoTestMiddle", root);
    const auto leaf = MakeClass("TypeInfoTestLeaf", middle);
    for (const auto& record : {root, middle, leaf})
        ASSERT_TRUE(CRTTISystem::_RegisterType(record, true));
    ASSERT_EQ(root->GetDescendantCount(), 2);

    leaf->AddDescendant(false);
    EXPECT_EQ(leaf->GetDirectChildCount(), 1);
    EXPECT_EQ(leaf->GetDescendantCount(), 1);
    EXPECT_EQ(middle->GetDirectChildCount(), 1);
    EXPECT_EQ(middle->GetDescendantCount(), 2);
    EXPECT_EQ(root->GetDirectChildCount(), 1);
    EXPECT_EQ(root->GetDescendantCount(), 3);

    leaf->RemoveDescendant(false);
    EXPECT_EQ(leaf->GetDirectChildCount(), 0);
    EXPECT_EQ(leaf->GetDescendantCount(), 0);
    EXPECT_EQ(middle->GetDescendantCount(), 1);
    EXPECT_EQ(root->GetDescendantCount(), 2);
}

TEST(TypeInfo, DerivedClassesAreEnumeratedNewestFirst)
{
    const auto root = MakeClass("TypeInfoTestRoot");
    const auto first = MakeClass("TypeInfoTestFirstChild", root);
    const auto second = MakeClass("TypeInfoTestSecondChild", root);
    for (const auto& record : {root, first, second})
        ASSERT_TRUE(CRTTISystem::_RegisterType(record, true));

    EXPECT_EQ(root->GetDerivedClass(0), second);
    EXPECT_EQ(root->GetDerivedClass(1), first);
    EXPECT_EQ(root->GetDerivedClass(2), nullptr);
    EXPECT_EQ(root->GetDerivedClass(-1), nullptr);
    EXPECT_EQ(first->GetDerivedClass(0), nullptr);
}

TEST(TypeInfo, DerivedClassEnumerationStopsAtARecordThatIsNoClass)
{
    const auto root = MakeClass("TypeInfoTestRoot");
    const auto child = MakeClass("TypeInfoTestChild", root);
    const auto value = MakeTypeInfo("TypeInfoTestValueChild", 4, 0, 0);
    value->SetBase(root);
    ASSERT_TRUE(CRTTISystem::_RegisterType(root, true));
    ASSERT_TRUE(CRTTISystem::_RegisterType(child, true));
    ASSERT_TRUE(CRTTISystem::_RegisterType(value, true));

    EXPECT_EQ(root->GetDirectChildCount(), 2);
    EXPECT_EQ(root->GetDerivedClass(0), nullptr);
    EXPECT_EQ(root->GetDerivedClass(1), nullptr);
}

// The tree both ways the registry numbers it: shifted on every incremental registration, and
// numbered once after a batch.
//
//   Root <- Middle <- Leaf
//   Root <- Sibling
//   Unrelated
enum class Numbering
{
    Incremental,
    Batch
};

class TypeInfoTree : public testing::TestWithParam<Numbering>
{
protected:
    void SetUp() override
    {
        m_records["Root"] = MakeClass("TypeInfoTreeRoot");
        m_records["Middle"] = MakeClass("TypeInfoTreeMiddle", m_records["Root"]);
        m_records["Sibling"] = MakeClass("TypeInfoTreeSibling", m_records["Root"]);
        m_records["Leaf"] = MakeClass("TypeInfoTreeLeaf", m_records["Middle"]);
        m_records["Unrelated"] = MakeClass("TypeInfoTreeUnrelated");
        const bool incremental = GetParam() == Numbering::Incremental;
        for (const char* name : {"Root", "Middle", "Unrelated", "Leaf", "Sibling"})
            ASSERT_TRUE(CRTTISystem::_RegisterType(m_records[name], incremental)) << name;
        if (!incremental)
            CRTTISystem::_RegisterStaticTypes();
    }

    std::shared_ptr<CTypeInfo> Record(const std::string& name) { return m_records.at(name); }

    std::map<std::string, std::shared_ptr<CTypeInfo>> m_records;
};

TEST_P(TypeInfoTree, KindOfFollowsTheInheritance)
{
    struct Case
    {
        const char* type;
        const char* other;
        bool kindOf;
    };
    const Case cases[] = {
        {"Leaf", "Leaf", true},       {"Leaf", "Middle", true},         {"Leaf", "Root", true},
        {"Middle", "Root", true},     {"Sibling", "Root", true},        {"Root", "Root", true},
        {"Middle", "Leaf", false},    {"Root", "Middle", false},        {"Sibling", "Middle", false},
        {"Middle", "Sibling", false}, {"Leaf", "Sibling", false},       {"Root", "Unrelated", false},
        {"Unrelated", "Root", false}, {"Unrelated", "Unrelated", true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Record(test.type)->IsKindOf(Record(test.other)), test.kindOf)
            << test.type << " / " << test.other;
}

TEST_P(TypeInfoTree, DerivationDistanceCountsTheStepsDown)
{
    struct Case
    {
        const char* type;
        const char* other;
        int distance;
    };
    const Case cases[] = {
        {"Leaf", "Root", 2},     {"Leaf", "Middle", 1},     {"Leaf", "Leaf", 0},
        {"Sibling", "Root", 1},  {"Root", "Leaf", -1},      {"Sibling", "Middle", -1},
        {"Leaf", "Sibling", -1}, {"Leaf", "Unrelated", -1}, {"Unrelated", "Root", -1},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(Record(test.type)->GetDerivationDistance(Record(test.other)), test.distance)
            << test.type << " / " << test.other;
    }
}

TEST_P(TypeInfoTree, CountsChildrenAndDescendants)
{
    EXPECT_EQ(Record("Root")->GetDirectChildCount(), 2);
    EXPECT_EQ(Record("Root")->GetDescendantCount(), 3);
    EXPECT_EQ(Record("Middle")->GetDirectChildCount(), 1);
    EXPECT_EQ(Record("Middle")->GetDescendantCount(), 1);
    EXPECT_EQ(Record("Leaf")->GetDescendantCount(), 0);
    EXPECT_EQ(Record("Unrelated")->GetDescendantCount(), 0);
    EXPECT_EQ(Record("Leaf")->GetDepth(), 2);
    EXPECT_EQ(Record("Sibling")->GetDepth(), 1);
    EXPECT_EQ(Record("Root")->GetDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothNumberings, TypeInfoTree,
                         testing::Values(Numbering::Incremental, Numbering::Batch),
                         [](const testing::TestParamInfo<Numbering>& info)
                         { return info.param == Numbering::Incremental ? "Incremental" : "Batch"; });

} // namespace
} // namespace Talon
