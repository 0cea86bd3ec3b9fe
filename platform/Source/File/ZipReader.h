#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

class IStream;
class FileInterface;

/// One entry of a zip archive as its local header describes it.
struct zip_entry_t
{
    /// Where the entry's data begins, from the start of the archive.
    uint32_t dataOffset = 0;
    uint32_t uncompressedSize = 0;
    /// The stored bytes of the name, unconverted.
    std::string name;
    /// 0 stored, 8 deflate.
    uint16_t compressionMethod = 0;
    uint32_t compressedSize = 0;
};

/// One line of an archive listing.
struct ZipEntryInfo
{
    std::string name;
    uint32_t dataOffset = 0;
    uint32_t uncompressedSize = 0;
    uint32_t compressedSize = 0;
    /// The entry's method is not "stored".
    bool compressed = false;
};

/// Where a walk over an archive stands: the entry just read, or none.
struct ZipWalkState
{
    std::shared_ptr<zip_entry_t> current;
};

enum ZipResult : int
{
    /// An entry was read, or (with no current entry) the walk reached the central directory.
    ZipResultOk = 0,
    /// An entry's name could not be read completely.
    ZipResultBadEntry = -1,
    ZipResultUnknownSignature = -2,
    /// A signature or header could not be read, or a move failed.
    ZipResultReadFailed = -3,
};

/// Lists a zip archive by walking its local headers from the start, trusting the compressed size
/// of each; the central directory is never read and nothing is extracted. The walk never logs:
/// callers decide what a failed listing means. An entry whose local header leaves its sizes to a
/// data descriptor (a streamed archive) cannot be stepped over and ends the walk with an error.
namespace ZipReader
{

/// Forgets the current entry and reads the header at the source's position.
ZipResult First(ZipWalkState& state, IStream& source);
ZipResult First(ZipWalkState& state, FileInterface& source);
/// Moves to the end of the current entry's data and reads the header there.
ZipResult Next(ZipWalkState& state, IStream& source);
ZipResult Next(ZipWalkState& state, FileInterface& source);
/// Replaces r_list with the entries from the source's position up to the central directory; true
/// when the walk reached it. After a failure the list keeps the entries read before it.
bool ListEntries(const std::shared_ptr<IStream>& source, std::vector<ZipEntryInfo>& r_list);

} // namespace ZipReader

} // namespace Talon
