// The shell folder and temporary folder stand-ins over the XDG folders; Folders.h gives their limits.
#include "layer/shell32/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace Talon::Layer::Shell32
{

namespace
{

std::string GetEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The XDG base-directory rules accept only absolute paths in their variables.
std::string GetAbsoluteEnvironment(const char* name)
{
    std::string value = GetEnvironment(name);
    return (!value.empty() && value[0] == '/') ? value : std::string();
}

std::string GetHomeFolder()
{
    std::string home = GetAbsoluteEnvironment("HOME");
    if (!home.empty())
        return home;
    // The reentrant form: folders may be asked for on any thread, and getpwuid's record is shared.
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 4096);
    passwd record{};
    passwd* entry = nullptr;
    while (getpwuid_r(getuid(), &record, buffer.data(), buffer.size(), &entry) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] != '/')
        return {};
    return entry->pw_dir;
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string GetDataHome(const std::string& home)
{
    const std::string dataHome = GetAbsoluteEnvironment("XDG_DATA_HOME");
    return !dataHome.empty() ? dataHome : home + "/.local/share";
}

std::string GetUserDir(const std::string& home, const char* key, const char* fallback)
{
    std::string configHome = GetAbsoluteEnvironment("XDG_CONFIG_HOME");
    if (configHome.empty())
        configHome = home + "/.config";
    std::string path;
    if (FindUserDir(ReadFile(configHome + "/user-dirs.dirs"), key, home, path))
        return path;
    return home + "/" + fallback;
}

std::string TrimSpaces(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The file's values are shell-quoted; only the backslash escape may appear inside the quotes.
bool Unquote(const std::string& value, std::string& r_text)
{
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return false;
    r_text.clear();
    for (size_t i = 1; i + 1 < value.size(); ++i)
    {
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        r_text += value[i];
    }
    return true;
}

} // namespace

bool FindUserDir(const std::string& fileText, const std::string& key, const std::string& home,
                 std::string& r_path)
{
    std::istringstream lines(fileText);
    std::string line;
    const std::string prefix = key + "=";
    while (std::getline(lines, line))
    {
        line = TrimSpaces(line);
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string value;
        if (!Unquote(line.substr(prefix.size()), value))
            return false;
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
        {
            r_path = WithoutTrailingSlashes(home + value.substr(5));
            return true;
        }
        if (!value.empty() && value[0] == '/')
        {
            r_path = WithoutTrailingSlashes(value);
            return true;
        }
        return false;
    }
    return false;
}

bool GetFolderPath(int folderId, std::string& r_path)
{
    const std::string home = GetHomeFolder();
    if (home.empty())
        return false;
    switch (folderId)
    {
    case kFolderAppData:
        r_path = WithoutTrailingSlashes(GetDataHome(home));
        return true;
    case kFolderDesktopDirectory:
        r_path = GetUserDir(home, "XDG_DESKTOP_DIR", "Desktop");
        return true;
    case kFolderPersonal:
        r_path = GetUserDir(home, "XDG_DOCUMENTS_DIR", "Documents");
        return true;
    default:
        return false;
    }
}

std::string GetTempPath()
{
    const std::string folder = GetAbsoluteEnvironment("TMPDIR");
    return folder.empty() ? std::string("/tmp") : WithoutTrailingSlashes(folder);
}

} // namespace Talon::Layer::Shell32
