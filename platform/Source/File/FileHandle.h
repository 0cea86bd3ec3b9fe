#pragma once

#include "platform/Source/File/FileInterface.h"
#include "platform/Source/File/FileTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

/// Opens a file object from a path that may begin with a scheme ("data:", "assets:" ...) and
/// remembers how it was opened. Copies share the file object; the file closes with its last
/// holder.
class FileHandle
{
public:
    /// True when the file is open. On failure (an empty path, an unknown mode, a file the system
    /// cannot open) the handle stays as it was.
    bool Open(const std::string& path, FileOpenMode mode, FileLocation defaultLocation = FileLocationDefault,
              FileKind kind = FileKindDefault);
    bool IsOpen() const;
    /// Closes the file and lets it go: the C runtime's close result, 0 when there was no file.
    int Close();

    // Forwarded to the file object; without one: 0, 0, -1 and false.
    uint32_t Read(void* buffer, uint32_t count);
    uint32_t GetLength();
    int WriteByte(int value);
    bool IsEndOfFile();

    /// Null when no file is open.
    FileInterface* GetFile() const;
    FileOpenMode GetMode() const;
    /// The kind actually used: the default becomes the buffered kind.
    FileKind GetKind() const;
    /// The location the path's scheme gave; the assets location is kept as the default one.
    FileLocation GetLocation() const;

    /// Splits at the first ':' when two or more characters precede it: the scheme keeps the colon.
    /// Otherwise (a drive path "C:\x" too) the scheme is empty and the rest is the whole path.
    static void SplitScheme(const std::string& path, std::string& r_scheme, std::string& r_rest);
    /// The location of a known scheme (case matters); the default for none or an unknown one.
    static FileLocation ResolveScheme(const std::string& scheme, FileLocation defaultLocation);
    /// The rest placed in the application-data folder (data location) or the program folder
    /// (every other); an absolute rest stands alone.
    static std::string MakeFullPath(const std::string& rest, FileLocation location);

private:
    std::shared_ptr<FileInterface> m_file;
    FileOpenMode m_mode = FileModeRead;
    FileKind m_kind = FileKindBuffered;
    FileLocation m_location = FileLocationDefault;
};

/// The parts of a path between '/' separators, empty parts left out ('\' does not separate).
std::vector<std::string> SplitPathParts(const std::string& path);

} // namespace Talon
