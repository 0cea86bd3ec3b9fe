#include "core/Source/RTTI/FieldPropertyEx.h"

#include "Include/RTTI/ClassDeclarer.h"
#include "Include/RTTI/ClassRegistration.h"
#include "Include/RTTI/Value.h"
#include "core/Source/HierarchyAndObjects/HierarchyObject.h"
#include "core/Source/LoomEnums.h"
#include "core/Source/PortingManager.h"
#include "core/Source/RTTI/ClassField.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "core/Source/RTTI/ReferencePtr.h"
#include "core/Source/ValueText.h"
#include "support/Guids.h"
#include "support/LogCapture.h"
#include "support/ScopedLoom.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

using Testing::LogCapture;
using Testing::MakeGuid;
using Testing::ScopedLoom;

class CVariantTarget : public CRttiClass
{
    TALON_CLASS(CVariantTarget, CRttiClass)
};

/// Records every field it is told about.
class CVariantLamp : public CHierarchyObject
{
    TALON_CLASS(CVariantLamp, CHierarchyObject)

public:
    void OnPropertyChange(const std::shared_ptr<CClassField>& field) override
    {
        changes.push_back(field ? field->GetFullName() : std::string("<none>"));
    }

    std::vector<std::string> changes;

    int m_count = 3;
    std::string m_label = "lamp";
    reference_ptr<CVariantTarget> m_target;
    std::vector<int> m_numbers;
    reference_vector<CVariantTarget> m_targets;
};

} // namespace

TALON_REGISTER_CLASS(CVariantTarget, ClassFlag::None)
{
    return true;
}

TALON_REGISTER_CLASS(CVariantLamp, ClassFlag::None)
{
    declare.Field("Count", &CVariantLamp::m_count);
    declare.Field("Label", &CVariantLamp::m_label).Flags(FieldFlag::NamedValues);
    declare.Field("Target", &CVariantLamp::m_target);
    declare.Field("Numbers", &CVariantLamp::m_numbers);
    declare.Field("Targets", &CVariantLamp::m_targets);
    return true;
}

namespace
{

std::shared_ptr<CClassField> FieldOf(const char* name)
{
    std::shared_ptr<CClassField> field = CVariantLamp::GetStaticTypeInfo()->FindField(name);
    EXPECT_NE(field, nullptr) << name;
    return field;
}

/// A value of the field's own type holding the text.
std::shared_ptr<IValue> ValueOf(const char* fieldName, const std::string& text)
{
    std::shared_ptr<IValue> value = FieldOf(fieldName)->CreateValue();
    EXPECT_TRUE(value->FromString(text, 0));
    return value;
}

std::string TextOf(const std::shared_ptr<IValue>& value)
{
    std::string text;
    EXPECT_NE(value, nullptr);
    if (value)
    {
        EXPECT_TRUE(value->ToString(text));
    }
    return text;
}

std::string NamedText(IProperty& property, const std::string& name)
{
    std::string text;
    EXPECT_TRUE(property.GetNamedValueText(text, name));
    return text;
}

std::string ListText(const std::vector<int>& numbers)
{
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i)
        text += (i == 0 ? "" : "|") + std::to_string(numbers[i]);
    return text;
}

class PropertyWithNamedValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
        m_loom.emplace();
        ASSERT_NE(m_loom->Get(), nullptr);
        Porting().SetPortingTarget("ios");
        Porting().SetPreferenceList({"ios", "android"});
        m_lamp = std::static_pointer_cast<CVariantLamp>(
            CVariantLamp::GetStaticTypeInfo()->CreateInstance(LOOM_GUID{}, "lamp"));
        ASSERT_NE(m_lamp, nullptr);
    }

    static CPortingManager& Porting() { return *CLoom::Loom()->GetPortingManager(); }

    std::shared_ptr<cFieldPropertyEx> Scalar(const char* name, NamedValueList values = {},
                                             std::shared_ptr<IValue> base = nullptr) const
    {
        return std::make_shared<cFieldPropertyEx>(m_lamp, FieldOf(name), std::move(values), std::move(base));
    }

    std::shared_ptr<cVectorFieldPropertyEx> Vector(const char* name) const
    {
        return std::make_shared<cVectorFieldPropertyEx>(m_lamp, FieldOf(name));
    }

    std::vector<std::string> Names(IProperty& property) const
    {
        std::vector<std::string> names{"stale"};
        property.GetNamedValueNames(names);
        return names;
    }

    std::optional<ScopedLoom> m_loom;
    std::shared_ptr<CVariantLamp> m_lamp;
};

TEST_F(PropertyWithNamedValues, BaseValueIsTakenOnFirstUseAndKept)
{
    const auto count = Scalar("Count");
    m_lamp->m_count = 4;
    EXPECT_EQ(NamedText(*count, ""), "4");
    m_lamp->m_count = 9;
    EXPECT_EQ(NamedText(*count, ""), "4") << "answered from the stored copy";
    std::string text;
    EXPECT_TRUE(count->ToString(text));
    EXPECT_EQ(text, "4") << "once a base value exists it is the property's text";
    EXPECT_TRUE(count->HasNamedValue(""));
    EXPECT_EQ(count->GetNamedValueCount(), 0) << "the base value is no named value";
}

TEST_F(PropertyWithNamedValues, ChangesAreAlsoKeptUnderTheCurrentName)
{
    const auto count = Scalar("Count");
    EXPECT_TRUE(count->SetInt(7));
    EXPECT_EQ(m_lamp->m_count, 7);
    EXPECT_EQ(m_lamp->changes, std::vector<std::string>{"Count"});
    EXPECT_EQ(Names(*count), std::vector<std::string>{"ios"});
    std::string valueText;
    std::string name;
    ASSERT_TRUE(count->GetNamedValueAt(0, valueText, name));
    EXPECT_EQ(name, "ios");
    EXPECT_EQ(valueText, "7");

    EXPECT_TRUE(count->SetInt(7));
    EXPECT_EQ(m_lamp->changes.size(), 1u) << "an equal value tells nobody";
    EXPECT_EQ(count->GetNamedValueCount(), 1);
}

TEST_F(PropertyWithNamedValues, ReadsAnswerFromTheCurrentNamesValue)
{
    const auto count = Scalar("Count");
    EXPECT_TRUE(count->SetNamedValueText("5", "ios"));
    EXPECT_TRUE(count->SetNamedValueText("8", "android"));
    EXPECT_EQ(m_lamp->m_count, 3) << "named texts do not touch the object";
    EXPECT_TRUE(m_lamp->changes.empty());

    EXPECT_EQ(count->GetIntValue(), 5);
    EXPECT_EQ(count->GetStringValue(), "5");
    double asDouble = 0.0;
    count->GetDouble(asDouble);
    EXPECT_EQ(asDouble, 5.0);

    Porting().SetPortingTarget("android");
    EXPECT_EQ(count->GetIntValue(), 8);
    Porting().SetPortingTarget("pc");
    EXPECT_EQ(count->GetIntValue(), 3) << "a name without value reads the object";
}

TEST_F(PropertyWithNamedValues, TextForAnotherNameLeavesTheObject)
{
    const auto count = Scalar("Count");
    EXPECT_TRUE(count->SetTextForName("9", "android"));
    EXPECT_EQ(m_lamp->m_count, 3);
    EXPECT_EQ(m_lamp->changes, std::vector<std::string>{"Count"}) << "the owner still hears of it";
    EXPECT_EQ(NamedText(*count, "android"), "9");

    EXPECT_TRUE(count->SetValueFromStringForName("6", "ios"));
    EXPECT_EQ(m_lamp->m_count, 6);
    EXPECT_EQ(NamedText(*count, "ios"), "6");
    EXPECT_EQ(m_lamp->changes.size(), 2u);
    EXPECT_EQ(Names(*count), (std::vector<std::string>{"android", "ios"}));
}

TEST_F(PropertyWithNamedValues, RemovingANameAppliesTheValueThatStillApplies)
{
    const auto count = Scalar("Count");
    count->StoreBaseValue();
    ASSERT_TRUE(count->SetNamedValueText("5", "ios"));
    ASSERT_TRUE(count->SetNamedValueText("8", "android"));
    Porting().SetPreferenceList({"android", "ios"});

    count->RemoveNamedValue("android");
    EXPECT_EQ(m_lamp->m_count, 5) << "ios is the preferred name left";
    count->RemoveNamedValue("ios");
    EXPECT_EQ(m_lamp->m_count, 3) << "with no name left the base value applies";
    EXPECT_EQ(m_lamp->changes.size(), 2u);
    EXPECT_EQ(count->GetNamedValueCount(), 0);

    m_lamp->m_count = 42;
    count->RemoveNamedValue("");
    count->RemoveNamedValue("missing");
    EXPECT_EQ(m_lamp->m_count, 42) << "nothing removed, nothing applied";
    EXPECT_TRUE(count->HasNamedValue("")) << "the base value cannot be removed";
}

TEST_F(PropertyWithNamedValues, CurrentValueFollowsThePortingPreference)
{
    const auto count = Scalar("Count");
    EXPECT_EQ(TextOf(count->GetCurrentValue()), "3") << "without names: the base value";
    ASSERT_TRUE(count->SetNamedValueText("5", "ios"));
    ASSERT_TRUE(count->SetNamedValueText("8", "android"));
    Porting().SetPreferenceList({"android"});
    EXPECT_EQ(TextOf(count->GetCurrentValue()), "8");
    Porting().SetPreferenceList({"pc"});
    EXPECT_EQ(TextOf(count->GetCurrentValue()), "3");

    Porting().SetPreferenceList({"android"});
    count->SetCurrentValue(ValueOf("Count", "11"));
    EXPECT_EQ(m_lamp->m_count, 11);
    EXPECT_EQ(NamedText(*count, "android"), "11");
    EXPECT_EQ(NamedText(*count, "ios"), "5");
    EXPECT_EQ(m_lamp->changes, std::vector<std::string>{"Count"});
}

TEST_F(PropertyWithNamedValues, ValuesOfAnotherTypeNeverReachTheObject)
{
    const auto count = Scalar("Count");
    count->SetCurrentValue(ValueOf("Label", "text"));
    count->SetCurrentValue(nullptr);
    EXPECT_EQ(m_lamp->m_count, 3);
    EXPECT_TRUE(m_lamp->changes.empty());

    LogCapture log;
    const auto built = Scalar("Count", {{"ios", ValueOf("Label", "text")}, {"pc", ValueOf("Count", "4")}},
                              ValueOf("Numbers", "1|2"));
    EXPECT_EQ(Names(*built), std::vector<std::string>{"pc"});
    EXPECT_EQ(log.Lines('e').size(), 2u);
    std::string text;
    EXPECT_TRUE(built->ToString(text));
    EXPECT_EQ(text, "3") << "the foreign base value was dropped";
}

TEST_F(PropertyWithNamedValues, ConstructionTakesNamedValuesAndBaseValue)
{
    const std::shared_ptr<IValue> mac = ValueOf("Count", "12");
    const auto count =
        Scalar("Count", {{"mac", mac}, {"ios", ValueOf("Count", "13")}}, ValueOf("Count", "1"));
    EXPECT_EQ(Names(*count), (std::vector<std::string>{"mac", "ios"}));
    EXPECT_TRUE(count->HasNamedValues());
    EXPECT_EQ(NamedText(*count, ""), "1");
    EXPECT_EQ(count->GetIntValue(), 13);
    ASSERT_TRUE(count->SetNamedValueText("14", "mac"));
    EXPECT_EQ(TextOf(mac), "14") << "the values are shared with the creator, not copied";
    std::string valueText = "stale";
    std::string name = "stale";
    EXPECT_FALSE(count->GetNamedValueAt(2, valueText, name));
    EXPECT_FALSE(count->GetNamedValueAt(-1, valueText, name));
    EXPECT_EQ(name, "stale");
}

TEST_F(PropertyWithNamedValues, ApplyNamedValueWritesThatValueOrTheBaseValue)
{
    const auto fresh = Scalar("Count");
    EXPECT_FALSE(fresh->ApplyNamedValue("missing")) << "no such name and no base value yet";

    const auto count = Scalar("Count");
    count->StoreBaseValue();
    ASSERT_TRUE(count->SetNamedValueText("5", "ios"));
    EXPECT_TRUE(count->ApplyNamedValue("ios"));
    EXPECT_EQ(m_lamp->m_count, 5);
    EXPECT_TRUE(count->ApplyNamedValue("missing"));
    EXPECT_EQ(m_lamp->m_count, 3);
    EXPECT_EQ(m_lamp->changes.size(), 2u);
}

TEST_F(PropertyWithNamedValues, StoreForCurrentNameSkipsAValueEqualToTheBase)
{
    const auto count = Scalar("Count");
    count->StoreBaseValue();
    count->StoreValueForCurrentName();
    EXPECT_EQ(count->GetNamedValueCount(), 0) << "the object still holds the base value";

    m_lamp->m_count = 6;
    count->StoreValueForCurrentName();
    EXPECT_EQ(NamedText(*count, "ios"), "6");

    m_lamp->m_count = 3;
    count->StoreValueForCurrentName();
    EXPECT_EQ(NamedText(*count, "ios"), "3") << "once names exist every value is stored";

    m_lamp->m_count = 10;
    count->StoreBaseValue();
    EXPECT_EQ(NamedText(*count, ""), "10");
    EXPECT_TRUE(m_lamp->changes.empty()) << "storing reads the object, it does not change it";
}

TEST_F(PropertyWithNamedValues, NamedValueSwitchOrFieldFlagMarksTheProperty)
{
    const auto count = Scalar("Count");
    EXPECT_FALSE(count->IsNamedValueField());
    count->SetNamedValueField(1);
    EXPECT_TRUE(count->IsNamedValueField());
    EXPECT_TRUE(Scalar("Label")->IsNamedValueField());
    EXPECT_TRUE(m_lamp->FindProperty("Label", "")->IsNamedValueField());
    EXPECT_FALSE(m_lamp->FindProperty("Count", "")->IsNamedValueField());
}

TEST_F(PropertyWithNamedValues, ResolveAfterLoadMovesTheNamedReferencesToo)
{
    const LOOM_GUID stored = MakeGuid(30);
    const LOOM_GUID renamed = MakeGuid(31);
    m_lamp->m_target.SetGuid(stored);
    const auto target = Scalar("Target");
    target->StoreBaseValue();
    ASSERT_TRUE(target->SetNamedValueText(LoomGuidToString(stored), "android"));

    target->ResolveAfterLoad(GuidMap{{stored, renamed}});
    EXPECT_EQ(m_lamp->m_target.GetGuid(), renamed);
    EXPECT_EQ(NamedText(*target, "android"), LoomGuidToString(renamed));
    EXPECT_EQ(NamedText(*target, ""), LoomGuidToString(renamed));
}

TEST_F(PropertyWithNamedValues, DestroyedOwnerLeavesTheTableButRefusesChanges)
{
    const auto count = Scalar("Count");
    ASSERT_TRUE(count->SetNamedValueText("5", "ios"));
    m_lamp.reset();
    EXPECT_FALSE(count->SetTextForName("6", "ios"));
    EXPECT_FALSE(count->SetNamedValueText("6", "android"));
    EXPECT_FALSE(count->ApplyNamedValue("ios"));
    EXPECT_FALSE(count->SetInt(6));
    int untouched = 42;
    count->GetInt(untouched);
    EXPECT_EQ(untouched, 42);
    EXPECT_EQ(TextOf(count->GetCurrentValue()), "5") << "the table answers without the object";
    EXPECT_EQ(count->GetNamedValueCount(), 1);
    EXPECT_EQ(NamedText(*count, "ios"), "5");
}

TEST(PropertyWithNamedValuesWithoutRoot, ChangesGoToTheBaseValue)
{
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    const auto lamp = std::static_pointer_cast<CVariantLamp>(
        CVariantLamp::GetStaticTypeInfo()->CreateInstance(LOOM_GUID{}, "lamp"));
    const auto count = std::make_shared<cFieldPropertyEx>(lamp, FieldOf("Count"));
    EXPECT_TRUE(count->SetInt(7));
    EXPECT_EQ(lamp->m_count, 7);
    EXPECT_EQ(count->GetNamedValueCount(), 0);
    EXPECT_EQ(NamedText(*count, ""), "7");
    EXPECT_EQ(count->GetIntValue(), 7);
}

// ---- Vector properties -----------------------------------------------------------------------------

TEST_F(PropertyWithNamedValues, VectorEditsAreAlsoKeptUnderTheCurrentName)
{
    const auto numbers = Vector("Numbers");
    const int nine = 9;
    const float wrong = 1.0f;
    struct Step
    {
        const char* what;
        std::function<bool(IProperty&)> edit;
        bool succeeds;
    };
    const Step steps[] = {
        {"insert default", [](IProperty& p) { return p.InsertDefaultElement(0); }, true},
        {"insert text", [](IProperty& p) { return p.InsertElementFromString(1, "5"); }, true},
        {"set text", [](IProperty& p) { return p.SetElementFromString(0, "4"); }, true},
        {"insert typed", [&](IProperty& p) { return p.InsertElement(2, &nine, ETypeId::Int32); }, true},
        {"insert wrong type", [&](IProperty& p) { return p.InsertElement(0, &wrong, ETypeId::Float); },
         false},
        {"set typed", [&](IProperty& p) { return p.SetElement(0, &nine, ETypeId::Int32); }, true},
        {"move down", [](IProperty& p) { return p.MoveElementDown(0); }, true},
        {"move up", [](IProperty& p) { return p.MoveElementUp(2); }, true},
        {"grow", [](IProperty& p) { return p.Resize(4); }, true},
        {"remove", [](IProperty& p) { return p.RemoveElement(1); }, true},
        {"remove last", [](IProperty& p) { return p.RemoveLastElement(); }, true},
        {"whole list", [](IProperty& p) { return p.SetValueFromString("1|2"); }, true},
    };
    size_t expectedChanges = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.edit(*numbers), step.succeeds);
        expectedChanges += step.succeeds ? 1 : 0;
        EXPECT_EQ(NamedText(*numbers, "ios"), ListText(m_lamp->m_numbers));
        EXPECT_EQ(m_lamp->changes.size(), expectedChanges);
    }
    EXPECT_EQ(ListText(m_lamp->m_numbers), "1|2");
    EXPECT_EQ(Names(*numbers), std::vector<std::string>{"ios"});
}

TEST_F(PropertyWithNamedValues, VectorEditsForANameReachTheObjectOnlyUnderTheCurrentName)
{
    const auto numbers = Vector("Numbers");
    EXPECT_TRUE(numbers->InsertDefaultElementForName(0, "android"));
    EXPECT_TRUE(numbers->InsertElementFromStringForName(1, "7", "android"));
    EXPECT_EQ(NamedText(*numbers, "android"), "0|7");
    EXPECT_TRUE(m_lamp->m_numbers.empty());
    EXPECT_TRUE(m_lamp->changes.empty());

    struct Step
    {
        const char* what;
        std::function<bool(IProperty&)> edit;
    };
    const Step steps[] = {
        {"insert default", [](IProperty& p) { return p.InsertDefaultElementForName(0, "ios"); }},
        {"insert text", [](IProperty& p) { return p.InsertElementFromStringForName(1, "4", "ios"); }},
        {"set text", [](IProperty& p) { return p.SetElementFromStringForName(0, "6", "ios"); }},
        {"move down", [](IProperty& p) { return p.MoveElementDownForName(0, "ios"); }},
        {"move up", [](IProperty& p) { return p.MoveElementUpForName(1, "ios"); }},
        {"grow", [](IProperty& p) { return p.ResizeForName(3, "ios"); }},
        {"remove", [](IProperty& p) { return p.RemoveElementForName(0, "ios"); }},
        {"remove last", [](IProperty& p) { return p.RemoveLastElementForName("ios"); }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        EXPECT_TRUE(step.edit(*numbers));
        EXPECT_EQ(NamedText(*numbers, "ios"), ListText(m_lamp->m_numbers))
            << "each edit is made once to each";
    }
    EXPECT_EQ(ListText(m_lamp->m_numbers), "4");
    EXPECT_EQ(m_lamp->changes.size(), std::size(steps));
    EXPECT_EQ(NamedText(*numbers, "android"), "0|7");
}

TEST_F(PropertyWithNamedValues, VectorElementTextForANameReadsThatNamesValue)
{
    const auto numbers = Vector("Numbers");
    m_lamp->m_numbers = {1, 2};
    ASSERT_TRUE(numbers->SetNamedValueText("8|9", "android"));
    std::string text;
    EXPECT_TRUE(numbers->GetElementStringForName(1, text, "android"));
    EXPECT_EQ(text, "9");
    EXPECT_TRUE(numbers->GetElementStringForName(1, text, "missing"));
    EXPECT_EQ(text, "2") << "a name without value reads the object";
    EXPECT_FALSE(numbers->GetElementStringForName(2, text, "android"));
    EXPECT_TRUE(m_lamp->changes.empty());
}

TEST_F(PropertyWithNamedValues, WholeVectorTextForANameReachesTheObjectOnlyUnderTheCurrentName)
{
    const auto numbers = Vector("Numbers");
    EXPECT_TRUE(numbers->SetValueFromStringForName("1|2", "android"));
    EXPECT_TRUE(m_lamp->m_numbers.empty());
    EXPECT_TRUE(numbers->SetValueFromStringForName("3|4", "ios"));
    EXPECT_EQ(ListText(m_lamp->m_numbers), "3|4");
    EXPECT_EQ(m_lamp->changes, std::vector<std::string>{"Numbers"});
    EXPECT_EQ(NamedText(*numbers, "android"), "1|2");
}

TEST_F(PropertyWithNamedValues, IdentifierElementsAreKeptAsText)
{
    const auto targets = Vector("Targets");
    EXPECT_TRUE(targets->InsertElementGuid(0, MakeGuid(1)));
    EXPECT_TRUE(targets->InsertElementGuid(1, MakeGuid(2)));
    EXPECT_TRUE(targets->SetElementGuid(0, MakeGuid(3)));
    ASSERT_EQ(m_lamp->m_targets.size(), 2u);
    EXPECT_EQ(m_lamp->m_targets[0].GetGuid(), MakeGuid(3));
    EXPECT_EQ(NamedText(*targets, "ios"),
              LoomGuidToString(MakeGuid(3)) + "|" + LoomGuidToString(MakeGuid(2)));

    const auto numbers = Vector("Numbers");
    EXPECT_FALSE(numbers->InsertElementGuid(0, MakeGuid(1)));
    EXPECT_EQ(NamedText(*numbers, "ios"), "");
    EXPECT_TRUE(m_lamp->m_numbers.empty());
}

} // namespace
} // namespace Talon
