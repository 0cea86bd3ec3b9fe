#include "core/Source/RTTI/ClassTypeInfo.h"

#include "core/Source/RTTI/BuiltinTypes.h"
#include "core/Source/RTTI/ClassField.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "core/Source/RTTI/FunctionType.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "core/Source/RTTI/RttiClass.h"
#include "platform/Source/Utilities/Encoding.h"
#include "platform/Source/Utilities/Log.h"

#include <algorithm>
#include <cstddef>

namespace Talon
{

namespace
{

constexpr uint8_t kFreeFlagGroup = 0xFF;
constexpr int kFlagGroupCount = 4;
/// Bit masks are 32-bit words: a wider store still hands out no more than 32 bits.
constexpr uint32_t kMaxFlagBits = 32;

bool s_makingPrototype = false;

/// Names come from C strings, so a text holding one zero byte is never a key.
const std::string& EmptyNameKey()
{
    static const std::string key(1, '\0');
    return key;
}

template <class T> void PrepareNameMap(NameMap<T>& map)
{
    map.set_empty_key(EmptyNameKey());
}

template <class T> std::shared_ptr<T> FindByName(const NameMap<T>& map, const std::string& key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

template <class T> std::shared_ptr<T> LockAt(const std::vector<std::weak_ptr<T>>& list, unsigned index)
{
    return index < list.size() ? list[index].lock() : nullptr;
}

template <class T> std::shared_ptr<T> SharedAt(const std::vector<std::shared_ptr<T>>& list, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<size_t>(index)];
}

std::string& CurrentFieldGroup()
{
    static std::string group;
    return group;
}

} // namespace

size_t NameHash::operator()(const std::string& text) const
{
    return Util::HashString(text.c_str());
}

/// The object the fields read their defaults from: built in the caller's scratch block when the
/// instance fits there (suitably aligned), else made by the factory. One built in place is only
/// destroyed, never freed.
struct CClassTypeInfo::Prototype
{
    Prototype(CClassTypeInfo& record, void* scratch, size_t scratchSize)
    {
        void* place = scratch;
        size_t space = scratch != nullptr ? scratchSize : 0;
        void* memory = std::align(alignof(std::max_align_t), record.GetSize(), place, space);
        s_makingPrototype = true;
        if (memory != nullptr && record.m_construct != nullptr)
            m_inPlace = record.m_construct(memory);
        else
            m_created = record.CreateInstance(LOOM_GUID{}, std::string());
        s_makingPrototype = false;
    }

    Prototype(const Prototype&) = delete;
    Prototype& operator=(const Prototype&) = delete;

    ~Prototype()
    {
        if (m_inPlace != nullptr)
            m_inPlace->~CRttiClass();
    }

    const void* Get() const { return m_inPlace != nullptr ? m_inPlace : m_created.get(); }

    CRttiClass* m_inPlace = nullptr;
    std::shared_ptr<CRttiClass> m_created;
};

std::shared_ptr<CClassTypeInfo> CClassTypeInfo::Create(const char* name, uint32_t instanceSize,
                                                       Factory factory, PlacementConstructor construct,
                                                       const Routines& routines, uint32_t classFlags)
{
    // The built-in records must be the oldest: their unique ids are the first ones.
    GetBuiltinType(BuiltinType::Void);
    auto record =
        std::make_shared<CClassTypeInfo>(name, instanceSize, factory, construct, routines, classFlags);
    record->SetSelf(record);
    return record;
}

CClassTypeInfo::CClassTypeInfo(const char* name, uint32_t instanceSize, Factory factory,
                               PlacementConstructor construct, const Routines& routines, uint32_t classFlags)
    : CTypeInfo(name, instanceSize, KindClass, 0), m_routines(routines), m_factory(factory),
      m_construct(construct), m_classFlags(classFlags)
{
    if ((m_classFlags & ClassFlag::ImpliesMarkFields) != 0)
        m_classFlags |= ClassFlag::MarkFields;
    PrepareNameMap(m_fieldsByName);
    PrepareNameMap(m_ownFieldsByName);
    PrepareNameMap(m_functionsByName);
    PrepareNameMap(m_ownFunctionsByName);
    PrepareNameMap(m_functionsByDeclaration);
    PrepareNameMap(m_triggersByName);
    PrepareNameMap(m_ownTriggersByName);
}

CClassTypeInfo::~CClassTypeInfo() = default;

bool CClassTypeInfo::IsMakingPrototype()
{
    return s_makingPrototype;
}

bool CClassTypeInfo::InitBase()
{
    if (m_routines.initBase == nullptr)
        return true;
    return m_routines.initBase(std::static_pointer_cast<CClassTypeInfo>(GetSelf()));
}

bool CClassTypeInfo::InitMembers(void* scratch, size_t scratchSize)
{
    if (IsRegistered() && AreMembersInitialised())
        return true;
    const Prototype prototype(*this, scratch, scratchSize);
    if (prototype.Get() == nullptr)
        return false;
    return BuildMembers(prototype.Get());
}

bool CClassTypeInfo::BuildMembers(const void* prototype)
{
    if (AreMembersInitialised())
        return true;
    // Every subclass builds its bases first: running failed declarations again would list the
    // inherited members and the declared ones a second time.
    if (prototype == nullptr || m_declarationsFailed)
        return false;
    if (const std::shared_ptr<CClassTypeInfo> base = GetBaseClass())
    {
        // A base whose own declarations failed would leave this class with half a schema.
        if (!base->BuildMembers(prototype))
            return false;
        InheritMembers(*base);
    }
    if (m_routines.declareMembers != nullptr &&
        !m_routines.declareMembers(std::static_pointer_cast<CClassTypeInfo>(GetSelf())))
    {
        m_declarationsFailed = true;
        return false;
    }
    for (const std::shared_ptr<CClassField>& field : m_ownFields)
    {
        field->CaptureDefault(prototype);
        // The persistent list is what the binary loader walks.
        if (field->IsLoadedFromBinary())
            m_persistentFields.push_back(field);
    }
    MarkMembersInitialised();
    return true;
}

void CClassTypeInfo::InheritMembers(const CClassTypeInfo& base)
{
    for (const std::shared_ptr<CClassField>& field : base.m_fields)
    {
        m_fields.push_back(field);
        m_fieldsByName[field->GetFullName()] = field;
    }
    m_persistentFields.insert(m_persistentFields.end(), base.m_persistentFields.begin(),
                              base.m_persistentFields.end());
    for (const std::weak_ptr<CFunctionDef>& entry : base.m_functions)
    {
        const std::shared_ptr<CFunctionDef> definition = entry.lock();
        if (!definition)
            continue;
        m_functionsByName[definition->GetName()] = definition;
        m_functionsByDeclaration[definition->GetDeclaration()] = definition;
        m_functions.push_back(definition);
    }
    for (const std::weak_ptr<CTriggerDef>& entry : base.m_triggers)
    {
        const std::shared_ptr<CTriggerDef> definition = entry.lock();
        if (!definition)
            continue;
        m_triggersByName[definition->GetName()] = definition;
        m_triggers.push_back(definition);
    }
}

std::shared_ptr<CRttiClass> CClassTypeInfo::CreateInstance(const LOOM_GUID& guid, const std::string& name)
{
    if (m_factory == nullptr || !CanInstantiate())
        return nullptr;
    ++m_createdCount;
    ++m_liveCount;
    return m_factory(guid, name);
}

bool CClassTypeInfo::CheckDefaults(void* scratch, size_t scratchSize)
{
    if (!AreMembersInitialised())
        return false;
    const Prototype prototype(*this, scratch, scratchSize);
    if (prototype.Get() == nullptr)
        return false;
    for (const std::shared_ptr<CClassField>& field : m_fields)
    {
        if (field->IsAlwaysSaved() || field->IsVector() || field->IsDefault(prototype.Get()))
            continue;
        TL_LOG_ERROR(0, "Default value mismatch for field %s from class %s", field->GetName().c_str(),
                     GetName().c_str());
        return false;
    }
    return true;
}

std::shared_ptr<CClassField> CClassTypeInfo::AddField(const std::shared_ptr<CClassField>& field)
{
    if (!field || !field->InitField())
        return nullptr;
    if ((field->GetFlags() & FieldFlag::FlagStore) != 0)
    {
        if (!ReserveFlagGroup(*field))
            return nullptr;
    }
    else if (field->GetFlagStore() && !PlaceFlagBits(*field))
    {
        return nullptr;
    }
    if (HasClassFlag(ClassFlag::MarkFields))
        field->AddFlags(FieldFlag::Marked);
    field->SetOwner(std::static_pointer_cast<CClassTypeInfo>(GetSelf()));
    field->SetIndex(static_cast<uint16_t>(m_fields.size()));
    if (field->GetCategory().empty() && !GetFieldGroup().empty())
        field->SetCategory(GetFieldGroup().c_str());
    m_fields.push_back(field);
    m_ownFields.push_back(field);
    m_fieldsByName[field->GetFullName()] = field;
    m_ownFieldsByName[field->GetFullName()] = field;
    return field;
}

bool CClassTypeInfo::ReserveFlagGroup(CClassField& field)
{
    for (int group = 0; group < kFlagGroupCount; ++group)
    {
        if (m_flagGroups[group] != kFreeFlagGroup)
            continue;
        m_flagGroups[group] = 0;
        field.SetFlagGroup(static_cast<uint8_t>(group));
        return true;
    }
    return false;
}

bool CClassTypeInfo::PlaceFlagBits(CClassField& field)
{
    const CClassField& store = *field.GetFlagStore();
    const uint8_t group = store.GetFlagGroup();
    if (group >= kFlagGroupCount)
        return false;
    const std::shared_ptr<CTypeInfo> storeType = store.GetValueType();
    if (!storeType)
        return false;
    const uint32_t available = std::min(storeType->GetSize() * 8, kMaxFlagBits);
    const uint32_t used = m_flagGroups[group];
    if (used >= available)
        return false;
    field.SetBitMask(1u << used);
    m_flagGroups[group] = static_cast<uint8_t>(used + 1);
    return true;
}

std::shared_ptr<CFunctionDef> CClassTypeInfo::AddFunction(const std::shared_ptr<CFunctionDef>& definition)
{
    if (!definition || !definition->InitDef())
        return nullptr;
    definition->SetOwner(std::static_pointer_cast<CClassTypeInfo>(GetSelf()));
    const std::string& name = definition->GetName();
    if (const std::shared_ptr<CFunctionDef> previous = FindByName(m_functionsByName, name))
        definition->SetNextOverload(previous);
    m_functionsByName[name] = definition;
    m_ownFunctionsByName[name] = definition;
    m_functionsByDeclaration[definition->GetDeclaration()] = definition;
    m_functions.push_back(definition);
    m_ownFunctions.push_back(definition);
    return definition;
}

std::shared_ptr<CTriggerDef> CClassTypeInfo::AddTrigger(const std::shared_ptr<CTriggerDef>& definition)
{
    if (!definition || !definition->InitType())
        return nullptr;
    definition->SetOwner(std::static_pointer_cast<CClassTypeInfo>(GetSelf()));
    m_triggersByName[definition->GetName()] = definition;
    m_ownTriggersByName[definition->GetName()] = definition;
    m_triggers.push_back(definition);
    m_ownTriggers.push_back(definition);
    return definition;
}

void CClassTypeInfo::SetFieldGroup(const char* group)
{
    CurrentFieldGroup() = group != nullptr ? group : "";
}

const std::string& CClassTypeInfo::GetFieldGroup()
{
    return CurrentFieldGroup();
}

std::shared_ptr<CClassTypeInfo> CClassTypeInfo::GetBaseClass() const
{
    const std::shared_ptr<CTypeInfo> base = GetBase();
    return base ? base->AsClassType() : nullptr;
}

std::shared_ptr<CClassField> CClassTypeInfo::GetFieldAt(int index) const
{
    return SharedAt(m_fields, index);
}

std::shared_ptr<CClassField> CClassTypeInfo::GetOwnFieldAt(int index) const
{
    return SharedAt(m_ownFields, index);
}

std::shared_ptr<CClassField> CClassTypeInfo::GetPersistentFieldAt(int index) const
{
    return SharedAt(m_persistentFields, index);
}

std::shared_ptr<CClassField> CClassTypeInfo::FindField(const std::string& fullName) const
{
    return FindByName(m_fieldsByName, fullName);
}

std::shared_ptr<CClassField> CClassTypeInfo::FindFieldInGroup(const std::string& name,
                                                              const std::string& group) const
{
    if (group.empty())
        return FindField(name);
    return FindField(group + "." + name);
}

bool CClassTypeInfo::HasFieldGroup(const std::string& group) const
{
    return std::any_of(m_fields.begin(), m_fields.end(),
                       [&group](const std::shared_ptr<CClassField>& field)
                       { return field->GetGroup() == group; });
}

std::shared_ptr<CFunctionDef> CClassTypeInfo::GetFunctionAt(unsigned index) const
{
    return LockAt(m_functions, index);
}

std::shared_ptr<CFunctionDef>
CClassTypeInfo::FindFunction(const std::string& name, const std::shared_ptr<CFunctionType>& signature) const
{
    const std::shared_ptr<CFunctionDef> newest = FindByName(m_functionsByName, name);
    if (!newest || !signature)
        return newest;
    // Signatures are interned: the exact pass is a pointer test.
    for (std::shared_ptr<CFunctionDef> overload = newest; overload; overload = overload->GetNextOverload())
    {
        if (overload->GetFunctionType() == signature)
            return overload;
    }
    for (std::shared_ptr<CFunctionDef> overload = newest; overload; overload = overload->GetNextOverload())
    {
        if (signature->IsCompatible(overload->GetFunctionType()))
            return overload;
    }
    return nullptr;
}

std::shared_ptr<CFunctionDef> CClassTypeInfo::FindFunctionByDeclaration(const std::string& declaration) const
{
    return FindByName(m_functionsByDeclaration, declaration);
}

std::shared_ptr<CTriggerDef> CClassTypeInfo::GetTriggerDefAt(unsigned index) const
{
    return LockAt(m_triggers, index);
}

std::shared_ptr<CTriggerDef> CClassTypeInfo::FindTriggerDef(const std::string& name) const
{
    return FindByName(m_triggersByName, name);
}

StaticTypeRecord::StaticTypeRecord(std::shared_ptr<CClassTypeInfo> record, CClassTypeInfo** plainPointer)
    : m_record(std::move(record)), m_plainPointer(plainPointer)
{
    *m_plainPointer = m_record.get();
}

StaticTypeRecord::~StaticTypeRecord()
{
    CRTTISystem::UnregisterType(m_record);
    *m_plainPointer = nullptr;
}

} // namespace Talon
