#include "platform/Source/Utilities/SystemUtils.h"

#include "layer/crt/NativePath.h"
#include "layer/kernel32/Clock.h"
#include "layer/shell32/ShellOpen.h"
#include "platform/Source/Host/Host.h"
#include "platform/Source/Host/HostInterface.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <cstdlib>
#include <ctime>

namespace Talon::Util
{

namespace
{

bool IsPowerOfTwo(size_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

} // namespace

uint32_t GetTickMs()
{
    // Unsigned 32-bit arithmetic keeps the difference right across a wrap of the tick.
    return Layer::Kernel32::GetTickCount() - Layer::Kernel32::GetStartTick();
}

int64_t GetPerformanceCounter()
{
    return Layer::Kernel32::QueryPerformanceCounter();
}

int64_t GetPerformanceFrequency()
{
    return Layer::Kernel32::QueryPerformanceFrequency();
}

int64_t GetTime()
{
    return static_cast<int64_t>(std::time(nullptr));
}

bool OpenWithShell(const std::string& path)
{
    if (!Layer::Shell32::ShellOpen(path))
        return false;
    IHost* host = HostInterface::GetHost();
    if (host != nullptr)
        Layer::Win32::MinimizeWindow(host->GetNativeWindow());
    return true;
}

int ShowErrorBox(const std::string& message, const std::string& caption)
{
    if (!Layer::Win32::HasDisplay())
    {
        // Nobody could read the box: the log keeps the text, and the only button is the answer.
        TL_LOG_ERROR(0, "%s: %s", caption.c_str(), message.c_str());
        return Layer::Win32::kMessageBoxOk;
    }
    const int result = Layer::Win32::ShowErrorMessageBox(message, caption);
    if (result == Layer::Win32::kMessageBoxFailed)
        TL_LOG_ERROR(0, "%s: %s", caption.c_str(), message.c_str());
    return result;
}

bool RequestClose(Layer::Win32::WindowHandle window)
{
    return Layer::Win32::PostCloseRequest(window);
}

void GetWindowMetrics(Layer::Win32::WindowHandle window, int& r_screenWidth, int& r_screenHeight,
                      int& r_maxClientWidth, int& r_maxClientHeight)
{
    const Layer::Win32::WindowStyle style = Layer::Win32::GetWindowStyle(window);
    Layer::Win32::Rect workArea;
    Layer::Win32::GetWorkArea(workArea);

    Layer::Win32::Rect frame{0, 0, 1, 1};
    Layer::Win32::AdjustWindowRect(frame, style);
    r_maxClientWidth = workArea.right - (frame.right - frame.left);
    r_maxClientHeight = workArea.bottom - (frame.bottom - frame.top);

    r_screenWidth = Layer::Win32::GetScreenWidth();
    r_screenHeight = Layer::Win32::GetScreenHeight();
}

Layer::Kernel32::Guid& CreateGuid(Layer::Kernel32::Guid& r_guid)
{
    for (;;)
    {
        Layer::Kernel32::CoCreateGuid(r_guid);
        bool allZero = r_guid.Data1 == 0 && r_guid.Data2 == 0 && r_guid.Data3 == 0;
        bool allSet = r_guid.Data1 == 0xFFFFFFFFu && r_guid.Data2 == 0xFFFF && r_guid.Data3 == 0xFFFF;
        for (uint8_t byte : r_guid.Data4)
        {
            allZero = allZero && byte == 0;
            allSet = allSet && byte == 0xFF;
        }
        if (!allZero && !allSet)
            return r_guid;
    }
}

Layer::Kernel32::ModuleHandle LoadDynamicLibrary(const std::u16string& path)
{
    return Layer::Kernel32::LoadLibrary(ToString(path));
}

bool FreeDynamicLibrary(Layer::Kernel32::ModuleHandle module)
{
    return Layer::Kernel32::FreeLibrary(module);
}

void* GetLibrarySymbol(Layer::Kernel32::ModuleHandle module, const char* name)
{
    return Layer::Kernel32::GetProcAddress(module, name);
}

bool RenameFile(const std::u16string& oldPath, const std::u16string& newPath)
{
    return Layer::Crt::RenameNative(ToString(oldPath), ToString(newPath));
}

bool IsFile(const std::u16string& path)
{
    return Layer::Crt::IsNativeFile(ToString(path));
}

bool IsDirectory(const std::u16string& path)
{
    return Layer::Crt::IsNativeDirectory(ToString(path));
}

bool IsAbsolutePath(const std::string& path)
{
    if (path.empty() || path.find_first_of("\"<>|") != std::string::npos)
        return false;
    return path[0] == '\\' || path[0] == '/' || (path.size() > 1 && path[1] == ':');
}

void ToBackslashes(std::string& r_path)
{
    for (char& c : r_path)
    {
        if (c == '/')
            c = '\\';
    }
}

void* AlignedAlloc(size_t size, size_t alignment)
{
    if (!IsPowerOfTwo(alignment))
        return nullptr;
    // std::aligned_alloc wants a whole number of alignments; the C runtime being stood in for
    // takes any size.
    const size_t rounded = (size + alignment - 1) & ~(alignment - 1);
    if (rounded < size)
        return nullptr;
    return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

void AlignedFree(void* pointer)
{
    std::free(pointer);
}

} // namespace Talon::Util
