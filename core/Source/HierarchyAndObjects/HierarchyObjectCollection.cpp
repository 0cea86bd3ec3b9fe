#include "core/Source/HierarchyAndObjects/HierarchyObjectCollection.h"

#include "core/Source/RTTI/ObjectInterfaces.h"

namespace Talon
{

int CHierarchyObjectCollection::GetCount() const
{
    return static_cast<int>(m_objects.size());
}

std::shared_ptr<IHierarchyObject> CHierarchyObjectCollection::GetAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_objects.size())
        return {};
    return m_objects[static_cast<size_t>(index)];
}

void CHierarchyObjectCollection::Append(const std::shared_ptr<CHierarchyObjectCollection>& other)
{
    if (!other)
        return;
    if (other.get() == this)
    {
        // Inserting a vector's own range into it is not allowed: double it from a copy.
        const std::vector<std::shared_ptr<IHierarchyObject>> entries = m_objects;
        m_objects.insert(m_objects.end(), entries.begin(), entries.end());
        return;
    }
    m_objects.insert(m_objects.end(), other->m_objects.begin(), other->m_objects.end());
}

void CHierarchyObjectCollection::Add(std::shared_ptr<IHierarchyObject> object)
{
    m_objects.push_back(std::move(object));
}

} // namespace Talon
