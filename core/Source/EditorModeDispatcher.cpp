#include "core/Source/EditorModeDispatcher.h"

#include <algorithm>

namespace Talon
{

namespace
{

using ListenerList = std::vector<std::weak_ptr<IEditorModeListner>>;

void RemoveDead(ListenerList& r_listeners)
{
    std::erase_if(r_listeners,
                  [](const std::weak_ptr<IEditorModeListner>& entry) { return entry.expired(); });
}

auto EntryOf(const std::shared_ptr<IEditorModeListner>& listener)
{
    return [&listener](const std::weak_ptr<IEditorModeListner>& entry) { return entry.lock() == listener; };
}

/// Calls every listener that still exists, by index with the length read again after every call:
/// a listener may add or remove listeners, itself included, while it is being told.
template <typename Call> void Deliver(const ListenerList& listeners, const Call& call)
{
    for (size_t i = 0; i < listeners.size(); ++i)
    {
        if (const std::shared_ptr<IEditorModeListner> listener = listeners[i].lock())
            call(*listener);
    }
}

} // namespace

void CEditorModeDispatcher::AddListener(const std::shared_ptr<IEditorModeListner>& listener)
{
    RemoveDead(m_listeners);
    if (std::none_of(m_listeners.begin(), m_listeners.end(), EntryOf(listener)))
        m_listeners.push_back(listener);
}

void CEditorModeDispatcher::RemoveListener(const std::shared_ptr<IEditorModeListner>& listener)
{
    RemoveDead(m_listeners);
    std::erase_if(m_listeners, EntryOf(listener));
}

bool CEditorModeDispatcher::SetEditorMode(bool suspended)
{
    m_suspended = suspended;
    return m_suspended;
}

// Scene-change notifications are dropped while suspended; editor messages never are. Each
// operation hands every listener the same copies of its arguments, whatever a listener does to
// the caller's.

void CEditorModeDispatcher::OnObjectDestroyed(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!m_suspended)
        Deliver(m_listeners, [object](IEditorModeListner& listener) { listener.OnObjectDestroyed(object); });
}

void CEditorModeDispatcher::OnObjectCreated(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!m_suspended)
        Deliver(m_listeners, [object](IEditorModeListner& listener) { listener.OnObjectCreated(object); });
}

void CEditorModeDispatcher::OnPropertyChanged(const std::shared_ptr<CHierarchyObject>& object,
                                              const std::shared_ptr<CClassField>& field)
{
    if (!m_suspended)
        Deliver(m_listeners,
                [object, field](IEditorModeListner& listener) { listener.OnPropertyChanged(object, field); });
}

void CEditorModeDispatcher::OnParentChanged(const std::shared_ptr<CHierarchyObject>& object,
                                            const std::shared_ptr<CHierarchyObject>& newParent,
                                            const std::shared_ptr<IHierarchy>& newParentHierarchy)
{
    if (!m_suspended)
        Deliver(m_listeners, [object, newParent, newParentHierarchy](IEditorModeListner& listener)
                { listener.OnParentChanged(object, newParent, newParentHierarchy); });
}

void CEditorModeDispatcher::OnMovedUp(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!m_suspended)
        Deliver(m_listeners, [object](IEditorModeListner& listener) { listener.OnMovedUp(object); });
}

void CEditorModeDispatcher::OnMovedDown(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!m_suspended)
        Deliver(m_listeners, [object](IEditorModeListner& listener) { listener.OnMovedDown(object); });
}

void CEditorModeDispatcher::OnRenamed(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!m_suspended)
        Deliver(m_listeners, [object](IEditorModeListner& listener) { listener.OnRenamed(object); });
}

void CEditorModeDispatcher::OnEditorMessage(int32_t kind, const std::string& title, const std::string& text)
{
    Deliver(m_listeners, [kind, title, text](IEditorModeListner& listener)
            { listener.OnEditorMessage(kind, title, text); });
}

} // namespace Talon
