#include "core/Source/RTTI/FunctionDef.h"

#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "core/Source/RTTI/TypeInfo.h"
#include "core/Source/StringHelpers.h"
#include "platform/Source/Utilities/Log.h"

namespace Talon
{

namespace
{

// The saver sizes its reference tables by these counters, so ids stay dense from 1.
int32_t s_lastFunctionDefId = 0;
int32_t s_lastTriggerDefId = 0;

bool Resolves(const STypeDescriptor& descriptor)
{
    return !descriptor.type.expired();
}

} // namespace

CFunctionDef::CFunctionDef(const char* name, uint32_t flags)
    : m_flags(flags), m_name(name), m_uniqueId(++s_lastFunctionDefId)
{
}

bool CFunctionDef::BindCaller(IFunctionBase& /*delegate*/, const LOOM_GUID& /*target*/)
{
    return false;
}

bool CFunctionDef::Call(void* const* /*arguments*/, unsigned /*count*/, CRttiClass* /*object*/,
                        void* /*r_result*/)
{
    return false;
}

bool CFunctionDef::CallWithTextArgs(const char* const* /*texts*/, unsigned /*count*/, CRttiClass* /*object*/,
                                    std::string* /*r_resultText*/)
{
    return false;
}

bool CFunctionDef::InitDef()
{
    return false;
}

bool CFunctionDef::InitDef(const SResolvedSignature& signature)
{
    if (m_initialised)
        return true;
    m_returnDescriptor = signature.returnType;
    if (!Resolves(m_returnDescriptor))
    {
        TL_LOG_ERROR(0, "Failed to init function def %s - can't resolve return type", m_name.c_str());
        return false;
    }
    m_argumentCount = signature.argumentCount;
    m_static = signature.isStatic;
    m_const = signature.isConst;
    for (int32_t position = 0; position < m_argumentCount; ++position)
    {
        if (!Resolves(signature.arguments[position]))
        {
            TL_LOG_ERROR(0, "Failed to init function def %s - can't resolve arg type", m_name.c_str());
            return false;
        }
    }
    if (!m_static)
    {
        const std::shared_ptr<CClassTypeInfo> scope =
            signature.scope ? signature.scope->AsClassType() : nullptr;
        if (!scope)
        {
            TL_LOG_ERROR(0, "Failed to init function def %s - can't resolve scope class", m_name.c_str());
            return false;
        }
        m_scopeClass = scope;
    }
    m_arguments = signature.arguments;
    m_functionType = CRTTISystem::ResolveType(m_returnDescriptor, m_arguments, m_argumentCount);
    if (!m_functionType)
        return false;
    std::string declaration = FormatArgumentName(m_returnDescriptor) + " " + m_name + "(";
    for (int32_t position = 0; position < m_argumentCount; ++position)
    {
        if (position > 0)
            declaration += ",";
        declaration += FormatArgumentName(m_arguments[position]);
    }
    m_declaration = declaration + ")";
    m_initialised = true;
    return true;
}

const STypeDescriptor* CFunctionDef::GetArgument(int index) const
{
    if (index < 0 || index >= m_argumentCount || m_arguments == nullptr)
        return nullptr;
    return &m_arguments[index];
}

std::string CFunctionDef::FormatArgumentName(const STypeDescriptor& descriptor)
{
    const std::shared_ptr<CTypeInfo> type = descriptor.type.lock();
    if (!type)
        return std::string();
    return FormatString("%d.%s", static_cast<int>(descriptor.qualifier), type->GetName().c_str());
}

CTriggerDef::CTriggerDef(const char* name) : m_name(name), m_uniqueId(++s_lastTriggerDefId) {}

std::shared_ptr<CTrigger> CTriggerDef::CreateTrigger()
{
    return nullptr;
}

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
