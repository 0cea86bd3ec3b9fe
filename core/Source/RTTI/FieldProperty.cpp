#include "core/Source/RTTI/FieldProperty.h"

#include "Include/RTTI/VariantImpl.h"
#include "core/Source/HierarchyAndObjects/HierarchyObject.h"
#include "core/Source/HierarchyAndObjects/IHierarchy.h"
#include "core/Source/LoomEnums.h"
#include "core/Source/RTTI/ClassField.h"
#include "core/Source/RTTI/DropDownList.h"
#include "core/Source/RTTI/ReferencePtr.h"
#include "core/Source/RTTI/RttiClass.h"
#include "core/Source/RTTI/TypeInfo.h"

namespace Talon
{

namespace
{

/// 180 / 3.14 as a float: the factor the editor has always shown angles with.
constexpr float kDegreesPerRadian = 57.32484f;
/// What a property whose field is gone reports: an entry without value.
constexpr uint32_t kEntryEditorKind = 1;

bool IsTextOfKind(const CClassField& field, uint32_t kindFlag)
{
    return field.GetTypeId() == ETypeId::String && (field.GetFlags() & kindFlag) != 0;
}

} // namespace

// ---- cFieldPropertyBase ---------------------------------------------------------------------------

cFieldPropertyBase::cFieldPropertyBase(const std::shared_ptr<CRttiClass>& owner,
                                       const std::shared_ptr<CClassField>& field)
    : m_owner(owner), m_field(field)
{
}

void* cFieldPropertyBase::SBound::Object() const
{
    return static_cast<CRttiClass*>(owner.get());
}

cFieldPropertyBase::SBound cFieldPropertyBase::Bind() const
{
    SBound bound{m_owner.lock(), m_field.lock()};
    if (!bound)
        return {};
    return bound;
}

uint32_t cFieldPropertyBase::InstanceWord(CRttiClass& owner)
{
    const std::shared_ptr<IHierarchy> hierarchy = owner.GetHierarchy();
    return hierarchy ? hierarchy->GetGuidExtra() : 0;
}

bool cFieldPropertyBase::HoldsReferences(const CClassField& field)
{
    return field.GetTypeId() == kReferenceTypeId;
}

void cFieldPropertyBase::NotifyOwner(const SBound& bound)
{
    if (!bound.owner->IsKindOf(CHierarchyObject::GetStaticTypeInfo()))
        return;
    static_cast<CHierarchyObject&>(*bound.owner).OnPropertyChange(bound.field);
}

std::shared_ptr<CRttiClass> cFieldPropertyBase::GetOwner()
{
    return m_owner.lock();
}

std::string cFieldPropertyBase::GetFieldName()
{
    const SBound bound = Bind();
    return bound ? bound.field->GetName() : std::string();
}

uint32_t cFieldPropertyBase::GetEditorKind()
{
    const SBound bound = Bind();
    return bound ? bound.field->GetEditorKind() : kEntryEditorKind;
}

std::string cFieldPropertyBase::GetCategory()
{
    const SBound bound = Bind();
    return bound ? bound.field->GetCategory() : std::string();
}

std::string cFieldPropertyBase::GetGroupPrefix()
{
    const SBound bound = Bind();
    return bound ? bound.field->GetGroup() : std::string();
}

std::string cFieldPropertyBase::GetOwnerClassName()
{
    const SBound bound = Bind();
    return bound ? bound.owner->GetClassName() : std::string();
}

std::string cFieldPropertyBase::GetDescription()
{
    const SBound bound = Bind();
    return bound ? bound.field->GetDescription() : std::string();
}

std::string cFieldPropertyBase::GetFieldFullName()
{
    const SBound bound = Bind();
    return bound ? bound.field->GetFullName() : std::string();
}

bool cFieldPropertyBase::IsKind12Text()
{
    const SBound bound = Bind();
    return bound && IsTextOfKind(*bound.field, FieldFlag::TextKind12);
}

bool cFieldPropertyBase::IsKind13Text()
{
    const SBound bound = Bind();
    return bound && IsTextOfKind(*bound.field, FieldFlag::TextKind13);
}

bool cFieldPropertyBase::IsKind14Text()
{
    const SBound bound = Bind();
    return bound && IsTextOfKind(*bound.field, FieldFlag::TextKind14);
}

bool cFieldPropertyBase::HasFlags(uint32_t mask)
{
    const SBound bound = Bind();
    return bound && (bound.field->GetFlags() & mask) != 0;
}

bool cFieldPropertyBase::IsVector()
{
    const SBound bound = Bind();
    return bound && (bound.field->GetQualifier() & FieldQualifier::Vector) != 0;
}

uint32_t cFieldPropertyBase::GetFlags()
{
    const SBound bound = Bind();
    return bound ? bound.field->GetFlags() : 0;
}

uint32_t cFieldPropertyBase::GetTypeId()
{
    const SBound bound = Bind();
    return bound ? bound.field->GetTypeId() : 0;
}

std::shared_ptr<CClassField> cFieldPropertyBase::GetField()
{
    return m_field.lock();
}

void cFieldPropertyBase::NotifyChanged()
{
    if (const SBound bound = Bind())
        NotifyOwner(bound);
}

// The by-value getters start from zero and ask the typed getter, which leaves zero where the
// property has no value.

int cFieldPropertyBase::GetIntValue()
{
    int value = 0;
    GetInt(value);
    return value;
}

float cFieldPropertyBase::GetFloatValue()
{
    float value = 0.0f;
    GetFloat(value);
    return value;
}

double cFieldPropertyBase::GetDoubleValue()
{
    double value = 0.0;
    GetDouble(value);
    return value;
}

bool cFieldPropertyBase::GetBoolValue()
{
    bool value = false;
    GetBool(value);
    return value;
}

std::string cFieldPropertyBase::GetStringValue()
{
    std::string value;
    GetString(value);
    return value;
}

const LOOM_GUID* cFieldPropertyBase::GetGuidValue()
{
    static LOOM_GUID s_value;
    s_value = LOOM_GUID{};
    GetGuid(s_value);
    return &s_value;
}

vec2 cFieldPropertyBase::GetVec2Value()
{
    vec2 value;
    GetVec2(value);
    return value;
}

vec3 cFieldPropertyBase::GetVec3Value()
{
    vec3 value;
    GetVec3(value);
    return value;
}

quaternion cFieldPropertyBase::GetQuaternionValue()
{
    quaternion value;
    GetQuaternion(value);
    return value;
}

color cFieldPropertyBase::GetColorValue()
{
    color value;
    GetColor(value);
    return value;
}

bool cFieldPropertyBase::IsNamedValueField()
{
    const SBound bound = Bind();
    return bound && (bound.field->GetFlags() & FieldFlag::NamedValues) != 0;
}

bool cFieldPropertyBase::HasNamedValues()
{
    return GetNamedValueCount() != 0;
}

void cFieldPropertyBase::SelectValue(int index)
{
    const std::shared_ptr<IDropDownList> list = GetValueList();
    if (!list)
        return;
    const std::string text = list->GetValueText(index);
    SetText(text.c_str());
}

uint8_t cFieldPropertyBase::GetEditorByte()
{
    const SBound bound = Bind();
    return bound ? bound.field->GetEditorByte() : 0;
}

float cFieldPropertyBase::GetEditStep()
{
    const SBound bound = Bind();
    return bound ? bound.field->GetEditStep() : 1.0f;
}

float cFieldPropertyBase::GetDisplayScale()
{
    return HasFlags(FieldFlag::Angle) ? kDegreesPerRadian : 1.0f;
}

std::string cFieldPropertyBase::GetEditorText()
{
    const SBound bound = Bind();
    return bound ? bound.field->GetEditorText() : std::string();
}

bool cFieldPropertyBase::IsDefault()
{
    const SBound bound = Bind();
    return bound && bound.field->IsDefault(bound.Object());
}

std::string cFieldPropertyBase::GetExtraText()
{
    const SBound bound = Bind();
    return bound ? bound.field->GetExtraText() : std::string();
}

bool cFieldPropertyBase::AcceptsTargetType(std::shared_ptr<CTypeInfo> type)
{
    const SBound bound = Bind();
    return bound && type && HoldsReferences(*bound.field) && type->IsKindOf(bound.field->GetValueType());
}

std::shared_ptr<CTypeInfo> cFieldPropertyBase::GetTargetType()
{
    const SBound bound = Bind();
    if (!bound || !HoldsReferences(*bound.field))
        return nullptr;
    return bound.field->GetValueType();
}

bool cFieldPropertyBase::ToString(std::string& r_text)
{
    const SBound bound = Bind();
    return bound && bound.field->ToString(bound.Object(), r_text);
}

bool cFieldPropertyBase::IsValid()
{
    return !m_owner.expired();
}

bool cFieldPropertyBase::Equals(std::shared_ptr<IProperty> other)
{
    const SBound bound = Bind();
    const auto* otherProperty = dynamic_cast<const cFieldPropertyBase*>(other.get());
    if (!bound || otherProperty == nullptr)
        return false;
    const SBound otherBound = otherProperty->Bind();
    return otherBound &&
           bound.field->EqualsInstances(bound.Object(), otherBound.field.get(), otherBound.Object());
}

void cFieldPropertyBase::ResolveAfterLoad(const GuidMap& map)
{
    if (const SBound bound = Bind())
        bound.field->RemapIdentifiers(bound.Object(), map);
}

// ---- cFieldProperty -------------------------------------------------------------------------------

cFieldProperty::cFieldProperty(const std::shared_ptr<CRttiClass>& owner,
                               const std::shared_ptr<CClassField>& field)
    : cFieldPropertyBase(owner, field)
{
    if (owner && field)
        m_variant.reset(field->CreateVariant(static_cast<CRttiClass*>(owner.get())));
}

const IVariant* cFieldProperty::Variant(const SBound& bound) const
{
    return bound ? m_variant.get() : nullptr;
}

template <class T> void cFieldProperty::ReadAs(T& r_value, bool (ICastInterface::*convert)(T&) const)
{
    const SBound bound = Bind();
    if (const IVariant* variant = Variant(bound))
        (variant->*convert)(r_value);
}

template <class T> bool cFieldProperty::WriteAs(const T& value)
{
    const CVariantImpl<T> variant(&value);
    return SetValue(&variant);
}

void cFieldProperty::GetColor(color& r_value)
{
    ReadAs(r_value, &ICastInterface::ToColor);
}

void cFieldProperty::GetQuaternion(quaternion& r_value)
{
    ReadAs(r_value, &ICastInterface::ToQuaternion);
}

void cFieldProperty::GetVec3(vec3& r_value)
{
    ReadAs(r_value, &ICastInterface::ToVec3);
}

void cFieldProperty::GetVec2(vec2& r_value)
{
    ReadAs(r_value, &ICastInterface::ToVec2);
}

void cFieldProperty::GetGuid(LOOM_GUID& r_value)
{
    ReadAs(r_value, &ICastInterface::ToGuid);
}

void cFieldProperty::GetString(std::string& r_value)
{
    ReadAs(r_value, &ICastInterface::ToString);
}

void cFieldProperty::GetDouble(double& r_value)
{
    ReadAs(r_value, &ICastInterface::ToDouble);
}

void cFieldProperty::GetFloat(float& r_value)
{
    ReadAs(r_value, &ICastInterface::ToFloat);
}

void cFieldProperty::GetUInt(unsigned int& r_value)
{
    ReadAs(r_value, &ICastInterface::ToUInt);
}

void cFieldProperty::GetInt(int& r_value)
{
    ReadAs(r_value, &ICastInterface::ToInt);
}

void cFieldProperty::GetBool(bool& r_value)
{
    ReadAs(r_value, &ICastInterface::ToBool);
}

bool cFieldProperty::SetColor(const color& value)
{
    return WriteAs(value);
}

bool cFieldProperty::SetQuaternion(const quaternion& value)
{
    return WriteAs(value);
}

bool cFieldProperty::SetVec3(const vec3& value)
{
    return WriteAs(value);
}

bool cFieldProperty::SetVec2(const vec2& value)
{
    return WriteAs(value);
}

bool cFieldProperty::SetGuid(const LOOM_GUID& value)
{
    return WriteAs(value);
}

bool cFieldProperty::SetString(const std::string& value)
{
    return WriteAs(value);
}

bool cFieldProperty::SetText(const char* value)
{
    return value != nullptr && SetString(std::string(value));
}

bool cFieldProperty::SetDouble(const double& value)
{
    return WriteAs(value);
}

bool cFieldProperty::SetFloat(const float& value)
{
    return WriteAs(value);
}

bool cFieldProperty::SetUInt(const unsigned int& value)
{
    return WriteAs(value);
}

bool cFieldProperty::SetInt(const int& value)
{
    return WriteAs(value);
}

bool cFieldProperty::SetBool(const bool& value)
{
    return WriteAs(value);
}

bool cFieldProperty::SetVariant(std::shared_ptr<ICastInterface> value)
{
    return SetValue(value.get());
}

std::shared_ptr<IVariant> cFieldProperty::GetVariant()
{
    const SBound bound = Bind();
    const IVariant* variant = Variant(bound);
    return variant != nullptr ? variant->Clone() : nullptr;
}

bool cFieldProperty::SetValueFromString(const std::string& text)
{
    return SetString(text);
}

bool cFieldProperty::SetValue(const ICastInterface* value)
{
    const SBound bound = Bind();
    if (!bound || value == nullptr)
        return false;
    void* object = bound.Object();
    if (bound.field->EqualsVariant(object, *value))
        return true;
    if (!bound.field->SetFromVariant(object, *value, InstanceWord(*bound.owner)))
        return false;
    NotifyOwner(bound);
    return true;
}

// ---- cVectorFieldProperty -------------------------------------------------------------------------

template <class Operation> bool cVectorFieldProperty::Change(Operation&& operation)
{
    const SBound bound = Bind();
    if (!bound || !operation(*bound.field, bound.Object(), InstanceWord(*bound.owner)))
        return false;
    NotifyOwner(bound);
    return true;
}

bool cVectorFieldProperty::GetElementGuid(int index, LOOM_GUID& r_value)
{
    const SBound bound = Bind();
    base_reference_ptr element;
    if (!bound || !HoldsReferences(*bound.field) || !bound.field->GetElement(bound.Object(), index, &element))
        return false;
    r_value = element.GetGuid();
    return true;
}

bool cVectorFieldProperty::GetElement(int index, void* r_value, uint32_t typeId)
{
    const SBound bound = Bind();
    return bound && typeId == bound.field->GetTypeId() &&
           bound.field->GetElement(bound.Object(), index, r_value);
}

bool cVectorFieldProperty::GetElementString(int index, std::string& r_text)
{
    const SBound bound = Bind();
    return bound && bound.field->ElementToString(bound.Object(), index, r_text);
}

bool cVectorFieldProperty::SetElementGuid(int index, const LOOM_GUID& value)
{
    return Change(
        [&](const CClassField& field, void* object, uint32_t word)
        {
            base_reference_ptr element;
            element.SetGuid(value);
            return HoldsReferences(field) && field.SetElement(object, index, &element, word);
        });
}

bool cVectorFieldProperty::SetElement(int index, const void* value, uint32_t typeId)
{
    return Change([&](const CClassField& field, void* object, uint32_t word)
                  { return typeId == field.GetTypeId() && field.SetElement(object, index, value, word); });
}

bool cVectorFieldProperty::SetElementFromString(int index, const std::string& text)
{
    return Change([&](const CClassField& field, void* object, uint32_t word)
                  { return field.SetElementFromString(object, index, text, word); });
}

bool cVectorFieldProperty::InsertElementGuid(int index, const LOOM_GUID& value)
{
    return Change(
        [&](const CClassField& field, void* object, uint32_t word)
        {
            base_reference_ptr element;
            element.SetGuid(value);
            return HoldsReferences(field) && field.Insert(object, index, &element, word);
        });
}

bool cVectorFieldProperty::InsertElement(int index, const void* value, uint32_t typeId)
{
    return Change([&](const CClassField& field, void* object, uint32_t word)
                  { return typeId == field.GetTypeId() && field.Insert(object, index, value, word); });
}

bool cVectorFieldProperty::InsertDefaultElement(int index)
{
    return Change([&](const CClassField& field, void* object, uint32_t /*word*/)
                  { return field.InsertDefault(object, index); });
}

bool cVectorFieldProperty::RemoveElement(int index)
{
    return Change([&](const CClassField& field, void* object, uint32_t /*word*/)
                  { return field.RemoveAt(object, index); });
}

bool cVectorFieldProperty::MoveElementDown(int index)
{
    return Change([&](const CClassField& field, void* object, uint32_t /*word*/)
                  { return field.MoveElementDown(object, static_cast<unsigned>(index)); });
}

bool cVectorFieldProperty::MoveElementUp(int index)
{
    return Change([&](const CClassField& field, void* object, uint32_t /*word*/)
                  { return field.MoveElementUp(object, static_cast<unsigned>(index)); });
}

bool cVectorFieldProperty::Resize(int count)
{
    return Change([&](const CClassField& field, void* object, uint32_t /*word*/)
                  { return field.Resize(object, count); });
}

bool cVectorFieldProperty::RemoveLastElement()
{
    return Change([](const CClassField& field, void* object, uint32_t /*word*/)
                  { return field.PopBack(object); });
}

int cVectorFieldProperty::GetElementCount()
{
    const SBound bound = Bind();
    return bound ? bound.field->GetCount(bound.Object()) : 0;
}

bool cVectorFieldProperty::SetValueFromString(const std::string& text)
{
    return Change([&](const CClassField& field, void* object, uint32_t word)
                  { return field.FromString(object, text, word); });
}

std::string cVectorFieldProperty::GetStringValue()
{
    std::string text;
    cFieldPropertyBase::ToString(text);
    return text;
}

bool cVectorFieldProperty::InsertElementFromString(int index, const std::string& text)
{
    return Change([&](const CClassField& field, void* object, uint32_t word)
                  { return field.InsertFromString(object, index, text, word); });
}

} // namespace Talon
