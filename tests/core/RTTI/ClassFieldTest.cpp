#include "core/Source/RTTI/ClassField.h"

#include "Include/RTTI/ClassFieldImpl.h"
#include "core/Source/RTTI/BuiltinTypes.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/RttiClass.h"
#include "core/Source/RTTI/TypeInfo.h"
#include "platform/Source/Utilities/Encoding.h"
#include "support/LogCapture.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

struct SHolder
{
    int number = 0;
    float ratio = 0.0f;
    std::string text;
};

/// Exposes the binding step so the base InitField can be driven with any type and qualifier.
class CBoundField : public CClassField
{
public:
    CBoundField() : CClassField("", "Bound", 0, 0) {}
    bool Bind(const std::shared_ptr<CTypeInfo>& type, uint32_t qualifier)
    {
        BindValueType(type, qualifier);
        return InitField();
    }
};

const std::shared_ptr<CClassTypeInfo>& NoRecord()
{
    static const std::shared_ptr<CClassTypeInfo> none;
    return none;
}

std::shared_ptr<CClassField> Initialised(std::shared_ptr<CClassField> field)
{
    EXPECT_TRUE(field->InitField());
    return field;
}

/// A class record of its own, so AddField can run without registering anything.
std::shared_ptr<CClassTypeInfo> MakeHolderRecord()
{
    return CClassTypeInfo::Create("CFieldTestHolder", sizeof(SHolder), nullptr, nullptr, {}, ClassFlag::None);
}

TEST(ClassField, NamesJoinGroupAndNameWithAFullStop)
{
    struct Case
    {
        const char* group;
        const char* name;
        const char* fullName;
    };
    const Case cases[] = {{"", "Alpha", "Alpha"}, {"Grp", "Alpha", "Grp.Alpha"}, {"a.b", "", "a.b."}};
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.fullName);
        const CClassField field(entry.group, entry.name, 4, 0);
        EXPECT_EQ(field.GetName(), entry.name);
        EXPECT_EQ(field.GetGroup(), entry.group);
        EXPECT_EQ(field.GetFullName(), entry.fullName);
        EXPECT_EQ(field.GetNameHash(), Util::HashString(entry.name));
        EXPECT_EQ(field.GetFullNameHash(), Util::HashString(entry.fullName));
    }
}

TEST(ClassField, StartsWithTheConstructionDefaults)
{
    const CClassField first("", "First", 12, 34);
    const CClassField second("", "Second");
    EXPECT_GE(first.GetId(), 1u);
    EXPECT_EQ(second.GetId(), first.GetId() + 1);
    EXPECT_EQ(first.GetOffset(), 12);
    EXPECT_EQ(first.GetSubOffset(), 34);
    EXPECT_EQ(first.GetSizeCode(), 4u);
    EXPECT_EQ(first.GetEditorByte(), 2);
    EXPECT_EQ(first.GetEditStep(), 1.0f);
    EXPECT_EQ(first.GetFlagGroup(), 0xFF);
    EXPECT_EQ(first.GetIndex(), 0);
    EXPECT_EQ(first.GetFlags(), 0u);
    EXPECT_TRUE(first.IsSavedToXml());
    // A descriptor without storage is never written to XML nor read from XML or binary.
    EXPECT_EQ(second.GetFlags(), FieldFlag::NotLoaded | FieldFlag::XmlLoadOnly);
    EXPECT_FALSE(second.IsSavedToXml());
    EXPECT_FALSE(second.IsLoadedFromXml());
    EXPECT_FALSE(second.IsLoadedFromBinary());
}

TEST(ClassField, PlainDescriptorHasNoValue)
{
    CClassField entry("", "Preview");
    SHolder object;
    std::string text = "kept";
    EXPECT_FALSE(entry.IsVector());
    EXPECT_TRUE(entry.IsDefault(&object));
    EXPECT_EQ(entry.GetValuePtr(&object), nullptr);
    EXPECT_EQ(entry.GetMemberPtr(&object), nullptr);
    EXPECT_FALSE(entry.FromString(&object, "1"));
    EXPECT_FALSE(entry.ToString(&object, text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(entry.CreateVariant(&object), nullptr);
    EXPECT_EQ(entry.CreateValue(), nullptr);
    EXPECT_FALSE(entry.PushBackFromString(&object, "1"));
    EXPECT_EQ(entry.GetCount(&object), 0);
    EXPECT_TRUE(entry.IsInitialized(&object));

    entry.AddFlags(FieldFlag::NoValue);
    EXPECT_TRUE(entry.InitField());
    EXPECT_EQ(entry.GetEditorKind(), 1u);
    EXPECT_EQ(entry.GetTypeId(), 0u);
    EXPECT_TRUE((entry.GetFlags() & FieldFlag::Marked) != 0);
    EXPECT_EQ(entry.GetFlags() & FieldFlag::Unusable, FieldFlag::Unusable)
        << "no type: never loaded or saved";
}

struct InitCase
{
    const char* label;
    std::function<std::shared_ptr<CClassField>()> make;
    uint32_t qualifier;
    uint32_t typeId;
    uint32_t editorKind;
    float editStep;
    bool marked;
};

TEST(ClassField, InitFieldDerivesKindTypeAndStepFromTheValueType)
{
    const InitCase cases[] = {
        {"float", [] { return MakeSimpleField<float>("", "F", 0); }, 0, 9, 3, 0.1f, false},
        {"double", [] { return MakeSimpleField<double>("", "D", 0); }, 0, 10, 4, 0.1f, false},
        {"int", [] { return MakeSimpleField<int>("", "I", 0); }, 0, 7, 2, 1.0f, false},
        {"bool", [] { return MakeSimpleField<bool>("", "B", 0); }, 0, 2, 5, 1.0f, false},
        {"string", [] { return MakeSimpleField<std::string>("", "S", 0); }, 0, 11, 6, 1.0f, false},
        {"vec2", [] { return MakeSimpleField<vec2, 1>("", "V", 0, 4); }, 0, 14, 8, 1.0f, false},
        {"color", [] { return MakeSimpleField<color>("", "C", 0); }, 0, 16, 11, 1.0f, false},
        {"quaternion", [] { return MakeSimpleField<quaternion>("", "Q", 0); }, 0, 17, 10, 1.0f, false},
        {"flag", [] { return MakeFlagField<uint32_t>("", "G", 0, 0, 1u); }, 0, 2, 5, 1.0f, false},
        {"int vector", [] { return MakeVectorField<int>("", "IV", 0); }, 0x100, 7, 0x82, 1.0f, true},
        {"float vector", [] { return MakeVectorField<float>("", "FV", 0); }, 0x100, 9, 0x83, 0.1f, true},
        {"string vector", [] { return MakeVectorField<std::string>("", "SV", 0); }, 0x100, 11, 0x86, 1.0f,
         true},
        {"identifier vector", [] { return MakeVectorField<LOOM_GUID>("", "GV", 0); }, 0x100, 12, 0x81, 1.0f,
         true},
        {"reference", [] { return MakeReferenceField("", "R", 0, &CRttiClass::GetStaticTypeInfo); }, 0x80, 13,
         7, 1.0f, false},
        {"reference vector",
         [] { return MakeReferenceVectorField("", "RV", 0, &CRttiClass::GetStaticTypeInfo); }, 0x180, 13,
         0x87, 1.0f, true},
    };
    for (const InitCase& entry : cases)
    {
        SCOPED_TRACE(entry.label);
        const std::shared_ptr<CClassField> field = Initialised(entry.make());
        EXPECT_EQ(field->GetQualifier(), entry.qualifier);
        EXPECT_EQ(field->GetTypeId(), entry.typeId);
        EXPECT_EQ(field->GetEditorKind(), entry.editorKind);
        EXPECT_EQ(field->GetEditStep(), entry.editStep);
        EXPECT_EQ(field->GetEditorByte(), 2);
        EXPECT_EQ((field->GetFlags() & FieldFlag::Marked) != 0, entry.marked);
        EXPECT_TRUE(field->IsLoadedFromXml());
    }
}

TEST(ClassField, ReferenceTargetsKeepTheirClassRecord)
{
    const auto field = Initialised(MakeReferenceField("", "R", 0, &CRttiClass::GetStaticTypeInfo));
    EXPECT_EQ(field->GetValueType(), CRttiClass::GetStaticTypeInfo());
    const auto vector = Initialised(MakeReferenceVectorField("", "R", 0, &CRttiClass::GetStaticTypeInfo));
    EXPECT_EQ(vector->GetValueType(), CRttiClass::GetStaticTypeInfo());
    EXPECT_TRUE(vector->IsVector());
}

TEST(ClassField, MissingValueTypeRefusesTheFieldByItsFullName)
{
    Testing::LogCapture log;
    const auto field = MakeReferenceField("Grp", "Target", 0, &NoRecord);
    EXPECT_FALSE(field->InitField());
    const auto errors = log.Lines('e');
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Can't init field Grp.Target type");

    log.Clear();
    EXPECT_FALSE(MakeReferenceVectorField("", "Targets", 0, &NoRecord)->InitField());
    EXPECT_TRUE(log.Contains("Can't init field Targets type"));
}

TEST(ClassField, UnusableValueTypesKeepTheFieldOutOfSerialisation)
{
    // Bits 0x74 of the qualifier; the float step of 0.01 is taken before the check.
    CBoundField invalid;
    EXPECT_TRUE(invalid.Bind(GetBuiltinType(BuiltinType::Float), 0x4));
    EXPECT_EQ(invalid.GetFlags() & FieldFlag::Unusable, FieldFlag::Unusable);
    EXPECT_EQ(invalid.GetEditStep(), 0.01f);
    EXPECT_EQ(invalid.GetTypeId(), 0u);
    EXPECT_FALSE(invalid.IsSavedToXml());
    EXPECT_FALSE(invalid.IsLoadedFromXml());
    EXPECT_FALSE(invalid.IsLoadedFromBinary());

    CBoundField expired;
    std::shared_ptr<CTypeInfo> gone = MakeTypeInfo("gone", 4, 2, 7);
    std::weak_ptr<CTypeInfo> watch = gone;
    expired.Bind(gone, 0);
    gone.reset();
    ASSERT_TRUE(watch.expired());
    EXPECT_TRUE(expired.InitField());
    EXPECT_EQ(expired.GetFlags() & FieldFlag::Unusable, FieldFlag::Unusable);
}

TEST(ClassField, TextKindsNeedTheTypeThatAddFieldGives)
{
    const auto record = MakeHolderRecord();
    const auto text = MakeSimpleField<std::string>("", "Text", 0);
    SetFieldFlags(text, FieldFlag::TextKind12);
    EXPECT_EQ(text->GetFlags() & FieldFlag::TextKinds, 0u) << "type id 0 before AddField";
    ASSERT_EQ(record->AddField(text), text);
    EXPECT_EQ(text->GetEditorKind(), 6u);
    SetFieldFlags(text, FieldFlag::TextKind12);
    EXPECT_EQ(text->GetFlags() & FieldFlag::TextKinds, FieldFlag::TextKind12);
    EXPECT_EQ(text->GetEditorKind(), 12u);

    const auto list = MakeVectorField<std::string>("", "List", 0);
    ASSERT_EQ(record->AddField(list), list);
    SetFieldFlags(list, FieldFlag::TextKind12);
    EXPECT_EQ(list->GetEditorKind(), 0x8Cu);

    const auto number = MakeSimpleField<int>("", "Number", 0);
    ASSERT_EQ(record->AddField(number), number);
    SetFieldFlags(number, FieldFlag::TextKind12 | FieldFlag::AlwaysSaved);
    EXPECT_EQ(number->GetFlags() & FieldFlag::TextKinds, 0u);
    EXPECT_EQ(number->GetEditorKind(), 2u);
    EXPECT_TRUE(number->IsAlwaysSaved());
}

TEST(ClassField, FirstTextKindBitWins)
{
    struct Case
    {
        uint32_t flags;
        uint32_t editorKind;
    };
    const Case cases[] = {{FieldFlag::TextKind12 | FieldFlag::TextKind13, 12},
                          {FieldFlag::TextKind14 | FieldFlag::TextKind13, 14},
                          {FieldFlag::TextKind13, 13},
                          {FieldFlag::AlwaysSaved, 6}};
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.editorKind);
        const auto text = Initialised(MakeSimpleField<std::string>("", "Text", 0));
        SetFieldFlags(text, entry.flags);
        EXPECT_EQ(text->GetEditorKind(), entry.editorKind);
        // InitField again (as AddField would) chooses the same kind from the stored flags.
        EXPECT_TRUE(text->InitField());
        EXPECT_EQ(text->GetEditorKind(), entry.editorKind);
    }
}

TEST(ClassField, NoValueFlagMakesAnEditorEntry)
{
    const auto number = Initialised(MakeSimpleField<int>("", "Number", 0));
    SetFieldFlags(number, FieldFlag::NoValue);
    EXPECT_EQ(number->GetEditorKind(), 1u);
    EXPECT_TRUE((number->GetFlags() & FieldFlag::Marked) != 0);
    SetFieldFlags(number, FieldFlag::Angle);
    EXPECT_EQ(number->GetFlags() & (FieldFlag::NoValue | FieldFlag::Angle),
              FieldFlag::NoValue | FieldFlag::Angle)
        << "flags are only ever added";
}

TEST(ClassField, BuilderStepsChangeAFieldAndPassAnEmptyOneThrough)
{
    const auto field = MakeSimpleField<int>("", "Number", 0);
    const CClassField::Creator creator = [] { return std::shared_ptr<CRttiClass>(); };
    EXPECT_EQ(SetFieldDescription(field, "How many"), field);
    EXPECT_EQ(SetFieldEditorText(field, "editor"), field);
    EXPECT_EQ(SetFieldExtraText(field, "extra"), field);
    EXPECT_EQ(SetFieldCategory(field, "|General"), field);
    EXPECT_EQ(SetFieldEditorByte(field, 0), field);
    EXPECT_EQ(SetFieldEditStep(field, 0.5f), field);
    EXPECT_EQ(SetFieldCreator(field, creator), field);
    EXPECT_EQ(field->GetDescription(), "How many");
    EXPECT_EQ(field->GetEditorText(), "editor");
    EXPECT_EQ(field->GetExtraText(), "extra");
    EXPECT_EQ(field->GetCategory(), "|General");
    EXPECT_EQ(field->GetEditorByte(), 0);
    EXPECT_EQ(field->GetEditStep(), 0.5f);
    EXPECT_EQ(field->GetCreator(), creator);

    const std::shared_ptr<CClassField> none;
    EXPECT_EQ(SetFieldFlags(none, FieldFlag::AlwaysSaved), nullptr);
    EXPECT_EQ(SetFieldDescription(none, "x"), nullptr);
    EXPECT_EQ(SetFieldEditorText(none, "x"), nullptr);
    EXPECT_EQ(SetFieldExtraText(none, "x"), nullptr);
    EXPECT_EQ(SetFieldCategory(none, "x"), nullptr);
    EXPECT_EQ(SetFieldEditorByte(none, 1), nullptr);
    EXPECT_EQ(SetFieldEditStep(none, 2.0f), nullptr);
    EXPECT_EQ(SetFieldCreator(none, creator), nullptr);
}

TEST(ClassField, MakersGiveTheFieldItsSelfReference)
{
    const auto field = MakeSimpleField<int>("", "Number", 0);
    EXPECT_EQ(field->SharedFromThis(), field);
    const auto record = MakeHolderRecord();
    field->SetOwner(record);
    EXPECT_EQ(field->GetOwnerType(), record);
    EXPECT_EQ(field->GetOwnerPointer(), record.get());
}

TEST(ClassField, ValuesOfUnwrittenMemoryAreNotInitialised)
{
    SHolder object;
    const auto number = Initialised(MakeSimpleField<int>("", "Number", 0));
    std::memset(&object.number, 0xFE, sizeof(object.number));
    EXPECT_FALSE(number->IsInitialized(&object));
    reinterpret_cast<unsigned char*>(&object.number)[2] = 0xFD;
    EXPECT_TRUE(number->IsInitialized(&object));

    const auto ratio = Initialised(MakeSimpleField<float>("", "Ratio", sizeof(int)));
    std::memset(&object.ratio, 0xFE, sizeof(object.ratio));
    EXPECT_FALSE(ratio->IsInitialized(&object));

    // Only plain numbers can be told apart: text, vectors and references always count as written.
    const auto text = Initialised(MakeSimpleField<std::string>("", "Text", 0));
    const auto list = Initialised(MakeVectorField<int>("", "List", 0));
    std::memset(&object.number, 0xFE, sizeof(object.number));
    EXPECT_TRUE(text->IsInitialized(&object));
    EXPECT_TRUE(list->IsInitialized(&object));
    EXPECT_TRUE(number->IsInitialized(nullptr));
}

TEST(ClassField, ContextGuidFollowsTheMap)
{
    const LOOM_GUID oldId{1, 2, 3, {4}, 0};
    const LOOM_GUID newId{9, 8, 7, {6}, 5};
    const LOOM_GUID other{1, 2, 3, {4}, 1};
    const GuidMap map{{oldId, newId}};
    EXPECT_EQ(CClassField::GetContextGuid(map, oldId), newId);
    EXPECT_EQ(CClassField::GetContextGuid(map, other), other) << "the copy word is part of the key";
}

TEST(FieldHandle, MatchesOnlyTheFieldItWasGiven)
{
    FieldHandle handle;
    EXPECT_EQ(handle.GetId(), 0u);
    EXPECT_EQ(handle.Lock(), nullptr);
    EXPECT_FALSE(handle.Matches(nullptr));

    auto field = MakeSimpleField<int>("", "Number", 0);
    const auto other = MakeSimpleField<int>("", "Other", 0);
    handle.Assign(field);
    EXPECT_EQ(handle.GetId(), field->GetId());
    EXPECT_EQ(handle.Lock(), field);
    EXPECT_TRUE(handle.Matches(field.get()));
    EXPECT_FALSE(handle.Matches(other.get()));
    field.reset();
    EXPECT_EQ(handle.Lock(), nullptr) << "the handle never keeps its field alive";
}

TEST(FieldHandle, RefusedFieldLeavesTheHandleMatchingNothing)
{
    const auto record = MakeHolderRecord();
    FieldHandle handle;
    handle.Assign(record->AddField(MakeReferenceField("", "Target", 0, &NoRecord)));
    EXPECT_EQ(handle.GetId(), 0u);
    EXPECT_EQ(handle.Lock(), nullptr);
    const auto field = MakeSimpleField<int>("", "Number", 0);
    EXPECT_FALSE(handle.Matches(field.get())) << "field ids start at 1";
    EXPECT_FALSE(handle.Matches(nullptr));
}

} // namespace
} // namespace Talon
