#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Talon
{

class CClassTypeInfo;
class CRTTISystem;

/// The record of one type reflection knows: a value type (kind 0) or a reflected class (kind 3,
/// CClassTypeInfo). Registered class records form the inheritance tree, numbered in post-order so
/// that a kind-of test is two comparisons. Records are built during static initialisation, listed
/// on one process-wide list (newest first) that the registry walks at start-up, and live for the
/// whole run; after registration they are only read, on the game thread.
class CTypeInfo
{
public:
    enum : int32_t
    {
        KindValue = 0,
        /// A record that is never put on the static list.
        KindUnlisted = 2,
        KindClass = 3,
    };

    /// Takes the next unique id (the first record gets 1) and, unless the kind is KindUnlisted or
    /// excluded is set, puts the record at the head of the static list.
    CTypeInfo(std::string name, uint32_t size, int32_t kind, int32_t typeId, bool excluded = false);
    CTypeInfo(const CTypeInfo&) = delete;
    CTypeInfo& operator=(const CTypeInfo&) = delete;
    virtual ~CTypeInfo();

    /// True when this type is other or derives from it; an unregistered record is a kind of nothing.
    virtual bool IsKindOf(const std::shared_ptr<CTypeInfo>& other) const;
    /// True when other is this very record.
    virtual bool IsSameType(const std::shared_ptr<CTypeInfo>& other) const;
    /// Derivation steps from other down to this type; -1 when this type does not derive from it.
    virtual int GetDerivationDistance(const std::shared_ptr<CTypeInfo>& other) const;
    virtual void MarkMembersInitialised();
    /// Finds and stores the base record. Value types have none: true.
    virtual bool InitBase();
    /// Builds the member lists with a prototype made in the scratch block when it fits. Value types
    /// have none: marks the members initialised and answers true.
    virtual bool InitMembers(void* scratch, size_t scratchSize);

    std::shared_ptr<CTypeInfo> GetBase() const { return m_base.lock(); }
    void SetBase(const std::shared_ptr<CTypeInfo>& base) { m_base = base; }
    std::shared_ptr<CTypeInfo> GetSelf() const { return m_self.lock(); }
    void SetSelf(const std::shared_ptr<CTypeInfo>& self) { m_self = self; }
    /// The record as a class record; empty unless its kind is KindClass.
    std::shared_ptr<CClassTypeInfo> AsClassType() const;

    const std::string& GetName() const { return m_name; }
    int32_t GetTypeKind() const { return m_kind; }
    /// True for kinds 2 and 3 (bit 0 or bit 1 of the kind).
    bool IsClassKind() const { return (m_kind & 0x3) != 0; }
    int32_t GetTypeId() const { return m_typeId; }
    int32_t GetEditorKind() const { return m_editorKind; }
    void SetEditorKind(int32_t editorKind) { m_editorKind = editorKind; }
    uint32_t GetSize() const { return m_size; }
    int32_t GetUniqueId() const { return m_uniqueId; }
    int32_t GetDirectChildCount() const { return m_directChildren; }
    int32_t GetDescendantCount() const { return m_descendants; }
    int32_t GetIndex() const { return m_index; }
    int32_t GetDepth() const { return m_depth; }
    bool IsRegistered() const { return m_registered; }
    bool AreMembersInitialised() const { return m_membersInitialised; }
    bool IsExcluded() const { return m_excluded; }
    bool IsListed() const { return m_listed; }

    /// The direct subclass reached after index steps along the child list (0 is the most recently
    /// registered one); empty when the list ends first or meets a record that is not a class.
    std::shared_ptr<CClassTypeInfo> GetDerivedClass(int index) const;
    /// One more descendant here and in every ancestor; also one more direct child when !indirect.
    void AddDescendant(bool indirect);
    void RemoveDescendant(bool indirect);

    /// Head of the static list (the newest listed record) and the link to the next older one.
    static CTypeInfo* GetStaticListHead();
    CTypeInfo* GetNextListed() const { return m_next; }

protected:
    void SetMembersInitialised(bool value) { m_membersInitialised = value; }

private:
    friend class CRTTISystem;

    std::weak_ptr<CTypeInfo> m_base;
    std::weak_ptr<CTypeInfo> m_self;
    int32_t m_editorKind = 0;
    std::string m_name;
    int32_t m_kind = KindValue;
    int32_t m_typeId = 0;
    CTypeInfo* m_next = nullptr;
    uint32_t m_size = 0;
    CTypeInfo* m_nextSibling = nullptr;
    CTypeInfo* m_previousSibling = nullptr;
    CTypeInfo* m_firstChild = nullptr;
    int32_t m_directChildren = -1;
    int32_t m_descendants = -1;
    int32_t m_index = -1;
    int32_t m_depth = 0;
    int32_t m_uniqueId = 0;
    bool m_membersInitialised = false;
    bool m_registered = false;
    bool m_excluded = false;
    bool m_listed = false;
};

/// A kind-0 record with its self reference set and the editor kind stored.
std::shared_ptr<CTypeInfo> MakeTypeInfo(const char* name, uint32_t size, int32_t editorKind, int32_t typeId);

} // namespace Talon
