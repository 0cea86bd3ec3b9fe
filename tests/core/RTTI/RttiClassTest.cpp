#include "core/Source/RTTI/RttiClass.h"

#include "Include/RTTI/ClassRegistration.h"
#include "core/RTTI/RttiTestSupport.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/RTTISystem.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Talon
{
using Testing::MakeGuid;
namespace
{

class CGadget : public CRttiClass
{
    TALON_CLASS(CGadget, CRttiClass)

public:
    static inline bool s_sawPrototype = false;

    CGadget() : m_madeAsPrototype(CClassTypeInfo::IsMakingPrototype())
    {
        s_sawPrototype = s_sawPrototype || m_madeAsPrototype;
    }

    void InitName(const std::string& name) override { m_name = name; }

    bool m_madeAsPrototype = false;
    std::string m_name;
};

class CGadgetLamp : public CGadget
{
    TALON_CLASS(CGadgetLamp, CGadget)
};

class CGadgetPlug : public CRttiClass
{
    TALON_CLASS(CGadgetPlug, CRttiClass)
};

TALON_REGISTER_CLASS(CGadget, ClassFlag::None)
{
    return true;
}

TALON_REGISTER_CLASS(CGadgetLamp, ClassFlag::None)
{
    return true;
}

TALON_REGISTER_CLASS(CGadgetPlug, ClassFlag::None)
{
    return true;
}

bool IsOnStaticList(const CTypeInfo* record)
{
    for (const CTypeInfo* listed = CTypeInfo::GetStaticListHead(); listed != nullptr;
         listed = listed->GetNextListed())
    {
        if (listed == record)
            return true;
    }
    return false;
}

TEST(RttiClass, ClassesAreListedBeforeMainAndFoundOnceRegistered)
{
    for (const auto& record : {CRttiClass::GetStaticTypeInfo(), CGadget::GetStaticTypeInfo(),
                               CGadgetLamp::GetStaticTypeInfo(), CGadgetPlug::GetStaticTypeInfo()})
    {
        SCOPED_TRACE(record->GetName());
        EXPECT_TRUE(IsOnStaticList(record.get()));
        EXPECT_FALSE(record->IsRegistered());
    }
    EXPECT_EQ(CGadgetLamp::GetStaticTypeInfo()->GetName(), "CGadgetLamp");
    EXPECT_EQ(CGadgetLamp::GetStaticTypeInfo()->GetSize(), sizeof(CGadgetLamp));

    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    EXPECT_EQ(CRTTISystem::FindClass("CGadgetLamp"), CGadgetLamp::GetStaticTypeInfo());
    EXPECT_EQ(CRTTISystem::FindClass("CRttiClass"), CRttiClass::GetStaticTypeInfo());
}

TEST(RttiClass, TheRootRecordIsAbstractAndHasNoBase)
{
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    const std::shared_ptr<CClassTypeInfo>& root = CRttiClass::GetStaticTypeInfo();

    EXPECT_EQ(root->GetName(), "CRttiClass");
    EXPECT_TRUE(root->HasClassFlag(ClassFlag::Abstract));
    EXPECT_FALSE(root->GetBaseClass());
    EXPECT_EQ(root->GetDepth(), 0);
    EXPECT_EQ(root->GetFieldCount(), 0u);
    EXPECT_TRUE(root->AreMembersInitialised());
    EXPECT_EQ(CGadget::GetStaticTypeInfo()->GetBaseClass(), root);
    EXPECT_EQ(CGadgetLamp::GetStaticTypeInfo()->GetBaseClass(), CGadget::GetStaticTypeInfo());
}

TEST(RttiClass, TheFactoryAttachesSelfIdentifierAndName)
{
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    const LOOM_GUID guid = MakeGuid(77, 3);

    const std::shared_ptr<CRttiClass> object =
        CGadgetLamp::GetStaticTypeInfo()->CreateInstance(guid, "Desk lamp");

    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetSelf(), object);
    EXPECT_EQ(object->GetGUID(), guid);
    EXPECT_EQ(static_cast<CGadgetLamp&>(*object).m_name, "Desk lamp");
    EXPECT_EQ(object->GetClassTypeInfo(), CGadgetLamp::GetStaticTypeInfo());
    EXPECT_EQ(object->GetStateFlags(), 0u);
    EXPECT_EQ(object->GetBoolFields(), 0u);
}

TEST(RttiClass, AnObjectNoSharedPointerOwnsHasNoSelf)
{
    const CGadget gadget;
    EXPECT_FALSE(gadget.GetSelf());
    EXPECT_EQ(gadget.GetGUID(), LOOM_GUID{});
}

TEST(RttiClass, KindOfAndExactClassFollowTheObjectsClass)
{
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    const std::shared_ptr<CRttiClass> lamp =
        CGadgetLamp::GetStaticTypeInfo()->CreateInstance(LOOM_GUID{}, "");
    const std::shared_ptr<CRttiClass> plug =
        CGadgetPlug::GetStaticTypeInfo()->CreateInstance(LOOM_GUID{}, "");

    struct Case
    {
        const char* what;
        std::shared_ptr<CRttiClass> object;
        std::shared_ptr<CClassTypeInfo> type;
        bool kindOf;
        bool exact;
    };
    const Case cases[] = {
        {"lamp as lamp", lamp, CGadgetLamp::GetStaticTypeInfo(), true, true},
        {"lamp as gadget", lamp, CGadget::GetStaticTypeInfo(), true, false},
        {"lamp as root", lamp, CRttiClass::GetStaticTypeInfo(), true, false},
        {"lamp as plug", lamp, CGadgetPlug::GetStaticTypeInfo(), false, false},
        {"plug as gadget", plug, CGadget::GetStaticTypeInfo(), false, false},
        {"plug as nothing", plug, nullptr, false, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(test.object->IsKindOf(test.type), test.kindOf);
        EXPECT_EQ(test.object->IsExactClass(test.type), test.exact);
    }
}

TEST(RttiClass, DeletingAnObjectLowersTheLiveCountOfItsOwnClass)
{
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    const std::shared_ptr<CClassTypeInfo>& lampRecord = CGadgetLamp::GetStaticTypeInfo();
    std::shared_ptr<CRttiClass> first = lampRecord->CreateInstance(LOOM_GUID{}, "");
    const std::shared_ptr<CRttiClass> second = lampRecord->CreateInstance(LOOM_GUID{}, "");
    ASSERT_EQ(lampRecord->GetInstanceCount(), 2);

    first.reset();
    EXPECT_EQ(lampRecord->GetInstanceCount(), 1);

    // Deleted through a base pointer, the object still runs its own class's deallocation.
    CGadget* throughBase = new CGadgetLamp();
    delete throughBase;
    EXPECT_EQ(lampRecord->GetInstanceCount(), 0);
    EXPECT_EQ(CGadget::GetStaticTypeInfo()->GetInstanceCount(), 0);
    EXPECT_EQ(lampRecord->GetCreatedCount(), 2);
}

TEST(RttiClass, OnlyThePrototypeSeesTheRecordMakingIt)
{
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    EXPECT_TRUE(CGadget::s_sawPrototype);
    EXPECT_FALSE(CClassTypeInfo::IsMakingPrototype());

    const std::shared_ptr<CRttiClass> made = CGadget::GetStaticTypeInfo()->CreateInstance(LOOM_GUID{}, "");
    EXPECT_FALSE(static_cast<CGadget&>(*made).m_madeAsPrototype);
}

TEST(RttiClass, StateFlagsSetAndClearOnlyTheirBits)
{
    CGadget gadget;
    gadget.SetStateFlag(CRttiClass::kInHierarchy | CRttiClass::kLoadedFromXml);
    EXPECT_TRUE(gadget.IsInHierarchy());
    EXPECT_TRUE(gadget.TestStateFlag(CRttiClass::kLoadedFromXml));

    gadget.SetStateFlag(CRttiClass::kInHierarchy, false);
    EXPECT_FALSE(gadget.IsInHierarchy());
    gadget.ClearStateFlag(CRttiClass::kFlag2);
    EXPECT_EQ(gadget.GetStateFlags(), CRttiClass::kLoadedFromXml);
}

} // namespace
} // namespace Talon
