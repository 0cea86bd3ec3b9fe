// Stands in for the C runtime's low-level file calls (_wopen, _read, _write, _lseek, _eof,
// _close) over POSIX descriptors. The open flags and permission bits carry the C runtime's own
// numbers, so callers keep the names they were written with.
// Limits: positions and seek offsets are 32-bit, as the runtime's `long` is there: a position past
// 2 GB reads as an error. Text mode does not exist: every file is binary. Other processes may
// read and write the file meanwhile (no sharing lock is taken). The path passes through
// ToNativePath and a directory is refused.
// Configuration: none. Dependencies: the C library (open, read, write, lseek, close).
#pragma once

#include <cstdint>
#include <string>

namespace Talon::Layer::Crt
{

// Open flags (_O_*): one access mode, then any of the others.
inline constexpr int kOpenReadOnly = 0x0000;
inline constexpr int kOpenWriteOnly = 0x0001;
inline constexpr int kOpenReadWrite = 0x0002;
inline constexpr int kOpenAppend = 0x0008;
inline constexpr int kOpenCreate = 0x0100;
inline constexpr int kOpenTruncate = 0x0200;
inline constexpr int kOpenBinary = 0x8000;

// Permission of a created file (_S_IREAD, _S_IWRITE); the process's file mask still applies.
inline constexpr int kPermissionRead = 0x0100;
inline constexpr int kPermissionWrite = 0x0080;

/// The C library's whence for one of the runtime's seek origins (0 start, 1 current, 2 end); false
/// for any other origin. Buffered C streams take the same origins.
bool ToSystemWhence(int origin, int& r_whence);

/// A descriptor, or -1. The descriptor is not inherited by programs the engine starts.
int OpenDescriptor(const std::string& path, int flags, int permission);
/// The number of bytes moved, or -1.
int ReadDescriptor(int descriptor, void* buffer, uint32_t count);
int WriteDescriptor(int descriptor, const void* buffer, uint32_t count);
/// The new position, or -1. Origin 0 start, 1 current, 2 end; any other origin fails.
int32_t SeekDescriptor(int descriptor, int32_t offset, int origin);
/// 1 when the position is the end of the file, 0 when it is not, -1 on an error.
int IsDescriptorAtEnd(int descriptor);
/// 0, or -1 (also for a descriptor that is not open).
int CloseDescriptor(int descriptor);

} // namespace Talon::Layer::Crt
