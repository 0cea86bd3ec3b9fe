#include "layer/crt/FileSearch.h"

#include "support/TempFolder.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace Talon::Layer::Crt
{
namespace
{

namespace fs = std::filesystem;

TEST(FileSearchWildcard, MatchesTheWayWindowsPatternsDo)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        // name, pattern, matches
        {"readme.txt", "*", true},
        {"readme.txt", "*.*", true},
        {"Makefile", "*.*", true},
        {".", "*.*", true},
        {"readme.txt", "*.TXT", true},
        {"README.TXT", "read*.t?t", true},
        {"readme.txt", "*.png", false},
        {"readme", "readme.*", true},
        {"readme.", "readme.*", true},
        {"readmex", "readme.*", false},
        {"a.b.c", "*.c", true},
        {"a.b.c", "*.b", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abbc", "a?c", false},
        {"abc", "???", true},
        {"ab", "???", false},
        {"aXbXc", "a*b*c", true},
        {"aXbXd", "a*b*c", false},
        {"mississippi", "*sip*", true},
        {"mississippi", "m*iss*ppi", true},
        {"", "*", true},
        {"", "?", false},
        {"x", "", false},
        {"\xC3\xA9t\xC3\xA9", "?t?", true}, // "été": '?' takes a whole character
        {"\xC3\xA9t\xC3\xA9", "??t??", false},
        {"\xC3\xA9T\xC3\xA9", "*t*", true},
    };
    for (const auto& [name, pattern, matches] : cases)
        EXPECT_EQ(FileSearch::Matches(name, pattern), matches) << name << " ~ " << pattern;
}

class FileSearchFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_folder.Path() / "Game" / "Levels");
        m_folder.Write("Game/b.txt", "12345");
        m_folder.Write("Game/A.xml", "<a/>");
        m_folder.Write("Game/Makefile", "");
        m_folder.Write("Game/_under.txt", "x");
    }

    std::vector<FileSearchEntry> All(const std::string& pattern, int* r_error = nullptr)
    {
        std::vector<FileSearchEntry> entries;
        FileSearch search;
        FileSearchEntry entry;
        const int error = search.First(pattern, entry);
        if (r_error != nullptr)
            *r_error = error;
        for (bool more = error == 0; more; more = search.Next(entry))
            entries.push_back(entry);
        return entries;
    }

    static std::vector<std::string> Names(const std::vector<FileSearchEntry>& entries)
    {
        std::vector<std::string> names;
        for (const FileSearchEntry& entry : entries)
            names.push_back(entry.name);
        return names;
    }

    std::string Root() const { return m_folder.String(); }

    Testing::TempFolder m_folder;
};

TEST_F(FileSearchFolder, ListsEveryEntryInWindowsOrderWithItsKindAndSize)
{
    const std::vector<FileSearchEntry> entries = All(Root() + "\\game/*.*");
    EXPECT_EQ(Names(entries),
              (std::vector<std::string>{".", "..", "A.xml", "b.txt", "Levels", "Makefile", "_under.txt"}));
    for (const FileSearchEntry& entry : entries)
    {
        SCOPED_TRACE(entry.name);
        const bool folder = entry.name == "." || entry.name == ".." || entry.name == "Levels";
        EXPECT_EQ(entry.isDirectory, folder);
        EXPECT_FALSE(entry.isLink);
        const std::map<std::string, uint64_t> sizes = {{"b.txt", 5}, {"A.xml", 4}, {"_under.txt", 1}};
        EXPECT_EQ(entry.size, sizes.count(entry.name) != 0 ? sizes.at(entry.name) : 0u);
    }
}

TEST_F(FileSearchFolder, FiltersByTheLastComponentWithoutCase)
{
    EXPECT_EQ(Names(All(Root() + "/GAME/*.TXT")), (std::vector<std::string>{"b.txt", "_under.txt"}));
    EXPECT_EQ(Names(All(Root() + "/game/levels/*")), (std::vector<std::string>{".", ".."}));
    EXPECT_EQ(Names(All(Root() + "/game/a.XML")), (std::vector<std::string>{"A.xml"}));
}

TEST_F(FileSearchFolder, LinksReportWhatTheyPointToAndThatTheyAreLinks)
{
    fs::create_directory_symlink(m_folder.Path() / "Game" / "Levels", m_folder.Path() / "Game" / "ToLevels");
    fs::create_symlink(m_folder.Path() / "Game" / "b.txt", m_folder.Path() / "Game" / "ToB");
    fs::create_symlink(m_folder.Path() / "Game" / "gone", m_folder.Path() / "Game" / "Broken");

    const std::vector<FileSearchEntry> entries = All(Root() + "/Game/To*");
    ASSERT_EQ(Names(entries), (std::vector<std::string>{"ToB", "ToLevels"}));
    EXPECT_TRUE(entries[0].isLink);
    EXPECT_FALSE(entries[0].isDirectory);
    EXPECT_EQ(entries[0].size, 5u);
    EXPECT_TRUE(entries[1].isLink);
    EXPECT_TRUE(entries[1].isDirectory);

    const std::vector<FileSearchEntry> broken = All(Root() + "/Game/Broken");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_TRUE(broken[0].isLink);
    EXPECT_FALSE(broken[0].isDirectory);
    EXPECT_EQ(broken[0].size, 0u);
}

TEST_F(FileSearchFolder, FailuresTellAnInvalidPatternFromNothingFound)
{
    const std::pair<std::string, int> cases[] = {
        {"", EINVAL},
        {Root() + "/Game/", EINVAL},
        {Root() + "\\Game\\", EINVAL},
        {Root() + "/Game/*" + std::string(1, '\0'), EINVAL},
        {Root() + "/Missing/*.*", ENOENT},
        {Root() + "/Game/b.txt/*", ENOENT},
        {Root() + "/Game/*.png", ENOENT},
    };
    for (const auto& [pattern, expected] : cases)
    {
        int error = 0;
        EXPECT_TRUE(All(pattern, &error).empty()) << pattern;
        EXPECT_EQ(error, expected) << pattern;
    }
}

TEST_F(FileSearchFolder, ASearchEndsAndStartsAgain)
{
    FileSearch search;
    FileSearchEntry entry;
    EXPECT_FALSE(search.Next(entry)) << "no search runs yet";

    ASSERT_EQ(search.First(Root() + "/Game/*.xml", entry), 0);
    EXPECT_EQ(entry.name, "A.xml");
    EXPECT_FALSE(search.Next(entry));
    EXPECT_FALSE(search.Next(entry));

    ASSERT_EQ(search.First(Root() + "/Game/*.txt", entry), 0);
    EXPECT_EQ(entry.name, "b.txt");
    search.Close();
    EXPECT_FALSE(search.Next(entry));

    ASSERT_EQ(search.First(Root() + "/Game/*.txt", entry), 0);
    EXPECT_NE(search.First(Root() + "/Game/*.png", entry), 0);
    EXPECT_FALSE(search.Next(entry)) << "a failed start ends the search before it";
}

TEST_F(FileSearchFolder, APatternWithoutFolderSearchesTheWorkingDirectory)
{
    const fs::path previous = fs::current_path();
    fs::current_path(m_folder.Path() / "Game");
    const std::vector<std::string> names = Names(All("*.xml"));
    fs::current_path(previous);
    EXPECT_EQ(names, (std::vector<std::string>{"A.xml"}));
}

} // namespace
} // namespace Talon::Layer::Crt
