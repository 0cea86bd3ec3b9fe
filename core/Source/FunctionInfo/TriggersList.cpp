#include "core/Source/FunctionInfo/TriggersList.h"

#include "core/Source/FunctionInfo/Trigger.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "core/Source/RTTI/ObjectInterfaces.h"
#include "platform/Source/Utilities/Log.h"

namespace Talon
{

namespace
{

/// The first connection of the trigger to that object's function definition; -1 when none.
int FindBinding(CTrigger& trigger, const LOOM_GUID& target, const CFunctionDef* definition)
{
    for (int index = 0; index < trigger.GetConnectionCount(); ++index)
    {
        const FunctionBase* connection = trigger.GetConnection(index);
        if (connection->GetTargetGuid() == target && connection->GetFunctionDef().get() == definition)
            return index;
    }
    return -1;
}

} // namespace

int CTriggersList::GetCount() const
{
    int count = 0;
    for (const CTrigger* trigger = m_head.get(); trigger != nullptr; trigger = trigger->GetNext().get())
        ++count;
    return count;
}

std::shared_ptr<CTrigger> CTriggersList::GetAt(int index) const
{
    if (index < 0)
        return nullptr;
    std::shared_ptr<CTrigger> trigger = m_head;
    for (; trigger && index > 0; --index)
        trigger = trigger->GetNext();
    return trigger;
}

std::shared_ptr<CTrigger> CTriggersList::Find(const ITriggerDef* definition) const
{
    if (definition == nullptr)
        return nullptr;
    for (std::shared_ptr<CTrigger> trigger = m_head; trigger; trigger = trigger->GetNext())
    {
        if (trigger->GetDefinitionPointer() == definition)
            return trigger;
    }
    return nullptr;
}

std::shared_ptr<CTrigger> CTriggersList::FindOrCreate(const std::shared_ptr<ITriggerDef>& definition)
{
    if (!definition)
        return nullptr;
    if (std::shared_ptr<CTrigger> found = Find(definition.get()))
        return found;
    std::shared_ptr<CTrigger> created = definition->CreateTrigger();
    if (!created)
        return nullptr;
    created->SetNext(m_head);
    m_head = created;
    return created;
}

bool CTriggersList::Remove(const ITriggerDef* definition)
{
    std::shared_ptr<CTrigger> previous;
    for (std::shared_ptr<CTrigger> trigger = m_head; trigger;
         previous = trigger, trigger = trigger->GetNext())
    {
        if (trigger->GetDefinitionPointer() != definition)
            continue;
        if (previous)
            previous->SetNext(trigger->GetNext());
        else
            m_head = trigger->GetNext();
        // A removed instance someone still holds must not keep the rest of the list alive.
        trigger->SetNext(nullptr);
        return true;
    }
    return false;
}

bool CTriggersList::ConnectTo(const std::shared_ptr<ITriggerDef>& definition,
                              const std::shared_ptr<IHierarchyObject>& target, const std::string& function)
{
    if (!definition || !target)
        return false;
    if (!target->FindFunction(function, definition->GetFunctionType()))
    {
        TL_LOG_ERROR(0, "Can't connect trigger - no function %s in %s", function.c_str(),
                     target->GetClassName().c_str());
        return false;
    }
    if (const std::shared_ptr<CTrigger> existing = Find(definition.get()))
        return existing->ConnectByName(target, function);
    // A new instance joins the list only with its first connection.
    const std::shared_ptr<CTrigger> created = definition->CreateTrigger();
    if (!created || !created->ConnectByName(target, function))
        return false;
    created->SetNext(m_head);
    m_head = created;
    return true;
}

bool CTriggersList::ConnectUniqueTo(const std::shared_ptr<ITriggerDef>& definition,
                                    const std::shared_ptr<IHierarchyObject>& target,
                                    const std::string& function)
{
    if (!definition || !target)
        return false;
    const std::shared_ptr<CFunctionDef> found = target->FindFunction(function, definition->GetFunctionType());
    if (!found)
    {
        TL_LOG_ERROR(0, "Can't connect unique trigger - no function %s in %s", function.c_str(),
                     target->GetClassName().c_str());
        return false;
    }
    if (const std::shared_ptr<CTrigger> trigger = Find(definition.get()))
    {
        if (FindBinding(*trigger, target->GetGUID(), found.get()) != -1)
            return true;
    }
    // The function exists, so the plain connection reports nothing of its own.
    return ConnectTo(definition, target, function);
}

bool CTriggersList::Disconnect(const std::shared_ptr<ITriggerDef>& definition,
                               const std::shared_ptr<IHierarchyObject>& target, const std::string& function)
{
    if (!definition || !target)
        return false;
    const std::shared_ptr<CFunctionDef> found = target->FindFunction(function, definition->GetFunctionType());
    const std::shared_ptr<CTrigger> trigger = found ? Find(definition.get()) : nullptr;
    if (!trigger)
        return false;
    const int index = FindBinding(*trigger, target->GetGUID(), found.get());
    if (index == -1)
        return false;
    trigger->RemoveConnection(index);
    if (trigger->GetConnectionCount() == 0)
        Remove(definition.get());
    return true;
}

} // namespace Talon
