#pragma once

#include "Include/RTTI/ClassMacros.h"
#include "platform/Source/Utilities/LoomGuid.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Talon
{

/// The base of every reflected engine object: its identity (weak self reference and identifier),
/// its flag words and its class record.
class CRttiClass
{
    TALON_ROOT_CLASS(CRttiClass)

public:
    /// Object flag bits.
    static constexpr uint32_t kInHierarchy = 0x1;
    static constexpr uint32_t kFlag2 = 0x2;
    static constexpr uint32_t kLoadedFromXml = 0x10;

    CRttiClass() = default;
    CRttiClass(const CRttiClass&) = delete;
    CRttiClass& operator=(const CRttiClass&) = delete;
    virtual ~CRttiClass() = default;

    /// A shared pointer from the weak self reference; empty for an object no shared pointer owns.
    std::shared_ptr<CRttiClass> GetSelf() const { return m_self.lock(); }
    const LOOM_GUID& GetGUID() const { return m_guid; }

    /// What the class factory does after construction: self reference, identifier, name.
    void AttachToOwner(const std::shared_ptr<CRttiClass>& self, const LOOM_GUID& guid, const std::string& name);
    /// Keeps the name the object was created with; CRttiClass has none.
    virtual void InitName(const std::string& name);

    /// True when the object's class is that class or derives from it.
    virtual bool IsKindOf(const std::shared_ptr<CClassTypeInfo>& type) const;
    /// True when the object's class record is that very record.
    virtual bool IsExactClass(const std::shared_ptr<CClassTypeInfo>& type) const;

    bool TestStateFlag(uint32_t mask) const { return (m_flags & mask) != 0; }
    void SetStateFlag(uint32_t mask, bool on = true) { m_flags = on ? (m_flags | mask) : (m_flags & ~mask); }
    void ClearStateFlag(uint32_t mask) { m_flags &= ~mask; }
    uint32_t GetStateFlags() const { return m_flags; }
    /// Set while the object is initialised in a hierarchy.
    bool IsInHierarchy() const { return TestStateFlag(kInHierarchy); }

    uint32_t GetBoolFields() const { return m_boolFields; }

protected:
    void SetGUID(const LOOM_GUID& guid) { m_guid = guid; }

    /// The word of the bool properties that derived classes declare as flag fields.
    uint32_t m_boolFields = 0;

private:
    std::weak_ptr<CRttiClass> m_self;
    LOOM_GUID m_guid;
    uint32_t m_flags = 0;
};

} // namespace Talon
