// Stands in for the C runtime's directory search (_wfindfirst, _wfindnext, _findclose): the
// entries of one directory whose names match a Windows wildcard pattern.
// Limits: the pattern's last component is the wildcard ('*' any run, '?' one character, ASCII
// case ignored; a trailing ".*" may also match nothing, so "*.*" matches names without a dot); the
// folders before it pass through ToNativePath. The entries are taken when the search starts and
// come in Windows (NTFS) order, names compared upper-cased; "." and ".." are reported like any
// other entry. Sizes are those of the files a link points to.
// Configuration: none. Dependencies: the C library (opendir, readdir, stat).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Talon::Layer::Crt
{

struct FileSearchEntry
{
    std::string name;         ///< the entry's own name, without its folder
    bool isDirectory = false; ///< a directory, or a link to one
    bool isLink = false;      ///< the entry is a symbolic link (a reparse point on Windows)
    uint64_t size = 0;        ///< 0 for a directory
};

/// One search at a time; the search ends when the object goes or Close is called.
class FileSearch
{
public:
    FileSearch() = default;
    ~FileSearch() = default;
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;

    /// Starts a search and gives its first entry: 0, or the error number: EINVAL for an empty
    /// pattern, a pattern ending with a separator or holding a NUL byte; ENOENT when the folder
    /// cannot be listed or nothing in it matches.
    int First(const std::string& pattern, FileSearchEntry& r_entry);
    /// The next matching entry; false when there is none left or no search runs.
    bool Next(FileSearchEntry& r_entry);
    void Close();

    /// Whether the name matches the wildcard pattern, without ASCII case.
    static bool Matches(const std::string& name, const std::string& pattern);

private:
    void Fill(const std::string& name, FileSearchEntry& r_entry) const;

    std::string m_folder;
    std::vector<std::string> m_names;
    size_t m_next = 0;
};

} // namespace Talon::Layer::Crt
