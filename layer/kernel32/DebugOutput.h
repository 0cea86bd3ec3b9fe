// Stands in for kernel32's OutputDebugStringW. Linux has no debugger channel a program can write
// to, so the text goes to standard error, where a developer running the game or a debugger's
// terminal sees it.
// Limits: the UTF-16 text is written as UTF-8; a lone surrogate becomes U+FFFD. Nothing is added
// or removed, so the caller supplies its own line end.
// Configuration: none.
// Dependencies: the C library.
#pragma once

#include <cstdio>

namespace Talon::Layer::Kernel32
{

/// Writes the zero-terminated UTF-16 text to standard error; null writes nothing.
void OutputDebugStringW(const char16_t* text);

/// The same onto any C stream.
void WriteDebugString(std::FILE* out, const char16_t* text);

} // namespace Talon::Layer::Kernel32
