#pragma once

#include <string>

namespace Talon
{

// Path names taken apart byte by byte; "/" and "\" are both folder separators. Nothing touches
// the file system, nothing is lower-cased, nothing fails.

/// The extension without its dot ("archive.tar.gz" gives "gz"), empty when the last element
/// has none.
std::string GetFileExtension(const std::string& path);

/// The last path element, empty when the path ends with a separator.
std::string GetFileName(const std::string& path);

/// The last path element without its extension ("data/wall_01.png" gives "wall_01").
std::string GetFileBaseName(const std::string& path);

/// The whole path without the extension of its last element.
std::string RemoveFileExtension(const std::string& path);

/// The folder part with its separator ("a/b/c.png" gives "a/b/", "C:file" gives "C:"), empty
/// when there is none.
std::string GetDirectoryName(const std::string& path);

} // namespace Talon
