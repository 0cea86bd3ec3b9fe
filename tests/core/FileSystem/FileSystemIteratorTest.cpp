#include "core/Source/FileSystem/FileSystemIterator.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace Talon
{
namespace
{

using Testing::LogCapture;
using Testing::TempFolder;

std::vector<SFileSystemEntry> List(const std::string& directory, bool addWildcard)
{
    CFileSystemIterator iterator(directory, addWildcard);
    std::vector<SFileSystemEntry> entries;
    SFileSystemEntry entry;
    while (iterator.FindNextEntry(entry))
        entries.push_back(entry);
    // Once done, it stays done.
    EXPECT_FALSE(iterator.FindNextEntry(entry));
    return entries;
}

std::vector<std::tuple<std::string, bool, uint32_t>> Flat(const std::vector<SFileSystemEntry>& entries)
{
    std::vector<std::tuple<std::string, bool, uint32_t>> flat;
    for (const SFileSystemEntry& entry : entries)
        flat.emplace_back(entry.name, entry.isDirectory, entry.size);
    return flat;
}

TEST(FileSystemIterator, ListsEveryEntryWithItsKindAndSize)
{
    TempFolder folder;
    folder.Write("Game/b.png", "12345");
    folder.Write("Game/A.loombin", "");
    folder.Write("Game/sub/inner.png", "inner");
    folder.Write("Game/noextension", "xy");

    const std::vector<std::tuple<std::string, bool, uint32_t>> expected = {
        {".", true, 0},      {"..", true, 0},           {"A.loombin", false, 0},
        {"b.png", false, 5}, {"noextension", false, 2}, {"sub", true, 0},
    };
    EXPECT_EQ(Flat(List(folder.String("Game"), true)), expected);
}

TEST(FileSystemIterator, TakesBackslashesAndAPatternOfItsOwn)
{
    TempFolder folder;
    folder.Write("Game/one.png", "1");
    folder.Write("Game/two.txt", "22");
    std::string directory = folder.String("Game");
    std::replace(directory.begin(), directory.end(), '/', '\\');
    EXPECT_EQ(List(directory, true).size(), 4u);

    const auto pngs = Flat(List(folder.String("Game") + "/*.PNG", false));
    EXPECT_EQ(pngs, (std::vector<std::tuple<std::string, bool, uint32_t>>{{"one.png", false, 1}}));
}

TEST(FileSystemIterator, AMissingDirectoryEndsQuietly)
{
    TempFolder folder;
    LogCapture log;
    EXPECT_TRUE(List(folder.String("missing"), true).empty());
    EXPECT_TRUE(List(folder.String("missing/*.png"), false).empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(FileSystemIterator, AMalformedPatternIsLogged)
{
    TempFolder folder;
    LogCapture log;
    EXPECT_TRUE(List(folder.String("Game") + "/", false).empty());
    ASSERT_EQ(log.Lines('e').size(), 1u);
    const std::string pattern = folder.String("Game") + "/";
    std::string stored = pattern;
    std::replace(stored.begin(), stored.end(), '/', '\\');
    EXPECT_EQ(log.Lines('e')[0].message, "Error in file system access CFileSystemIterator::FindNextEntry, " +
                                             stored + ", Invalid argument");
}

TEST(FileSystemIterator, ExcludesOnlyTheVersionControlAndDotDirectories)
{
    for (const char* name : {".svn", ".", ".."})
        EXPECT_TRUE(IsExcludedDirectoryName(name)) << name;
    for (const char* name : {"svn", ".git", "...", ".SVN", "Game", ""})
        EXPECT_FALSE(IsExcludedDirectoryName(name)) << name;
}

} // namespace
} // namespace Talon
