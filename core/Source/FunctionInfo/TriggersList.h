#pragma once

#include <memory>
#include <string>

namespace Talon
{

class CTrigger;
class ITriggerDef;
class IHierarchyObject;

/// An object's trigger instances: a singly linked list, newest first, at most one instance per
/// definition (compared by identity). Instances exist only once something was connected to them,
/// asked for or loaded.
class CTriggersList
{
public:
    int GetCount() const;
    std::shared_ptr<CTrigger> GetFirst() const { return m_head; }
    /// Counted from the head; empty past the end.
    std::shared_ptr<CTrigger> GetAt(int index) const;
    std::shared_ptr<CTrigger> Find(const ITriggerDef* definition) const;
    /// The definition creates a missing instance, which goes in at the head.
    std::shared_ptr<CTrigger> FindOrCreate(const std::shared_ptr<ITriggerDef>& definition);
    /// Unlinks the instance of the definition; true when there was one.
    bool Remove(const ITriggerDef* definition);

    /// Adds a connection to the target's function of that name and of the definition's
    /// signature; a new instance joins the list only when the connection was made.
    bool ConnectTo(const std::shared_ptr<ITriggerDef>& definition,
                   const std::shared_ptr<IHierarchyObject>& target, const std::string& function);
    /// As ConnectTo, but an existing identical connection answers true without a second one.
    bool ConnectUniqueTo(const std::shared_ptr<ITriggerDef>& definition,
                         const std::shared_ptr<IHierarchyObject>& target, const std::string& function);
    /// Removes the first matching connection, and the instance when it has none left.
    bool Disconnect(const std::shared_ptr<ITriggerDef>& definition,
                    const std::shared_ptr<IHierarchyObject>& target, const std::string& function);

private:
    std::shared_ptr<CTrigger> m_head;
};

} // namespace Talon
