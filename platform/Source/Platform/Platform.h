#pragma once

#include "layer/dbghelp/CallStack.h"

#include <string>
#include <vector>

namespace Talon::Platform
{

// The device stays a Windows desktop: game data keys its settings on these names.
std::string GetOSName();
std::string GetDeviceKind();
std::string GetArchitecture();
/// The system's own name and major.minor release ("Linux 6.1"); "?" when it cannot tell.
std::string GetOSVersionName();

/// Replaces the list's contents with the user's interface language as an engine language code.
void GetSystemLanguage(std::vector<std::string>& r_languages);
/// Reduces a locale name to the engine's language code: "en-US" gives "en", "pt-PT" gives "pp",
/// Traditional Chinese gives "zt".
void NormalizeLanguageName(std::string& r_name);

// Folders end with "/", the separator of this platform; an unknown folder is empty.
std::u16string GetSpecialFolder(int folderId);
std::u16string GetAppDataFolder();
std::u16string GetDesktopFolder();
std::u16string GetDocumentsFolder();
std::u16string GetTempFolder();
/// The application-data folder, then the host's company, game and application names; empty
/// when no host is set.
std::u16string GetUserDataFolder();

/// The program file's full path; without extension, the file name's extension is dropped.
std::u16string GetModulePath(bool withExtension);
std::u16string GetModuleFileName(bool withExtension);
/// The program's folder, ending with its separator.
std::u16string GetModuleDirectory();

/// Joins the relative path to the base (unless it is absolute), folds each ".." away together
/// with the part before it ("." parts stay, empty parts are dropped) and joins the parts by "/".
/// A leading "/" (the root) is kept. False when ".." climbs above the first part; the output then
/// holds the joined text unfolded.
bool CombinePath(std::string& r_out, const std::string& base, const std::string& relative);

/// A drive path or a path from the root stays as it is; "program_data:..." lies in the
/// application-data folder; anything else in the program's folder.
std::u16string ResolvePath(const std::string& path);

/// Deletes the file at the resolved path; false for a directory or a file that could not be
/// deleted.
bool DeleteFile(const std::string& path);

/// Creates the directory and any missing parents; stops at the first other failure.
void CreateDirectories(const std::u16string& path);

/// Deletes the directory's contents, leaving sub-directories whose names begin with "." alone,
/// and then the directory itself when asked (the result is then whether that worked).
/// Symbolic links are removed, never followed. A path holding a lone surrogate deletes nothing.
bool DeleteDirectory(const std::u16string& path, bool removeSelf);

/// The path with the extension of its last element replaced (or added); the extension may be
/// given with or without its dot.
std::string ChangeExtension(const std::string& path, const std::string& extension);

} // namespace Talon::Platform

namespace Talon::Internal
{

/// Kinds of call-stack line, as bits of the mask GetCallStack keeps.
enum CallStackLines : unsigned
{
    CallStackSetup = 1,   ///< symbol engine and loaded modules
    CallStackInfo = 2,    ///< none reported by the walker
    CallStackEntries = 4, ///< one line per frame, innermost first
    CallStackErrors = 8,  ///< what the walk could not do
    CallStackAll = 15,
};

/// The text of the walk of the thread (null: the calling one) from the current point, one line
/// per line of a kind in the mask.
std::string GetCallStack(unsigned kinds, Layer::DbgHelp::ThreadHandle thread,
                         const Layer::DbgHelp::ProcessorContext* context);

/// Logs the same text at debug level.
void PrintCallStack(unsigned kinds, Layer::DbgHelp::ThreadHandle thread,
                    const Layer::DbgHelp::ProcessorContext* context);

} // namespace Talon::Internal
