#include "core/Source/PathNames.h"

#include <gtest/gtest.h>

namespace Talon
{
namespace
{

using PathFunction = std::string (*)(const std::string&);

struct PathCase
{
    const char* path;
    const char* result;
};

void ExpectAll(PathFunction function, std::initializer_list<PathCase> cases)
{
    for (const PathCase& entry : cases)
    {
        SCOPED_TRACE(entry.path);
        EXPECT_EQ(function(entry.path), entry.result);
    }
}

TEST(PathNames, ExtensionIsWhatFollowsTheLastDotOfTheLastElement)
{
    ExpectAll(GetFileExtension, {{"archive.tar.gz", "gz"},
                                 {"photo.PNG", "PNG"},
                                 {"dir.old/file", ""},
                                 {"dir.old\\file", ""},
                                 {"file.", ""},
                                 {".hidden", "hidden"},
                                 {"noextension", ""},
                                 {"a/b.c/d.e", "e"},
                                 {"", ""}});
}

TEST(PathNames, FileNameIsTheLastElement)
{
    ExpectAll(GetFileName, {{"a/b\\c.png", "c.png"},
                            {"c.png", "c.png"},
                            {"data/", ""},
                            {"C:\\x\\", ""},
                            {"C:file.png", "C:file.png"},
                            {"", ""}});
}

TEST(PathNames, BaseNameIsTheLastElementWithoutItsExtension)
{
    ExpectAll(GetFileBaseName, {{"data/wall_01.png", "wall_01"},
                                {"a.b.c", "a.b"},
                                {"dir.old/readme", "readme"},
                                {"x/.cfg", ""},
                                {"x\\y\\z.", "z"},
                                {"data/", ""},
                                {"", ""}});
}

TEST(PathNames, RemovingTheExtensionKeepsDotsOfFolders)
{
    ExpectAll(RemoveFileExtension, {{"a/b.png", "a/b"},
                                    {"a/b.c/d", "a/b.c/d"},
                                    {"a\\b.c\\d", "a\\b.c\\d"},
                                    {"a.b.c", "a.b"},
                                    {"name", "name"},
                                    {".hidden", ""},
                                    {"", ""}});
}

TEST(PathNames, DirectoryNameKeepsItsSeparator)
{
    ExpectAll(GetDirectoryName, {{"a/b/c.png", "a/b/"},
                                 {"a\\b\\c.png", "a\\b\\"},
                                 {"C:file.png", "C:"},
                                 {"C:\\file.png", "C:\\"},
                                 {"c.png", ""},
                                 {"a/b/", "a/b/"},
                                 {"", ""}});
}

} // namespace
} // namespace Talon
