// The stack walker stand-in over glibc backtrace and ELF symbol tables; CallStack.h gives its limits.
#include "layer/dbghelp/CallStack.h"

#include "layer/dbghelp/ElfSymbols.h"
#include "layer/kernel32/Module.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <fstream>
#include <link.h>
#include <map>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <set>
#include <unistd.h>
#include <vector>

namespace Talon::Layer::DbgHelp
{

namespace
{

constexpr int kMaxFrames = 128;

struct LoadedModule
{
    std::string path;
    uintptr_t bias = 0;
    uintptr_t start = 0;
    uintptr_t end = 0;
};

int CollectModule(dl_phdr_info* info, size_t, void* data)
{
    auto* modules = static_cast<std::vector<LoadedModule>*>(data);
    LoadedModule module;
    // The program itself comes first, without a name.
    module.path = (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                      ? std::string(info->dlpi_name)
                      : (modules->empty() ? Kernel32::GetModuleFileName() : std::string());
    module.bias = info->dlpi_addr;
    module.start = UINTPTR_MAX;
    for (int i = 0; i < info->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        module.start = std::min<uintptr_t>(module.start, info->dlpi_addr + segment.p_vaddr);
        module.end = std::max<uintptr_t>(module.end, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
    }
    if (!module.path.empty() && module.start < module.end)
        modules->push_back(module);
    return 0;
}

std::vector<LoadedModule> GetLoadedModules()
{
    std::vector<LoadedModule> modules;
    dl_iterate_phdr(CollectModule, &modules);
    return modules;
}

const LoadedModule* FindModule(const std::vector<LoadedModule>& modules, uintptr_t address)
{
    for (const LoadedModule& module : modules)
    {
        if (address >= module.start && address < module.end)
            return &module;
    }
    return nullptr;
}

// Symbol tables are read once per module and kept: a crash report should not re-read them.
class SymbolCache
{
public:
    const ElfSymbols* Get(const std::string& path)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto found = m_tables.find(path);
        if (found != m_tables.end())
            return found->second.get();
        auto symbols = std::make_unique<ElfSymbols>();
        std::ifstream file(path, std::ios::binary);
        if (!file || !symbols->Load(file))
            symbols.reset();
        return (m_tables[path] = std::move(symbols)).get();
    }

private:
    std::mutex m_lock;
    std::map<std::string, std::unique_ptr<ElfSymbols>> m_tables;
};

SymbolCache& GetSymbolCache()
{
    static SymbolCache s_cache;
    return s_cache;
}

std::string Demangle(const std::string& name)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    if (demangled == nullptr)
        return name;
    std::string result = demangled;
    std::free(demangled);
    return result;
}

std::string FormatAddress(uintptr_t address)
{
    char text[32];
    std::snprintf(text, sizeof(text), "0x%" PRIxPTR, address);
    return text;
}

std::string DescribeFrame(const std::vector<LoadedModule>& modules, uintptr_t address,
                          const StackLineSink& sink, std::set<std::string>& r_reportedModules)
{
    // A return address points after its call; the call itself is one byte earlier.
    const uintptr_t callAddress = address - 1;
    const LoadedModule* module = FindModule(modules, callAddress);
    if (module == nullptr)
        return "?? [" + FormatAddress(address) + "]";

    std::string function;
    uint64_t offset = 0;
    const ElfSymbols* symbols = GetSymbolCache().Get(module->path);
    if (symbols == nullptr && r_reportedModules.insert(module->path).second)
        sink(StackLineKind::Error, "No symbols could be read from " + module->path);
    if (symbols != nullptr && symbols->Find(callAddress - module->bias, function, offset))
        function = Demangle(function) + "+" + FormatAddress(static_cast<uintptr_t>(offset + 1));
    else
        function = "?? +" + FormatAddress(address - module->bias);
    return module->path + "(" + function + ") [" + FormatAddress(address) + "]";
}

} // namespace

ThreadHandle GetCurrentThread()
{
    return reinterpret_cast<ThreadHandle>(pthread_self());
}

void WalkCallStack(ThreadHandle thread, const ProcessorContext*, const StackLineSink& sink)
{
    sink(StackLineKind::SymbolEngine,
         "Symbol engine: backtrace with ELF symbol tables, process " + std::to_string(getpid()));
    const std::vector<LoadedModule> modules = GetLoadedModules();
    for (const LoadedModule& module : modules)
        sink(StackLineKind::Module, module.path + " at " + FormatAddress(module.start));

    if (thread != nullptr && !pthread_equal(reinterpret_cast<pthread_t>(thread), pthread_self()))
    {
        sink(StackLineKind::Error, "The stack of another thread cannot be walked");
        return;
    }

    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    if (count <= 1)
    {
        sink(StackLineKind::Error, "backtrace found no frames");
        return;
    }
    std::set<std::string> reportedModules;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i)
    {
        const std::string line =
            DescribeFrame(modules, reinterpret_cast<uintptr_t>(frames[i]), sink, reportedModules);
        sink(StackLineKind::Entry, line);
    }
}

} // namespace Talon::Layer::DbgHelp
