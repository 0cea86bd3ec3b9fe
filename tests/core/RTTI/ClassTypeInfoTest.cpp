#include "core/Source/RTTI/ClassTypeInfo.h"

#include "Include/RTTI/ClassRegistration.h"
#include "core/Source/RTTI/BuiltinTypes.h"
#include "core/Source/RTTI/ClassField.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "core/Source/RTTI/FunctionType.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "core/Source/RTTI/RttiClass.h"
#include "support/LogCapture.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

constexpr size_t kScratchSize = 4096;

/// A field over one built-in type and no storage of its own: enough for the flag-group rules.
class CBuiltinField : public CClassField
{
public:
    CBuiltinField(const char* group, const char* name, BuiltinType type)
        : CClassField(group, name, 0, 0), m_type(type)
    {
    }

    bool InitField() override { return InitTypedField(GetBuiltinType(m_type), 0); }

private:
    BuiltinType m_type;
};

/// A function definition whose signature is void (arguments...), resolved by the registry.
class CTestFunctionDef : public CFunctionDef
{
public:
    CTestFunctionDef(const char* name, std::vector<BuiltinType> arguments)
        : CFunctionDef(name, 0), m_arguments(std::move(arguments))
    {
    }

    bool InitDef() override
    {
        std::vector<STypeDescriptor> descriptors;
        std::string declaration = "void " + GetName() + "(";
        for (BuiltinType argument : m_arguments)
        {
            descriptors.push_back(STypeDescriptor{0, GetBuiltinType(argument)});
            declaration += (descriptors.size() > 1 ? "," : "") + GetBuiltinType(argument)->GetName();
        }
        const std::shared_ptr<CFunctionType> signature =
            CRTTISystem::ResolveType(STypeDescriptor{0, GetBuiltinType(BuiltinType::Void)},
                                     descriptors.data(), static_cast<int>(descriptors.size()));
        if (!signature)
            return false;
        SetFunctionType(signature);
        SetDeclaration(declaration + ")");
        return true;
    }

private:
    std::vector<BuiltinType> m_arguments;
};

class CTestTriggerDef : public CTriggerDef
{
public:
    using CTriggerDef::CTriggerDef;

    bool InitType() override
    {
        SetFunctionType(Signature({BuiltinType::Int32}));
        return true;
    }

    static std::shared_ptr<CFunctionType> Signature(std::initializer_list<BuiltinType> arguments)
    {
        std::vector<STypeDescriptor> descriptors;
        for (BuiltinType argument : arguments)
            descriptors.push_back(STypeDescriptor{0, GetBuiltinType(argument)});
        return CRTTISystem::ResolveType(STypeDescriptor{0, GetBuiltinType(BuiltinType::Void)},
                                        descriptors.data(), static_cast<int>(descriptors.size()));
    }
};

std::shared_ptr<CFunctionType> Signature(std::initializer_list<BuiltinType> arguments)
{
    return CTestTriggerDef::Signature(arguments);
}

std::shared_ptr<CFunctionDef> MakeFunction(const char* name, std::vector<BuiltinType> arguments)
{
    auto definition = std::make_shared<CTestFunctionDef>(name, std::move(arguments));
    definition->SetSelf(definition);
    return definition;
}

template <class Field, class... Arguments> std::shared_ptr<CClassField> MakeField(Arguments&&... arguments)
{
    auto field = std::make_shared<Field>(std::forward<Arguments>(arguments)...);
    field->SetSelf(field);
    return field;
}

std::shared_ptr<CClassTypeInfo> MakeLooseRecord(uint32_t classFlags = ClassFlag::None)
{
    return CClassTypeInfo::Create("CLooseRecord", 64, nullptr, nullptr, {}, classFlags);
}

// A small family registered by the static pass: CZooAnimal <- CZooBird <- CZooParrot, and CZooFish
// beside CZooBird.
class CZooAnimal : public CRttiClass
{
    TALON_CLASS(CZooAnimal, CRttiClass)

public:
    int m_legs = 4;
    float m_weight = 1.5f;
    int m_tint = 7;
};

class CZooBird : public CZooAnimal
{
    TALON_CLASS(CZooBird, CZooAnimal)

public:
    int m_wings = 2;
    std::string m_song = "tweet";
};

class CZooParrot : public CZooBird
{
    TALON_CLASS(CZooParrot, CZooBird)
};

class CZooFish : public CZooAnimal
{
    TALON_CLASS(CZooFish, CZooAnimal)
};

/// Too big for the scratch block: its prototype comes from the factory.
class CZooWhale : public CRttiClass
{
    TALON_CLASS(CZooWhale, CRttiClass)

public:
    char m_blubber[kScratchSize] = {};
};

/// Every construction takes the next serial number, so no two instances agree with the default.
class CZooTicket : public CRttiClass
{
    TALON_CLASS(CZooTicket, CRttiClass)

public:
    static inline int s_issued = 0;
    int m_serial = ++s_issued;
};

/// The same, but the field is always saved and so exempt from the check.
class CZooStamp : public CRttiClass
{
    TALON_CLASS(CZooStamp, CRttiClass)

public:
    static inline int s_issued = 0;
    int m_serial = ++s_issued;
};

/// A class whose declarations fail after a field, and a class derived from it (so the static pass
/// reaches the failing declarations twice).
class CZooGhost : public CRttiClass
{
    TALON_CLASS(CZooGhost, CRttiClass)

public:
    int m_wails = 1;
};

class CZooPoltergeist : public CZooGhost
{
    TALON_CLASS(CZooPoltergeist, CZooGhost)
};

TALON_REGISTER_CLASS(CZooAnimal, ClassFlag::None)
{
    declare.Group("|Body");
    declare.Field("Legs", &CZooAnimal::m_legs);
    declare.Field("Weight", &CZooAnimal::m_weight);
    declare.PrefixedField("Look", "Tint", &CZooAnimal::m_tint);
    declare.Group("");
    GetStaticTypeInfo()->AddFunction(MakeFunction("Speak", {}));
    GetStaticTypeInfo()->AddFunction(MakeFunction("Speak", {BuiltinType::Int32}));
    auto fed = std::make_shared<CTestTriggerDef>("OnFed");
    GetStaticTypeInfo()->AddTrigger(fed);
    return true;
}

TALON_REGISTER_CLASS(CZooBird, ClassFlag::None)
{
    declare.Field("Wings", &CZooBird::m_wings).Category("Plumage");
    declare.Field("Song", &CZooBird::m_song).Flags(FieldFlag::NotLoaded);
    GetStaticTypeInfo()->AddFunction(MakeFunction("Fly", {}));
    return true;
}

TALON_REGISTER_CLASS(CZooParrot, ClassFlag::None)
{
    GetStaticTypeInfo()->AddFunction(MakeFunction("Speak", {BuiltinType::Int32, BuiltinType::Bool}));
    return true;
}

TALON_REGISTER_CLASS(CZooFish, ClassFlag::NoInstances | ClassFlag::Abstract | ClassFlag::Settings)
{
    return true;
}

TALON_REGISTER_CLASS(CZooWhale, ClassFlag::None)
{
    return true;
}

TALON_REGISTER_CLASS(CZooTicket, ClassFlag::None)
{
    declare.Field("Serial", &CZooTicket::m_serial);
    return true;
}

TALON_REGISTER_CLASS(CZooStamp, ClassFlag::None)
{
    declare.Field("Serial", &CZooStamp::m_serial).Flags(FieldFlag::AlwaysSaved);
    return true;
}

TALON_REGISTER_CLASS(CZooGhost, ClassFlag::None)
{
    declare.Field("Wails", &CZooGhost::m_wails);
    return false;
}

TALON_REGISTER_CLASS(CZooPoltergeist, ClassFlag::None)
{
    return true;
}

std::vector<std::string> FieldNames(const CClassTypeInfo& record)
{
    std::vector<std::string> names;
    for (unsigned index = 0; index < record.GetFieldCount(); ++index)
        names.push_back(record.GetFieldAt(static_cast<int>(index))->GetFullName());
    return names;
}

int RegistrationPosition(const std::shared_ptr<CClassTypeInfo>& record)
{
    for (unsigned index = 0; index < CRTTISystem::GetTypeCount(); ++index)
    {
        if (CRTTISystem::GetType(index) == record)
            return static_cast<int>(index);
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Records on their own

TEST(ClassTypeInfo, CreateMakesAListedClassRecordNewerThanEveryBuiltin)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();

    EXPECT_EQ(record->GetSelf(), record);
    EXPECT_EQ(record->GetTypeKind(), CTypeInfo::KindClass);
    EXPECT_EQ(record->GetTypeId(), 0);
    EXPECT_EQ(record->GetSize(), 64u);
    EXPECT_EQ(record->GetIndex(), -1);
    EXPECT_TRUE(record->IsListed());
    EXPECT_FALSE(record->IsRegistered());
    EXPECT_GT(record->GetUniqueId(), GetBuiltinType(BuiltinType::GrabGestureEvent)->GetUniqueId());
    EXPECT_EQ(record->AsClassType(), record);
}

TEST(ClassTypeInfo, ClassFlagTwoAlsoMarksEveryField)
{
    struct Case
    {
        uint32_t given;
        uint32_t stored;
        bool marksFields;
    };
    const Case cases[] = {
        {ClassFlag::None, ClassFlag::None, false},
        {ClassFlag::ImpliesMarkFields, ClassFlag::ImpliesMarkFields | ClassFlag::MarkFields, true},
        {ClassFlag::MarkFields, ClassFlag::MarkFields, true},
        {ClassFlag::Deprecated | ClassFlag::Settings, ClassFlag::Deprecated | ClassFlag::Settings, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.given);
        const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord(test.given);
        EXPECT_EQ(record->GetClassFlags(), test.stored);

        const std::shared_ptr<CClassField> field =
            record->AddField(MakeField<CBuiltinField>("", "A", BuiltinType::Int32));
        ASSERT_TRUE(field);
        EXPECT_EQ((field->GetFlags() & FieldFlag::Marked) != 0, test.marksFields);
    }
}

TEST(ClassTypeInfo, AddFieldSetsOwnerIndexAndCategoryAndListsTheField)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();

    CClassTypeInfo::SetFieldGroup("|General");
    const auto alpha = record->AddField(MakeField<CBuiltinField>("Grp", "Alpha", BuiltinType::Int32));
    const auto preset = MakeField<CBuiltinField>("", "Beta", BuiltinType::Float);
    preset->SetCategory("Own");
    const auto beta = record->AddField(preset);
    CClassTypeInfo::SetFieldGroup("");
    const auto gamma = record->AddField(MakeField<CClassField>("", "Gamma"));

    ASSERT_TRUE(alpha && beta && gamma);
    EXPECT_EQ(FieldNames(*record), (std::vector<std::string>{"Grp.Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(record->GetOwnFieldCount(), 3u);
    EXPECT_EQ(alpha->GetIndex(), 0);
    EXPECT_EQ(beta->GetIndex(), 1);
    EXPECT_EQ(gamma->GetIndex(), 2);
    EXPECT_EQ(alpha->GetOwnerType(), record);
    EXPECT_EQ(alpha->GetOwnerPointer(), record.get());
    EXPECT_EQ(alpha->GetCategory(), "|General");
    EXPECT_EQ(beta->GetCategory(), "Own");
    EXPECT_EQ(gamma->GetCategory(), "");
    // The member lists of a record are built at registration, not by AddField.
    EXPECT_EQ(record->GetPersistentFieldCount(), 0u);
}

TEST(ClassTypeInfo, FieldLookupsUseTheExactFullName)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();
    EXPECT_FALSE(record->HasFieldGroup(""));

    const auto alpha = record->AddField(MakeField<CBuiltinField>("Grp", "Alpha", BuiltinType::Int32));
    const auto plain = record->AddField(MakeField<CBuiltinField>("", "Alpha", BuiltinType::Int32));

    EXPECT_EQ(record->FindField("Grp.Alpha"), alpha);
    EXPECT_EQ(record->FindField("Alpha"), plain);
    EXPECT_EQ(record->FindFieldInGroup("Alpha", "Grp"), alpha);
    EXPECT_EQ(record->FindFieldInGroup("Alpha", ""), plain);
    EXPECT_FALSE(record->FindField("grp.alpha"));
    EXPECT_FALSE(record->FindField(""));
    EXPECT_FALSE(record->FindField(std::string(1, '\0')));
    EXPECT_FALSE(record->FindFieldInGroup("Alpha", "Other"));
    EXPECT_TRUE(record->HasFieldGroup("Grp"));
    EXPECT_TRUE(record->HasFieldGroup(""));
    EXPECT_FALSE(record->HasFieldGroup("Gr"));
    EXPECT_FALSE(record->GetFieldAt(-1));
    EXPECT_FALSE(record->GetFieldAt(2));
    EXPECT_FALSE(record->GetOwnFieldAt(2));
    EXPECT_FALSE(record->GetPersistentFieldAt(0));
}

TEST(ClassTypeInfo, ADuplicateFullNameIsListedAgainAndReplacesTheFirstInTheMap)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();
    const auto first = record->AddField(MakeField<CBuiltinField>("", "Twin", BuiltinType::Int32));
    const auto second = record->AddField(MakeField<CBuiltinField>("", "Twin", BuiltinType::Float));

    ASSERT_TRUE(first && second);
    EXPECT_EQ(record->GetFieldCount(), 2u);
    EXPECT_EQ(record->GetFieldAt(0), first);
    EXPECT_EQ(record->FindField("Twin"), second);
    EXPECT_EQ(second->GetIndex(), 1);
}

TEST(ClassTypeInfo, AnEmptyFieldIsRefused)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();
    EXPECT_FALSE(record->AddField(nullptr));
    EXPECT_EQ(record->GetFieldCount(), 0u);
}

TEST(ClassTypeInfo, AFifthFlagStoreIsRefused)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();
    for (int group = 0; group < 4; ++group)
    {
        const auto store = record->AddField(
            SetFieldFlags(MakeField<CBuiltinField>("", "Store", BuiltinType::UInt32), FieldFlag::FlagStore));
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetFlagGroup(), group);
    }

    const auto fifth =
        SetFieldFlags(MakeField<CBuiltinField>("", "Fifth", BuiltinType::UInt32), FieldFlag::FlagStore);
    EXPECT_FALSE(record->AddField(fifth));
    EXPECT_EQ(fifth->GetFlagGroup(), 0xFF);
    EXPECT_EQ(record->GetFieldCount(), 4u);
    EXPECT_FALSE(record->FindField("Fifth"));
}

struct FlagStoreCase
{
    BuiltinType storeType;
    uint32_t bits;
};

class ClassTypeInfoFlagBits : public ::testing::TestWithParam<FlagStoreCase>
{
};

TEST_P(ClassTypeInfoFlagBits, AStoreHandsOutOneBitPerFlagUntilItsBitsAreUsedUp)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();
    const auto store = record->AddField(
        SetFieldFlags(MakeField<CBuiltinField>("", "Store", GetParam().storeType), FieldFlag::FlagStore));
    ASSERT_TRUE(store);

    for (uint32_t bit = 0; bit < GetParam().bits; ++bit)
    {
        const auto flag = MakeField<CBuiltinField>("", "Flag", BuiltinType::Bool);
        flag->SetFlagStore(store);
        ASSERT_TRUE(record->AddField(flag)) << bit;
        EXPECT_EQ(flag->GetBitMask(), 1u << bit);
    }

    const auto oneTooMany = MakeField<CBuiltinField>("", "OneTooMany", BuiltinType::Bool);
    oneTooMany->SetFlagStore(store);
    EXPECT_FALSE(record->AddField(oneTooMany));
    EXPECT_EQ(oneTooMany->GetBitMask(), 0u);
    EXPECT_EQ(record->GetFieldCount(), GetParam().bits + 1);
}

// Bit masks are 32-bit words, so an eight-byte store still serves only 32 flags.
INSTANTIATE_TEST_SUITE_P(ClassTypeInfo, ClassTypeInfoFlagBits,
                         ::testing::Values(FlagStoreCase{BuiltinType::Byte, 8},
                                           FlagStoreCase{BuiltinType::UInt16, 16},
                                           FlagStoreCase{BuiltinType::UInt32, 32},
                                           FlagStoreCase{BuiltinType::UInt64, 32}),
                         [](const ::testing::TestParamInfo<FlagStoreCase>& info)
                         { return GetBuiltinType(info.param.storeType)->GetName(); });

TEST(ClassTypeInfo, AFlagOnAStoreWithoutAGroupIsRefused)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();
    // Never added, so the store owns no group.
    const auto store =
        SetFieldFlags(MakeField<CBuiltinField>("", "Store", BuiltinType::Byte), FieldFlag::FlagStore);
    const auto flag = MakeField<CBuiltinField>("", "Flag", BuiltinType::Bool);
    flag->SetFlagStore(store);

    EXPECT_FALSE(record->AddField(flag));
    EXPECT_EQ(record->GetFieldCount(), 0u);
}

TEST(ClassTypeInfo, FindFunctionPrefersTheNewestOverloadThenExactThenCompatibleSignatures)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();
    const auto oneInt = record->AddFunction(MakeFunction("Move", {BuiltinType::Int32}));
    const auto intAndBool =
        record->AddFunction(MakeFunction("Move", {BuiltinType::Int32, BuiltinType::Bool}));
    ASSERT_TRUE(oneInt && intAndBool);

    struct Case
    {
        const char* what;
        std::shared_ptr<CFunctionType> signature;
        std::shared_ptr<CFunctionDef> expected;
    };
    const Case cases[] = {
        {"name alone", nullptr, intAndBool},
        {"exact (int)", Signature({BuiltinType::Int32}), oneInt},
        {"exact (int, bool)", Signature({BuiltinType::Int32, BuiltinType::Bool}), intAndBool},
        {"compatible (int, bool, float)",
         Signature({BuiltinType::Int32, BuiltinType::Bool, BuiltinType::Float}), intAndBool},
        {"compatible (int, float)", Signature({BuiltinType::Int32, BuiltinType::Float}), oneInt},
        {"nothing fits (float)", Signature({BuiltinType::Float}), nullptr},
        {"nothing fits ()", Signature({}), nullptr},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(record->FindFunction("Move", test.signature), test.expected);
    }
    EXPECT_FALSE(record->FindFunction("Jump", nullptr));
    EXPECT_EQ(intAndBool->GetNextOverload(), oneInt);
    EXPECT_FALSE(oneInt->GetNextOverload());
}

TEST(ClassTypeInfo, AnExactOverloadWinsOverANewerCompatibleOne)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();
    const auto twoArguments =
        record->AddFunction(MakeFunction("Move", {BuiltinType::Int32, BuiltinType::Bool}));
    const auto oneArgument = record->AddFunction(MakeFunction("Move", {BuiltinType::Int32}));

    EXPECT_EQ(record->FindFunction("Move", Signature({BuiltinType::Int32, BuiltinType::Bool})), twoArguments);
    EXPECT_EQ(
        record->FindFunction("Move", Signature({BuiltinType::Int32, BuiltinType::Bool, BuiltinType::Int32})),
        oneArgument);
}

TEST(ClassTypeInfo, FunctionsAreListedInOrderAndKeyedByDeclaration)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();
    const auto first = record->AddFunction(MakeFunction("Move", {BuiltinType::Int32}));
    const auto second = record->AddFunction(MakeFunction("Move", {BuiltinType::Float}));
    const auto other = record->AddFunction(MakeFunction("Stop", {}));

    EXPECT_EQ(record->GetFunctionCount(), 3u);
    EXPECT_EQ(record->GetFunctionAt(0), first);
    EXPECT_EQ(record->GetFunctionAt(2), other);
    EXPECT_FALSE(record->GetFunctionAt(3));
    EXPECT_EQ(record->FindFunctionByDeclaration("void Move(int32)"), first);
    EXPECT_EQ(record->FindFunctionByDeclaration("void Move(float)"), second);
    EXPECT_EQ(record->FindFunctionByDeclaration("void Stop()"), other);
    EXPECT_FALSE(record->FindFunctionByDeclaration("void Move()"));
}

TEST(ClassTypeInfo, ADefinitionThatCannotResolveItsSignatureIsRefused)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();
    const std::vector<BuiltinType> elevenArguments(11, BuiltinType::Int32);
    auto plain = std::make_shared<CFunctionDef>("Plain", 0u);

    EXPECT_FALSE(record->AddFunction(MakeFunction("Long", elevenArguments)));
    EXPECT_FALSE(record->AddFunction(plain));
    EXPECT_FALSE(record->AddFunction(nullptr));
    EXPECT_EQ(record->GetFunctionCount(), 0u);
    EXPECT_FALSE(record->FindFunction("Long", nullptr));
}

TEST(ClassTypeInfo, AddTriggerSetsTheOwnerAndListsTheDefinition)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();
    const auto opened = std::make_shared<CTestTriggerDef>("OnOpen");
    const auto closed = std::make_shared<CTestTriggerDef>("OnClose");

    EXPECT_EQ(record->AddTrigger(opened), opened);
    EXPECT_EQ(record->AddTrigger(closed), closed);
    EXPECT_FALSE(record->AddTrigger(std::make_shared<CTriggerDef>("OnPlain")));

    EXPECT_EQ(opened->GetOwner(), record);
    EXPECT_EQ(opened->GetOwnerPointer(), record.get());
    EXPECT_EQ(opened->GetFunctionType(), Signature({BuiltinType::Int32}));
    EXPECT_EQ(record->GetTriggerDefCount(), 2u);
    EXPECT_EQ(record->GetTriggerDefAt(1), closed);
    EXPECT_FALSE(record->GetTriggerDefAt(2));
    EXPECT_EQ(record->FindTriggerDef("OnOpen"), opened);
    EXPECT_FALSE(record->FindTriggerDef("OnPlain"));
}

TEST(ClassTypeInfo, DefinitionsTakeUniqueIdsInConstructionOrder)
{
    const CTestFunctionDef firstFunction("First", {});
    const CTestFunctionDef secondFunction("Second", {});
    const CTriggerDef firstTrigger("First");
    const CTriggerDef secondTrigger("Second");

    EXPECT_GE(firstFunction.GetUniqueId(), 1);
    EXPECT_EQ(secondFunction.GetUniqueId(), firstFunction.GetUniqueId() + 1);
    EXPECT_GE(firstTrigger.GetUniqueId(), 1);
    EXPECT_EQ(secondTrigger.GetUniqueId(), firstTrigger.GetUniqueId() + 1);
}

TEST(ClassTypeInfo, StaticTypeRecordPointsTheClassAtItsRecordAndLetsGoAtTheEnd)
{
    CClassTypeInfo* plainPointer = nullptr;
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();
    {
        const StaticTypeRecord holder(record, &plainPointer);
        EXPECT_EQ(plainPointer, record.get());
        ASSERT_TRUE(CRTTISystem::_RegisterType(record, false));
        EXPECT_TRUE(record->IsRegistered());
    }
    EXPECT_EQ(plainPointer, nullptr);
    EXPECT_FALSE(record->IsRegistered());
    EXPECT_FALSE(CRTTISystem::FindClassExact("CLooseRecord"));
}

TEST(ClassTypeInfo, SetFieldGroupTakesNullAsNoGroup)
{
    CClassTypeInfo::SetFieldGroup("|General");
    CClassTypeInfo::SetFieldGroup(nullptr);
    EXPECT_EQ(CClassTypeInfo::GetFieldGroup(), "");
}

// ---------------------------------------------------------------------------------------------
// Classes registered by the static pass

class ClassTypeInfoRegistered : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes()); }

    const std::shared_ptr<CClassTypeInfo>& m_animal = CZooAnimal::GetStaticTypeInfo();
    const std::shared_ptr<CClassTypeInfo>& m_bird = CZooBird::GetStaticTypeInfo();
    const std::shared_ptr<CClassTypeInfo>& m_parrot = CZooParrot::GetStaticTypeInfo();
    const std::shared_ptr<CClassTypeInfo>& m_fish = CZooFish::GetStaticTypeInfo();
    alignas(std::max_align_t) std::byte m_scratch[kScratchSize] = {};
};

TEST_F(ClassTypeInfoRegistered, SubclassesAreNumberedBeforeTheirBase)
{
    EXPECT_LT(m_parrot->GetIndex(), m_bird->GetIndex());
    EXPECT_LT(m_bird->GetIndex(), m_animal->GetIndex());
    EXPECT_LT(m_fish->GetIndex(), m_animal->GetIndex());
    EXPECT_EQ(m_animal->GetDescendantCount(), 3);
    EXPECT_EQ(m_animal->GetDirectChildCount(), 2);
    EXPECT_EQ(m_bird->GetDescendantCount(), 1);
    EXPECT_EQ(m_parrot->GetDescendantCount(), 0);
    EXPECT_EQ(m_animal->GetDepth(), 1);
    EXPECT_EQ(m_parrot->GetDepth(), 3);
    EXPECT_EQ(m_bird->GetBaseClass(), m_animal);
    EXPECT_EQ(m_animal->GetBaseClass(), CRttiClass::GetStaticTypeInfo());
}

TEST_F(ClassTypeInfoRegistered, KindOfAndDerivationDistanceFollowTheTree)
{
    struct Case
    {
        std::shared_ptr<CClassTypeInfo> type;
        std::shared_ptr<CClassTypeInfo> other;
        bool kindOf;
        int distance;
    };
    const Case cases[] = {
        {m_parrot, m_parrot, true, 0}, {m_parrot, m_bird, true, 1},
        {m_parrot, m_animal, true, 2}, {m_parrot, CRttiClass::GetStaticTypeInfo(), true, 3},
        {m_bird, m_parrot, false, -1}, {m_fish, m_bird, false, -1},
        {m_parrot, m_fish, false, -1}, {m_fish, m_animal, true, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.type->GetName() + " / " + test.other->GetName());
        EXPECT_EQ(test.type->IsKindOf(test.other), test.kindOf);
        EXPECT_EQ(test.type->GetDerivationDistance(test.other), test.distance);
    }
}

TEST_F(ClassTypeInfoRegistered, GetDerivedClassWalksTheSubclassesNewestFirst)
{
    const bool birdIsNewer = RegistrationPosition(m_bird) > RegistrationPosition(m_fish);
    EXPECT_EQ(m_animal->GetDerivedClass(0), birdIsNewer ? m_bird : m_fish);
    EXPECT_EQ(m_animal->GetDerivedClass(1), birdIsNewer ? m_fish : m_bird);
    EXPECT_FALSE(m_animal->GetDerivedClass(2));
    EXPECT_EQ(m_bird->GetDerivedClass(0), m_parrot);
    EXPECT_FALSE(m_parrot->GetDerivedClass(0));
}

TEST_F(ClassTypeInfoRegistered, InheritedFieldsComeFirst)
{
    EXPECT_EQ(FieldNames(*m_animal), (std::vector<std::string>{"Legs", "Weight", "Look.Tint"}));
    EXPECT_EQ(FieldNames(*m_bird),
              (std::vector<std::string>{"Legs", "Weight", "Look.Tint", "Wings", "Song"}));
    EXPECT_EQ(FieldNames(*m_parrot), FieldNames(*m_bird));
    EXPECT_EQ(m_bird->GetOwnFieldCount(), 2u);
    EXPECT_EQ(m_parrot->GetOwnFieldCount(), 0u);
    EXPECT_EQ(m_bird->GetOwnFieldAt(0)->GetIndex(), 3);
    EXPECT_EQ(m_bird->GetOwnFieldAt(1)->GetIndex(), 4);
    // Inherited fields are the base's own descriptors, found by name in the derived class.
    EXPECT_EQ(m_bird->GetFieldAt(0), m_animal->GetFieldAt(0));
    EXPECT_EQ(m_parrot->FindFieldInGroup("Tint", "Look"), m_animal->FindField("Look.Tint"));
    EXPECT_EQ(m_parrot->FindField("Wings")->GetOwnerType(), m_bird);
    EXPECT_TRUE(m_parrot->HasFieldGroup("Look"));
}

TEST_F(ClassTypeInfoRegistered, TheFieldGroupBecomesTheCategoryOfTheFieldsAfterIt)
{
    EXPECT_EQ(m_animal->FindField("Legs")->GetCategory(), "|Body");
    EXPECT_EQ(m_animal->FindField("Look.Tint")->GetCategory(), "|Body");
    EXPECT_EQ(m_bird->FindField("Wings")->GetCategory(), "Plumage");
    EXPECT_EQ(m_bird->FindField("Song")->GetCategory(), "");
}

TEST_F(ClassTypeInfoRegistered, PersistentFieldsLeaveOutThoseNeverLoaded)
{
    ASSERT_EQ(m_bird->GetPersistentFieldCount(), 4u);
    EXPECT_EQ(m_bird->GetPersistentFieldAt(0), m_animal->GetPersistentFieldAt(0));
    EXPECT_EQ(m_bird->GetPersistentFieldAt(3), m_bird->FindField("Wings"));
    EXPECT_EQ(m_animal->GetPersistentFieldCount(), 3u);
}

TEST_F(ClassTypeInfoRegistered, FieldsTakeTheirDefaultsFromThePrototype)
{
    const std::shared_ptr<CRttiClass> object = m_bird->CreateInstance(LOOM_GUID{}, "");
    auto& bird = static_cast<CZooBird&>(*object);
    const std::shared_ptr<CClassField> legs = m_bird->FindField("Legs");
    const std::shared_ptr<CClassField> song = m_bird->FindField("Song");

    EXPECT_TRUE(legs->IsDefault(object.get()));
    EXPECT_TRUE(song->IsDefault(object.get()));
    bird.m_legs = 3;
    bird.m_song = "squawk";
    EXPECT_FALSE(legs->IsDefault(object.get()));
    EXPECT_FALSE(song->IsDefault(object.get()));
}

TEST_F(ClassTypeInfoRegistered, FunctionsAndTriggersAreInheritedBehindTheNewestOverload)
{
    // Every class inherits the two "log" functions of the object base first.
    EXPECT_EQ(m_bird->GetFunctionCount(), 5u);
    EXPECT_EQ(m_bird->GetFunctionAt(2), m_animal->GetFunctionAt(2));
    EXPECT_EQ(m_bird->GetFunctionAt(4)->GetName(), "Fly");
    EXPECT_EQ(m_bird->FindFunction("Speak", nullptr), m_animal->FindFunction("Speak", nullptr));
    EXPECT_EQ(m_bird->FindFunctionByDeclaration("void Speak(int32)"), m_animal->GetFunctionAt(3));
    EXPECT_FALSE(m_animal->FindFunction("Fly", nullptr));

    const std::shared_ptr<CFunctionDef> newest = m_parrot->FindFunction("Speak", nullptr);
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->GetFunctionType()->GetArgumentCount(), 2u);
    EXPECT_EQ(newest->GetNextOverload(), m_animal->FindFunction("Speak", nullptr));
    EXPECT_EQ(m_parrot->FindFunction("Speak", Signature({})), m_animal->GetFunctionAt(2));

    EXPECT_EQ(m_parrot->GetTriggerDefCount(), 1u);
    EXPECT_EQ(m_parrot->FindTriggerDef("OnFed"), m_animal->GetTriggerDefAt(0));
    EXPECT_EQ(m_parrot->FindTriggerDef("OnFed")->GetOwner(), m_animal);
}

TEST_F(ClassTypeInfoRegistered, CreateInstanceCountsCreatedAndLiveObjects)
{
    std::shared_ptr<CRttiClass> first = m_parrot->CreateInstance(LOOM_GUID{}, "");
    const std::shared_ptr<CRttiClass> second = m_parrot->CreateInstance(LOOM_GUID{}, "");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->IsExactClass(m_parrot));
    EXPECT_EQ(m_parrot->GetCreatedCount(), 2);
    EXPECT_EQ(m_parrot->GetInstanceCount(), 2);

    first.reset();
    EXPECT_EQ(m_parrot->GetCreatedCount(), 2);
    EXPECT_EQ(m_parrot->GetInstanceCount(), 1);
    // The base classes count only their own instances.
    EXPECT_EQ(m_bird->GetInstanceCount(), 0);
}

TEST_F(ClassTypeInfoRegistered, CreateInstanceRefusesAClassWithoutInstances)
{
    EXPECT_EQ(m_fish->GetClassFlags(), 13u);
    EXPECT_FALSE(m_fish->CanInstantiate());
    EXPECT_FALSE(m_fish->CreateInstance(LOOM_GUID{}, ""));
    EXPECT_EQ(m_fish->GetCreatedCount(), 0);
    EXPECT_EQ(m_fish->GetInstanceCount(), 0);
    // Its prototype was built in the scratch block, so its members are there all the same.
    EXPECT_TRUE(m_fish->AreMembersInitialised());
    EXPECT_EQ(m_fish->GetFieldCount(), m_animal->GetFieldCount());
}

TEST_F(ClassTypeInfoRegistered, APrototypeTooBigForTheScratchBlockComesFromTheFactory)
{
    const std::shared_ptr<CClassTypeInfo>& whale = CZooWhale::GetStaticTypeInfo();
    EXPECT_TRUE(whale->AreMembersInitialised());
    EXPECT_EQ(whale->GetCreatedCount(), 1);
    EXPECT_EQ(whale->GetInstanceCount(), 0);
    EXPECT_EQ(m_parrot->GetCreatedCount(), 0);
}

TEST_F(ClassTypeInfoRegistered, APrototypeIsPlacedAlignedInsideTheScratchBlockOrMadeByTheFactory)
{
    std::byte* const misaligned = m_scratch + 1;

    EXPECT_TRUE(m_parrot->CheckDefaults(misaligned, sizeof(CZooParrot) + alignof(std::max_align_t)));
    EXPECT_EQ(m_parrot->GetCreatedCount(), 0);

    // Exactly the instance size, but not once the start is aligned.
    EXPECT_TRUE(m_parrot->CheckDefaults(misaligned, sizeof(CZooParrot)));
    EXPECT_EQ(m_parrot->GetCreatedCount(), 1);
    EXPECT_EQ(m_parrot->GetInstanceCount(), 0);

    EXPECT_TRUE(m_parrot->CheckDefaults(nullptr, kScratchSize));
    EXPECT_EQ(m_parrot->GetCreatedCount(), 2);
}

TEST_F(ClassTypeInfoRegistered, CheckDefaultsCatchesAConstructorThatChangesAValue)
{
    const std::shared_ptr<CClassTypeInfo>& ticket = CZooTicket::GetStaticTypeInfo();
    Testing::LogCapture log;

    EXPECT_TRUE(m_parrot->CheckDefaults(m_scratch, sizeof(m_scratch)));
    EXPECT_TRUE(CZooStamp::GetStaticTypeInfo()->CheckDefaults(m_scratch, sizeof(m_scratch)));
    EXPECT_TRUE(CZooWhale::GetStaticTypeInfo()->CheckDefaults(m_scratch, sizeof(m_scratch)));
    EXPECT_TRUE(log.Lines('e').empty());

    EXPECT_FALSE(ticket->CheckDefaults(m_scratch, sizeof(m_scratch)));
    ASSERT_EQ(log.Lines('e').size(), 1u);
    EXPECT_EQ(log.Lines('e')[0].message, "Default value mismatch for field Serial from class CZooTicket");
    // The check builds its prototype in the scratch block: nothing is counted.
    EXPECT_EQ(ticket->GetCreatedCount(), 0);
}

TEST_F(ClassTypeInfoRegistered, CheckDefaultsNeedsTheMembersBuilt)
{
    const std::shared_ptr<CClassTypeInfo> record = MakeLooseRecord();
    EXPECT_FALSE(record->CheckDefaults(m_scratch, sizeof(m_scratch)));
}

TEST_F(ClassTypeInfoRegistered, FailedDeclarationsLeaveTheClassAndItsSubclassesUnbuilt)
{
    EXPECT_TRUE(CZooGhost::GetStaticTypeInfo()->IsRegistered());
    EXPECT_FALSE(CZooGhost::GetStaticTypeInfo()->AreMembersInitialised());
    EXPECT_FALSE(CZooPoltergeist::GetStaticTypeInfo()->AreMembersInitialised());
    EXPECT_FALSE(CZooPoltergeist::GetStaticTypeInfo()->InitMembers(m_scratch, sizeof(m_scratch)));
    // What was declared before the failure stays, once: the declarations are not run again.
    EXPECT_EQ(FieldNames(*CZooGhost::GetStaticTypeInfo()), std::vector<std::string>{"Wails"});
}

TEST_F(ClassTypeInfoRegistered, InitMembersOfABuiltRecordChangesNothing)
{
    const unsigned fields = m_bird->GetFieldCount();
    EXPECT_TRUE(m_bird->InitMembers(m_scratch, sizeof(m_scratch)));
    EXPECT_TRUE(m_bird->InitMembers(nullptr, 0));
    EXPECT_EQ(m_bird->GetFieldCount(), fields);
    EXPECT_EQ(m_bird->GetCreatedCount(), 0);
}

} // namespace
} // namespace Talon
