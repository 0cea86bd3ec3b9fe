#include "core/Source/RTTI/FunctionDef.h"

#include "core/Source/RTTI/ClassTypeInfo.h"

namespace Talon
{

namespace
{

// The saver sizes its reference tables by these counters, so ids stay dense from 1.
int32_t s_lastFunctionDefId = 0;
int32_t s_lastTriggerDefId = 0;

} // namespace

CFunctionDef::CFunctionDef(const char* name, uint32_t flags)
    : m_flags(flags), m_name(name), m_uniqueId(++s_lastFunctionDefId)
{
}

bool CFunctionDef::InitDef()
{
    return false;
}

CTriggerDef::CTriggerDef(const char* name) : m_name(name), m_uniqueId(++s_lastTriggerDefId) {}

bool CTriggerDef::InitType()
{
    return false;
}

void CTriggerDef::SetOwner(const std::shared_ptr<CClassTypeInfo>& owner)
{
    m_owner = owner;
    m_ownerPointer = owner.get();
}

} // namespace Talon
