#include "core/Source/RTTI/RttiClass.h"

#include "Include/RTTI/ClassRegistration.h"
#include "core/RTTI/RttiTestSupport.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{
using Testing::LogCapture;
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

class CGadgetDial : public CRttiClass
{
    TALON_CLASS(CGadgetDial, CRttiClass)

public:
    float m_angle = 0.0f;
};

/// Classes of fixed instance sizes, so that the memory the live report prints is known.
class CStatBlock : public CRttiClass
{
    TALON_CLASS(CStatBlock, CRttiClass)

public:
    std::array<char, 2048 - sizeof(CRttiClass)> m_padding{};
};
static_assert(sizeof(CStatBlock) == 2048);

class CStatPebble : public CRttiClass
{
    TALON_CLASS(CStatPebble, CRttiClass)

public:
    std::array<char, 1024 - sizeof(CRttiClass)> m_padding{};
};
static_assert(sizeof(CStatPebble) == 1024);

class CStatDust : public CRttiClass
{
    TALON_CLASS(CStatDust, CRttiClass)
};

TALON_REGISTER_CLASS(CGadgetDial, ClassFlag::None)
{
    declare.PrefixedField("Dial", "Angle", &CGadgetDial::m_angle);
    return true;
}

TALON_REGISTER_CLASS(CStatBlock, ClassFlag::None)
{
    return true;
}

TALON_REGISTER_CLASS(CStatPebble, ClassFlag::None)
{
    return true;
}

TALON_REGISTER_CLASS(CStatDust, ClassFlag::None)
{
    return true;
}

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

TEST(RttiClass, NamesComeFromTheClassRecordAndAPlainObjectHasNone)
{
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    CGadget gadget;
    const auto root = std::make_shared<CRttiClass>();

    EXPECT_EQ(gadget.GetName(), "");
    EXPECT_EQ(gadget.GetClassName(), "CGadget");
    EXPECT_EQ(root->GetClassName(), "CRttiClass");
    EXPECT_EQ(root->GetClassTypeInfo(), CRttiClass::GetStaticTypeInfo());
}

TEST(RttiClass, BothLogFormsAreScriptFunctionsOfEveryClass)
{
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    CGadget gadget;
    ASSERT_EQ(gadget.GetFunctionCount(), 2);
    for (int index = 0; index < 2; ++index)
    {
        EXPECT_EQ(gadget.GetFunction(index)->GetName(), "log");
        EXPECT_EQ(gadget.GetFunction(index)->GetArgumentCount(), index);
    }
    EXPECT_EQ(gadget.FindFunction("log"), gadget.GetFunction(1)) << "the text form was declared last";
}

TEST(RttiClass, FieldGroupsAreMatchedExactly)
{
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    CGadgetDial dial;
    EXPECT_TRUE(dial.HasFieldGroup("Dial"));
    EXPECT_FALSE(dial.HasFieldGroup("dial"));
    EXPECT_FALSE(dial.HasFieldGroup("Angle"));
    EXPECT_FALSE(CGadget().HasFieldGroup("Dial"));
}

TEST(RttiClass, Flag2IsItsOwnBitOfTheFlagsWord)
{
    CGadget gadget;
    gadget.SetStateFlag(CRttiClass::kLoadedFromXml);

    EXPECT_EQ(gadget.SetFlag2(true), CRttiClass::kLoadedFromXml | CRttiClass::kFlag2);
    EXPECT_TRUE(gadget.GetFlag2());
    EXPECT_FALSE(gadget.IsInitialized());

    gadget.SetStateFlag(CRttiClass::kInHierarchy);
    EXPECT_TRUE(gadget.IsInitialized());
    EXPECT_EQ(gadget.SetFlag2(false), CRttiClass::kLoadedFromXml | CRttiClass::kInHierarchy);
    EXPECT_FALSE(gadget.GetFlag2());
    EXPECT_TRUE(gadget.IsInitialized());
}

TEST(RttiClass, TheTopFlagsAddressTheTopByte)
{
    CGadget gadget;
    gadget.SetTopFlag(0x81);
    EXPECT_EQ(gadget.GetStateFlags(), 0x81000000u);
    EXPECT_TRUE(gadget.TestTopFlag(0x01));
    EXPECT_FALSE(gadget.TestStateFlag(0x01));
    gadget.SetStateFlag(CRttiClass::kFlag2);
    gadget.ClearAllTopFlags();
    EXPECT_EQ(gadget.GetStateFlags(), CRttiClass::kFlag2);
}

std::vector<std::string> Messages(const std::vector<LogCapture::Line>& lines)
{
    std::vector<std::string> messages;
    for (const LogCapture::Line& line : lines)
        messages.push_back(line.message);
    return messages;
}

TEST(RttiClass, TheObjectLogWritesFiveInformationLines)
{
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    LOOM_GUID guid;
    guid.Data1 = 0xFFFFFFFEu;
    guid.Data2 = 65535;
    guid.Data3 = 2;
    const uint8_t tail[8] = {0, 255, 128, 7, 1, 2, 3, 200};
    std::copy(std::begin(tail), std::end(tail), guid.Data4);
    guid.copyWord = 77;
    const std::shared_ptr<CRttiClass> lamp = CGadgetLamp::GetStaticTypeInfo()->CreateInstance(guid, "Lamp");
    lamp->SetStateFlag(CRttiClass::kInHierarchy | CRttiClass::kLoadedFromXml);
    lamp->SetTopFlag(0xA0);

    LogCapture log;
    lamp->log("ignored text");

    const std::vector<LogCapture::Line> lines = log.Lines();
    EXPECT_EQ(Messages(lines), (std::vector<std::string>{
                                   "Log for object '':",
                                   "   Class: CGadgetLamp",
                                   "   Guid: -2:65535:2:0:255:128:7:1:2:3:200",
                                   "   Flags: 0xA0000011",
                                   "   Bool Fields: 0x00000000",
                               }));
    for (const LogCapture::Line& line : lines)
    {
        EXPECT_EQ(line.kind, 'm');
        EXPECT_EQ(line.function, "Talon::CRttiClass::log");
        EXPECT_EQ(line.level, 0);
    }

    log.Clear();
    CGadget().log();
    EXPECT_EQ(Messages(log.Lines()), (std::vector<std::string>{
                                         "Log for object '':",
                                         "   Class: CGadget",
                                         "   Guid: 0:0:0:0:0:0:0:0:0:0:0",
                                         "   Flags: 0x00000000",
                                         "   Bool Fields: 0x00000000",
                                     }));
}

bool HasLine(const std::vector<std::string>& messages, const std::string& line)
{
    return std::find(messages.begin(), messages.end(), line) != messages.end();
}

TEST(RttiClass, TheInstanceReportsCountCreatedAndLiveObjectsPerClass)
{
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    std::vector<std::shared_ptr<CRttiClass>> blocks;
    for (int i = 0; i < 5; ++i)
        blocks.push_back(CStatBlock::GetStaticTypeInfo()->CreateInstance(MakeGuid(100 + i), ""));
    blocks.resize(3);
    std::vector<std::shared_ptr<CRttiClass>> pebbles;
    for (int i = 0; i < 4; ++i)
        pebbles.push_back(CStatPebble::GetStaticTypeInfo()->CreateInstance(MakeGuid(200 + i), ""));
    CStatDust::GetStaticTypeInfo()->CreateInstance(MakeGuid(300), "");

    LogCapture log;
    CRTTISystem::LogCreatedInfo();
    const std::vector<std::string> created = Messages(log.Lines('w'));
    EXPECT_TRUE(HasLine(created, "  [000] 005 total instances of 'CStatBlock' created"));
    EXPECT_TRUE(HasLine(created, "  [001] 004 total instances of 'CStatPebble' created"));
    // Below the counted classes, among any other class counted once.
    EXPECT_EQ(std::count_if(created.begin(), created.end(),
                            [](const std::string& line)
                            { return line.ends_with("] 001 total instances of 'CStatDust' created"); }),
              1)
        << "listed although none is alive";

    log.Clear();
    CRTTISystem::LogInstancesInfo();
    EXPECT_EQ(Messages(log.Lines('w')), (std::vector<std::string>{
                                            "  [000] 004 active instances of 'CStatPebble' ( 4096 B )",
                                            "  [001] 003 active instances of 'CStatBlock' ( 6 KB )",
                                            "There are 7 total instances created , mem usage 10 KB",
                                        }));
    for (const LogCapture::Line& line : log.Lines())
        EXPECT_EQ(line.function, "Talon::CRTTISystem::LogInstancesInfo");
}

TEST(RttiClass, AnOldClassNameResolvesOnlyThroughItsNewName)
{
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    // "CScene2D" was renamed to a class this program does not have: its alias is not consulted.
    ASSERT_FALSE(CRTTISystem::FindClassExact("CNonWideScene2D"));
    EXPECT_TRUE(CRTTISystem::AddAlias("CScene2D", "CGadget"));
    EXPECT_FALSE(CRTTISystem::FindClass("CScene2D"));

    EXPECT_TRUE(CRTTISystem::AddAlias("CGadgetOld", "CGadget"));
    EXPECT_EQ(CRTTISystem::FindClass("CGadgetOld"), CGadget::GetStaticTypeInfo());
    EXPECT_TRUE(CRTTISystem::AddAlias("CGadgetOlder", "CGadgetOld"));
    EXPECT_FALSE(CRTTISystem::FindClass("CGadgetOlder")) << "aliases do not chain";
}

} // namespace
} // namespace Talon
