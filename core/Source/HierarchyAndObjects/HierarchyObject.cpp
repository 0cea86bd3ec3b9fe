#include "core/Source/HierarchyAndObjects/HierarchyObject.h"

#include "Include/RTTI/ClassRegistration.h"
#include "core/Source/EditorModeDispatcher.h"
#include "core/Source/HierarchyAndObjects/HierarchyObjectCollection.h"
#include "core/Source/HierarchyAndObjects/IHierarchy.h"
#include "core/Source/ILoom.h"
#include "core/Source/LoomModule.h"
#include "core/Source/RTTI/DynamicPtrCast.h"
#include "platform/Source/Threads/CriticalSection.h"

#include <algorithm>
#include <utility>

namespace Talon
{

/// What one running update pass iterates: the live children until the first change of the pass,
/// then the copy taken just before that change. Records are pooled per thread by nesting depth.
struct CHierarchyObject::SUpdateSnapshot
{
    /// Keeps its capacity between the passes that reuse the record.
    std::vector<IHierarchyObject*> copy;
    bool copied = false;
    size_t cursor = 0;
    size_t last = 0;
    /// The pass this one interrupted over the same children (an update re-entering its object).
    SUpdateSnapshot* outer = nullptr;
};

/// The calling thread's snapshot records: a stack whose depth follows the nesting of passes, so a
/// record is allocated only when passes nest deeper than ever before on this thread.
struct CHierarchyObject::SSnapshotPool
{
    std::vector<std::unique_ptr<SUpdateSnapshot>> records;
    size_t inUse = 0;
};

namespace
{

IEditorModeListner* EditorModeListener()
{
    ILoom* loom = CurrentLoom();
    return loom != nullptr ? &loom->GetEditorModeListener() : nullptr;
}

void CollectOfType(IHierarchyObject& object, const std::shared_ptr<CClassTypeInfo>& type,
                   CHierarchyObjectCollection& r_found)
{
    if (object.IsKindOf(type))
    {
        if (std::shared_ptr<IHierarchyObject> shared = object.GetSelfObject())
            r_found.Add(std::move(shared));
    }
    const int count = object.GetChildCount();
    for (int index = 0; index < count; ++index)
    {
        if (const std::shared_ptr<IHierarchyObject> child = object.GetChild(index))
            CollectOfType(*child, type, r_found);
    }
}

} // namespace

CHierarchyObject::SSnapshotPool& CHierarchyObject::GetThreadSnapshotPool()
{
    thread_local SSnapshotPool t_pool;
    return t_pool;
}

CriticalSection& HierarchyLock()
{
    static CriticalSection s_lock;
    return s_lock;
}

CHierarchyObject::CHierarchyObject() = default;

CHierarchyObject::~CHierarchyObject() = default;

const std::string& CHierarchyObject::GetName()
{
    return m_name;
}

bool CHierarchyObject::IsKindOfObject(std::shared_ptr<IHierarchyObject> other)
{
    return other && IsKindOf(other->GetClassTypeInfo());
}

std::shared_ptr<IHierarchy> CHierarchyObject::GetHierarchy()
{
    return m_hierarchy.lock();
}

std::shared_ptr<IHierarchyObject> CHierarchyObject::GetSelfObject()
{
    return GetSelf();
}

bool CHierarchyObject::SetName(const std::string& name)
{
    if (name == m_name)
        return true;
    if (m_parent != nullptr)
    {
        if (m_parent->FindChild(name))
            return false;
    }
    else if (const std::shared_ptr<IHierarchy> hierarchy = GetHierarchy())
    {
        if (hierarchy->FindObjectByPath(name))
            return false;
    }
    {
        ScopedLock lock(HierarchyLock());
        m_name = name;
    }
    if (IEditorModeListner* listener = EditorModeListener())
        listener->OnRenamed(GetSelfNode());
    return true;
}

std::string CHierarchyObject::GetPathName()
{
    if (m_parent == nullptr)
        return GetName();
    return m_parent->GetPathName() + "." + GetName();
}

std::shared_ptr<IProperties> CHierarchyObject::GetProperties()
{
    return GetSelfObject();
}

std::shared_ptr<IHierarchyObject> CHierarchyObject::GetParent()
{
    return m_parent != nullptr ? m_parent->GetSelfObject() : nullptr;
}

int CHierarchyObject::GetChildCount()
{
    return static_cast<int>(m_children.size());
}

std::shared_ptr<IHierarchyObject> CHierarchyObject::FindChild(const std::string& name)
{
    for (IHierarchyObject* child : m_children)
    {
        if (child->GetName() == name)
            return child->GetSelfObject();
    }
    return nullptr;
}

std::shared_ptr<IHierarchyObject> CHierarchyObject::GetChild(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_children.size())
        return nullptr;
    return m_children[static_cast<size_t>(index)]->GetSelfObject();
}

int CHierarchyObject::GetChildIndex(std::shared_ptr<IHierarchyObject> child)
{
    return FindChildIndex(child.get());
}

bool CHierarchyObject::IsChildOf(std::shared_ptr<IHierarchyObject> object)
{
    return object && object.get() == m_parent;
}

bool CHierarchyObject::IsDescendantOf(std::shared_ptr<IHierarchyObject> object)
{
    if (!object)
        return false;
    for (std::shared_ptr<IHierarchyObject> ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent())
    {
        if (ancestor == object)
            return true;
    }
    return false;
}

std::shared_ptr<IHierarchyObjectCollection>
CHierarchyObject::FindAllOfType(std::shared_ptr<CClassTypeInfo> type)
{
    if (!type)
        return nullptr;
    auto found = std::make_shared<CHierarchyObjectCollection>();
    CollectOfType(*this, type, *found);
    return found;
}

std::shared_ptr<IHierarchyObject> CHierarchyObject::FindAncestorOfType(std::shared_ptr<CClassTypeInfo> type)
{
    if (!type)
        return nullptr;
    for (std::shared_ptr<IHierarchyObject> ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent())
    {
        if (ancestor->IsKindOf(type))
            return ancestor;
    }
    return nullptr;
}

bool CHierarchyObject::MoveUp()
{
    const std::shared_ptr<CHierarchyObject> parent = DynamicPtrCast<CHierarchyObject>(GetParent());
    if (!parent || !parent->MoveChildUp(GetSelfObject()))
        return false;
    if (IEditorModeListner* listener = EditorModeListener())
        listener->OnMovedUp(GetSelfNode());
    return true;
}

bool CHierarchyObject::MoveDown()
{
    const std::shared_ptr<CHierarchyObject> parent = DynamicPtrCast<CHierarchyObject>(GetParent());
    if (!parent || !parent->MoveChildDown(GetSelfObject()))
        return false;
    if (IEditorModeListner* listener = EditorModeListener())
        listener->OnMovedDown(GetSelfNode());
    return true;
}

std::shared_ptr<IHierarchyObject> CHierarchyObject::CreateChild(const std::string& name,
                                                                const std::string& className)
{
    const std::shared_ptr<IHierarchy> hierarchy = GetHierarchy();
    if (!hierarchy)
        return nullptr;
    return hierarchy->CreateObject(name, className, GetSelfObject());
}

bool CHierarchyObject::Reparent(std::shared_ptr<IHierarchyObject> newParent, bool keepAbsolutePosition)
{
    if (newParent.get() == m_parent)
        return true;
    const std::shared_ptr<IHierarchy> hierarchy = GetHierarchy();
    if (!hierarchy)
        return false;
    return hierarchy->MoveObject(GetSelfObject(), std::move(newParent), keepAbsolutePosition);
}

void CHierarchyObject::RemChild(int index)
{
    ScopedLock lock(HierarchyLock());
    if (index < 0 || static_cast<size_t>(index) >= m_children.size())
        return;
    DetachRunningPasses();
    m_children.erase(m_children.begin() + index);
}

void CHierarchyObject::RemoveChild(std::shared_ptr<IHierarchyObject> child)
{
    ScopedLock lock(HierarchyLock());
    const int index = FindChildIndex(child.get());
    if (index >= 0)
        RemChild(index);
}

bool CHierarchyObject::HitTest(const vec2& /*point*/)
{
    return true;
}

std::shared_ptr<CProject> CHierarchyObject::GetProject()
{
    const std::shared_ptr<IHierarchy> hierarchy = GetHierarchy();
    return hierarchy ? hierarchy->GetProject() : nullptr;
}

void CHierarchyObject::Update(float deltaTime)
{
    if (m_children.empty())
        return;
    SSnapshotPool& pool = GetThreadSnapshotPool();
    if (pool.inUse == pool.records.size())
        pool.records.push_back(std::make_unique<SUpdateSnapshot>());
    SUpdateSnapshot* snapshot = pool.records[pool.inUse++].get();
    snapshot->copied = false;
    snapshot->cursor = 0;
    snapshot->last = m_children.size();
    snapshot->outer = m_iterationSnapshot;
    m_iterationSnapshot = snapshot;
    // The record is re-read every step: a change made by a child's update redirects the pass to
    // the copy, at the same position.
    while (snapshot->cursor != snapshot->last)
    {
        const std::vector<IHierarchyObject*>& sequence = snapshot->copied ? snapshot->copy : m_children;
        sequence[snapshot->cursor]->Update(deltaTime);
        ++snapshot->cursor;
    }
    m_iterationSnapshot = snapshot->outer;
    snapshot->outer = nullptr;
    --pool.inUse;
}

void CHierarchyObject::PreRender()
{
    for (size_t index = 0; index < m_children.size(); ++index)
        m_children[index]->PreRender();
}

void CHierarchyObject::SetNameUnchecked(const std::string& name)
{
    m_name = name;
}

bool CHierarchyObject::DefersChildResources()
{
    return false;
}

void CHierarchyObject::EnterLocation() {}

void CHierarchyObject::LeaveLocation() {}

void CHierarchyObject::Initialize(std::shared_ptr<IHierarchy> hierarchy)
{
    SetStateFlag(kInHierarchy, hierarchy && CurrentLoom() != nullptr);
    m_hierarchy = std::move(hierarchy);
}

void CHierarchyObject::ReleaseFromHierarchy()
{
    const std::vector<IHierarchyObject*> children = m_children;
    if (const std::shared_ptr<IHierarchy> hierarchy = GetHierarchy())
    {
        // Identifiers, not pointers, go to the document: destroying one child may already have
        // destroyed another.
        std::vector<LOOM_GUID> guids;
        guids.reserve(children.size());
        for (IHierarchyObject* child : children)
            guids.push_back(child->GetGUID());
        for (const LOOM_GUID& guid : guids)
            hierarchy->DestroyObject(guid);
    }
    {
        ScopedLock lock(HierarchyLock());
        DetachRunningPasses();
        m_children.clear();
    }
    m_parent = nullptr;
    m_hierarchy.reset();
    ClearStateFlag(kInHierarchy);
}

void CHierarchyObject::OnCreate(bool /*createdByLoad*/) {}

void CHierarchyObject::OnLoad() {}

void CHierarchyObject::SetParent(std::shared_ptr<IHierarchyObject> parent)
{
    m_parent = parent.get();
    IEditorModeListner* listener = EditorModeListener();
    if (listener == nullptr)
        return;
    std::shared_ptr<IHierarchy> parentHierarchy = parent ? parent->GetHierarchy() : nullptr;
    listener->OnParentChanged(GetSelfNode(), DynamicPtrCast<CHierarchyObject>(std::move(parent)),
                              parentHierarchy);
}

void CHierarchyObject::AddChild(std::shared_ptr<IHierarchyObject> child)
{
    if (!child)
        return;
    ScopedLock lock(HierarchyLock());
    DetachRunningPasses();
    m_children.push_back(child.get());
}

void CHierarchyObject::OnPropertyChange(const std::shared_ptr<CClassField>& /*field*/) {}

int CHierarchyObject::GetIndexInParent(std::shared_ptr<IHierarchyObject> object)
{
    if (m_parent != nullptr)
        return m_parent->GetChildIndex(std::move(object));
    const std::shared_ptr<IHierarchy> hierarchy = GetHierarchy();
    if (!hierarchy || !object)
        return -1;
    return hierarchy->GetRoot() == object ? 0 : -1;
}

bool CHierarchyObject::MoveChildUp(std::shared_ptr<IHierarchyObject> child)
{
    ScopedLock lock(HierarchyLock());
    const int index = FindChildIndex(child.get());
    if (index < 1)
        return false;
    // A swap keeps the size, so a running pass stays within its sequence: no copy is needed.
    std::swap(m_children[static_cast<size_t>(index)], m_children[static_cast<size_t>(index) - 1]);
    return true;
}

bool CHierarchyObject::MoveChildDown(std::shared_ptr<IHierarchyObject> child)
{
    ScopedLock lock(HierarchyLock());
    const int index = FindChildIndex(child.get());
    if (index < 0 || static_cast<size_t>(index) + 1 >= m_children.size())
        return false;
    std::swap(m_children[static_cast<size_t>(index)], m_children[static_cast<size_t>(index) + 1]);
    return true;
}

bool CHierarchyObject::IsVisible()
{
    return true;
}

bool CHierarchyObject::IsEnabled()
{
    return true;
}

void CHierarchyObject::PropagateToChildren()
{
    for (size_t index = 0; index < m_children.size(); ++index)
    {
        IHierarchyObject* child = m_children[index];
        if (child->IsKindOf(CHierarchyObject::GetStaticTypeInfo()))
            static_cast<CHierarchyObject*>(child)->PropagateToChildren();
    }
}

void CHierarchyObject::InitName(const std::string& name)
{
    SetNameUnchecked(name);
}

void CHierarchyObject::AssignHierarchy(std::shared_ptr<IHierarchy> hierarchy)
{
    m_hierarchy = std::move(hierarchy);
}

size_t CHierarchyObject::GetPooledSnapshotCount()
{
    return GetThreadSnapshotPool().records.size();
}

std::shared_ptr<CHierarchyObject> CHierarchyObject::GetSelfNode() const
{
    return std::static_pointer_cast<CHierarchyObject>(GetSelf());
}

void CHierarchyObject::DetachRunningPasses()
{
    for (SUpdateSnapshot* snapshot = m_iterationSnapshot; snapshot != nullptr; snapshot = snapshot->outer)
    {
        if (snapshot->copied)
            continue;
        // The pass has not advanced past `last`, and the vector kept its size until now.
        snapshot->copy.assign(m_children.begin(), m_children.end());
        snapshot->last = snapshot->copy.size();
        snapshot->copied = true;
    }
}

int CHierarchyObject::FindChildIndex(const IHierarchyObject* child) const
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    return found == m_children.end() ? -1 : static_cast<int>(found - m_children.begin());
}

TALON_REGISTER_CLASS(CHierarchyObject, ClassFlag::None)
{
    declare.Function("GetChildCount", &CHierarchyObject::GetChildCount);
    return true;
}

} // namespace Talon
