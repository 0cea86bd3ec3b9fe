#include "layer/dbghelp/ElfSymbols.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace Talon::Layer::DbgHelp
{
namespace
{

class Bytes
{
public:
    void U8(uint64_t value) { Put(value, 1); }
    void U16(uint64_t value) { Put(value, 2); }
    void U32(uint64_t value) { Put(value, 4); }
    void U64(uint64_t value) { Put(value, 8); }
    void Text(const std::string& text) { m_bytes += text; }
    void PadTo(size_t size) { m_bytes.resize(size, '\0'); }
    size_t Size() const { return m_bytes.size(); }
    std::string& Data() { return m_bytes; }

private:
    void Put(uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            m_bytes += static_cast<char>(value >> (8 * i));
    }
    std::string m_bytes;
};

void Symbol(Bytes& out, uint32_t name, uint8_t info, uint16_t section, uint64_t value, uint64_t size)
{
    out.U32(name);    // st_name: offset in the string table
    out.U8(info);     // st_info: binding << 4 | type (2 = function, 1 = object)
    out.U8(0);        // st_other
    out.U16(section); // st_shndx: 0 = undefined
    out.U64(value);   // st_value
    out.U64(size);    // st_size
}

void SectionHeader(Bytes& out, uint32_t type, uint64_t offset, uint64_t size, uint32_t link,
                   uint64_t entrySize)
{
    out.U32(0);         // sh_name
    out.U32(type);      // sh_type: 2 = symbol table, 3 = string table
    out.U64(0);         // sh_flags
    out.U64(0);         // sh_addr
    out.U64(offset);    // sh_offset
    out.U64(size);      // sh_size
    out.U32(link);      // sh_link: the symbol table's string table
    out.U32(0);         // sh_info
    out.U64(1);         // sh_addralign
    out.U64(entrySize); // sh_entsize
}

// A minimal ELF file: header, string table at 64, symbol table at 96, section headers at 224.
std::string SmallElf()
{
    Bytes out;
    out.Text("\x7F"
             "ELF");
    out.U8(2);     // 64-bit
    out.U8(1);     // little endian
    out.U8(1);     // ELF version
    out.PadTo(16); // rest of e_ident
    out.U16(3);    // e_type: shared object
    out.U16(62);   // e_machine: x86-64
    out.U32(1);    // e_version
    out.U64(0);    // e_entry
    out.U64(0);    // e_phoff
    out.U64(224);  // e_shoff
    out.U32(0);    // e_flags
    out.U16(64);   // e_ehsize
    out.U16(0);    // e_phentsize
    out.U16(0);    // e_phnum
    out.U16(64);   // e_shentsize
    out.U16(3);    // e_shnum
    out.U16(0);    // e_shstrndx
    // String table (64): "\0alpha\0beta\0gamma\0ext\0_Z3fooi\0" and a name running off the end.
    out.Text(std::string("\0alpha\0beta\0gamma\0ext\0_Z3fooi\0", 31));
    out.PadTo(96);
    Symbol(out, 0, 0, 0, 0, 0);              // the null symbol
    Symbol(out, 1, 0x12, 1, 0x1000, 0x20);   // alpha: global function
    Symbol(out, 7, 0x12, 1, 0x1020, 0x10);   // beta
    Symbol(out, 12, 0x11, 1, 0x2000, 8);     // gamma: an object, not a function
    Symbol(out, 18, 0x12, 0, 0, 0);          // ext: undefined
    Symbol(out, 500, 0x12, 1, 0x3000, 0x10); // name outside the string table
    out.PadTo(224);
    SectionHeader(out, 0, 0, 0, 0, 0);
    SectionHeader(out, 3, 64, 32, 0, 0);
    SectionHeader(out, 2, 96, 6 * 24, 1, 24);
    return out.Data();
}

bool Load(ElfSymbols& symbols, const std::string& bytes)
{
    std::istringstream stream(bytes);
    return symbols.Load(stream);
}

TEST(ElfSymbols, FunctionsAreFoundByAnyAddressInsideThem)
{
    ElfSymbols symbols;
    ASSERT_TRUE(Load(symbols, SmallElf()));
    EXPECT_EQ(symbols.GetCount(), 2u);

    struct Case
    {
        uint64_t address;
        const char* name;
        uint64_t offset;
    };
    const Case cases[] = {
        {0x1000, "alpha", 0}, {0x101F, "alpha", 0x1F}, {0x1020, "beta", 0},  {0x102F, "beta", 0xF},
        {0x0FFF, nullptr, 0}, {0x1030, nullptr, 0},    {0x2000, nullptr, 0}, {0x3000, nullptr, 0},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.address);
        std::string name;
        uint64_t offset = 0;
        EXPECT_EQ(symbols.Find(entry.address, name, offset), entry.name != nullptr);
        if (entry.name != nullptr)
        {
            EXPECT_EQ(name, entry.name);
            EXPECT_EQ(offset, entry.offset);
        }
    }
}

TEST(ElfSymbols, DamagedFilesGiveNoSymbols)
{
    const std::string good = SmallElf();
    for (size_t size = 0; size < good.size(); ++size)
    {
        ElfSymbols symbols;
        EXPECT_FALSE(Load(symbols, good.substr(0, size))) << size;
        EXPECT_EQ(symbols.GetCount(), 0u);
    }

    std::string wrongClass = good;
    wrongClass[4] = 1; // 32-bit
    std::string tableOutside = good;
    tableOutside[224 + 2 * 64 + 24] = '\x7F'; // the symbol table's offset beyond the file
    std::string hugeCount = good;
    hugeCount[60] = '\xFF'; // more section headers than the file holds
    std::string wrongEntrySize = good;
    wrongEntrySize[224 + 2 * 64 + 56] = 16;
    for (const std::string& bytes : {wrongClass, tableOutside, hugeCount, wrongEntrySize})
    {
        ElfSymbols symbols;
        EXPECT_FALSE(Load(symbols, bytes));
    }
}

TEST(ElfSymbols, ReloadingReplacesTheSymbols)
{
    ElfSymbols symbols;
    ASSERT_TRUE(Load(symbols, SmallElf()));
    EXPECT_FALSE(Load(symbols, "not an ELF file"));
    std::string name;
    uint64_t offset = 0;
    EXPECT_FALSE(symbols.Find(0x1000, name, offset));
}

TEST(ElfSymbols, TheRunningProgramsOwnTableIsRead)
{
    std::ifstream program("/proc/self/exe", std::ios::binary);
    ElfSymbols symbols;
    ASSERT_TRUE(symbols.Load(program));
    EXPECT_GT(symbols.GetCount(), 100u);
}

} // namespace
} // namespace Talon::Layer::DbgHelp
