#include "Include/RTTI/ClassDeclarer.h"
#include "Include/RTTI/ClassRegistration.h"
#include "Include/RTTI/VariantImpl.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "core/Source/RTTI/ReferencePtr.h"
#include "core/Source/RTTI/RttiClass.h"
#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

class CDeclaredTarget : public CRttiClass
{
    TALON_CLASS(CDeclaredTarget, CRttiClass)

public:
    int m_level = 2;
};

struct SDeclaredExtra
{
    float weight = 1.0f;
    vec2 pivot{0.5f, 0.25f};
    uint16_t bits = 0;
};

class CDeclaredSample : public CRttiClass
{
    TALON_CLASS(CDeclaredSample, CRttiClass)

public:
    CDeclaredSample() { m_boolFields = kVisible; }

    static constexpr uint32_t kVisible = 0x1;
    static constexpr uint16_t kHeavy = 0x2;

    void SetBoolFields(uint32_t bits) { m_boolFields = bits; }

    int m_count = 3;
    unsigned int m_total = 7;
    bool m_enabled = true;
    float m_angle = 0.5f;
    std::string m_title = "untitled";
    std::string m_subtitle = "untitled";
    vec2 m_position{1.0f, 2.0f};
    vec3 m_axis{0.0f, 0.0f, 1.0f};
    color m_tint{1.0f, 1.0f, 1.0f, 1.0f};
    quaternion m_rotation{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<int> m_numbers;
    std::vector<unsigned int> m_totals;
    std::vector<char> m_letters;
    std::vector<float> m_weights;
    std::vector<std::string> m_names;
    std::vector<vec2> m_points;
    std::vector<color> m_tints;
    std::vector<LOOM_GUID> m_ids;
    reference_ptr<CDeclaredTarget> m_target;
    reference_vector<CDeclaredTarget> m_targets;
    int m_saved = 0;
    SDeclaredExtra m_ownExtra;
    SDeclaredExtra* m_extra = &m_ownExtra;
};

/// A member past the 16-bit offsets fields keep.
class CDeclaredFar : public CRttiClass
{
    TALON_CLASS(CDeclaredFar, CRttiClass)

public:
    int m_near = 0;
    char m_padding[0x10000] = {};
    int m_far = 0;
};

std::shared_ptr<CRttiClass> MakeTarget()
{
    return CDeclaredTarget::GetStaticTypeInfo()->CreateInstance(LOOM_GUID{}, "made");
}

FieldHandle s_previewHandle;
FieldHandle s_farHandle;

} // namespace
} // namespace Talon

namespace Talon
{

TALON_REGISTER_CLASS(CDeclaredTarget, ClassFlag::None)
{
    declare.Field("Level", &CDeclaredTarget::m_level);
    return true;
}

TALON_REGISTER_CLASS(CDeclaredFar, ClassFlag::None)
{
    declare.Field("Near", &CDeclaredFar::m_near);
    declare.Field("Far", &CDeclaredFar::m_far).Handle(s_farHandle);
    return true;
}

TALON_REGISTER_CLASS(CDeclaredSample, ClassFlag::None)
{
    declare.Group("|General");
    declare.Field("Count", &CDeclaredSample::m_count).Description("How many").EditStep(0.5f);
    declare.Field("Total", &CDeclaredSample::m_total);
    declare.Field("Enabled", &CDeclaredSample::m_enabled);
    declare.Field("Angle", &CDeclaredSample::m_angle).Flags(FieldFlag::Angle);
    declare.Field("Title", &CDeclaredSample::m_title).Flags(FieldFlag::TextKind13).Description("A caption");
    declare.Field("Subtitle", &CDeclaredSample::m_subtitle)
        .Description("A caption")
        .Flags(FieldFlag::TextKind13);
    declare.Group("|Geometry");
    declare.Field("Position", &CDeclaredSample::m_position);
    declare.Field("Pivot", &CDeclaredSample::m_extra, &SDeclaredExtra::pivot);
    declare.Field("Axis", &CDeclaredSample::m_axis);
    declare.Field("Tint", &CDeclaredSample::m_tint).Category("|Looks");
    declare.Field("Rotation", &CDeclaredSample::m_rotation);
    declare.Group("");
    declare.Flag("Visible", &CDeclaredSample::m_boolFields, CDeclaredSample::kVisible);
    declare.Flag("Heavy", &CDeclaredSample::m_extra, &SDeclaredExtra::bits, CDeclaredSample::kHeavy);
    declare.PrefixedField("Lists", "Numbers", &CDeclaredSample::m_numbers);
    declare.Field("Totals", &CDeclaredSample::m_totals);
    declare.Field("Letters", &CDeclaredSample::m_letters);
    declare.Field("Weights", &CDeclaredSample::m_weights);
    declare.Field("Names", &CDeclaredSample::m_names);
    declare.Field("Points", &CDeclaredSample::m_points);
    declare.Field("Tints", &CDeclaredSample::m_tints);
    declare.Field("Ids", &CDeclaredSample::m_ids);
    declare.Field("Target", &CDeclaredSample::m_target);
    declare.Field("Targets", &CDeclaredSample::m_targets);
    declare.Field("Saved", &CDeclaredSample::m_saved).Flags(FieldFlag::AlwaysSaved);
    declare.Entry("Preview").Creator(&MakeTarget).Handle(s_previewHandle).Flags(FieldFlag::NoValue);
    return true;
}

namespace
{

const char* const kFieldOrder[] = {
    "Count",  "Total",    "Enabled", "Angle",  "Title",         "Subtitle", "Position", "Pivot",   "Axis",
    "Tint",   "Rotation", "Visible", "Heavy",  "Lists.Numbers", "Totals",   "Letters",  "Weights", "Names",
    "Points", "Tints",    "Ids",     "Target", "Targets",       "Saved",    "Preview"};

const LOOM_GUID kTargetGuid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}, 0};
const char* const kTargetText = "1:2:3:4:5:6:7:8:9:10:11";

class DeclaredClass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
        m_record = CDeclaredSample::GetStaticTypeInfo();
    }

    std::shared_ptr<CClassField> Field(const char* fullName) const
    {
        std::shared_ptr<CClassField> field = m_record->FindField(fullName);
        EXPECT_NE(field, nullptr) << fullName;
        return field;
    }

    std::string TextOf(const char* fullName, const CDeclaredSample& object) const
    {
        std::string text;
        EXPECT_TRUE(Field(fullName)->ToString(&object, text)) << fullName;
        return text;
    }

    /// Every member moved away from its default.
    static void Change(CDeclaredSample& r_object)
    {
        r_object.m_count = -7;
        r_object.m_total = 4000000000u;
        r_object.m_enabled = false;
        r_object.m_angle = 1.5f;
        r_object.m_title = "Hello";
        r_object.m_subtitle = "Hi there";
        r_object.m_position = {0.25f, -8.0f};
        r_object.m_ownExtra.pivot = {3.0f, 4.0f};
        r_object.m_ownExtra.bits = CDeclaredSample::kHeavy;
        r_object.m_axis = {1.0f, 2.0f, 3.0f};
        r_object.m_tint = {1.0f, 0.0f, 1.0f, 0.0f};
        r_object.m_rotation = {1.0f, 0.0f, 0.0f, 0.0f};
        r_object.SetBoolFields(0x10);
        r_object.m_numbers = {4, 5};
        r_object.m_totals = {4294967295u};
        r_object.m_letters = {'a'};
        r_object.m_weights = {0.5f, 1e-5f};
        r_object.m_names = {"x", "y z"};
        r_object.m_points = {{1.0f, 2.0f}, {3.0f, 4.0f}};
        r_object.m_tints = {{0.0f, 1.0f, 0.0f, 1.0f}};
        r_object.m_ids = {kTargetGuid};
        r_object.m_target.SetGuid(kTargetGuid, 3);
        r_object.m_targets.resize(2);
        r_object.m_targets[0].SetGuid(kTargetGuid);
        r_object.m_saved = 5;
    }

    std::shared_ptr<CClassTypeInfo> m_record;
};

TEST_F(DeclaredClass, FieldsFollowTheDeclarationOrder)
{
    ASSERT_EQ(m_record->GetOwnFieldCount(), std::size(kFieldOrder));
    const size_t first = m_record->GetFieldCount() - m_record->GetOwnFieldCount();
    for (size_t i = 0; i < std::size(kFieldOrder); ++i)
    {
        SCOPED_TRACE(kFieldOrder[i]);
        const std::shared_ptr<CClassField> field = m_record->GetOwnFieldAt(static_cast<int>(i));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetFullName(), kFieldOrder[i]);
        EXPECT_EQ(static_cast<size_t>(field->GetIndex()), first + i);
        EXPECT_EQ(field->GetOwnerType(), m_record);
    }
}

TEST_F(DeclaredClass, LineOptionsReachTheField)
{
    const auto count = Field("Count");
    EXPECT_EQ(count->GetDescription(), "How many");
    EXPECT_EQ(count->GetEditStep(), 0.5f);
    const auto angle = Field("Angle");
    EXPECT_TRUE((angle->GetFlags() & FieldFlag::Angle) != 0);
    EXPECT_EQ(angle->GetEditStep(), 0.1f);
    EXPECT_TRUE(Field("Saved")->IsAlwaysSaved());
    EXPECT_FALSE(Field("Count")->IsAlwaysSaved());
    EXPECT_EQ(Field("Lists.Numbers")->GetGroup(), "Lists");
    EXPECT_EQ(Field("Lists.Numbers")->GetName(), "Numbers");
}

TEST_F(DeclaredClass, OptionsGiveTheSameFieldInAnyOrder)
{
    const auto title = Field("Title");
    const auto subtitle = Field("Subtitle");
    EXPECT_EQ(title->GetEditorKind(), 13u) << "the text kind is set after AddField";
    EXPECT_EQ(subtitle->GetEditorKind(), title->GetEditorKind());
    EXPECT_EQ(subtitle->GetFlags(), title->GetFlags());
    EXPECT_EQ(subtitle->GetDescription(), title->GetDescription());
    EXPECT_EQ(subtitle->GetCategory(), title->GetCategory());
}

TEST_F(DeclaredClass, GroupsBecomeCategories)
{
    EXPECT_EQ(Field("Count")->GetCategory(), "|General");
    EXPECT_EQ(Field("Pivot")->GetCategory(), "|Geometry");
    EXPECT_EQ(Field("Tint")->GetCategory(), "|Looks") << "an explicit category wins";
    EXPECT_EQ(Field("Visible")->GetCategory(), "");
    EXPECT_EQ(CClassTypeInfo::GetFieldGroup(), "") << "the block leaves no group behind";
}

TEST_F(DeclaredClass, FieldKindsFollowTheMemberTypes)
{
    struct Case
    {
        const char* name;
        uint32_t typeId;
        uint32_t editorKind;
        uint32_t qualifier;
    };
    const Case cases[] = {{"Count", 7, 2, 0},
                          {"Total", 8, 2, 0},
                          {"Enabled", 2, 5, 0},
                          {"Angle", 9, 3, 0},
                          {"Title", 11, 13, 0},
                          {"Position", 14, 8, 0},
                          {"Pivot", 14, 8, 0},
                          {"Axis", 15, 9, 0},
                          {"Tint", 16, 11, 0},
                          {"Rotation", 17, 10, 0},
                          {"Visible", 2, 5, 0},
                          {"Heavy", 2, 5, 0},
                          {"Lists.Numbers", 7, 0x82, 0x100},
                          {"Totals", 8, 0x82, 0x100},
                          {"Letters", 4, 0x80, 0x100},
                          {"Weights", 9, 0x83, 0x100},
                          {"Names", 11, 0x86, 0x100},
                          {"Points", 14, 0x88, 0x100},
                          {"Tints", 16, 0x8B, 0x100},
                          {"Ids", 12, 0x81, 0x100},
                          {"Target", 13, 7, 0x80},
                          {"Targets", 13, 0x87, 0x180},
                          {"Saved", 7, 2, 0},
                          {"Preview", 0, 1, 0}};
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        const auto field = Field(entry.name);
        EXPECT_EQ(field->GetTypeId(), entry.typeId);
        EXPECT_EQ(field->GetEditorKind(), entry.editorKind);
        EXPECT_EQ(field->GetQualifier(), entry.qualifier);
    }
    EXPECT_EQ(Field("Target")->GetValueType(), CDeclaredTarget::GetStaticTypeInfo());
    EXPECT_EQ(Field("Targets")->GetValueType(), CDeclaredTarget::GetStaticTypeInfo());
}

TEST_F(DeclaredClass, FlagsTakeTheirMaskAndStayOutOfBinary)
{
    const auto visible = Field("Visible");
    EXPECT_EQ(visible->GetBitMask(), CDeclaredSample::kVisible);
    EXPECT_FALSE(visible->IsLoadedFromBinary());
    EXPECT_EQ(Field("Heavy")->GetBitMask(), uint32_t{CDeclaredSample::kHeavy});
    EXPECT_FALSE(Field("Heavy")->IsLoadedFromBinary());
}

TEST_F(DeclaredClass, EntryWithoutValueKeepsItsCreatorAndHandle)
{
    const auto preview = Field("Preview");
    EXPECT_EQ(preview->GetCreator(), &MakeTarget);
    EXPECT_TRUE((preview->GetFlags() & (FieldFlag::NoValue | FieldFlag::Marked)) ==
                (FieldFlag::NoValue | FieldFlag::Marked));
    EXPECT_FALSE(preview->IsSavedToXml());
    EXPECT_EQ(s_previewHandle.Lock(), preview);
    EXPECT_TRUE(s_previewHandle.Matches(preview.get()));
    CDeclaredSample object;
    std::string text;
    EXPECT_FALSE(preview->ToString(&object, text));
}

TEST_F(DeclaredClass, DefaultsComeFromThePrototype)
{
    CDeclaredSample fresh;
    for (const char* name : kFieldOrder)
        EXPECT_TRUE(Field(name)->IsDefault(&fresh)) << name;

    CDeclaredSample changed;
    Change(changed);
    for (const char* name : kFieldOrder)
    {
        const bool hasValue = std::string(name) != "Preview";
        EXPECT_NE(Field(name)->IsDefault(&changed), hasValue) << name;
    }

    // Zero is no default here: the member initialisers are.
    CDeclaredSample zeroed;
    zeroed.m_count = 0;
    zeroed.SetBoolFields(0);
    zeroed.m_ownExtra.pivot = {};
    EXPECT_FALSE(Field("Count")->IsDefault(&zeroed));
    EXPECT_FALSE(Field("Visible")->IsDefault(&zeroed));
    EXPECT_FALSE(Field("Pivot")->IsDefault(&zeroed));
    EXPECT_TRUE(m_record->CheckDefaults(nullptr, 0));
}

TEST_F(DeclaredClass, TextFormsOfEveryField)
{
    CDeclaredSample object;
    Change(object);
    const std::pair<const char*, const char*> expected[] = {
        {"Count", "-7"},          {"Total", "-294967296"},
        {"Enabled", "0"},         {"Angle", "1.5"},
        {"Title", "Hello"},       {"Subtitle", "Hi there"},
        {"Position", "0.25:-8"},  {"Pivot", "3:4"},
        {"Axis", "1:2:3"},        {"Tint", "1:0:1:0"},
        {"Visible", "0"},         {"Heavy", "1"},
        {"Lists.Numbers", "4|5"}, {"Totals", "-1"},
        {"Letters", "97"},        {"Weights", "0.5|1e-05"},
        {"Names", "x|y z"},       {"Points", "1:2|3:4"},
        {"Tints", "0:1:0:1"},     {"Ids", kTargetText},
        {"Target", kTargetText},  {"Targets", "1:2:3:4:5:6:7:8:9:10:11|0:0:0:0:0:0:0:0:0:0:0"},
        {"Saved", "5"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(TextOf(name, object), text) << name;
    std::string rotation;
    EXPECT_FALSE(Field("Rotation")->ToString(&object, rotation));
}

TEST_F(DeclaredClass, TextFormsReadBackIntoAFreshObject)
{
    CDeclaredSample source;
    Change(source);
    CDeclaredSample target;
    for (const char* name : kFieldOrder)
    {
        std::string text;
        const auto field = Field(name);
        if (!field->IsLoadedFromXml() || !field->ToString(&source, text))
            continue;
        const bool readsText = std::string(name) != "Letters";
        EXPECT_EQ(field->FromString(&target, text, 3), readsText) << name;
        if (readsText)
        {
            EXPECT_EQ(TextOf(name, target), text) << name;
        }
    }
    EXPECT_TRUE(target.m_letters.empty()) << "a char vector is never read from text";
    EXPECT_EQ(target.m_target.GetGuid().copyWord, 3u);
}

TEST_F(DeclaredClass, EveryFieldRoundTripsInBinary)
{
    CDeclaredSample source;
    Change(source);
    const std::shared_ptr<IStream> stream = MemoryStream::CreateEmpty("object");
    const std::shared_ptr<IStreamWriter> writer = StreamWriter::Create(stream);
    uint32_t written = 0;
    for (const char* name : kFieldOrder)
    {
        const auto field = Field(name);
        if (field->IsLoadedFromBinary())
            written += field->SaveBinary(&source, *writer);
    }
    EXPECT_EQ(written, stream->GetLength());

    stream->Seek(0, SeekBegin);
    const std::shared_ptr<IStreamReader> reader = StreamReader::Create(stream);
    CDeclaredSample loaded;
    uint32_t read = 0;
    for (const char* name : kFieldOrder)
    {
        const auto field = Field(name);
        if (field->IsLoadedFromBinary())
            read += field->LoadBinary(&loaded, *reader);
    }
    EXPECT_EQ(read, written);

    for (const char* name : kFieldOrder)
    {
        const auto field = Field(name);
        std::string text;
        if (!field->IsLoadedFromBinary() || !field->ToString(&source, text))
            continue;
        EXPECT_EQ(TextOf(name, loaded), text) << name;
    }
    EXPECT_EQ(loaded.m_target.GetGuid(), source.m_target.GetGuid()) << "copy word included";
    EXPECT_TRUE(Field("Rotation")->IsDefault(&loaded)) << "a quaternion has no binary form";
    EXPECT_TRUE(Field("Visible")->IsDefault(&loaded)) << "flags travel in their word, not here";
}

TEST_F(DeclaredClass, UnrelatedVariantsDoNotConvert)
{
    CDeclaredSample object;
    const CVariantValImpl<bool> flag(true);
    EXPECT_FALSE(Field("Position")->SetFromVariant(&object, flag));
    EXPECT_FALSE(Field("Pivot")->SetFromVariant(&object, flag));
    EXPECT_FALSE(Field("Target")->SetFromVariant(&object, flag));
    EXPECT_FALSE(Field("Position")->EqualsVariant(&object, flag));
    EXPECT_TRUE(Field("Position")->IsDefault(&object));
    EXPECT_TRUE(Field("Pivot")->IsDefault(&object));

    EXPECT_TRUE(Field("Enabled")->SetFromVariant(&object, CVariantValImpl<int>(0)));
    EXPECT_FALSE(object.m_enabled);
    EXPECT_TRUE(Field("Visible")->SetFromVariant(&object, CVariantValImpl<int>(0)));
    EXPECT_EQ(object.GetBoolFields() & CDeclaredSample::kVisible, 0u);
}

TEST_F(DeclaredClass, ReferencesResolveThroughTheEngineLookup)
{
    static std::shared_ptr<CRttiClass> s_loaded;
    s_loaded = CDeclaredTarget::GetStaticTypeInfo()->CreateInstance(kTargetGuid, "target");
    ASSERT_NE(s_loaded, nullptr);
    s_loaded->SetStateFlag(CRttiClass::kInHierarchy);

    CDeclaredSample object;
    ASSERT_TRUE(Field("Target")->FromString(&object, kTargetText));
    ASSERT_TRUE(Field("Targets")->FromString(&object, std::string(kTargetText) + "|9:9:9:9:9:9:9:9:9:9:9"));

    base_reference_ptr::SetFindObjectFunction(nullptr);
    EXPECT_EQ(object.m_target.lock(), nullptr) << "no lookup installed";
    EXPECT_EQ(object.m_targets.Lock(0), nullptr);

    base_reference_ptr::SetFindObjectFunction([](const LOOM_GUID& guid) -> std::shared_ptr<CRttiClass>
                                              { return guid == s_loaded->GetGUID() ? s_loaded : nullptr; });
    EXPECT_EQ(object.m_target.lock(), s_loaded);
    EXPECT_EQ(object.m_targets.Lock(0), s_loaded);
    EXPECT_EQ(object.m_targets.Lock(1), nullptr) << "an identifier nothing has";
    base_reference_ptr::SetFindObjectFunction(nullptr);
    s_loaded.reset();
}

TEST_F(DeclaredClass, FieldBeyondTheOffsetLimitIsRefused)
{
    const std::shared_ptr<CClassTypeInfo> far = CDeclaredFar::GetStaticTypeInfo();
    EXPECT_EQ(far->FindField("Far"), nullptr);
    EXPECT_EQ(s_farHandle.GetId(), 0u);
    EXPECT_EQ(s_farHandle.Lock(), nullptr);
    EXPECT_NE(far->FindField("Near"), nullptr) << "the refused line leaves the others alone";
}

TEST(DeclaredClassRegistration, FieldBeyondTheOffsetLimitIsLogged)
{
    Testing::LogCapture log;
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    EXPECT_TRUE(log.Contains("Field Far of class CDeclaredFar lies at offset"));
}

} // namespace
} // namespace Talon
