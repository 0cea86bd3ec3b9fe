#include "core/Source/FunctionInfo/EventCallInfo.h"
#include "core/Source/FunctionInfo/FunctionBase.h"
#include "core/Source/FunctionInfo/Trigger.h"
#include "core/Source/FunctionInfo/TriggersList.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "core/Source/RTTI/RttiClass.h"
#include "platform/Source/Utilities/Log.h"

namespace Talon
{

namespace
{

using Target = std::shared_ptr<IHierarchyObject>;
using Definition = std::shared_ptr<ITriggerDef>;

constexpr const char* kConnectName = "Talon::CRttiClass::ConnectTriggerTo";
constexpr const char* kConnectUniqueName = "Talon::CRttiClass::ConnectUniqueTriggerTo";

/// How a connect operation reports and which list operation it ends in.
struct SConnectMode
{
    bool unique = false;
    bool reporting = false;

    const char* FunctionName() const { return unique ? kConnectUniqueName : kConnectName; }
};

const std::string& NameOf(const Target& target)
{
    static const std::string s_none;
    return target ? target->GetName() : s_none;
}

/// A definition of this object's class or of one of its bases.
bool IsOwnDefinition(const CRttiClass& object, const Definition& definition)
{
    return definition && object.IsKindOf(definition->GetOwner());
}

/// The connect operations share these two routines; the mode says whether they report and
/// whether the connection must be unique.
bool ConnectByDefinition(CRttiClass& object, CTriggersList& triggers, const Definition& definition,
                         const Target& target, const std::string& function, SConnectMode mode)
{
    if (!IsOwnDefinition(object, definition))
    {
        if (mode.reporting)
            TL_LOG_ERROR_AS(mode.FunctionName(), 0, "Can't connect trigger - given definition is not from %s",
                            NameOf(target).c_str());
        return false;
    }
    return mode.unique ? triggers.ConnectUniqueTo(definition, target, function)
                       : triggers.ConnectTo(definition, target, function);
}

bool ConnectByName(CRttiClass& object, CTriggersList& triggers, const std::string& trigger,
                   const Target& target, const std::string& function, SConnectMode mode)
{
    if (!target)
    {
        if (mode.reporting)
            TL_LOG_ERROR_AS(mode.FunctionName(), 0, "Can't connect trigger - no target given for trigger %s",
                            trigger.c_str());
        return false;
    }
    const Definition definition = object.GetClassTypeInfo()->FindTriggerDef(trigger);
    if (!definition)
    {
        if (mode.reporting)
            TL_LOG_ERROR_AS(mode.FunctionName(), 0,
                            "Can't connect trigger - no definition of trigger %s in %s", trigger.c_str(),
                            NameOf(target).c_str());
        return false;
    }
    return ConnectByDefinition(object, triggers, definition, target, function, mode);
}

} // namespace

int CRttiClass::GetFunctionCount()
{
    return static_cast<int>(GetClassTypeInfo()->GetFunctionCount());
}

std::shared_ptr<CFunctionDef> CRttiClass::GetFunction(int index)
{
    return index < 0 ? nullptr : GetClassTypeInfo()->GetFunctionAt(static_cast<unsigned>(index));
}

std::shared_ptr<CFunctionDef> CRttiClass::FindFunction(const std::string& name)
{
    return GetClassTypeInfo()->FindFunction(name, nullptr);
}

std::shared_ptr<CFunctionDef> CRttiClass::FindFunction(const std::string& name,
                                                       std::shared_ptr<CFunctionType> signature)
{
    return GetClassTypeInfo()->FindFunction(name, signature);
}

int CRttiClass::GetTriggerDefCount()
{
    return static_cast<int>(GetClassTypeInfo()->GetTriggerDefCount());
}

std::shared_ptr<ITriggerDef> CRttiClass::GetTriggerDef(int index)
{
    return index < 0 ? nullptr : GetClassTypeInfo()->GetTriggerDefAt(static_cast<unsigned>(index));
}

int CRttiClass::GetTriggerCount()
{
    return m_triggers.GetCount();
}

std::shared_ptr<ITrigger> CRttiClass::GetTrigger(int index)
{
    return m_triggers.GetAt(index);
}

std::shared_ptr<ITrigger> CRttiClass::FindTrigger(Definition definition)
{
    return IsOwnDefinition(*this, definition) ? m_triggers.Find(definition.get()) : nullptr;
}

std::shared_ptr<ITrigger> CRttiClass::FindTrigger(const std::string& name)
{
    return FindTrigger(Definition(GetClassTypeInfo()->FindTriggerDef(name)));
}

std::shared_ptr<ITrigger> CRttiClass::FindTrigger(const std::string& name,
                                                  std::shared_ptr<CFunctionType> signature)
{
    const Definition definition = GetClassTypeInfo()->FindTriggerDef(name);
    if (definition && signature && definition->GetFunctionType() != signature)
        return nullptr;
    return FindTrigger(definition);
}

std::shared_ptr<ITrigger> CRttiClass::GetTrigger(Definition definition)
{
    return IsOwnDefinition(*this, definition) ? m_triggers.FindOrCreate(definition) : nullptr;
}

std::shared_ptr<ITrigger> CRttiClass::GetTrigger(const std::string& name,
                                                 std::shared_ptr<CFunctionType> signature)
{
    const Definition definition = GetClassTypeInfo()->FindTriggerDef(name);
    if (definition && signature && definition->GetFunctionType() != signature)
        return nullptr;
    return GetTrigger(definition);
}

std::shared_ptr<ITrigger> CRttiClass::GetTrigger(const std::string& name)
{
    return GetTrigger(Definition(GetClassTypeInfo()->FindTriggerDef(name)));
}

bool CRttiClass::GetFunctionNames(std::shared_ptr<CFunctionType> signature, std::vector<std::string>& r_names)
{
    const std::shared_ptr<CClassTypeInfo> record = GetClassTypeInfo();
    for (unsigned index = 0; index < record->GetFunctionCount(); ++index)
    {
        const std::shared_ptr<CFunctionDef> function = record->GetFunctionAt(index);
        if (function && function->GetFunctionType() == signature)
            r_names.push_back(function->GetName());
    }
    return !r_names.empty();
}

bool CRttiClass::GetFunctionNames(Definition definition, std::vector<std::string>& r_names)
{
    return definition && GetFunctionNames(definition->GetFunctionType(), r_names);
}

bool CRttiClass::GetFunctionNames(ITrigger* trigger, std::vector<std::string>& r_names)
{
    return trigger != nullptr && GetFunctionNames(trigger->GetDefinition(), r_names);
}

bool CRttiClass::GetTriggerNames(std::shared_ptr<CFunctionDef> function, std::vector<std::string>& r_names)
{
    if (!function)
        return false;
    const std::shared_ptr<CClassTypeInfo> record = GetClassTypeInfo();
    for (unsigned index = 0; index < record->GetTriggerDefCount(); ++index)
    {
        const std::shared_ptr<CTriggerDef> trigger = record->GetTriggerDefAt(index);
        if (trigger && trigger->GetFunctionType() == function->GetFunctionType())
            r_names.push_back(trigger->GetName());
    }
    return !r_names.empty();
}

bool CRttiClass::BindFunction(const std::string& name, IFunctionBase& function)
{
    const std::shared_ptr<CFunctionDef> definition = FindFunction(name, function.GetFunctionType());
    // The caller finds this object again by its identifier, so no self reference is needed.
    return definition && definition->BindCaller(function, GetGUID());
}

int CRttiClass::FireTrigger(Definition definition)
{
    const std::shared_ptr<ITrigger> trigger = FindTrigger(definition);
    if (!trigger)
        return CTrigger::kNoInstance;
    // The call information holds the sender alive for the whole firing.
    SEventCallInfo callInfo{GetSelf()};
    void* arguments[] = {&callInfo};
    return trigger->Fire(1, arguments);
}

int CRttiClass::FireTrigger(const std::string& name)
{
    return FireTrigger(Definition(GetClassTypeInfo()->FindTriggerDef(name)));
}

bool CRttiClass::ConnectTriggerTo(Definition definition, Target target, const std::string& function)
{
    return ConnectByDefinition(*this, m_triggers, definition, target, function, {false, true});
}

bool CRttiClass::ConnectTriggerTo(const std::string& trigger, Target target, const std::string& function)
{
    return ConnectByName(*this, m_triggers, trigger, target, function, {false, true});
}

bool CRttiClass::ConnectUniqueTriggerTo(Definition definition, Target target, const std::string& function)
{
    return ConnectByDefinition(*this, m_triggers, definition, target, function, {true, true});
}

bool CRttiClass::ConnectUniqueTriggerTo(const std::string& trigger, Target target,
                                        const std::string& function)
{
    return ConnectByName(*this, m_triggers, trigger, target, function, {true, true});
}

bool CRttiClass::TryConnectTriggerTo(Definition definition, Target target, const std::string& function)
{
    return ConnectByDefinition(*this, m_triggers, definition, target, function, {false, false});
}

bool CRttiClass::TryConnectTriggerTo(const std::string& trigger, Target target, const std::string& function)
{
    return ConnectByName(*this, m_triggers, trigger, target, function, {false, false});
}

bool CRttiClass::TryConnectUniqueTriggerTo(Definition definition, Target target, const std::string& function)
{
    return ConnectByDefinition(*this, m_triggers, definition, target, function, {true, false});
}

bool CRttiClass::TryConnectUniqueTriggerTo(const std::string& trigger, Target target,
                                           const std::string& function)
{
    return ConnectByName(*this, m_triggers, trigger, target, function, {true, false});
}

bool CRttiClass::DisconnectTriggerFrom(Definition definition, Target target, const std::string& function)
{
    return IsOwnDefinition(*this, definition) && m_triggers.Disconnect(definition, target, function);
}

bool CRttiClass::DisconnectTriggerFrom(const std::string& trigger, Target target, const std::string& function)
{
    return DisconnectTriggerFrom(Definition(GetClassTypeInfo()->FindTriggerDef(trigger)), target, function);
}

bool CRttiClass::DisconnectTrigger(Definition definition)
{
    return IsOwnDefinition(*this, definition) && m_triggers.Remove(definition.get());
}

bool CRttiClass::DisconnectTrigger(const std::string& trigger)
{
    return DisconnectTrigger(Definition(GetClassTypeInfo()->FindTriggerDef(trigger)));
}

} // namespace Talon
