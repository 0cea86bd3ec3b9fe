#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

class CClassField;
class IHierarchy;
class CHierarchyObject;

/// What an editing tool attached to the running engine hears of scene changes. Code that changes a
/// scene always sends through the engine root's dispatcher, whether or not a tool is attached.
class IEditorModeListner
{
public:
    virtual ~IEditorModeListner() = default;

    virtual void OnObjectDestroyed(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual void OnObjectCreated(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual void OnPropertyChanged(const std::shared_ptr<CHierarchyObject>& object,
                                   const std::shared_ptr<CClassField>& field) = 0;
    /// The new parent and its hierarchy are empty when there are none.
    virtual void OnParentChanged(const std::shared_ptr<CHierarchyObject>& object,
                                 const std::shared_ptr<CHierarchyObject>& newParent,
                                 const std::shared_ptr<IHierarchy>& newParentHierarchy) = 0;
    virtual void OnMovedUp(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual void OnMovedDown(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual void OnRenamed(const std::shared_ptr<CHierarchyObject>& object) = 0;
    /// A problem found while loading: kind 1 a missing class or inconsistent build setting,
    /// kind 2 duplicated object identifiers.
    virtual void OnEditorMessage(int32_t kind, const std::string& title, const std::string& text) = 0;
};

/// Forwards every notification to each registered listener that still exists, in registration
/// order. Listeners are never owned. A listener may add or remove listeners from inside a call.
/// Game thread only.
class CEditorModeDispatcher final : public IEditorModeListner
{
public:
    /// Drops dead entries, then appends the listener unless it is registered already.
    void AddListener(const std::shared_ptr<IEditorModeListner>& listener);
    /// Drops dead entries, then every entry of the listener.
    void RemoveListener(const std::shared_ptr<IEditorModeListner>& listener);
    /// While set, scene-change notifications reach nobody; OnEditorMessage still does.
    /// Returns the value stored.
    bool SetEditorMode(bool suspended);
    bool IsEditorMode() const { return m_suspended; }

    void OnObjectDestroyed(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnObjectCreated(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnPropertyChanged(const std::shared_ptr<CHierarchyObject>& object,
                           const std::shared_ptr<CClassField>& field) override;
    void OnParentChanged(const std::shared_ptr<CHierarchyObject>& object,
                         const std::shared_ptr<CHierarchyObject>& newParent,
                         const std::shared_ptr<IHierarchy>& newParentHierarchy) override;
    void OnMovedUp(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnMovedDown(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnRenamed(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnEditorMessage(int32_t kind, const std::string& title, const std::string& text) override;

private:
    std::vector<std::weak_ptr<IEditorModeListner>> m_listeners;
    bool m_suspended = false;
};

} // namespace Talon
