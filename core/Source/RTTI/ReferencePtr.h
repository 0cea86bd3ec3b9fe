#pragma once

#include "core/Source/RTTI/DynamicPtrCast.h"
#include "core/Source/RTTI/RttiClass.h"
#include "platform/Source/Utilities/LoomGuid.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace Talon
{

/// A weak reference to a hierarchy object by its identifier, with a cached weak pointer to the
/// object once found. It never keeps its target alive and survives the target being unloaded and
/// loaded again (the same identifier finds the new object). Game thread only.
class base_reference_ptr
{
public:
    /// How the engine root finds a loaded object by its whole identifier.
    using FindObjectFunction = std::shared_ptr<CRttiClass> (*)(const LOOM_GUID& guid);

    base_reference_ptr() = default;
    base_reference_ptr(const base_reference_ptr& other) = default;
    base_reference_ptr& operator=(const base_reference_ptr& other) = default;

    /// The engine root installs its object lookup while it exists; without one every lookup
    /// finds nothing.
    static void SetFindObjectFunction(FindObjectFunction function);

    /// The target: the cached object while it is still in a hierarchy, else the engine root's
    /// object of that identifier (which becomes the cache). Empty for the null identifier.
    std::shared_ptr<CRttiClass> lock();
    /// The target when it is of class T or derived from it; the cache stays as lock left it. Every
    /// reflected object is a tree node, so a lock as the node interface only converts the pointer.
    template <class T> std::shared_ptr<T> LockAs()
    {
        if constexpr (std::is_same_v<T, IHierarchyObject>)
            return lock();
        else
            return DynamicPtrCast<T>(lock());
    }

    const LOOM_GUID& GetGuid() const { return m_guid; }
    /// A new target identifier; the cache is emptied.
    void SetGuid(const LOOM_GUID& guid);
    void SetGuid(const LOOM_GUID& guid, uint32_t copyWord);
    /// Replaces only the copy word; the cache is emptied.
    void SetCopyWord(uint32_t copyWord);
    void CopyFrom(const base_reference_ptr& other) { *this = other; }
    /// The object's whole identifier and a cached pointer when it is in a hierarchy; otherwise
    /// (empty, or out of any hierarchy) the null reference.
    void AssignObject(const std::shared_ptr<CRttiClass>& object);
    void DropCache() { m_cache.reset(); }
    bool HasCache() const { return !m_cache.expired(); }

    bool IsNull() const { return m_guid == LOOM_GUID{}; }
    /// References are equal when their identifiers are; caches play no part.
    bool operator==(const base_reference_ptr& other) const { return m_guid == other.m_guid; }

private:
    LOOM_GUID m_guid;
    std::weak_ptr<CRttiClass> m_cache;
};

/// A reference whose lock answers only objects of class T (or derived from it).
template <class T>
class reference_ptr : public base_reference_ptr // adds no data: fields treat it as its base
{
public:
    reference_ptr() = default;

    std::shared_ptr<T> lock() { return LockAs<T>(); }
};

/// A vector of references to objects of class T. Its elements are plain base references, so one
/// field type serves every target class; Lock answers only objects of class T.
template <class T> class reference_vector : public std::vector<base_reference_ptr>
{
public:
    using std::vector<base_reference_ptr>::vector;

    std::shared_ptr<T> Lock(size_t index) { return (*this)[index].template LockAs<T>(); }
};

} // namespace Talon
