// Stands in for the path handling of the C runtime's wide file calls (_wfopen, _wstat, _wremove,
// _wrename, _wmkdir, _wrmdir): game data is authored on Windows, where '\' separates folders and
// names match whatever their case. Every native open, status query, deletion, rename and
// directory creation of the engine passes its path through here.
// Limits: '\' always separates (a Linux name holding '\' cannot be reached); a path beginning with
// '/' is absolute, any other relative to the working directory; case is folded for ASCII letters
// only. When several names of one directory differ only in case, the exact one wins, else the
// first in byte order. A path holding a NUL byte is refused.
// Configuration: none. Dependencies: the C library (stat, opendir, open, unlink, rename, mkdir).
#pragma once

#include <cstdio>
#include <string>

namespace Talon::Layer::Crt
{

/// Whether the path holds a NUL byte. The system reads a path up to its first NUL, so what
/// follows would silently name another file: the calls here never hand such a path to it.
bool HoldsNul(const std::string& path);

/// The path the system is given: '\' turned into '/', and each component that does not exist as
/// written replaced by the entry of its directory that matches it without ASCII case. From the
/// first component that matches nothing on, the rest is kept as written, so a file (or folder)
/// about to be created keeps its own name. The exact path, when it exists, costs one status query
/// and no directory listing.
std::string ToNativePath(const std::string& path);

/// Opens a C stream with the C runtime's mode text ("rb", "wb", "ab+", "ab"). A directory is
/// refused, as the Windows runtime refuses it. Null on failure. The descriptor is not inherited
/// by programs the engine starts.
std::FILE* OpenNativeFile(const std::string& path, const char* mode);

/// An existing regular file (a link is followed).
bool IsNativeFile(const std::string& path);
/// An existing directory (a link is followed).
bool IsNativeDirectory(const std::string& path);

/// Deletes a file, or a link without following it; a directory is refused.
bool RemoveNativeFile(const std::string& path);
/// Removes an empty directory; never one reached through a link.
bool RemoveNativeDirectory(const std::string& path);
/// Creates one directory: 0, or the error number (ENOENT when a parent folder is missing, EEXIST
/// when the name is taken).
int MakeNativeDirectory(const std::string& path);
/// Renames a file or directory; an existing file at the new path is replaced.
bool RenameNative(const std::string& oldPath, const std::string& newPath);

} // namespace Talon::Layer::Crt
