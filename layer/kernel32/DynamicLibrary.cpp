// The kernel32 run-time library stand-in: a table of registered stand-ins; DynamicLibrary.h gives its limits.
#include "layer/kernel32/DynamicLibrary.h"

#include "layer/crt/Ascii.h"

#include <algorithm>
#include <list>
#include <mutex>

namespace Talon::Layer::Kernel32
{

struct Module
{
    std::string key;
    std::vector<LibrarySymbol> symbols;
    int loadCount = 0;
};

namespace
{

struct Table
{
    std::mutex lock;
    // A list, so a handle (the address of its record) stays valid while others register.
    std::list<Module> modules;
};

Table& GetTable()
{
    static Table s_table;
    return s_table;
}

// The file-name part, lower-cased, with ".dll" when it has no extension: the one form
// under which a library is registered and looked up.
std::string ModuleKey(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    std::string key = separator == std::string::npos ? path : path.substr(separator + 1);
    std::transform(key.begin(), key.end(), key.begin(), Crt::AsciiToLower<char>);
    if (!key.empty() && key.find('.') == std::string::npos)
        key += ".dll";
    return key;
}

Module* FindLocked(Table& table, const std::string& key)
{
    for (Module& module : table.modules)
    {
        if (module.key == key)
            return &module;
    }
    return nullptr;
}

bool IsLoadedLocked(Table& table, ModuleHandle handle)
{
    for (Module& module : table.modules)
    {
        if (&module == handle)
            return module.loadCount > 0;
    }
    return false;
}

} // namespace

bool RegisterLibrary(const std::string& name, std::vector<LibrarySymbol> symbols)
{
    const std::string key = ModuleKey(name);
    if (key.empty())
        return false;
    Table& table = GetTable();
    std::lock_guard<std::mutex> guard(table.lock);
    if (FindLocked(table, key) != nullptr)
        return false;
    table.modules.push_back(Module{key, std::move(symbols), 0});
    return true;
}

ModuleHandle LoadLibrary(const std::string& path)
{
    Table& table = GetTable();
    std::lock_guard<std::mutex> guard(table.lock);
    Module* module = FindLocked(table, ModuleKey(path));
    if (module == nullptr)
        return nullptr;
    ++module->loadCount;
    return module;
}

bool FreeLibrary(ModuleHandle module)
{
    Table& table = GetTable();
    std::lock_guard<std::mutex> guard(table.lock);
    if (!IsLoadedLocked(table, module))
        return false;
    --module->loadCount;
    return true;
}

void* GetProcAddress(ModuleHandle module, const char* name)
{
    if (name == nullptr)
        return nullptr;
    Table& table = GetTable();
    std::lock_guard<std::mutex> guard(table.lock);
    if (!IsLoadedLocked(table, module))
        return nullptr;
    for (const LibrarySymbol& symbol : module->symbols)
    {
        if (symbol.name == name)
            return symbol.address;
    }
    return nullptr;
}

} // namespace Talon::Layer::Kernel32
