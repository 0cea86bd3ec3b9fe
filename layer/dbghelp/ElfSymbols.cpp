// The symbol lookup stand-in over a module's ELF symbol table; ElfSymbols.h gives its limits.
#include "layer/dbghelp/ElfSymbols.h"

#include <algorithm>
#include <cstring>

namespace Talon::Layer::DbgHelp
{

namespace
{

constexpr size_t kHeaderSize = 64;
constexpr size_t kSectionHeaderSize = 64;
constexpr size_t kSymbolSize = 24;
constexpr uint32_t kSectionSymbolTable = 2;
constexpr uint32_t kSectionDynamicSymbols = 11;
constexpr uint8_t kSymbolFunction = 2;

struct Section
{
    uint32_t type = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t link = 0;
    uint64_t entrySize = 0;
};

uint64_t ReadLittleEndian(const uint8_t* bytes, size_t count)
{
    uint64_t value = 0;
    for (size_t i = count; i > 0; --i)
        value = (value << 8) | bytes[i - 1];
    return value;
}

// Reads exactly `size` bytes at `offset`, which must lie inside the file.
bool ReadAt(std::istream& file, uint64_t fileSize, uint64_t offset, uint64_t size,
            std::vector<uint8_t>& r_bytes)
{
    if (offset > fileSize || size > fileSize - offset)
        return false;
    r_bytes.resize(static_cast<size_t>(size));
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(r_bytes.data()), static_cast<std::streamsize>(size));
    return file.gcount() == static_cast<std::streamsize>(size);
}

bool ReadSections(std::istream& file, uint64_t fileSize, std::vector<Section>& r_sections)
{
    std::vector<uint8_t> header;
    if (!ReadAt(file, fileSize, 0, kHeaderSize, header))
        return false;
    const uint8_t magic[] = {0x7F, 'E', 'L', 'F', 2 /* 64-bit */, 1 /* little endian */};
    if (std::memcmp(header.data(), magic, sizeof(magic)) != 0)
        return false;
    const uint64_t tableOffset = ReadLittleEndian(&header[40], 8);
    const uint64_t entrySize = ReadLittleEndian(&header[58], 2);
    const uint64_t count = ReadLittleEndian(&header[60], 2);
    if (entrySize != kSectionHeaderSize)
        return false;

    std::vector<uint8_t> table;
    if (!ReadAt(file, fileSize, tableOffset, count * kSectionHeaderSize, table))
        return false;
    r_sections.clear();
    for (size_t i = 0; i < count; ++i)
    {
        const uint8_t* entry = &table[i * kSectionHeaderSize];
        Section section;
        section.type = static_cast<uint32_t>(ReadLittleEndian(entry + 4, 4));
        section.offset = ReadLittleEndian(entry + 24, 8);
        section.size = ReadLittleEndian(entry + 32, 8);
        section.link = static_cast<uint32_t>(ReadLittleEndian(entry + 40, 4));
        section.entrySize = ReadLittleEndian(entry + 56, 8);
        r_sections.push_back(section);
    }
    return true;
}

const Section* FindSymbolTable(const std::vector<Section>& sections)
{
    for (uint32_t wanted : {kSectionSymbolTable, kSectionDynamicSymbols})
    {
        for (const Section& section : sections)
        {
            if (section.type == wanted && section.link < sections.size() && section.entrySize == kSymbolSize)
                return &section;
        }
    }
    return nullptr;
}

} // namespace

bool ElfSymbols::Load(std::istream& file)
{
    m_symbols.clear();
    file.clear();
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    if (end <= 0)
        return false;
    const uint64_t fileSize = static_cast<uint64_t>(end);

    std::vector<Section> sections;
    if (!ReadSections(file, fileSize, sections))
        return false;
    const Section* symbolTable = FindSymbolTable(sections);
    if (symbolTable == nullptr)
        return false;
    const Section& stringTable = sections[symbolTable->link];

    std::vector<uint8_t> symbolBytes;
    std::vector<uint8_t> strings;
    if (!ReadAt(file, fileSize, symbolTable->offset, symbolTable->size, symbolBytes) ||
        !ReadAt(file, fileSize, stringTable.offset, stringTable.size, strings))
        return false;

    for (size_t at = 0; at + kSymbolSize <= symbolBytes.size(); at += kSymbolSize)
    {
        const uint8_t* entry = &symbolBytes[at];
        const uint64_t nameOffset = ReadLittleEndian(entry, 4);
        const uint8_t kind = entry[4] & 0x0F;
        const uint64_t sectionIndex = ReadLittleEndian(entry + 6, 2);
        Symbol symbol;
        symbol.start = ReadLittleEndian(entry + 8, 8);
        symbol.size = ReadLittleEndian(entry + 16, 8);
        if (kind != kSymbolFunction || sectionIndex == 0 || symbol.size == 0 || nameOffset >= strings.size())
            continue;
        const char* name = reinterpret_cast<const char*>(&strings[nameOffset]);
        symbol.name.assign(name, strnlen(name, strings.size() - nameOffset));
        m_symbols.push_back(std::move(symbol));
    }
    std::sort(m_symbols.begin(), m_symbols.end(),
              [](const Symbol& a, const Symbol& b) { return a.start < b.start; });
    return !m_symbols.empty();
}

bool ElfSymbols::Find(uint64_t address, std::string& r_name, uint64_t& r_offset) const
{
    auto after = std::upper_bound(m_symbols.begin(), m_symbols.end(), address,
                                  [](uint64_t value, const Symbol& symbol) { return value < symbol.start; });
    if (after == m_symbols.begin())
        return false;
    const Symbol& symbol = *(after - 1);
    if (address - symbol.start >= symbol.size)
        return false;
    r_name = symbol.name;
    r_offset = address - symbol.start;
    return true;
}

} // namespace Talon::Layer::DbgHelp
