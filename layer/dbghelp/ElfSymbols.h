// Stands in for the symbol lookup of dbghelp (SymFromAddr) on Linux: the function symbols of
// one ELF file, read from its full symbol table (.symtab) or, in a stripped file, from its
// dynamic one, so that functions a program does not export still get their names.
// Limits: 64-bit little-endian ELF only; functions only, no source lines. Every offset, size
// and name is checked against the file: a damaged file gives no symbols, never a crash.
// Configuration: none. Dependencies: the C++ standard library.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace Talon::Layer::DbgHelp
{

class ElfSymbols
{
public:
    /// Replaces what was read before; false (leaving no symbols) when the stream is not a
    /// readable 64-bit little-endian ELF file with a symbol table.
    bool Load(std::istream& file);

    /// The function whose code holds the address (a link-time address: the run-time address
    /// less the module's load bias), and the address's distance from its start.
    bool Find(uint64_t address, std::string& r_name, uint64_t& r_offset) const;

    size_t GetCount() const { return m_symbols.size(); }

private:
    struct Symbol
    {
        uint64_t start = 0;
        uint64_t size = 0;
        std::string name;
    };

    std::vector<Symbol> m_symbols; ///< sorted by start
};

} // namespace Talon::Layer::DbgHelp
