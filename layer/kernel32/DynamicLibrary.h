// Stands in for kernel32's LoadLibraryW, FreeLibrary and GetProcAddress for the libraries the
// engine loads at run time by name. Nothing is loaded from disk: each library with a Linux
// stand-in registers its name and its symbols in one table, and loading looks the name up there.
// A name without a stand-in reports absent, so the callers' missing-library paths run.
// Limits: names match as Windows matches module names: the file-name part of the path only,
// ignoring ASCII case, with ".dll" assumed when the name has no extension.
// Configuration: the stand-ins register themselves (RegisterLibrary) before they are loaded.
// Dependencies: the C++ standard library.
#pragma once

#include <string>
#include <vector>

namespace Talon::Layer::Kernel32
{

/// A loaded library; null means none.
struct Module;
using ModuleHandle = Module*;

struct LibrarySymbol
{
    std::string name;
    void* address = nullptr;
};

/// Makes a stand-in loadable under the name. False, changing nothing, when the name is empty
/// or already registered.
bool RegisterLibrary(const std::string& name, std::vector<LibrarySymbol> symbols);

/// The stand-in registered under the path's file name, counted as loaded once more; null when
/// there is none.
ModuleHandle LoadLibrary(const std::string& path);

/// Undoes one LoadLibrary; false for a handle that is not loaded.
bool FreeLibrary(ModuleHandle module);

/// The address of the named symbol; null when the library is not loaded or lacks the symbol.
void* GetProcAddress(ModuleHandle module, const char* name);

} // namespace Talon::Layer::Kernel32
