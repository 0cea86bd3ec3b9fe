#include "core/Source/RTTI/ClassField.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/FieldProperty.h"
#include "core/Source/RTTI/RttiClass.h"

namespace Talon
{

namespace
{

/// A fresh property of the field bound to the object; nothing is cached in the object. A field
/// of a class the object is not a kind of would address memory the object does not have.
std::shared_ptr<IProperty> MakeProperty(const CRttiClass& object, const std::shared_ptr<CClassField>& field)
{
    if (!field || !object.IsKindOf(field->GetOwnerType()))
        return nullptr;
    const std::shared_ptr<CRttiClass> owner = object.GetSelf();
    if (field->IsVector())
        return std::make_shared<cVectorFieldProperty>(owner, field);
    return std::make_shared<cFieldProperty>(owner, field);
}

} // namespace

int CRttiClass::GetFieldCount()
{
    return static_cast<int>(GetClassTypeInfo()->GetFieldCount());
}

std::shared_ptr<IProperty> CRttiClass::GetProperty(int index)
{
    return MakeProperty(*this, GetClassTypeInfo()->GetFieldAt(index));
}

int CRttiClass::GetPropertyEditorKind(int index)
{
    const std::shared_ptr<CClassField> field = GetClassTypeInfo()->GetFieldAt(index);
    return field ? static_cast<int>(field->GetEditorKind()) : 0;
}

std::shared_ptr<IProperty> CRttiClass::FindProperty(const std::string& name, const std::string& group)
{
    return MakeProperty(*this, GetClassTypeInfo()->FindFieldInGroup(name, group));
}

std::shared_ptr<IProperty> CRttiClass::GetProperty(std::shared_ptr<CClassField> field)
{
    return MakeProperty(*this, field);
}

std::shared_ptr<IProperty> CRttiClass::GetProperty(FieldHandle& handle)
{
    return MakeProperty(*this, handle.Lock());
}

} // namespace Talon
