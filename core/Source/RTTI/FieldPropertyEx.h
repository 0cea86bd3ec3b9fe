#pragma once

#include "core/Source/RTTI/FieldProperty.h"

#include <memory>
#include <string>
#include <vector>

namespace Talon
{

/// The value a field takes under one porting configuration.
struct SNamedValue
{
    std::string name;
    std::shared_ptr<IValue> value;
};

using NamedValueList = std::vector<SNamedValue>;

/// Adds the switch that marks a property as keeping named values even when its field's flag
/// does not.
template <class Base> class TNamedValueSwitch : public Base
{
public:
    using Base::Base;

    bool IsNamedValueField() override { return m_namedValueSwitch != 0 || Base::IsNamedValueField(); }
    void SetNamedValueField(int on) override { m_namedValueSwitch = on; }

private:
    int m_namedValueSwitch = 0;
};

class cFieldPropertyExBase : public TNamedValueSwitch<cFieldProperty>
{
public:
    using TNamedValueSwitch::TNamedValueSwitch;
};

class cVectorFieldPropertyExBase : public TNamedValueSwitch<cVectorFieldProperty>
{
public:
    using TNamedValueSwitch::TNamedValueSwitch;
};

/// The table of named values, one per porting configuration name in the order they were added,
/// and the base value that applies when none of them does. The scalar and the vector property
/// share it; their values are of the field's own value type (CClassField::CreateValue).
///
/// The empty name stands for the base value: it is made on first use from the owner's value at
/// that moment and kept, so it answers from that copy until it is stored again. "The current
/// name" is the porting target of the engine root's porting manager (empty without a root).
template <class Base> class TNamedValueProperty : public Base
{
public:
    /// Records and a base value whose value is not of the field's type are dropped (logged).
    TNamedValueProperty(const std::shared_ptr<CRttiClass>& owner, const std::shared_ptr<CClassField>& field,
                        NamedValueList namedValues = {}, std::shared_ptr<IValue> baseValue = nullptr);

    /// The looked-up value's text; otherwise the object's own text, and true either way.
    bool GetNamedValueText(std::string& r_text, const std::string& name) override;
    bool HasNamedValue(const std::string& name) override;
    void RemoveNamedValue(const std::string& name) override;
    void GetNamedValueNames(std::vector<std::string>& r_names) override;
    /// The base value's text once it exists, else the object's.
    bool ToString(std::string& r_text) override;
    int GetNamedValueCount() override;
    bool GetNamedValueAt(int index, std::string& r_valueText, std::string& r_name) override;
    void ResolveAfterLoad(const GuidMap& map) override;
    bool ApplyNamedValue(const std::string& name) override;
    bool SetNamedValueText(const std::string& text, const std::string& name) override;
    std::shared_ptr<IValue> GetCurrentValue() override;
    /// Ignored unless the value is of the field's type.
    void SetCurrentValue(std::shared_ptr<IValue> value) override;
    /// Nothing is stored while the property has no named value and the object still holds the
    /// base value's text.
    void StoreValueForCurrentName() override;
    void StoreBaseValue() override;

protected:
    using SBound = typename Base::SBound;

    /// The value of the first record of that name, the base value for the empty name; null when
    /// there is none.
    std::shared_ptr<IValue> Lookup(const std::string& name);
    /// Lookup, appending a record with a new value when the name has none; null when the field
    /// or the owner is gone.
    std::shared_ptr<IValue> FindOrAdd(const std::string& name);

private:
    std::shared_ptr<IValue> BaseValue();
    SNamedValue* FindRecord(const std::string& name);
    /// The record the porting manager picks for the running device; null when none applies.
    SNamedValue* PreferredRecord();

    NamedValueList m_namedValues;
    std::shared_ptr<IValue> m_baseValue;
};

extern template class TNamedValueProperty<cFieldPropertyExBase>;
extern template class TNamedValueProperty<cVectorFieldPropertyExBase>;

/// A property of a non-vector field with named values: reads answer from the value of the
/// current name, and every change is also kept under that name.
class cFieldPropertyEx : public TNamedValueProperty<cFieldPropertyExBase>
{
public:
    using TNamedValueProperty::TNamedValueProperty;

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
    /// Under another name than the current one the object keeps its value; the owner is told
    /// either way.
    bool SetTextForName(const std::string& text, const std::string& name) override;
    bool SetValueFromStringForName(const std::string& text, const std::string& name) override;
    bool SetValue(const ICastInterface* value) override;

private:
    template <class T> void ReadNamed(T& r_value);
};

/// A property of a vector field with named vector values: every change of the vector is also
/// made to the value of the current name; the ...ForName operations edit the value of the given
/// name and reach the object only when that name is the current one.
class cVectorFieldPropertyEx : public TNamedValueProperty<cVectorFieldPropertyExBase>
{
public:
    using TNamedValueProperty::TNamedValueProperty;

    bool GetElementStringForName(int index, std::string& r_text, const std::string& name) override;
    bool SetElementGuid(int index, const LOOM_GUID& value) override;
    bool SetElement(int index, const void* value, uint32_t typeId) override;
    bool SetElementFromString(int index, const std::string& text) override;
    bool SetElementFromStringForName(int index, const std::string& text, const std::string& name) override;
    bool InsertElementGuid(int index, const LOOM_GUID& value) override;
    bool InsertElement(int index, const void* value, uint32_t typeId) override;
    bool InsertElementFromStringForName(int index, const std::string& text, const std::string& name) override;
    bool InsertDefaultElement(int index) override;
    bool InsertDefaultElementForName(int index, const std::string& name) override;
    bool RemoveElement(int index) override;
    bool RemoveElementForName(int index, const std::string& name) override;
    bool MoveElementDown(int index) override;
    bool MoveElementDownForName(int index, const std::string& name) override;
    bool MoveElementUp(int index) override;
    bool MoveElementUpForName(int index, const std::string& name) override;
    bool Resize(int count) override;
    bool ResizeForName(int count, const std::string& name) override;
    bool RemoveLastElement() override;
    bool RemoveLastElementForName(const std::string& name) override;
    bool SetValueFromStringForName(const std::string& text, const std::string& name) override;
    bool SetValueFromString(const std::string& text) override;
    bool InsertElementFromString(int index, const std::string& text) override;

private:
    /// Applies the edit to the value of the current name (found or added) before the object's
    /// own operation runs.
    template <class Edit> void RecordForCurrentName(Edit&& edit);
    /// Applies the edit to the value of the name (found or added) and, when the name is the
    /// current one, runs the object's operation; false when no value could be made.
    template <class Edit, class ObjectOperation>
    bool EditForName(const std::string& name, Edit&& edit, ObjectOperation&& objectOperation);
};

} // namespace Talon
