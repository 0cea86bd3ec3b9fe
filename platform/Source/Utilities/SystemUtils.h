#pragma once

#include "layer/kernel32/DynamicLibrary.h"
#include "layer/kernel32/Guid.h"
#include "layer/win32/MessageBox.h"
#include "layer/win32/Window.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Talon::Util
{

/// Milliseconds since program start; wraps to 0 after 2^32 ms (about 49.7 days).
uint32_t GetTickMs();
int64_t GetPerformanceCounter();
/// Performance counter ticks per second.
int64_t GetPerformanceFrequency();
/// Seconds since 1 January 1970, UTC.
int64_t GetTime();

/// Opens a document or web address with the desktop's default application and minimises the
/// game window. False when it could not be opened, and for a text beginning with "-", which
/// the opener would take for an option.
bool OpenWithShell(const std::string& path);

/// A modal error box with an OK button; returns Layer::Win32::kMessageBoxOk once closed. With no
/// display to show it on, the text is logged and kMessageBoxOk returned at once; a box that could
/// not be shown logs the text and gives Layer::Win32::kMessageBoxFailed.
int ShowErrorBox(const std::string& message, const std::string& caption);

/// Asks the game window to close; the message loop then shuts the program down.
bool RequestClose(Layer::Win32::WindowHandle window);

/// The screen size, and the largest client area a window of this style can have on the desktop.
void GetWindowMetrics(Layer::Win32::WindowHandle window, int& r_screenWidth, int& r_screenHeight,
                      int& r_maxClientWidth, int& r_maxClientHeight);

/// A new GUID that is neither all zero bits nor all one bits.
Layer::Kernel32::Guid& CreateGuid(Layer::Kernel32::Guid& r_guid);

Layer::Kernel32::ModuleHandle LoadDynamicLibrary(const std::u16string& path);
bool FreeDynamicLibrary(Layer::Kernel32::ModuleHandle module);
void* GetLibrarySymbol(Layer::Kernel32::ModuleHandle module, const char* name);

bool RenameFile(const std::u16string& oldPath, const std::u16string& newPath);
bool IsFile(const std::u16string& path);
bool IsDirectory(const std::u16string& path);

/// True for "/x", "\x" and drive paths ("C:", "C:\x"); false for anything holding '"', '<',
/// '>' or '|'.
bool IsAbsolutePath(const std::string& path);
void ToBackslashes(std::string& r_path);

/// Null when the alignment is not a power of two or memory is short. Release with AlignedFree.
void* AlignedAlloc(size_t size, size_t alignment);
void AlignedFree(void* pointer);

} // namespace Talon::Util
