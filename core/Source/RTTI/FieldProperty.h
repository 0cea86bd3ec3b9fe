#pragma once

#include "core/Source/RTTI/IProperty.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

/// The property of one field of one object with every answer neutral: the metadata comes from
/// the field, values and elements from the classes below. Holds its owner and its field weakly.
class cFieldPropertyBase : public IProperty
{
public:
    cFieldPropertyBase(const std::shared_ptr<CRttiClass>& owner, const std::shared_ptr<CClassField>& field);

    std::shared_ptr<CRttiClass> GetOwner() override;
    std::string GetFieldName() override;
    uint32_t GetEditorKind() override;
    std::string GetCategory() override;
    std::string GetGroupPrefix() override;
    std::string GetOwnerClassName() override;
    std::string GetDescription() override;
    std::string GetFieldFullName() override;
    bool GetNamedValueText(std::string& /*r_text*/, const std::string& /*name*/) override { return false; }
    void GetColor(color& /*r_value*/) override {}
    void GetQuaternion(quaternion& /*r_value*/) override {}
    void GetVec3(vec3& /*r_value*/) override {}
    void GetVec2(vec2& /*r_value*/) override {}
    void GetGuid(LOOM_GUID& /*r_value*/) override {}
    void GetString(std::string& /*r_value*/) override {}
    void GetDouble(double& /*r_value*/) override {}
    void GetFloat(float& /*r_value*/) override {}
    void GetUInt(unsigned int& /*r_value*/) override {}
    void GetInt(int& /*r_value*/) override {}
    void GetBool(bool& /*r_value*/) override {}
    bool SetColor(const color& /*value*/) override { return false; }
    bool SetQuaternion(const quaternion& /*value*/) override { return false; }
    bool SetVec3(const vec3& /*value*/) override { return false; }
    bool SetVec2(const vec2& /*value*/) override { return false; }
    bool SetGuid(const LOOM_GUID& /*value*/) override { return false; }
    bool SetString(const std::string& /*value*/) override { return false; }
    bool SetText(const char* /*value*/) override { return false; }
    bool SetDouble(const double& /*value*/) override { return false; }
    bool SetFloat(const float& /*value*/) override { return false; }
    bool SetUInt(const unsigned int& /*value*/) override { return false; }
    bool SetInt(const int& /*value*/) override { return false; }
    bool SetBool(const bool& /*value*/) override { return false; }
    bool SetVariant(std::shared_ptr<ICastInterface> /*value*/) override { return false; }
    bool SetTextForName(const std::string& /*text*/, const std::string& /*name*/) override { return false; }
    bool GetElementGuid(int /*index*/, LOOM_GUID& /*r_value*/) override { return false; }
    bool GetElement(int /*index*/, void* /*r_value*/, uint32_t /*typeId*/) override { return false; }
    bool GetElementString(int /*index*/, std::string& /*r_text*/) override { return false; }
    bool GetElementStringForName(int /*index*/, std::string& /*r_text*/, const std::string& /*name*/) override
    {
        return false;
    }
    bool SetElementGuid(int /*index*/, const LOOM_GUID& /*value*/) override { return false; }
    bool SetElement(int /*index*/, const void* /*value*/, uint32_t /*typeId*/) override { return false; }
    bool SetElementFromString(int /*index*/, const std::string& /*text*/) override { return false; }
    bool SetElementFromStringForName(int /*index*/, const std::string& /*text*/,
                                     const std::string& /*name*/) override
    {
        return false;
    }
    bool InsertElementGuid(int /*index*/, const LOOM_GUID& /*value*/) override { return false; }
    bool InsertElement(int /*index*/, const void* /*value*/, uint32_t /*typeId*/) override { return false; }
    bool InsertElementFromStringForName(int /*index*/, const std::string& /*text*/,
                                        const std::string& /*name*/) override
    {
        return false;
    }
    bool InsertDefaultElement(int /*index*/) override { return false; }
    bool InsertDefaultElementForName(int /*index*/, const std::string& /*name*/) override { return false; }
    bool RemoveElement(int /*index*/) override { return false; }
    bool RemoveElementForName(int /*index*/, const std::string& /*name*/) override { return false; }
    bool MoveElementDown(int /*index*/) override { return false; }
    bool MoveElementDownForName(int /*index*/, const std::string& /*name*/) override { return false; }
    bool MoveElementUp(int /*index*/) override { return false; }
    bool MoveElementUpForName(int /*index*/, const std::string& /*name*/) override { return false; }
    bool Resize(int /*count*/) override { return false; }
    bool ResizeForName(int /*count*/, const std::string& /*name*/) override { return false; }
    bool RemoveLastElement() override { return false; }
    bool RemoveLastElementForName(const std::string& /*name*/) override { return false; }
    bool IsKind12Text() override;
    bool IsKind13Text() override;
    bool IsKind14Text() override;
    bool HasFlags(uint32_t mask) override;
    bool IsVector() override;
    uint32_t GetFlags() override;
    uint32_t GetTypeId() override;
    std::shared_ptr<CClassField> GetField() override;
    std::shared_ptr<IVariant> GetVariant() override { return nullptr; }
    void NotifyChanged() override;
    int GetElementCount() override { return 0; }
    bool SetValueFromStringForName(const std::string& /*text*/, const std::string& /*name*/) override
    {
        return false;
    }
    bool SetValueFromString(const std::string& /*text*/) override { return false; }
    int GetIntValue() override;
    float GetFloatValue() override;
    double GetDoubleValue() override;
    bool GetBoolValue() override;
    std::string GetStringValue() override;
    const LOOM_GUID* GetGuidValue() override;
    vec2 GetVec2Value() override;
    vec3 GetVec3Value() override;
    quaternion GetQuaternionValue() override;
    color GetColorValue() override;
    bool IsNamedValueField() override;
    void SetNamedValueField(int /*on*/) override {}
    bool HasNamedValues() override;
    std::shared_ptr<IDropDownList> GetValueList() override { return nullptr; }
    void SelectValue(int index) override;
    uint8_t GetEditorByte() override;
    float GetEditStep() override;
    float GetDisplayScale() override;
    std::string GetEditorText() override;
    bool IsDefault() override;
    std::string GetExtraText() override;
    bool HasNamedValue(const std::string& /*name*/) override { return false; }
    void RemoveNamedValue(const std::string& /*name*/) override {}
    void GetNamedValueNames(std::vector<std::string>& /*r_names*/) override {}
    bool AcceptsTargetType(std::shared_ptr<CTypeInfo> type) override;
    std::shared_ptr<CTypeInfo> GetTargetType() override;
    /// The field's text of the owner's value.
    bool ToString(std::string& r_text) override;
    int GetNamedValueCount() override { return 0; }
    bool GetNamedValueAt(int /*index*/, std::string& /*r_valueText*/, std::string& /*r_name*/) override
    {
        return false;
    }
    bool IsValid() override;
    bool Equals(std::shared_ptr<IProperty> other) override;
    /// The owner's identifiers follow the map.
    void ResolveAfterLoad(const GuidMap& map) override;
    bool ApplyNamedValue(const std::string& /*name*/) override { return false; }
    bool SetNamedValueText(const std::string& /*text*/, const std::string& /*name*/) override
    {
        return false;
    }
    std::shared_ptr<IValue> GetCurrentValue() override { return nullptr; }
    void SetCurrentValue(std::shared_ptr<IValue> /*value*/) override {}
    void StoreValueForCurrentName() override {}
    void StoreBaseValue() override {}
    bool InsertElementFromString(int /*index*/, const std::string& /*text*/) override { return false; }

protected:
    /// The owner and the field locked for the length of one operation.
    struct SBound
    {
        std::shared_ptr<CRttiClass> owner;
        std::shared_ptr<CClassField> field;

        explicit operator bool() const { return owner != nullptr && field != nullptr; }
        /// The address every field operation takes: the start of the owner's CRttiClass part.
        void* Object() const;
    };

    /// Both locked, or an empty pair when either is gone.
    SBound Bind() const;
    /// The one-byte instance number of the owner's document, written into the identifiers the
    /// property stores; 0 for an object in no document.
    static uint32_t InstanceWord(CRttiClass& owner);
    /// The owner's reaction to a change made through the property.
    static void NotifyOwner(const SBound& bound);
    /// The identifier forms of the element operations act on vectors of references only.
    static bool HoldsReferences(const CClassField& field);

private:
    std::weak_ptr<CRttiClass> m_owner;
    std::weak_ptr<CClassField> m_field;
};

/// The property of one non-vector field. Reads and writes go through a variant that views the
/// owner's member, used only while the owner is locked.
class cFieldProperty : public cFieldPropertyBase
{
public:
    cFieldProperty(const std::shared_ptr<CRttiClass>& owner, const std::shared_ptr<CClassField>& field);

    void GetColor(color& r_value) override;
    void GetQuaternion(quaternion& r_value) override;
    void GetVec3(vec3& r_value) override;
    void GetVec2(vec2& r_value) override;
    void GetGuid(LOOM_GUID& r_value) override;
    void GetString(std::string& r_value) override;
    void GetDouble(double& r_value) override;
    void GetFloat(float& r_value) override;
    void GetUInt(unsigned int& r_value) override;
    void GetInt(int& r_value) override;
    void GetBool(bool& r_value) override;
    bool SetColor(const color& value) override;
    bool SetQuaternion(const quaternion& value) override;
    bool SetVec3(const vec3& value) override;
    bool SetVec2(const vec2& value) override;
    bool SetGuid(const LOOM_GUID& value) override;
    bool SetString(const std::string& value) override;
    bool SetText(const char* value) override;
    bool SetDouble(const double& value) override;
    bool SetFloat(const float& value) override;
    bool SetUInt(const unsigned int& value) override;
    bool SetInt(const int& value) override;
    bool SetBool(const bool& value) override;
    bool SetVariant(std::shared_ptr<ICastInterface> value) override;
    std::shared_ptr<IVariant> GetVariant() override;
    bool SetValueFromString(const std::string& text) override;

    /// The path of every setter: true without a change when the field already holds the value;
    /// false when the value is null or does not convert (the object is unchanged); otherwise the
    /// value is written and the owner told.
    virtual bool SetValue(const ICastInterface* value);

protected:
    /// The view of the owner's member; empty when the owner is gone or the field has none.
    const IVariant* Variant(const SBound& bound) const;

private:
    template <class T> void ReadAs(T& r_value, bool (ICastInterface::*convert)(T&) const);
    template <class T> bool WriteAs(const T& value);

    std::shared_ptr<IVariant> m_variant;
};

/// The property of one vector field: the whole vector as text, and its elements.
class cVectorFieldProperty : public cFieldPropertyBase
{
public:
    using cFieldPropertyBase::cFieldPropertyBase;

    bool GetElementGuid(int index, LOOM_GUID& r_value) override;
    bool GetElement(int index, void* r_value, uint32_t typeId) override;
    bool GetElementString(int index, std::string& r_text) override;
    bool SetElementGuid(int index, const LOOM_GUID& value) override;
    bool SetElement(int index, const void* value, uint32_t typeId) override;
    bool SetElementFromString(int index, const std::string& text) override;
    bool InsertElementGuid(int index, const LOOM_GUID& value) override;
    bool InsertElement(int index, const void* value, uint32_t typeId) override;
    bool InsertDefaultElement(int index) override;
    bool RemoveElement(int index) override;
    bool MoveElementDown(int index) override;
    bool MoveElementUp(int index) override;
    bool Resize(int count) override;
    bool RemoveLastElement() override;
    int GetElementCount() override;
    bool SetValueFromString(const std::string& text) override;
    std::string GetStringValue() override;
    bool InsertElementFromString(int index, const std::string& text) override;

private:
    /// Runs one changing field operation on the locked owner and tells the owner when it worked.
    template <class Operation> bool Change(Operation&& operation);
};

} // namespace Talon
