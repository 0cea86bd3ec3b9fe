#include "core/Source/RTTI/RttiClass.h"

#include "Include/RTTI/ClassRegistration.h"
#include "core/Source/RTTI/ClassTypeInfo.h"

namespace Talon
{

void CRttiClass::AttachToOwner(const std::shared_ptr<CRttiClass>& self, const LOOM_GUID& guid,
                               const std::string& name)
{
    m_self = self;
    m_guid = guid;
    InitName(name);
}

void CRttiClass::InitName(const std::string& /*name*/) {}

bool CRttiClass::IsKindOf(const std::shared_ptr<CClassTypeInfo>& type) const
{
    // The tree test reads the other record's numbering: an empty record is a kind of nothing.
    return type && GetClassTypeInfo()->IsKindOf(type);
}

bool CRttiClass::IsExactClass(const std::shared_ptr<CClassTypeInfo>& type) const
{
    return GetClassTypeInfo()->IsSameType(type);
}

TALON_REGISTER_CLASS(CRttiClass, ClassFlag::Abstract)
{
    return true;
}

} // namespace Talon
