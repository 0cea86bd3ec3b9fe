#pragma once

#include <memory>
#include <vector>

namespace Talon
{

class IHierarchyObject;
class CHierarchyObjectCollection;

/// The list of objects a tree search answers. Its entries keep their objects alive while the
/// collection lives; the same object may be listed more than once.
class IHierarchyObjectCollection
{
public:
    IHierarchyObjectCollection() = default;
    IHierarchyObjectCollection(const IHierarchyObjectCollection&) = delete;
    IHierarchyObjectCollection& operator=(const IHierarchyObjectCollection&) = delete;
    virtual ~IHierarchyObjectCollection() = default;

    virtual int GetCount() const = 0;
    /// Empty for an index outside the entries.
    virtual std::shared_ptr<IHierarchyObject> GetAt(int index) const = 0;
    /// Appends every entry of the other collection, in order.
    virtual void Append(const std::shared_ptr<CHierarchyObjectCollection>& other) = 0;
};

class CHierarchyObjectCollection final : public IHierarchyObjectCollection
{
public:
    int GetCount() const override;
    std::shared_ptr<IHierarchyObject> GetAt(int index) const override;
    void Append(const std::shared_ptr<CHierarchyObjectCollection>& other) override;

    void Add(std::shared_ptr<IHierarchyObject> object);

private:
    std::vector<std::shared_ptr<IHierarchyObject>> m_objects;
};

} // namespace Talon
