#include "platform/Source/File/ZipReader.h"

#include "platform/Source/File/FileInterface.h"
#include "platform/Source/IO/Stream.h"
#include "platform/Source/Utilities/ByteOrder.h"

#include <limits>

namespace Talon::ZipReader
{

namespace
{

constexpr uint32_t kLocalHeaderSignature = 0x04034B50u;
constexpr uint32_t kCentralDirectorySignature = 0x02014B50u;
constexpr uint32_t kDataDescriptorSignature = 0x08074B50u;

constexpr uint32_t kSignatureSize = 4;
// The local header after its signature, and the offsets used within it (counted from the
// signature, as the zip format gives them).
constexpr uint32_t kLocalHeaderRestSize = 26;
constexpr uint32_t kLocalHeaderSize = kSignatureSize + kLocalHeaderRestSize;
constexpr uint32_t kMethodOffset = 8;
constexpr uint32_t kCompressedSizeOffset = 18;
constexpr uint32_t kUncompressedSizeOffset = 22;
constexpr uint32_t kNameLengthOffset = 26;
constexpr uint32_t kExtraLengthOffset = 28;
// CRC-32 and the two sizes.
constexpr int32_t kDataDescriptorRestSize = 12;

constexpr uint64_t kMaxSeekTarget = uint64_t{std::numeric_limits<int32_t>::max()};

// The two kinds of source share Read and Seek; only the call that tells the position differs.
bool TellPosition(IStream& source, uint32_t& r_position)
{
    r_position = source.GetPosition();
    return true;
}

bool TellPosition(FileInterface& source, uint32_t& r_position)
{
    const int32_t position = source.Tell();
    if (position < 0)
        return false;
    r_position = static_cast<uint32_t>(position);
    return true;
}

template <typename Source> ZipResult ReadLocalHeader(ZipWalkState& state, Source& source, uint32_t position)
{
    uint8_t header[kLocalHeaderSize];
    if (source.Read(header + kSignatureSize, kLocalHeaderRestSize) != kLocalHeaderRestSize)
        return ZipResultReadFailed;
    const uint16_t nameLength = LoadLittleEndian<uint16_t>(header + kNameLengthOffset);
    const uint16_t extraLength = LoadLittleEndian<uint16_t>(header + kExtraLengthOffset);
    const uint64_t dataOffset = uint64_t{position} + kLocalHeaderSize + nameLength + extraLength;
    if (dataOffset > std::numeric_limits<uint32_t>::max())
        return ZipResultReadFailed;

    auto entry = std::make_shared<zip_entry_t>();
    entry->dataOffset = static_cast<uint32_t>(dataOffset);
    entry->uncompressedSize = LoadLittleEndian<uint32_t>(header + kUncompressedSizeOffset);
    entry->compressionMethod = LoadLittleEndian<uint16_t>(header + kMethodOffset);
    entry->compressedSize = LoadLittleEndian<uint32_t>(header + kCompressedSizeOffset);
    entry->name.resize(nameLength);
    if (source.Read(entry->name.data(), nameLength) != nameLength)
        return ZipResultBadEntry;
    state.current = std::move(entry);
    return ZipResultOk;
}

// A loop rather than a call per data descriptor, so that a long run of them cannot exhaust the
// stack.
template <typename Source> ZipResult ReadHeader(ZipWalkState& state, Source& source)
{
    state.current.reset();
    for (;;)
    {
        uint32_t position = 0;
        if (!TellPosition(source, position))
            return ZipResultReadFailed;
        uint8_t signature[kSignatureSize];
        if (source.Read(signature, kSignatureSize) != kSignatureSize)
            return ZipResultReadFailed;
        switch (LoadLittleEndian<uint32_t>(signature))
        {
        case kLocalHeaderSignature:
            return ReadLocalHeader(state, source, position);
        case kCentralDirectorySignature:
            return ZipResultOk;
        case kDataDescriptorSignature:
            if (!source.Seek(kDataDescriptorRestSize, SeekCurrent))
                return ZipResultReadFailed;
            break;
        default:
            return ZipResultUnknownSignature;
        }
    }
}

// The target is worked out in 64 bits: a compressed size near 4 GiB must not wrap round to an
// earlier position, which could walk the same entries for ever.
template <typename Source> ZipResult MoveToNext(ZipWalkState& state, Source& source)
{
    if (!state.current)
        return ZipResultReadFailed;
    const uint64_t target = uint64_t{state.current->dataOffset} + state.current->compressedSize;
    if (target > kMaxSeekTarget || !source.Seek(static_cast<int32_t>(target), SeekBegin))
    {
        state.current.reset();
        return ZipResultReadFailed;
    }
    return ReadHeader(state, source);
}

} // namespace

ZipResult First(ZipWalkState& state, IStream& source)
{
    return ReadHeader(state, source);
}

ZipResult First(ZipWalkState& state, FileInterface& source)
{
    return ReadHeader(state, source);
}

ZipResult Next(ZipWalkState& state, IStream& source)
{
    return MoveToNext(state, source);
}

ZipResult Next(ZipWalkState& state, FileInterface& source)
{
    return MoveToNext(state, source);
}

bool ListEntries(const std::shared_ptr<IStream>& source, std::vector<ZipEntryInfo>& r_list)
{
    r_list.clear();
    if (!source)
        return false;
    ZipWalkState state;
    ZipResult result = First(state, *source);
    while (result == ZipResultOk && state.current)
    {
        const zip_entry_t& entry = *state.current;
        r_list.push_back({entry.name, entry.dataOffset, entry.uncompressedSize, entry.compressedSize,
                          entry.compressionMethod != 0});
        result = Next(state, *source);
    }
    return result == ZipResultOk;
}

} // namespace Talon::ZipReader
