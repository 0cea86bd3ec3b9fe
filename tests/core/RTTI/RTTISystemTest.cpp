#include "core/Source/RTTI/RTTISystem.h"

#include "core/Source/RTTI/BuiltinTypes.h"
#include "core/Source/RTTI/RttiClass.h"
#include "core/Source/StringHelpers.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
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

bool RefuseBase(const std::shared_ptr<CClassTypeInfo>&)
{
    return false;
}

/// A class record with a factory (so an incremental registration can build its members) whose
/// instances claim the given size.
std::shared_ptr<CClassTypeInfo> MakeClass(const char* name, const std::shared_ptr<CTypeInfo>& base = nullptr,
                                          uint32_t size = sizeof(CRttiClass))
{
    auto record = CClassTypeInfo::Create(name, size, &MakePlainObject, nullptr, {}, ClassFlag::None);
    record->SetBase(base);
    return record;
}

bool DerivesByWalking(const std::shared_ptr<CTypeInfo>& type, const std::shared_ptr<CTypeInfo>& other)
{
    for (std::shared_ptr<CTypeInfo> step = type; step; step = step->GetBase())
    {
        if (step == other)
            return true;
    }
    return false;
}

/// The numbering answers every kind-of question of the registered records as the base links do.
void ExpectNumberingMatchesTheBaseLinks()
{
    const unsigned count = CRTTISystem::GetTypeCount();
    for (unsigned first = 0; first < count; ++first)
    {
        const auto type = CRTTISystem::GetType(first);
        for (unsigned second = 0; second < count; ++second)
        {
            const auto other = CRTTISystem::GetType(second);
            EXPECT_EQ(type->IsKindOf(other), DerivesByWalking(type, other))
                << type->GetName() << " / " << other->GetName();
        }
    }
}

int RegistrationPosition(const std::shared_ptr<CTypeInfo>& record)
{
    for (unsigned index = 0; index < CRTTISystem::GetTypeCount(); ++index)
    {
        if (CRTTISystem::GetType(index) == record)
            return static_cast<int>(index);
    }
    return -1;
}

std::vector<std::string> Messages(const Testing::LogCapture& capture, char kind)
{
    std::vector<std::string> messages;
    for (const auto& line : capture.Lines(kind))
        messages.push_back(line.message);
    return messages;
}

/// Records each InitMembers call, so the order and the scratch block of the static pass show.
class RecordingType : public CTypeInfo
{
public:
    struct Call
    {
        std::string name;
        void* scratch;
        size_t size;
    };
    static std::vector<Call> s_calls;

    explicit RecordingType(const char* name) : CTypeInfo(name, 4, KindValue, 0) {}

    static std::shared_ptr<RecordingType> Make(const char* name)
    {
        auto record = std::make_shared<RecordingType>(name);
        record->SetSelf(record);
        return record;
    }

    bool InitMembers(void* scratch, size_t scratchSize) override
    {
        s_calls.push_back({GetName(), scratch, scratchSize});
        return CTypeInfo::InitMembers(scratch, scratchSize);
    }
};
std::vector<RecordingType::Call> RecordingType::s_calls;

TEST(RTTISystem, ExistsForTheWholeRun)
{
    ASSERT_NE(CRTTISystem::GetInstance(), nullptr);
    EXPECT_TRUE(CRTTISystem::GetInstance()->IsValid());
}

TEST(RTTISystem, StaticPassRegistersEveryListedRecord)
{
    Testing::LogCapture capture;
    EXPECT_TRUE(CRTTISystem::_RegisterStaticTypes());

    for (const CTypeInfo* record = CTypeInfo::GetStaticListHead(); record != nullptr;
         record = record->GetNextListed())
        EXPECT_TRUE(record->IsRegistered()) << record->GetName();
    EXPECT_EQ(CRTTISystem::FindType("int32"), GetBuiltinType(BuiltinType::Int32));
    EXPECT_EQ(CRTTISystem::FindClassExact("CRttiClass"), CRttiClass::GetStaticTypeInfo());
    EXPECT_TRUE(CRttiClass::GetStaticTypeInfo()->AreMembersInitialised());
    EXPECT_TRUE(
        capture.Contains(FormatString("%u types registered in RTTI system", CRTTISystem::GetTypeCount())));
}

TEST(RTTISystem, DerivedRecordsMetBeforeTheirBasesRegisterTheBaseFirst)
{
    CRTTISystem::_RegisterStaticTypes();
    const auto base = MakeClass("RTTISystemTestBase");
    const auto derived = MakeClass("RTTISystemTestDerived", base);
    ASSERT_EQ(CTypeInfo::GetStaticListHead(), derived.get());

    Testing::LogCapture capture;
    EXPECT_TRUE(CRTTISystem::_RegisterStaticTypes());

    EXPECT_EQ(Messages(capture, 'w'), std::vector<std::string>{"2 types registered in RTTI system"});
    EXPECT_TRUE(derived->IsRegistered());
    EXPECT_LT(RegistrationPosition(base), RegistrationPosition(derived));
    EXPECT_EQ(derived->GetDepth(), 1);
    EXPECT_TRUE(derived->IsKindOf(base));
    EXPECT_EQ(base->GetDerivedClass(0), derived);
    ExpectNumberingMatchesTheBaseLinks();
}

TEST(RTTISystem, ASecondRecordOfTheSameNameIsRefused)
{
    CRTTISystem::_RegisterStaticTypes();
    const auto older = MakeClass("RTTISystemTestTwin");
    const auto newer = MakeClass("RTTISystemTestTwin");

    Testing::LogCapture capture;
    EXPECT_FALSE(CRTTISystem::_RegisterStaticTypes());

    // The walk meets the newest record first.
    EXPECT_TRUE(newer->IsRegistered());
    EXPECT_FALSE(older->IsRegistered());
    EXPECT_EQ(CRTTISystem::FindClassExact("RTTISystemTestTwin"), newer);
    EXPECT_EQ(Messages(capture, 'e'),
              std::vector<std::string>{"Class 'RTTISystemTestTwin' is already registered in RTTI !"});
    EXPECT_EQ(Messages(capture, 'w'), (std::vector<std::string>{"Registering of RTTISystemTestTwin failed !",
                                                                "1 types registered in RTTI system"}));
    EXPECT_FALSE(CRTTISystem::_RegisterType(older, true));
}

TEST(RTTISystem, ARecordWhoseBaseCannotRegisterIsDropped)
{
    CRTTISystem::_RegisterStaticTypes();
    const auto refusing = CClassTypeInfo::Create("RTTISystemTestRefusing", 8, &MakePlainObject, nullptr,
                                                 {&RefuseBase, nullptr}, ClassFlag::None);
    const auto derived = MakeClass("RTTISystemTestOrphan", refusing);
    const auto fine = MakeClass("RTTISystemTestFine");

    Testing::LogCapture capture;
    EXPECT_FALSE(CRTTISystem::_RegisterStaticTypes());

    EXPECT_FALSE(refusing->IsRegistered());
    EXPECT_FALSE(derived->IsRegistered());
    EXPECT_TRUE(fine->IsRegistered());
    EXPECT_EQ(CRTTISystem::FindClass("RTTISystemTestOrphan"), nullptr);
    EXPECT_EQ(Messages(capture, 'w'),
              (std::vector<std::string>{"Registering of RTTISystemTestOrphan failed !",
                                        "Registering of RTTISystemTestRefusing failed !",
                                        "1 types registered in RTTI system"}));
}

TEST(RTTISystem, StaticPassBuildsMembersLeafRecordsFirstInOneScratchBlock)
{
    CRTTISystem::_RegisterStaticTypes();
    RecordingType::s_calls.clear();
    // The child is older, so the walk meets the base first; the sort puts the leaf first.
    const auto child = RecordingType::Make("RTTISystemTestChild");
    const auto base = RecordingType::Make("RTTISystemTestParent");
    child->SetBase(base);

    CRTTISystem::_RegisterStaticTypes();

    ASSERT_EQ(RecordingType::s_calls.size(), 2u);
    EXPECT_EQ(RecordingType::s_calls[0].name, "RTTISystemTestChild");
    EXPECT_EQ(RecordingType::s_calls[1].name, "RTTISystemTestParent");
    for (const auto& call : RecordingType::s_calls)
    {
        EXPECT_NE(call.scratch, nullptr);
        EXPECT_EQ(call.scratch, RecordingType::s_calls[0].scratch);
        EXPECT_EQ(call.size, 4096u);
    }

    // An incremental registration builds at once, without a scratch block.
    const auto late = RecordingType::Make("RTTISystemTestLate");
    EXPECT_TRUE(CRTTISystem::_RegisterType(late, true));
    ASSERT_EQ(RecordingType::s_calls.size(), 3u);
    EXPECT_EQ(RecordingType::s_calls[2].scratch, nullptr);
    EXPECT_EQ(RecordingType::s_calls[2].size, 0u);
}

// Root with two children registered A then B, numbered by the static pass.
class RTTISystemTree : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(CRTTISystem::GetTypeCount(), 0u);
        for (const auto& record : {m_root, m_first, m_second})
            ASSERT_TRUE(CRTTISystem::_RegisterType(record, false));
        CRTTISystem::_RegisterStaticTypes();
    }

    std::shared_ptr<CClassTypeInfo> m_root = MakeClass("RTTISystemTreeRoot");
    std::shared_ptr<CClassTypeInfo> m_first = MakeClass("RTTISystemTreeA", m_root);
    std::shared_ptr<CClassTypeInfo> m_second = MakeClass("RTTISystemTreeB", m_root);
};

TEST_F(RTTISystemTree, NumbersChildrenBeforeTheirBaseNewestFirst)
{
    EXPECT_EQ(m_second->GetIndex(), 0);
    EXPECT_EQ(m_first->GetIndex(), 1);
    EXPECT_EQ(m_root->GetIndex(), 2);
    EXPECT_EQ(m_root->GetDescendantCount(), 2);
    EXPECT_EQ(m_root->GetDirectChildCount(), 2);
    ExpectNumberingMatchesTheBaseLinks();
}

TEST_F(RTTISystemTree, IncrementalRegistrationShiftsTheIndicesAbove)
{
    const unsigned before = CRTTISystem::GetTypeCount();
    const auto grandchild = MakeClass("RTTISystemTreeC", m_first);

    EXPECT_TRUE(CRTTISystem::_RegisterType(grandchild, true));

    EXPECT_EQ(CRTTISystem::GetTypeCount(), before + 1);
    EXPECT_EQ(m_second->GetIndex(), 0);
    EXPECT_EQ(grandchild->GetIndex(), 1);
    EXPECT_EQ(m_first->GetIndex(), 2);
    EXPECT_EQ(m_root->GetIndex(), 3);
    EXPECT_EQ(m_first->GetDescendantCount(), 1);
    EXPECT_EQ(m_root->GetDescendantCount(), 3);
    EXPECT_EQ(m_root->GetDirectChildCount(), 2);
    EXPECT_EQ(grandchild->GetDerivationDistance(m_root), 2);
    EXPECT_TRUE(grandchild->AreMembersInitialised());
    ExpectNumberingMatchesTheBaseLinks();
}

TEST_F(RTTISystemTree, UnregisteringTakesTheSubtreeAndKeepsTheNumbering)
{
    const unsigned before = CRTTISystem::GetTypeCount();
    const auto grandchild = MakeClass("RTTISystemTreeC", m_first);
    ASSERT_TRUE(CRTTISystem::_RegisterType(grandchild, true));

    EXPECT_TRUE(CRTTISystem::UnregisterType(m_first));

    EXPECT_FALSE(m_first->IsRegistered());
    EXPECT_FALSE(grandchild->IsRegistered());
    EXPECT_EQ(CRTTISystem::GetTypeCount(), before - 1);
    EXPECT_EQ(CRTTISystem::FindClass("RTTISystemTreeA"), nullptr);
    EXPECT_EQ(CRTTISystem::FindClass("RTTISystemTreeC"), nullptr);
    EXPECT_EQ(m_second->GetIndex(), 0);
    EXPECT_EQ(m_root->GetIndex(), 1);
    EXPECT_EQ(m_root->GetDescendantCount(), 1);
    EXPECT_EQ(m_root->GetDirectChildCount(), 1);
    EXPECT_EQ(m_root->GetDerivedClass(0), m_second);
    EXPECT_EQ(m_root->GetDerivedClass(1), nullptr);
    EXPECT_FALSE(m_first->IsKindOf(m_root));
    ExpectNumberingMatchesTheBaseLinks();

    EXPECT_TRUE(CRTTISystem::UnregisterType(m_first));
    EXPECT_TRUE(CRTTISystem::_RegisterType(m_first, true));
    EXPECT_EQ(m_root->GetDerivedClass(0), m_first);
    ExpectNumberingMatchesTheBaseLinks();
}

TEST_F(RTTISystemTree, UnregisterAllEmptiesTheRegistry)
{
    CRTTISystem::UnregisterAll();

    EXPECT_EQ(CRTTISystem::GetTypeCount(), 0u);
    EXPECT_EQ(CRTTISystem::GetType(0), nullptr);
    EXPECT_EQ(CRTTISystem::FindType("int32"), nullptr);
    EXPECT_EQ(CRTTISystem::FindClass("RTTISystemTreeRoot"), nullptr);
    for (const auto& record : {m_root, m_first, m_second})
    {
        EXPECT_FALSE(record->IsRegistered());
        EXPECT_EQ(record->GetIndex(), -1);
        EXPECT_EQ(record->GetDerivedClass(0), nullptr);
    }
    EXPECT_FALSE(m_first->IsKindOf(m_root));

    EXPECT_TRUE(CRTTISystem::_RegisterStaticTypes());
    EXPECT_TRUE(m_first->IsKindOf(m_root));
    ExpectNumberingMatchesTheBaseLinks();
}

TEST(RTTISystemLookup, FindClassKnowsCurrentNamesOnly)
{
    CRTTISystem::_RegisterStaticTypes();
    const auto record = MakeClass("RTTISystemLookupCurrent");
    ASSERT_TRUE(CRTTISystem::_RegisterType(record, true));

    EXPECT_EQ(CRTTISystem::FindClass("RTTISystemLookupCurrent"), record);
    EXPECT_EQ(CRTTISystem::FindType("RTTISystemLookupCurrent"), record);
    EXPECT_EQ(CRTTISystem::FindClass("rttisystemlookupcurrent"), nullptr);
    EXPECT_EQ(CRTTISystem::FindClass(""), nullptr);
    // Value types are registered but are no classes.
    EXPECT_EQ(CRTTISystem::FindClass("int32"), nullptr);
    EXPECT_EQ(CRTTISystem::FindClassExact("vec2"), nullptr);
    EXPECT_EQ(CRTTISystem::FindType("vec2"), GetBuiltinType(BuiltinType::Vec2));
}

TEST(RTTISystemLookup, OldClassNamesFindTheirRenamedClasses)
{
    const std::pair<const char*, const char*> renames[] = {
        {"CShowHideTutorialAction", "CHideTutorialAction"},
        {"CNewSafeLock", "CNewSafeLockMinigame"},
        {"CScene2D", "CNonWideScene2D"},
        {"CCharcoalMinigame", "CCharcoalTarget"},
        {"CCurveMultiFlight", "CCurveCircleMultiFlight"},
    };
    CRTTISystem::_RegisterStaticTypes();
    std::vector<std::shared_ptr<CClassTypeInfo>> made;
    for (const auto& [oldName, newName] : renames)
    {
        if (CRTTISystem::FindClassExact(newName))
            continue;
        made.push_back(MakeClass(newName));
        ASSERT_TRUE(CRTTISystem::_RegisterType(made.back(), true));
    }

    for (const auto& [oldName, newName] : renames)
    {
        ASSERT_NE(CRTTISystem::FindClassExact(newName), nullptr);
        EXPECT_EQ(CRTTISystem::FindClass(oldName), CRTTISystem::FindClassExact(newName)) << oldName;
        EXPECT_EQ(CRTTISystem::FindClassExact(oldName), nullptr) << oldName;
    }
}

TEST(RTTISystemLookup, AliasesAreConsultedLastAndAddedOnce)
{
    CRTTISystem::_RegisterStaticTypes();
    const auto target = MakeClass("RTTISystemLookupTarget");
    const auto other = MakeClass("RTTISystemLookupOther");
    ASSERT_TRUE(CRTTISystem::_RegisterType(target, true));
    ASSERT_TRUE(CRTTISystem::_RegisterType(other, true));

    EXPECT_TRUE(CRTTISystem::AddAlias("RTTISystemLookupAlias", "RTTISystemLookupTarget"));
    EXPECT_FALSE(CRTTISystem::AddAlias("RTTISystemLookupAlias", "RTTISystemLookupOther"));
    EXPECT_EQ(CRTTISystem::FindClass("RTTISystemLookupAlias"), target);
    EXPECT_EQ(CRTTISystem::FindClassExact("RTTISystemLookupAlias"), nullptr);

    // A registered class of the alias's name wins over the alias.
    EXPECT_TRUE(CRTTISystem::AddAlias("RTTISystemLookupOther", "RTTISystemLookupTarget"));
    EXPECT_EQ(CRTTISystem::FindClass("RTTISystemLookupOther"), other);

    EXPECT_TRUE(CRTTISystem::AddAlias("RTTISystemLookupDangling", "RTTISystemLookupMissing"));
    EXPECT_EQ(CRTTISystem::FindClass("RTTISystemLookupDangling"), nullptr);
}

TEST(RTTISystemLookup, GetTypeAnswersInRegistrationOrder)
{
    const auto first = MakeClass("RTTISystemLookupFirst");
    const auto second = MakeClass("RTTISystemLookupSecond");
    ASSERT_EQ(CRTTISystem::GetTypeCount(), 0u);
    ASSERT_TRUE(CRTTISystem::_RegisterType(second, false));
    ASSERT_TRUE(CRTTISystem::_RegisterType(first, false));

    EXPECT_EQ(CRTTISystem::GetTypeCount(), 2u);
    EXPECT_EQ(CRTTISystem::GetType(0), second);
    EXPECT_EQ(CRTTISystem::GetType(1), first);
    EXPECT_EQ(CRTTISystem::GetType(2), nullptr);
}

TEST(RTTISystemSignatures, EqualSignaturesShareOneRecord)
{
    const STypeDescriptor intArg{0, GetBuiltinType(BuiltinType::Int32)};
    const STypeDescriptor vec2Arg{0x6, GetBuiltinType(BuiltinType::Vec2)};
    const STypeDescriptor voidReturn{0, GetBuiltinType(BuiltinType::Void)};
    const STypeDescriptor arguments[] = {intArg, vec2Arg};

    const auto first = CRTTISystem::ResolveType(voidReturn, arguments, 2);
    const auto second = CRTTISystem::ResolveType(voidReturn, arguments, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetArgumentCount(), 2u);

    const auto prefix = CRTTISystem::ResolveType(voidReturn, arguments, 1);
    EXPECT_NE(prefix, first);
    EXPECT_TRUE(first->IsCompatible(prefix));

    const STypeDescriptor plainVec2{0, GetBuiltinType(BuiltinType::Vec2)};
    const STypeDescriptor otherQualifier[] = {intArg, plainVec2};
    EXPECT_NE(CRTTISystem::ResolveType(voidReturn, otherQualifier, 2), first);

    EXPECT_EQ(CRTTISystem::ResolveType(voidReturn, nullptr, 0),
              CRTTISystem::ResolveType(voidReturn, nullptr, 0));
}

TEST(RTTISystemSignatures, UnresolvableSignaturesGiveNothing)
{
    const STypeDescriptor intArg{0, GetBuiltinType(BuiltinType::Int32)};
    const STypeDescriptor voidReturn{0, GetBuiltinType(BuiltinType::Void)};
    const std::vector<STypeDescriptor> eleven(11, intArg);
    EXPECT_EQ(CRTTISystem::ResolveType(voidReturn, eleven.data(), 11), nullptr);
    EXPECT_NE(CRTTISystem::ResolveType(voidReturn, eleven.data(), 10), nullptr);

    STypeDescriptor gone;
    gone.type = MakeTypeInfo("RTTISystemSignaturesGone", 4, 0, 0);
    EXPECT_EQ(CRTTISystem::ResolveType(gone, nullptr, 0), nullptr);
    const STypeDescriptor arguments[] = {intArg, gone};
    EXPECT_EQ(CRTTISystem::ResolveType(voidReturn, arguments, 2), nullptr);
}

class RTTISystemLog : public testing::Test
{
protected:
    /// A registered class whose instances claim size bytes, with live instances made through it.
    std::shared_ptr<CClassTypeInfo> WithInstances(const char* name, uint32_t size, int count)
    {
        auto record = MakeClass(name, nullptr, size);
        EXPECT_TRUE(CRTTISystem::_RegisterType(record, false));
        for (int made = 0; made < count; ++made)
            m_instances.push_back(record->CreateInstance(LOOM_GUID{}, ""));
        return record;
    }

    std::vector<std::shared_ptr<CRttiClass>> m_instances;
};

TEST_F(RTTISystemLog, CreatedInfoListsClassesByCreatedCount)
{
    WithInstances("RTTISystemLogFew", 16, 3);
    WithInstances("RTTISystemLogNone", 16, 0);
    WithInstances("RTTISystemLogMany", 16, 12);

    Testing::LogCapture capture;
    CRTTISystem::LogCreatedInfo();

    EXPECT_EQ(Messages(capture, 'w'), (std::vector<std::string>{
                                          "  [000] 012 total instances of 'RTTISystemLogMany' created",
                                          "  [001] 003 total instances of 'RTTISystemLogFew' created",
                                      }));
}

TEST_F(RTTISystemLog, InstancesInfoShowsMemoryInBytesUpTo4096)
{
    WithInstances("RTTISystemLogTwoThousand", 2000, 2);
    WithInstances("RTTISystemLogLarge", 2048, 3);
    WithInstances("RTTISystemLogExact", 4096, 1);
    WithInstances("RTTISystemLogIdle", 64, 0);

    Testing::LogCapture capture;
    CRTTISystem::LogInstancesInfo();

    EXPECT_EQ(Messages(capture, 'w'),
              (std::vector<std::string>{
                  "  [000] 003 active instances of 'RTTISystemLogLarge' ( 6 KB )",
                  "  [001] 002 active instances of 'RTTISystemLogTwoThousand' ( 4000 B )",
                  "  [002] 001 active instances of 'RTTISystemLogExact' ( 4096 B )",
                  "There are 6 total instances created , mem usage 13 KB",
              }));
}

TEST_F(RTTISystemLog, InstancesInfoWithoutInstancesGivesOnlyTheTotal)
{
    WithInstances("RTTISystemLogIdle", 64, 0);

    Testing::LogCapture capture;
    CRTTISystem::LogInstancesInfo();

    EXPECT_EQ(Messages(capture, 'w'),
              std::vector<std::string>{"There are 0 total instances created , mem usage 0 KB"});
}

} // namespace
} // namespace Talon
