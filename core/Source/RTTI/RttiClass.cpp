#include "core/Source/RTTI/RttiClass.h"

#include "Include/RTTI/ClassRegistration.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/ValueText.h"
#include "platform/Source/Utilities/Log.h"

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

const std::string& CRttiClass::GetClassName()
{
    // The record lives for the whole run, so its name outlives the shared pointer asked for it.
    return GetClassTypeInfo()->GetName();
}

bool CRttiClass::HasFieldGroup(const std::string& group)
{
    return GetClassTypeInfo()->HasFieldGroup(group);
}

bool CRttiClass::IsInitialized()
{
    return IsInHierarchy();
}

uint32_t CRttiClass::SetFlag2(bool on)
{
    SetStateFlag(kFlag2, on);
    return m_flags;
}

bool CRttiClass::GetFlag2()
{
    return TestStateFlag(kFlag2);
}

bool CRttiClass::IsKindOf(const std::shared_ptr<CClassTypeInfo>& type) const
{
    // The tree test reads the other record's numbering: an empty record is a kind of nothing.
    return type && GetClassTypeInfo()->IsKindOf(type);
}

bool CRttiClass::IsExactClass(const std::shared_ptr<CClassTypeInfo>& type) const
{
    return GetClassTypeInfo()->IsSameType(type);
}

void CRttiClass::OnCreated() {}

void CRttiClass::log(const char* /*text*/)
{
    TL_LOG_INFO(0, "Log for object '%s':", GetName().c_str());
    TL_LOG_INFO(0, "   Class: %s", GetClassName().c_str());
    TL_LOG_INFO(0, "   Guid: %s", LoomGuidToString(m_guid).c_str());
    TL_LOG_INFO(0, "   Flags: 0x%08X", m_flags);
    TL_LOG_INFO(0, "   Bool Fields: 0x%08X", m_boolFields);
}

void CRttiClass::log()
{
    log("");
}

TALON_REGISTER_CLASS(CRttiClass, ClassFlag::Abstract)
{
    declare.Function<void()>("log", &CRttiClass::log);
    declare.Function<void(const char*)>("log", &CRttiClass::log);
    return true;
}

} // namespace Talon
