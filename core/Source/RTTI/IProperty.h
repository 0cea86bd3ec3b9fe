#pragma once

#include "core/Source/RTTI/GuidMap.h"
#include "platform/Source/Utilities/LoomGuid.h"
#include "platform/Source/Utilities/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

class CClassField;
class CRttiClass;
class CTypeInfo;
class ICastInterface;
class IDropDownList;
class IValue;
class IVariant;

/// One field of one object: what the editor's property rows, multi-object selections and other
/// engine code hold when they read, show or change one named value without knowing the object's
/// class. A property never keeps its owner or its field alive; once either is gone every
/// operation answers its neutral result (false, 0, an empty text or pointer, the output left
/// untouched) and changes nothing. Every successful change tells the owner (NotifyChanged).
///
/// Named values are alternative values of the field, one per porting configuration name, plus a
/// base value; only the properties that keep them (FieldPropertyEx.h) give those operations a
/// meaning. Element operations act on vector fields only; indices go to the field unchecked.
/// Game thread only; no operation takes a lock.
///
/// The operations keep one fixed order (the order of the virtual table). The editor's table has
/// three more slots between them that answer nothing and that nobody calls; they are left out.
class IProperty
{
public:
    IProperty() = default;
    IProperty(const IProperty&) = delete;
    IProperty& operator=(const IProperty&) = delete;
    virtual ~IProperty() = default;

    virtual std::shared_ptr<CRttiClass> GetOwner() = 0;
    virtual std::string GetFieldName() = 0;
    /// 1 (an entry without value) when the field is gone.
    virtual uint32_t GetEditorKind() = 0;
    virtual std::string GetCategory() = 0;
    virtual std::string GetGroupPrefix() = 0;
    virtual std::string GetOwnerClassName() = 0;
    virtual std::string GetDescription() = 0;
    virtual std::string GetFieldFullName() = 0;
    /// The text of the value kept under the name (the empty name: the base value), else the
    /// object's own text.
    virtual bool GetNamedValueText(std::string& r_text, const std::string& name) = 0;

    // The value converted into the type asked for; the output is left untouched when the value
    // does not convert.
    virtual void GetColor(color& r_value) = 0;
    virtual void GetQuaternion(quaternion& r_value) = 0;
    virtual void GetVec3(vec3& r_value) = 0;
    virtual void GetVec2(vec2& r_value) = 0;
    virtual void GetGuid(LOOM_GUID& r_value) = 0;
    virtual void GetString(std::string& r_value) = 0;
    virtual void GetDouble(double& r_value) = 0;
    virtual void GetFloat(float& r_value) = 0;
    virtual void GetUInt(unsigned int& r_value) = 0;
    virtual void GetInt(int& r_value) = 0;
    virtual void GetBool(bool& r_value) = 0;

    // The value converted into the field's type and written. True also when the field already
    // holds it (nobody is told then); false when it does not convert, and the object is unchanged.
    virtual bool SetColor(const color& value) = 0;
    virtual bool SetQuaternion(const quaternion& value) = 0;
    virtual bool SetVec3(const vec3& value) = 0;
    virtual bool SetVec2(const vec2& value) = 0;
    virtual bool SetGuid(const LOOM_GUID& value) = 0;
    virtual bool SetString(const std::string& value) = 0;
    virtual bool SetText(const char* value) = 0;
    virtual bool SetDouble(const double& value) = 0;
    virtual bool SetFloat(const float& value) = 0;
    virtual bool SetUInt(const unsigned int& value) = 0;
    virtual bool SetInt(const int& value) = 0;
    virtual bool SetBool(const bool& value) = 0;
    virtual bool SetVariant(std::shared_ptr<ICastInterface> value) = 0;
    /// Keeps the text under the name; the object takes it only when the name is the current
    /// porting configuration's.
    virtual bool SetTextForName(const std::string& text, const std::string& name) = 0;

    // Vector elements. The typed forms act only when typeId is the field's type id; the
    // identifier forms only on vectors of references.
    virtual bool GetElementGuid(int index, LOOM_GUID& r_value) = 0;
    virtual bool GetElement(int index, void* r_value, uint32_t typeId) = 0;
    virtual bool GetElementString(int index, std::string& r_text) = 0;
    /// Reads the element of the value kept under the name; the object's own when there is none.
    virtual bool GetElementStringForName(int index, std::string& r_text, const std::string& name) = 0;
    virtual bool SetElementGuid(int index, const LOOM_GUID& value) = 0;
    virtual bool SetElement(int index, const void* value, uint32_t typeId) = 0;
    virtual bool SetElementFromString(int index, const std::string& text) = 0;
    // The ...ForName forms edit the value kept under the name (adding it when missing), and the
    // object too when the name is the current porting configuration's.
    virtual bool SetElementFromStringForName(int index, const std::string& text, const std::string& name) = 0;
    virtual bool InsertElementGuid(int index, const LOOM_GUID& value) = 0;
    virtual bool InsertElement(int index, const void* value, uint32_t typeId) = 0;
    virtual bool InsertElementFromStringForName(int index, const std::string& text,
                                                const std::string& name) = 0;
    virtual bool InsertDefaultElement(int index) = 0;
    virtual bool InsertDefaultElementForName(int index, const std::string& name) = 0;
    virtual bool RemoveElement(int index) = 0;
    virtual bool RemoveElementForName(int index, const std::string& name) = 0;
    virtual bool MoveElementDown(int index) = 0;
    virtual bool MoveElementDownForName(int index, const std::string& name) = 0;
    virtual bool MoveElementUp(int index) = 0;
    virtual bool MoveElementUpForName(int index, const std::string& name) = 0;
    virtual bool Resize(int count) = 0;
    virtual bool ResizeForName(int count, const std::string& name) = 0;
    virtual bool RemoveLastElement() = 0;
    virtual bool RemoveLastElementForName(const std::string& name) = 0;

    // Text fields and the text kinds the editor shows them with.
    virtual bool IsKind12Text() = 0;
    virtual bool IsKind13Text() = 0;
    virtual bool IsKind14Text() = 0;
    /// The field's flags share a bit with the mask.
    virtual bool HasFlags(uint32_t mask) = 0;
    virtual bool IsVector() = 0;
    virtual uint32_t GetFlags() = 0;
    virtual uint32_t GetTypeId() = 0;
    virtual std::shared_ptr<CClassField> GetField() = 0;
    /// An owning copy of the current value; empty for a vector.
    virtual std::shared_ptr<IVariant> GetVariant() = 0;
    /// Tells a hierarchy object that this field changed; other objects change silently.
    virtual void NotifyChanged() = 0;
    virtual int GetElementCount() = 0;
    virtual bool SetValueFromStringForName(const std::string& text, const std::string& name) = 0;
    virtual bool SetValueFromString(const std::string& text) = 0;

    // The value by value, starting from zero.
    virtual int GetIntValue() = 0;
    virtual float GetFloatValue() = 0;
    virtual double GetDoubleValue() = 0;
    virtual bool GetBoolValue() = 0;
    /// A vector's whole list text.
    virtual std::string GetStringValue() = 0;
    /// One identifier shared by every property: the next call anywhere overwrites it.
    virtual const LOOM_GUID* GetGuidValue() = 0;
    virtual vec2 GetVec2Value() = 0;
    virtual vec3 GetVec3Value() = 0;
    virtual quaternion GetQuaternionValue() = 0;
    virtual color GetColorValue() = 0;

    /// The field keeps named values (by its flag, or by the property's own switch).
    virtual bool IsNamedValueField() = 0;
    virtual void SetNamedValueField(int on) = 0;
    virtual bool HasNamedValues() = 0;
    /// The choices the editor offers; empty when the property offers none.
    virtual std::shared_ptr<IDropDownList> GetValueList() = 0;
    /// Sets the value text of that entry of the value list.
    virtual void SelectValue(int index) = 0;
    virtual uint8_t GetEditorByte() = 0;
    virtual float GetEditStep() = 0;
    /// What the editor multiplies the value by: degrees for angle fields.
    virtual float GetDisplayScale() = 0;
    virtual std::string GetEditorText() = 0;
    virtual bool IsDefault() = 0;
    virtual std::string GetExtraText() = 0;
    virtual bool HasNamedValue(const std::string& name) = 0;
    /// Forgets the name's value; the object takes the value that applies without it.
    virtual void RemoveNamedValue(const std::string& name) = 0;
    virtual void GetNamedValueNames(std::vector<std::string>& r_names) = 0;
    /// Reference fields: an object of that class may be the target.
    virtual bool AcceptsTargetType(std::shared_ptr<CTypeInfo> type) = 0;
    /// Reference fields: the target class; empty for every other field.
    virtual std::shared_ptr<CTypeInfo> GetTargetType() = 0;
    virtual bool ToString(std::string& r_text) = 0;
    virtual int GetNamedValueCount() = 0;
    virtual bool GetNamedValueAt(int index, std::string& r_valueText, std::string& r_name) = 0;
    /// The owner is alive.
    virtual bool IsValid() = 0;
    /// Both properties are alive, of the same field, and their objects hold equal values.
    virtual bool Equals(std::shared_ptr<IProperty> other) = 0;
    /// Identifiers read from a document follow the objects the loading document renamed.
    virtual void ResolveAfterLoad(const GuidMap& map) = 0;
    /// Writes the name's value (or the base value) into the object.
    virtual bool ApplyNamedValue(const std::string& name) = 0;
    /// Keeps the text under the name; the object is not touched.
    virtual bool SetNamedValueText(const std::string& text, const std::string& name) = 0;
    /// The value that applies to the running device: a named value, else the base value.
    virtual std::shared_ptr<IValue> GetCurrentValue() = 0;
    virtual void SetCurrentValue(std::shared_ptr<IValue> value) = 0;
    virtual void StoreValueForCurrentName() = 0;
    virtual void StoreBaseValue() = 0;
    virtual bool InsertElementFromString(int index, const std::string& text) = 0;
};

} // namespace Talon
