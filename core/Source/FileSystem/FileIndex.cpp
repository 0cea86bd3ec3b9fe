#include "core/Source/FileSystem/FileIndex.h"

#include "layer/crt/Ascii.h"
#include "platform/Source/Utilities/Encoding.h"
#include "platform/Source/Utilities/Log.h"

#include <cstring>

namespace Talon
{

namespace
{

constexpr size_t kEntriesPerBlock = 256;
constexpr size_t kLongestText = SFileEntry::kTextSize - 1;

const char* BareNameOf(const char* path)
{
    const char* bare = path;
    for (const char* at = path; *at != '\0'; ++at)
    {
        if (*at == '/' || *at == '\\')
            bare = at + 1;
    }
    return bare;
}

/// Lower-cases a name of at most kLongestText characters into the entry's key and hashes it;
/// false for a longer name.
bool SetKey(SFileEntry& r_entry, const char* name)
{
    size_t length = 0;
    for (; name[length] != '\0'; ++length)
    {
        if (length == kLongestText)
            return false;
        r_entry.key[length] = Layer::Crt::AsciiToLower(name[length]);
    }
    r_entry.key[length] = '\0';
    r_entry.hash = Util::HashString(r_entry.key);
    return true;
}

/// Sets path, name, key and hash; false, logged, for a path the fixed-size fields cannot hold or
/// one without a file name.
bool Fill(SFileEntry& r_entry, const char* path, uint32_t size, CPackageLoader* package, uint32_t offset)
{
    if (path == nullptr)
        return false;
    const size_t length = std::strlen(path);
    if (length > kLongestText)
    {
        TL_LOG_ERROR(0, "File path is too long to be indexed: %s", path);
        return false;
    }
    std::memcpy(r_entry.path, path, length + 1);
    r_entry.name = BareNameOf(r_entry.path);
    if (*r_entry.name == '\0')
    {
        TL_LOG_ERROR(0, "File path names no file: %s", path);
        return false;
    }
    SetKey(r_entry, r_entry.name);
    r_entry.size = size;
    r_entry.package = package;
    r_entry.offset = offset;
    return true;
}

void Unlink(SFileEntry& entry)
{
    entry.previous->next = entry.next;
    entry.next->previous = entry.previous;
    entry.previous = nullptr;
    entry.next = nullptr;
}

} // namespace

size_t CFileIndex::EntryHash::operator()(const SFileEntry* entry) const
{
    return entry->hash;
}

bool CFileIndex::EntryEqual::operator()(const SFileEntry* first, const SFileEntry* second) const
{
    // The keys alone: the stored hash lies on another cache line of the record, and in a large
    // index every line touched is a miss. Keys of different names part at their first bytes.
    return first == second || std::strcmp(first->key, second->key) == 0;
}

CFileIndex::CFileIndex()
{
    m_sentinel.previous = &m_sentinel;
    m_sentinel.next = &m_sentinel;
    std::memset(m_deletedMarker.key, 0xFF, kLongestText);
    m_emptyMarker.hash = Util::HashString(m_emptyMarker.key);
    m_deletedMarker.hash = Util::HashString(m_deletedMarker.key);
    m_entries.set_empty_key(&m_emptyMarker);
    m_entries.set_deleted_key(&m_deletedMarker);
}

CFileIndex::~CFileIndex() = default;

SFileEntry* CFileIndex::Find(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    // Only the key and the hash of the probe are read. One probe per thread: lookups may run on
    // several threads at once, and none pays for clearing a whole record.
    thread_local SFileEntry t_probe;
    // The markers' keys name no file, and the set must never be asked for them.
    if (!SetKey(t_probe, name) || t_probe.key[0] == '\0' ||
        (t_probe.key[0] == m_deletedMarker.key[0] && EntryEqual{}(&t_probe, &m_deletedMarker)))
        return nullptr;
    const auto found = m_entries.find(&t_probe);
    return found != m_entries.end() ? *found : nullptr;
}

SFileEntry* CFileIndex::Insert(const char* path, uint32_t size, CPackageLoader* package, uint32_t offset)
{
    SFileEntry probe;
    if (!Fill(probe, path, size, package, offset) || EntryEqual{}(&probe, &m_deletedMarker))
        return nullptr;
    const auto found = m_entries.find(&probe);
    if (found != m_entries.end())
        return *found;

    SFileEntry* entry = TakeFromPool();
    *entry = probe;
    entry->name = entry->path + (probe.name - probe.path);
    entry->previous = m_sentinel.previous;
    entry->next = &m_sentinel;
    m_sentinel.previous->next = entry;
    m_sentinel.previous = entry;
    m_entries.insert(entry);
    return entry;
}

void CFileIndex::Overwrite(SFileEntry& entry, const char* path, uint32_t size, CPackageLoader* package,
                           uint32_t offset)
{
    SFileEntry probe;
    if (!Fill(probe, path, size, package, offset) || EntryEqual{}(&probe, &m_deletedMarker))
        return;
    // A new key moves the entry in the set; one that another entry owns would break the
    // one-entry-per-name rule, so that overwrite is refused.
    const bool sameKey = EntryEqual{}(&probe, &entry);
    if (!sameKey)
    {
        if (m_entries.find(&probe) != m_entries.end())
        {
            TL_LOG_ERROR(0, "Cannot rename index entry '%s' to '%s': that name is indexed already",
                         entry.path, path);
            return;
        }
        m_entries.erase(&entry);
    }
    std::memcpy(entry.key, probe.key, sizeof(entry.key));
    entry.hash = probe.hash;
    std::memcpy(entry.path, probe.path, sizeof(entry.path));
    entry.name = entry.path + (probe.name - probe.path);
    entry.size = size;
    entry.package = package;
    entry.offset = offset;
    if (!sameKey)
        m_entries.insert(&entry);
}

void CFileIndex::Erase(SFileEntry& entry)
{
    // An entry erased before is unlinked already; erasing it again must not take out a newer
    // entry of the same name.
    if (entry.previous == nullptr)
        return;
    Unlink(entry);
    m_entries.erase(&entry);
}

void CFileIndex::Clear()
{
    m_entries.clear();
    m_sentinel.previous = &m_sentinel;
    m_sentinel.next = &m_sentinel;
    m_pool.clear();
    m_usedInLastBlock = 0;
}

uint32_t CFileIndex::Count() const
{
    return static_cast<uint32_t>(m_entries.size());
}

SFileEntry* CFileIndex::First() const
{
    return m_sentinel.next;
}

const SFileEntry* CFileIndex::End() const
{
    return &m_sentinel;
}

SFileEntry* CFileIndex::TakeFromPool()
{
    if (m_pool.empty() || m_usedInLastBlock == kEntriesPerBlock)
    {
        m_pool.push_back(std::make_unique<SFileEntry[]>(kEntriesPerBlock));
        m_usedInLastBlock = 0;
    }
    return &m_pool.back()[m_usedInLastBlock++];
}

} // namespace Talon
