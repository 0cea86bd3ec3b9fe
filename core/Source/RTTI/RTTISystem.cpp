#include "core/Source/RTTI/RTTISystem.h"

#include "core/Source/RTTI/BuiltinTypes.h"
#include "platform/Source/Utilities/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Talon
{

namespace
{

constexpr size_t kScratchSize = 4096;
constexpr float kShrinkLoadFactor = 0.2f;
constexpr float kGrowLoadFactor = 0.5f;
// Class names are C strings, so no real name holds a NUL character.
const std::string kEmptyNameKey(1, '\0');
const std::string kDeletedNameKey(2, '\0');

// Constant-initialised: null before the registry is constructed and again after its destruction.
CRTTISystem* s_instance = nullptr;

template <class Table> void SetLoadFactors(Table& table)
{
    table.min_load_factor(kShrinkLoadFactor);
    table.max_load_factor(kGrowLoadFactor);
}

/// The registered class records passing the filter, most counted first (ties keep registration order).
template <class Count> std::vector<std::shared_ptr<CClassTypeInfo>> ClassesByCount(Count count)
{
    std::vector<std::shared_ptr<CClassTypeInfo>> classes;
    const unsigned typeCount = CRTTISystem::GetTypeCount();
    for (unsigned index = 0; index < typeCount; ++index)
    {
        std::shared_ptr<CClassTypeInfo> record = CRTTISystem::GetType(index)->AsClassType();
        if (record && count(*record) != 0)
            classes.push_back(std::move(record));
    }
    std::stable_sort(classes.begin(), classes.end(),
                     [&count](const auto& first, const auto& second)
                     { return count(*first) > count(*second); });
    return classes;
}

// The one registry of the process.
cRTTISystemImpl s_registry;

} // namespace

CRTTISystem::CRTTISystem()
{
    m_classesByName.set_empty_key(kEmptyNameKey);
    m_classesByName.set_deleted_key(kDeletedNameKey);
    SetLoadFactors(m_classesByName);
    m_functionTypes.set_empty_key(nullptr);
    SetLoadFactors(m_functionTypes);

    CFunctionTypeImpl noArguments;
    noArguments.Build(STypeDescriptor{0, GetBuiltinType(BuiltinType::Void)}, nullptr, 0);
    Intern(noArguments);

    s_instance = this;
}

CRTTISystem::~CRTTISystem()
{
    s_instance = nullptr;
    ReleaseAll();
}

CRTTISystem* CRTTISystem::GetInstance()
{
    return s_instance;
}

bool CRTTISystem::_RegisterStaticTypes()
{
    CRTTISystem* registry = GetInstance();
    if (registry == nullptr)
        return false;

    // Collected before any registration: a base routine may create its base's record on first use.
    std::vector<CTypeInfo*> listed;
    for (CTypeInfo* record = CTypeInfo::GetStaticListHead(); record != nullptr;
         record = record->GetNextListed())
    {
        if (!record->IsRegistered())
            listed.push_back(record);
    }

    bool allRegistered = true;
    std::vector<std::shared_ptr<CTypeInfo>> registered;
    for (CTypeInfo* record : listed)
    {
        // A record that no shared pointer holds cannot be kept by the registry.
        std::shared_ptr<CTypeInfo> shared = record->GetSelf();
        if (shared && registry->RegisterType(shared, false))
        {
            registered.push_back(std::move(shared));
            continue;
        }
        TL_LOG_WARNING(0, "Registering of %s failed !", record->GetName().c_str());
        allRegistered = false;
    }

    registry->NumberTree();

    std::stable_sort(registered.begin(), registered.end(),
                     [](const auto& first, const auto& second)
                     { return first->GetDescendantCount() < second->GetDescendantCount(); });
    const auto scratch = std::make_unique<std::byte[]>(kScratchSize);
    for (const std::shared_ptr<CTypeInfo>& record : registered)
        record->InitMembers(scratch.get(), kScratchSize);

    TL_LOG_WARNING(0, "%d types registered in RTTI system", static_cast<int>(registered.size()));
    return allRegistered;
}

bool CRTTISystem::_RegisterType(const std::shared_ptr<CTypeInfo>& record, bool renumber)
{
    CRTTISystem* registry = GetInstance();
    if (registry == nullptr || !record)
        return false;
    return registry->RegisterType(record, renumber);
}

bool CRTTISystem::RegisterType(const std::shared_ptr<CTypeInfo>& record, bool renumber)
{
    if (record->IsRegistered())
        return true;
    if (!record->InitBase())
        return false;

    const std::shared_ptr<CTypeInfo> base = record->GetBase();
    if (base && !base->IsRegistered() && !RegisterType(base, renumber))
        return false;
    if (base && !base->IsRegistered())
        return false;

    if (m_classesByName.find(record->GetName()) != m_classesByName.end())
    {
        TL_LOG_ERROR(0, "Class '%s' is already registered in RTTI !", record->GetName().c_str());
        return false;
    }

    record->m_directChildren = 0;
    record->m_descendants = 0;
    if (base)
    {
        LinkUnderBase(*record, *base, renumber);
    }
    else
    {
        record->m_index = static_cast<int32_t>(m_registeredTypes.size());
        record->m_depth = 0;
    }
    record->m_registered = true;

    m_classesByName[record->GetName()] = record;
    m_registeredTypes.push_back(record);

    if (renumber)
        return record->InitMembers(nullptr, 0);
    return true;
}

void CRTTISystem::LinkUnderBase(CTypeInfo& record, CTypeInfo& base, bool renumber)
{
    record.m_previousSibling = nullptr;
    record.m_nextSibling = base.m_firstChild;
    if (base.m_firstChild != nullptr)
        base.m_firstChild->m_previousSibling = &record;
    base.m_firstChild = &record;

    const int32_t takenIndex = base.m_index;
    record.m_index = takenIndex;
    record.m_depth = base.m_depth + 1;
    if (!renumber)
        return;
    // The new record takes its base's place; the base and everything numbered after it move up.
    base.AddDescendant(false);
    for (const std::shared_ptr<CTypeInfo>& registered : m_registeredTypes)
    {
        if (registered->m_index >= takenIndex)
            ++registered->m_index;
    }
}

bool CRTTISystem::UnregisterType(const std::shared_ptr<CTypeInfo>& record)
{
    CRTTISystem* registry = GetInstance();
    if (registry == nullptr || !record)
        return false;
    return registry->Unregister(*record);
}

bool CRTTISystem::Unregister(CTypeInfo& record)
{
    if (!record.m_registered)
        return true;

    const auto named = m_classesByName.find(record.GetName());
    if (named != m_classesByName.end() && named->second.get() == &record)
        m_classesByName.erase(named);

    std::vector<CTypeInfo*> children;
    for (CTypeInfo* child = record.m_firstChild; child != nullptr; child = child->m_nextSibling)
        children.push_back(child);
    for (CTypeInfo* child : children)
        Unregister(*child);

    UnlinkFromBase(record);

    const auto held = std::find_if(m_registeredTypes.begin(), m_registeredTypes.end(),
                                   [&record](const auto& registered) { return registered.get() == &record; });
    // The vector may hold the last reference: keep the record alive until it is fully reset.
    const std::shared_ptr<CTypeInfo> keep = held != m_registeredTypes.end() ? *held : nullptr;
    if (held != m_registeredTypes.end())
        m_registeredTypes.erase(held);
    for (const std::shared_ptr<CTypeInfo>& registered : m_registeredTypes)
    {
        if (registered->m_index > record.m_index)
            --registered->m_index;
    }

    record.m_index = -1;
    record.m_registered = false;
    return true;
}

void CRTTISystem::UnlinkFromBase(CTypeInfo& record)
{
    if (record.m_previousSibling != nullptr)
        record.m_previousSibling->m_nextSibling = record.m_nextSibling;
    if (record.m_nextSibling != nullptr)
        record.m_nextSibling->m_previousSibling = record.m_previousSibling;

    if (const std::shared_ptr<CTypeInfo> base = record.GetBase(); base && base->m_registered)
    {
        base->RemoveDescendant(false);
        if (base->m_firstChild == &record)
            base->m_firstChild = record.m_nextSibling;
    }
    record.m_previousSibling = nullptr;
    record.m_nextSibling = nullptr;
}

void CRTTISystem::UnregisterAll()
{
    if (CRTTISystem* registry = GetInstance())
        registry->ReleaseAll();
}

void CRTTISystem::ReleaseAll()
{
    m_classesByName.clear();
    while (!m_registeredTypes.empty())
    {
        const std::shared_ptr<CTypeInfo> record = std::move(m_registeredTypes.back());
        m_registeredTypes.pop_back();
        record->m_index = -1;
        record->m_nextSibling = nullptr;
        record->m_previousSibling = nullptr;
        record->m_firstChild = nullptr;
        record->m_directChildren = 0;
        record->m_descendants = 0;
        record->m_registered = false;
    }
}

void CRTTISystem::NumberTree()
{
    int32_t counter = 0;
    for (const std::shared_ptr<CTypeInfo>& record : m_registeredTypes)
    {
        if (!record->GetBase())
            NumberSubtree(*record, counter);
    }
}

void CRTTISystem::NumberSubtree(CTypeInfo& record, int32_t& r_counter)
{
    record.m_directChildren = 0;
    record.m_descendants = 0;
    for (CTypeInfo* child = record.m_firstChild; child != nullptr; child = child->m_nextSibling)
    {
        NumberSubtree(*child, r_counter);
        ++record.m_directChildren;
        record.m_descendants += child->m_descendants + 1;
    }
    record.m_index = r_counter++;
}

std::shared_ptr<CClassTypeInfo> CRTTISystem::FindClass(const std::string& name)
{
    const CRTTISystem* registry = GetInstance();
    if (registry == nullptr)
        return {};
    if (std::shared_ptr<CClassTypeInfo> record = registry->FindRegisteredClass(name))
        return record;
    // A renamed class resolves through its new name only: its old name is never an alias.
    if (const char* renamed = FindRenamedClass(name))
        return registry->FindRegisteredClass(renamed);
    const auto alias = registry->m_aliases.find(name);
    if (alias == registry->m_aliases.end())
        return {};
    return registry->FindRegisteredClass(alias->second);
}

std::shared_ptr<CClassTypeInfo> CRTTISystem::FindClassExact(const std::string& name)
{
    const CRTTISystem* registry = GetInstance();
    if (registry == nullptr)
        return {};
    return registry->FindRegisteredClass(name);
}

std::shared_ptr<CTypeInfo> CRTTISystem::FindRegisteredType(const std::string& name) const
{
    const auto found = m_classesByName.find(name);
    if (found == m_classesByName.end())
        return {};
    return found->second;
}

std::shared_ptr<CClassTypeInfo> CRTTISystem::FindRegisteredClass(const std::string& name) const
{
    const std::shared_ptr<CTypeInfo> record = FindRegisteredType(name);
    return record ? record->AsClassType() : nullptr;
}

std::shared_ptr<CTypeInfo> CRTTISystem::FindType(const std::string& name)
{
    const CRTTISystem* registry = GetInstance();
    if (registry == nullptr)
        return {};
    return registry->FindRegisteredType(name);
}

bool CRTTISystem::AddAlias(const std::string& oldName, const std::string& newName)
{
    CRTTISystem* registry = GetInstance();
    if (registry == nullptr)
        return false;
    return registry->m_aliases.emplace(oldName, newName).second;
}

std::shared_ptr<CFunctionType> CRTTISystem::ResolveType(const STypeDescriptor& returnType,
                                                        const STypeDescriptor* arguments, int count)
{
    CRTTISystem* registry = GetInstance();
    if (registry == nullptr)
        return {};
    CFunctionTypeImpl signature;
    if (!signature.Build(returnType, arguments, count))
        return {};
    return registry->Intern(signature);
}

std::shared_ptr<CFunctionType> CRTTISystem::Intern(CFunctionTypeImpl& signature)
{
    // The probe only borrows the caller's signature for the lookup; the set never keeps it.
    const std::shared_ptr<CFunctionType> probe(&signature, NullFunctionTypeDeleter());
    const auto found = m_functionTypes.find(probe);
    if (found != m_functionTypes.end())
        return *found;
    std::shared_ptr<CFunctionType> record = std::make_shared<CFunctionTypeImpl>(signature.GetBlock());
    m_functionTypes.insert(record);
    return record;
}

size_t CRTTISystem::FunctionTypeHash::operator()(const std::shared_ptr<CFunctionType>& type) const
{
    return type ? type->GetHash() : 0;
}

bool CRTTISystem::FunctionTypeEqual::operator()(const std::shared_ptr<CFunctionType>& first,
                                                const std::shared_ptr<CFunctionType>& second) const
{
    // The set's empty key is the null pointer, and the set compares real keys against it.
    if (!first || !second)
        return first == second;
    return first->IsEqual(second);
}

unsigned CRTTISystem::GetTypeCount()
{
    const CRTTISystem* registry = GetInstance();
    if (registry == nullptr)
        return 0;
    return static_cast<unsigned>(registry->m_registeredTypes.size());
}

std::shared_ptr<CTypeInfo> CRTTISystem::GetType(unsigned index)
{
    const CRTTISystem* registry = GetInstance();
    if (registry == nullptr || index >= registry->m_registeredTypes.size())
        return {};
    return registry->m_registeredTypes[index];
}

void CRTTISystem::LogCreatedInfo()
{
    const auto classes =
        ClassesByCount([](const CClassTypeInfo& record) { return record.GetCreatedCount(); });
    for (size_t position = 0; position < classes.size(); ++position)
    {
        TL_LOG_WARNING(0, "  [%03d] %03d total instances of '%s' created", static_cast<int>(position),
                       classes[position]->GetCreatedCount(), classes[position]->GetName().c_str());
    }
}

void CRTTISystem::LogInstancesInfo()
{
    constexpr int64_t kKilobyte = 1024;
    constexpr int64_t kLargestInBytes = 4096;
    const auto classes =
        ClassesByCount([](const CClassTypeInfo& record) { return record.GetInstanceCount(); });
    int64_t totalInstances = 0;
    int64_t totalBytes = 0;
    for (size_t position = 0; position < classes.size(); ++position)
    {
        const CClassTypeInfo& record = *classes[position];
        const int64_t bytes = int64_t{record.GetInstanceCount()} * record.GetSize();
        const bool inKilobytes = bytes > kLargestInBytes;
        TL_LOG_WARNING(0, "  [%03d] %03d active instances of '%s' ( %d %s )", static_cast<int>(position),
                       record.GetInstanceCount(), record.GetName().c_str(),
                       static_cast<int>(inKilobytes ? bytes / kKilobyte : bytes), inKilobytes ? "KB" : "B");
        totalInstances += record.GetInstanceCount();
        totalBytes += bytes;
    }
    TL_LOG_WARNING(0, "There are %d total instances created , mem usage %d KB",
                   static_cast<int>(totalInstances), static_cast<int>(totalBytes / kKilobyte));
}

} // namespace Talon
