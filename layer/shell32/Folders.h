// Stands in for shell32's SHGetFolderPathW and kernel32's GetTempPathW with the XDG folders:
// application data under $XDG_DATA_HOME (else ~/.local/share), Desktop and Documents from the
// XDG user dirs ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs; else
// ~/Desktop and ~/Documents), the temporary folder from $TMPDIR (else /tmp).
// Limits: only the three folder ids the engine asks for are known; folders are reported, never
// created. Paths come without a trailing "/" (the root excepted).
// Configuration: HOME (else the account's home folder), XDG_DATA_HOME, XDG_CONFIG_HOME, TMPDIR and
// the user-dirs file.
// Dependencies: the C library (getenv, getpwuid_r).
#pragma once

#include <string>

namespace Talon::Layer::Shell32
{

// The shell's folder ids (CSIDL values) the engine uses.
constexpr int kFolderPersonal = 5;
constexpr int kFolderDesktopDirectory = 16;
constexpr int kFolderAppData = 26;

/// The UTF-8 path of the folder; false for an unknown id or when the home folder is unknown.
bool GetFolderPath(int folderId, std::string& r_path);

std::string GetTempPath();

/// The value of an XDG user-dirs entry ("XDG_DESKTOP_DIR") read from the text of a
/// user-dirs.dirs file, "$HOME" replaced by the home folder; false when the entry is missing or
/// is neither "$HOME/..." nor an absolute path.
bool FindUserDir(const std::string& fileText, const std::string& key, const std::string& home,
                 std::string& r_path);

} // namespace Talon::Layer::Shell32
