#include "layer/crt/FileSearch.h"

#include "layer/crt/Ascii.h"
#include "layer/crt/NativePath.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>

namespace Talon::Layer::Crt
{

namespace
{

// '?' stands for one character: a UTF-8 lead byte with its continuation bytes.
size_t NextCharacter(std::string_view text, size_t index)
{
    ++index;
    while (index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80)
        ++index;
    return index;
}

bool MatchesExactly(std::string_view name, std::string_view pattern)
{
    size_t n = 0;
    size_t p = 0;
    // Where the last '*' was met, so that a mismatch later lets it swallow one more byte.
    size_t starPattern = std::string_view::npos;
    size_t starName = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && pattern[p] == '*')
        {
            starPattern = ++p;
            starName = n;
            continue;
        }
        if (p < pattern.size() && pattern[p] == '?')
        {
            n = NextCharacter(name, n);
            ++p;
            continue;
        }
        if (p < pattern.size() && AsciiToLower(pattern[p]) == AsciiToLower(name[n]))
        {
            ++n;
            ++p;
            continue;
        }
        if (starPattern == std::string_view::npos)
            return false;
        n = ++starName;
        p = starPattern;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// The order NTFS lists a directory in: names compared upper-cased; names equal that way (only
// possible here) keep byte order.
bool ListedBefore(const std::string& a, const std::string& b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
    {
        const auto upperA = static_cast<unsigned char>(AsciiToUpper(a[i]));
        const auto upperB = static_cast<unsigned char>(AsciiToUpper(b[i]));
        if (upperA != upperB)
            return upperA < upperB;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

} // namespace

int FileSearch::First(const std::string& pattern, FileSearchEntry& r_entry)
{
    Close();
    const size_t separator = pattern.find_last_of("/\\");
    const std::string wildcard = separator == std::string::npos ? pattern : pattern.substr(separator + 1);
    if (wildcard.empty() || HoldsNul(pattern))
        return EINVAL;

    const std::string folder =
        separator == std::string::npos ? std::string("./") : ToNativePath(pattern.substr(0, separator + 1));
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return ENOENT;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(directory))
    {
        if (Matches(entry->d_name, wildcard))
            names.emplace_back(entry->d_name);
    }
    ::closedir(directory);
    if (names.empty())
        return ENOENT;

    std::sort(names.begin(), names.end(), ListedBefore);
    m_folder = folder;
    m_names = std::move(names);
    m_next = 0;
    Next(r_entry);
    return 0;
}

bool FileSearch::Next(FileSearchEntry& r_entry)
{
    if (m_next >= m_names.size())
        return false;
    Fill(m_names[m_next++], r_entry);
    return true;
}

void FileSearch::Close()
{
    m_folder.clear();
    m_names.clear();
    m_next = 0;
}

bool FileSearch::Matches(const std::string& name, const std::string& pattern)
{
    if (MatchesExactly(name, pattern))
        return true;
    // Windows lets a closing ".*" stand for "any extension or none".
    const std::string_view view(pattern);
    return view.ends_with(".*") && MatchesExactly(name, view.substr(0, view.size() - 2));
}

void FileSearch::Fill(const std::string& name, FileSearchEntry& r_entry) const
{
    const std::string path = m_folder + name;
    r_entry.name = name;
    struct stat status;
    r_entry.isLink = ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
    // A link reports what it points to; a broken one reads as an empty file.
    const bool known = ::stat(path.c_str(), &status) == 0;
    r_entry.isDirectory = known && S_ISDIR(status.st_mode);
    r_entry.size = known && !r_entry.isDirectory ? static_cast<uint64_t>(status.st_size) : 0;
}

} // namespace Talon::Layer::Crt
