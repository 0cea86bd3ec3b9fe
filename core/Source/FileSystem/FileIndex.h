#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sparsehash/dense_hash_set>
#include <vector>

namespace Talon
{

class CPackageLoader;

/// One servable file: a loose file of a search directory or a file inside a loaded package.
struct SFileEntry
{
    static constexpr size_t kTextSize = 260;

    /// The bare name, lower-cased, zero-terminated: what lookups compare.
    char key[kTextSize] = {};
    /// FNV-1a of the key, computed once when the key is set.
    uint32_t hash = 0;
    /// Points into path at the bare name.
    const char* name = nullptr;
    /// The full path of a loose file, or the entry name of a packaged one, as given.
    char path[kTextSize] = {};
    uint32_t size = 0;
    /// The loader holding the data; null for a loose file.
    CPackageLoader* package = nullptr;
    /// Where the data starts inside the package file; 0 for a loose file.
    uint32_t offset = 0;
    SFileEntry* previous = nullptr;
    SFileEntry* next = nullptr;
};

/// The flat table behind the file system: one entry per bare file name (ASCII case ignored),
/// enumerated in the order the entries were added. It takes no lock.
class CFileIndex
{
public:
    CFileIndex();
    CFileIndex(const CFileIndex&) = delete;
    CFileIndex& operator=(const CFileIndex&) = delete;
    ~CFileIndex();

    /// The entry of that bare name; null for an unknown name, a name with a directory part and a
    /// name of 260 characters or more.
    SFileEntry* Find(const char* name) const;
    /// The new entry, or the existing one of that name (which then stays as it was).
    SFileEntry* Insert(const char* path, uint32_t size, CPackageLoader* package, uint32_t offset);
    /// Rewrites the entry in place; its place in the enumeration stays.
    void Overwrite(SFileEntry& entry, const char* path, uint32_t size, CPackageLoader* package,
                   uint32_t offset);
    void Erase(SFileEntry& entry);
    void Clear();
    uint32_t Count() const;

    /// The oldest entry; follow next until it answers End().
    SFileEntry* First() const;
    const SFileEntry* End() const;

private:
    struct EntryHash
    {
        size_t operator()(const SFileEntry* entry) const;
    };
    struct EntryEqual
    {
        bool operator()(const SFileEntry* first, const SFileEntry* second) const;
    };

    SFileEntry* TakeFromPool();

    google::dense_hash_set<SFileEntry*, EntryHash, EntryEqual> m_entries;
    std::vector<std::unique_ptr<SFileEntry[]>> m_pool;
    size_t m_usedInLastBlock = 0;
    /// Closes the list of live entries.
    SFileEntry m_sentinel;
    SFileEntry m_emptyMarker;
    SFileEntry m_deletedMarker;
};

} // namespace Talon
