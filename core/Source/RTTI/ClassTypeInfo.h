#pragma once

#include "core/Source/RTTI/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <sparsehash/dense_hash_map>
#include <string>
#include <vector>

namespace Talon
{

class CClassField;
class CFunctionDef;
class CFunctionType;
class CTriggerDef;
class CRttiClass;
struct LOOM_GUID;

/// Option bits a class passes when its record is created.
namespace ClassFlag
{
inline constexpr uint32_t None = 0;
/// No instances: CreateInstance refuses (the console command classes).
inline constexpr uint32_t NoInstances = 0x1;
/// The record also sets MarkFields at creation.
inline constexpr uint32_t ImpliesMarkFields = 0x2;
/// Left out of the editor's class lists (CRttiClass and the common bases).
inline constexpr uint32_t Abstract = 0x4;
/// Carried by some settings and command classes; read by nothing here.
inline constexpr uint32_t Settings = 0x8;
/// Carried by the hierarchy root; read by nothing here.
inline constexpr uint32_t Root = 0x10;
inline constexpr uint32_t Option20 = 0x20;
inline constexpr uint32_t Option40 = 0x40;
/// Every field added to the class gets FieldFlag::Marked.
inline constexpr uint32_t MarkFields = 0x80;
/// Class lists show the name followed by " [DEPRECATED]".
inline constexpr uint32_t Deprecated = 0x100;
} // namespace ClassFlag

/// Exact, case-sensitive text keys bucketed by Util::HashString.
struct NameHash
{
    size_t operator()(const std::string& text) const;
};

template <class T> using NameMap = google::dense_hash_map<std::string, std::shared_ptr<T>, NameHash>;

/// The type record of one reflected class: how to make an instance, where the class stands in the
/// inheritance tree, and its fields, functions and triggers, inherited ones first. Created by the
/// class's static registration (TALON_REGISTER_CLASS), registered by CRTTISystem.
class CClassTypeInfo : public CTypeInfo
{
public:
    using Factory = std::shared_ptr<CRttiClass> (*)(const LOOM_GUID& guid, const std::string& name);
    using PlacementConstructor = CRttiClass* (*)(void* memory);
    using Routine = bool (*)(const std::shared_ptr<CClassTypeInfo>& record);

    /// The two routines a class registers: the first finds and stores its base record, the second
    /// declares the class's own fields, functions and triggers.
    struct Routines
    {
        Routine initBase = nullptr;
        Routine declareMembers = nullptr;
    };

    static std::shared_ptr<CClassTypeInfo> Create(const char* name, uint32_t instanceSize, Factory factory,
                                                  PlacementConstructor construct, const Routines& routines,
                                                  uint32_t classFlags);

    CClassTypeInfo(const char* name, uint32_t instanceSize, Factory factory, PlacementConstructor construct,
                   const Routines& routines, uint32_t classFlags);
    ~CClassTypeInfo() override;

    bool InitBase() override;
    bool InitMembers(void* scratch, size_t scratchSize) override;
    /// A new instance (counted as created and live), or empty for a class without a factory or
    /// with ClassFlag::NoInstances.
    virtual std::shared_ptr<CRttiClass> CreateInstance(const LOOM_GUID& guid, const std::string& name);
    /// Logs "Default value mismatch for field %s from class %s" for the first field whose declared
    /// default differs from a fresh instance (vectors and AlwaysSaved fields excepted).
    virtual bool CheckDefaults(void* scratch, size_t scratchSize);

    /// Runs InitField, places flag stores and flag bits, sets owner, index and category, and lists
    /// the field; empty when the field is refused.
    std::shared_ptr<CClassField> AddField(const std::shared_ptr<CClassField>& field);
    /// Runs InitDef; the newest definition of a name heads its overload chain.
    std::shared_ptr<CFunctionDef> AddFunction(const std::shared_ptr<CFunctionDef>& definition);
    /// Runs InitType and sets the owner.
    std::shared_ptr<CTriggerDef> AddTrigger(const std::shared_ptr<CTriggerDef>& definition);

    /// The process-wide current field group, the default category of the fields added after it.
    static void SetFieldGroup(const char* group);
    static const std::string& GetFieldGroup();

    std::shared_ptr<CClassTypeInfo> GetBaseClass() const;

    // Fields: all (inherited first), own, and persistent (none of the not-loaded bits).
    unsigned GetFieldCount() const { return static_cast<unsigned>(m_fields.size()); }
    std::shared_ptr<CClassField> GetFieldAt(int index) const;
    unsigned GetOwnFieldCount() const { return static_cast<unsigned>(m_ownFields.size()); }
    std::shared_ptr<CClassField> GetOwnFieldAt(int index) const;
    unsigned GetPersistentFieldCount() const { return static_cast<unsigned>(m_persistentFields.size()); }
    std::shared_ptr<CClassField> GetPersistentFieldAt(int index) const;
    /// By full name: "group.name", or the name alone for a field without group.
    std::shared_ptr<CClassField> FindField(const std::string& fullName) const;
    std::shared_ptr<CClassField> FindFieldInGroup(const std::string& name, const std::string& group) const;
    bool HasFieldGroup(const std::string& group) const;

    unsigned GetFunctionCount() const { return static_cast<unsigned>(m_functions.size()); }
    std::shared_ptr<CFunctionDef> GetFunctionAt(unsigned index) const;
    /// The newest definition of the name (no signature), else the first of its overload chain whose
    /// signature is the given one, else the first the signature is compatible with.
    std::shared_ptr<CFunctionDef> FindFunction(const std::string& name,
                                               const std::shared_ptr<CFunctionType>& signature) const;
    std::shared_ptr<CFunctionDef> FindFunctionByDeclaration(const std::string& declaration) const;

    unsigned GetTriggerDefCount() const { return static_cast<unsigned>(m_triggers.size()); }
    std::shared_ptr<CTriggerDef> GetTriggerDefAt(unsigned index) const;
    std::shared_ptr<CTriggerDef> FindTriggerDef(const std::string& name) const;

    uint32_t GetClassFlags() const { return m_classFlags; }
    bool CanInstantiate() const { return (m_classFlags & ClassFlag::NoInstances) == 0; }
    bool HasClassFlag(uint32_t flag) const { return (m_classFlags & flag) != 0; }

    const std::string& GetConsoleName() const { return m_consoleName; }
    void SetConsoleName(const std::string& name) { m_consoleName = name; }

    int32_t GetCreatedCount() const { return m_createdCount; }
    int32_t GetInstanceCount() const { return m_liveCount; }
    /// Every reflected object's deallocation calls it.
    void DecInstanceCount() { --m_liveCount; }

    /// True while a record constructs the prototype its fields take their defaults from (or the
    /// one the defaults are checked against), so that a constructor can tell.
    static bool IsMakingPrototype();

private:
    /// Constructs a prototype in the scratch block when it fits, else creates one.
    struct Prototype;
    bool BuildMembers(const void* prototype);
    void InheritMembers(const CClassTypeInfo& base);
    bool ReserveFlagGroup(CClassField& field);
    bool PlaceFlagBits(CClassField& field);

    Routines m_routines;
    Factory m_factory = nullptr;
    PlacementConstructor m_construct = nullptr;
    uint32_t m_classFlags = 0;
    std::vector<std::shared_ptr<CClassField>> m_fields;
    std::vector<std::shared_ptr<CClassField>> m_ownFields;
    std::vector<std::shared_ptr<CClassField>> m_persistentFields;
    NameMap<CClassField> m_fieldsByName;
    NameMap<CClassField> m_ownFieldsByName;
    std::vector<std::weak_ptr<CFunctionDef>> m_functions;
    std::vector<std::weak_ptr<CFunctionDef>> m_ownFunctions;
    NameMap<CFunctionDef> m_functionsByName;
    NameMap<CFunctionDef> m_ownFunctionsByName;
    NameMap<CFunctionDef> m_functionsByDeclaration;
    std::vector<std::weak_ptr<CTriggerDef>> m_triggers;
    std::vector<std::weak_ptr<CTriggerDef>> m_ownTriggers;
    NameMap<CTriggerDef> m_triggersByName;
    NameMap<CTriggerDef> m_ownTriggersByName;
    std::string m_consoleName;
    int32_t m_createdCount = 0;
    int32_t m_liveCount = 0;
    uint8_t m_flagGroups[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    bool m_declarationsFailed = false;
};

/// One per reflected class, built during static initialisation: keeps the class's record for the
/// whole run and points the class's plain record pointer at it; at exit it unregisters the record
/// and clears that pointer, so objects deleted later stop counting.
class StaticTypeRecord
{
public:
    StaticTypeRecord(std::shared_ptr<CClassTypeInfo> record, CClassTypeInfo** plainPointer);
    StaticTypeRecord(const StaticTypeRecord&) = delete;
    StaticTypeRecord& operator=(const StaticTypeRecord&) = delete;
    ~StaticTypeRecord();

    const std::shared_ptr<CClassTypeInfo>& Get() const { return m_record; }

private:
    std::shared_ptr<CClassTypeInfo> m_record;
    CClassTypeInfo** m_plainPointer = nullptr;
};

} // namespace Talon
