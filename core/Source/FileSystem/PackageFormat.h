#pragma once

#include <cstddef>
#include <cstdint>

namespace Talon
{

/// The package layout shared by the reader and the creator.
inline constexpr const char* kPackageExtensionText = "lom";
inline constexpr size_t kPackageHeaderSize = 268;
inline constexpr size_t kPackageEntrySize = 264;
inline constexpr size_t kPackageNameSize = 256;
inline constexpr size_t kPackageTrailerSize = 8;
inline constexpr uint32_t kPackageKeySize = 20;
/// Where the header keeps its entry count, and an entry its data offset and size.
inline constexpr size_t kPackageCountField = 8;
inline constexpr size_t kPackageEntryOffsetField = 256;
inline constexpr size_t kPackageEntrySizeField = 260;
/// Streams seek with signed 32-bit offsets, so every byte of a package must lie below 2 GiB: the
/// reader refuses a larger file and the creator never writes one.
inline constexpr uint32_t kLargestPackage = 0x7FFFFFFF;

/// Scrambling and the check value are on unless the engine root's device is a handheld kind.
bool IsPackageProtectionOn();

/// Scrambles or unscrambles bytes in place (the operation is its own inverse).
void ScramblePackageBytes(uint8_t* bytes, size_t count);

/// The running keyed check over a package's bytes, in file order.
struct SPackageCheck
{
    uint32_t accumulator = 0;
    uint32_t startPosition = 0;
    uint32_t position = 0;

    /// Restarts at the start position (a value above 19 is taken as 19).
    void Reset(uint32_t start);
    void Feed(const uint8_t* bytes, size_t count);
};

/// The two words a package without protection carries in place of the check.
inline constexpr uint32_t kPackagePlaceholderCheck = 0x4D4F4F4C;
inline constexpr uint32_t kPackagePlaceholderStart = 0x30312E31;

} // namespace Talon
