#include "platform/Source/Utilities/SystemUtils.h"

#include "layer/shell32/ShellOpen.h"
#include "platform/Source/Host/Host.h"
#include "platform/Source/Host/HostInterface.h"
#include "platform/Source/Utilities/StringUtils.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace Talon::Util
{
namespace
{

namespace fs = std::filesystem;

std::u16string Wide(const fs::path& path)
{
    return ToWideString(path.string());
}

TEST(SystemUtilsClock, PerformanceCounterRunsInNanosecondsWithTheSteadyClock)
{
    EXPECT_EQ(GetPerformanceFrequency(), 1000000000);
    const auto before = std::chrono::steady_clock::now().time_since_epoch();
    const int64_t counter = GetPerformanceCounter();
    const auto after = std::chrono::steady_clock::now().time_since_epoch();
    EXPECT_LE(std::chrono::duration_cast<std::chrono::nanoseconds>(before).count(), counter);
    EXPECT_GE(std::chrono::duration_cast<std::chrono::nanoseconds>(after).count(), counter);
}

TEST(SystemUtilsClock, TickCountsFromProgramStart)
{
    const uint32_t first = GetTickMs();
    EXPECT_LT(first, 120000u) << "the test program started moments ago";
    EXPECT_GE(GetTickMs(), first);
}

TEST(SystemUtilsClock, TimeIsSecondsSinceTheEpoch)
{
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t now = GetTime();
    EXPECT_LE(before, now);
    EXPECT_LE(now, static_cast<int64_t>(std::time(nullptr)));
    EXPECT_GT(now, int64_t{1600000000});
}

TEST(SystemUtilsPaths, AbsolutePathsAreRecognised)
{
    struct Case
    {
        const char* path;
        bool absolute;
    };
    const Case cases[] = {
        {"C:\\games", true},
        {"C:", true},
        {"\\data", true},
        {"/data", true},
        {"\\\\server\\share", true},
        {"/home/u/x", true},
        {"data\\x", false},
        {"a", false},
        {"", false},
        {"C:\\a|b", false},
        {"/a\"b", false},
        {"\"C:\\x\"", false},
        {"/a<b", false},
        {"/a>b", false},
        {"x:", true},
        {"ab:c", false},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.path);
        EXPECT_EQ(IsAbsolutePath(entry.path), entry.absolute);
    }
}

TEST(SystemUtilsPaths, SlashesBecomeBackslashes)
{
    std::string path = "a/b/c.txt";
    ToBackslashes(path);
    EXPECT_EQ(path, "a\\b\\c.txt");
    std::string unchanged = "C:\\x\\y";
    ToBackslashes(unchanged);
    EXPECT_EQ(unchanged, "C:\\x\\y");
}

TEST(SystemUtilsFiles, FilesAndDirectoriesAreToldApart)
{
    const Testing::TempFolder temp;
    const fs::path& folder = temp.Path();
    std::ofstream(folder / "file.txt") << "x";
    fs::create_directory(folder / "sub");

    EXPECT_TRUE(IsFile(Wide(folder / "file.txt")));
    EXPECT_FALSE(IsDirectory(Wide(folder / "file.txt")));
    EXPECT_TRUE(IsDirectory(Wide(folder / "sub")));
    EXPECT_FALSE(IsFile(Wide(folder / "sub")));
    EXPECT_FALSE(IsFile(Wide(folder / "missing")));
    EXPECT_FALSE(IsDirectory(Wide(folder / "missing")));
    EXPECT_FALSE(IsFile(u""));
}

TEST(SystemUtilsFiles, RenameMovesTheFile)
{
    const Testing::TempFolder temp;
    const fs::path& folder = temp.Path();
    std::ofstream(folder / "old.txt") << "content";

    EXPECT_TRUE(RenameFile(Wide(folder / "old.txt"), Wide(folder / "new.txt")));
    EXPECT_FALSE(fs::exists(folder / "old.txt"));
    EXPECT_TRUE(fs::exists(folder / "new.txt"));
    EXPECT_FALSE(RenameFile(Wide(folder / "old.txt"), Wide(folder / "again.txt")));
}

TEST(SystemUtilsFiles, QueriesAndRenamesFindWindowsSpellingsOfThePath)
{
    const Testing::TempFolder temp;
    const fs::path& folder = temp.Path();
    fs::create_directory(folder / "Saves");
    std::ofstream(folder / "Saves" / "Slot1.dat") << "x";
    const std::string base = folder.string();

    EXPECT_TRUE(IsFile(ToWideString(base + "\\SAVES\\slot1.DAT")));
    EXPECT_TRUE(IsDirectory(ToWideString(base + "/saves")));
    EXPECT_TRUE(
        RenameFile(ToWideString(base + "\\saves\\SLOT1.dat"), ToWideString(base + "/SAVES/Slot2.dat")));
    EXPECT_TRUE(fs::is_regular_file(folder / "Saves" / "Slot2.dat"));
    EXPECT_FALSE(fs::exists(folder / "Saves" / "Slot1.dat"));
}

TEST(SystemUtilsMemory, AlignedBlocksAreAlignedAndWholeUntilFreed)
{
    for (size_t alignment : {size_t{1}, size_t{4}, size_t{16}, size_t{64}, size_t{4096}})
    {
        for (size_t size : {size_t{0}, size_t{1}, size_t{5}, size_t{100}, size_t{5000}})
        {
            SCOPED_TRACE(std::to_string(alignment) + " " + std::to_string(size));
            void* block = AlignedAlloc(size, alignment);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0u);
            std::memset(block, 0xAB, size);
            AlignedFree(block);
        }
    }
    AlignedFree(nullptr);
}

TEST(SystemUtilsMemory, AlignmentThatIsNoPowerOfTwoIsRefused)
{
    EXPECT_EQ(AlignedAlloc(16, 0), nullptr);
    EXPECT_EQ(AlignedAlloc(16, 3), nullptr);
    EXPECT_EQ(AlignedAlloc(16, 24), nullptr);
    EXPECT_EQ(AlignedAlloc(SIZE_MAX - 2, 16), nullptr);
}

TEST(SystemUtilsGuid, NewGuidsAreNeverEmptyAndDiffer)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
    {
        Layer::Kernel32::Guid guid;
        std::string bytes(sizeof(guid), '\0');
        std::memcpy(bytes.data(), &CreateGuid(guid), sizeof(guid));
        EXPECT_NE(bytes, std::string(sizeof(guid), '\0'));
        EXPECT_NE(bytes, std::string(sizeof(guid), '\xFF'));
        EXPECT_TRUE(seen.insert(bytes).second);
    }
}

int Seven()
{
    return 7;
}

TEST(SystemUtilsLibraries, LibrariesComeFromTheStandInTable)
{
    EXPECT_EQ(LoadDynamicLibrary(u"RichEd20.dll"), nullptr);

    // Registered once per process, however often the test runs.
    static const bool registered =
        Layer::Kernel32::RegisterLibrary("utiltest.dll", {{"Seven", reinterpret_cast<void*>(&Seven)}});
    ASSERT_TRUE(registered);
    const Layer::Kernel32::ModuleHandle module = LoadDynamicLibrary(u"C:\\Windows\\UtilTest.DLL");
    ASSERT_NE(module, nullptr);
    auto seven = reinterpret_cast<int (*)()>(GetLibrarySymbol(module, "Seven"));
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven(), 7);
    EXPECT_EQ(GetLibrarySymbol(module, "Eight"), nullptr);
    EXPECT_TRUE(FreeDynamicLibrary(module));
    EXPECT_FALSE(FreeDynamicLibrary(module));
}

// A host that only counts how often its window was asked for.
class CountingHost : public BaseHost
{
public:
    Layer::Win32::WindowHandle GetNativeWindow() override
    {
        ++windowRequests;
        return nullptr;
    }
    int windowRequests = 0;
};

class SystemUtilsShell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedProgram = Layer::Shell32::GetOpenProgram();
        // "false" must have answered before the time is up, however loaded the machine is.
        Layer::Shell32::SetAnswerTime(std::chrono::seconds(60));
        HostInterface::SetHost(&m_host);
    }
    void TearDown() override
    {
        HostInterface::SetHost(nullptr);
        Layer::Shell32::SetOpenProgram(m_savedProgram);
        Layer::Shell32::SetAnswerTime(std::chrono::seconds(2));
    }

    CountingHost m_host;
    std::string m_savedProgram;
};

TEST_F(SystemUtilsShell, AcceptedOpenMinimisesTheHostWindow)
{
    Layer::Shell32::SetOpenProgram("true");
    EXPECT_TRUE(OpenWithShell("https://example.com"));
    EXPECT_EQ(m_host.windowRequests, 1);
}

TEST_F(SystemUtilsShell, RefusedOpenLeavesTheWindowAlone)
{
    Layer::Shell32::SetOpenProgram("false");
    EXPECT_FALSE(OpenWithShell("missing.txt"));
    Layer::Shell32::SetOpenProgram("true");
    EXPECT_FALSE(OpenWithShell("--version"));
    EXPECT_EQ(m_host.windowRequests, 0);
}

TEST_F(SystemUtilsShell, AcceptedOpenWithoutAHostMinimisesNothing)
{
    HostInterface::SetHost(nullptr);
    Layer::Shell32::SetOpenProgram("true");
    EXPECT_TRUE(OpenWithShell("readme.txt"));
    EXPECT_EQ(m_host.windowRequests, 0);
}

TEST(SystemUtilsErrorBox, WithoutDisplayTheTextIsLoggedAndOkAnswered)
{
    ::Talon::Testing::ScopedEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", "offscreen");
    ::Talon::Testing::LogCapture capture;

    EXPECT_EQ(ShowErrorBox("The save file is damaged.", "Pellam"), Layer::Win32::kMessageBoxOk);
    const auto errors = capture.Lines('e');
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("Pellam"), std::string::npos);
    EXPECT_NE(errors[0].message.find("The save file is damaged."), std::string::npos);
}

// A real SDL window on the offscreen driver, which has a display but no window manager.
class SystemUtilsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_environment.Set("SDL_VIDEODRIVER", "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_window = SDL_CreateWindow("test", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        if (m_window != nullptr)
            SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    ::Talon::Testing::ScopedEnvironment m_environment;
    SDL_Window* m_window = nullptr;
};

TEST_F(SystemUtilsWindow, CloseRequestReachesTheEventQueueForThatWindow)
{
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_TRUE(RequestClose(Layer::Win32::ToWindowHandle(m_window)));

    bool closeSeen = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        closeSeen =
            closeSeen || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
                          event.window.windowID == SDL_GetWindowID(m_window));
    }
    EXPECT_TRUE(closeSeen);
    EXPECT_FALSE(RequestClose(nullptr));
}

TEST_F(SystemUtilsWindow, MetricsGiveTheScreenAndTheLargestClientArea)
{
    SDL_Rect screen{};
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);

    int screenWidth = 0;
    int screenHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    GetWindowMetrics(Layer::Win32::ToWindowHandle(m_window), screenWidth, screenHeight, clientWidth,
                     clientHeight);
    EXPECT_EQ(screenWidth, screen.w);
    EXPECT_EQ(screenHeight, screen.h);
    // No window manager, so no frame: only the one pixel of the measured client rectangle.
    EXPECT_EQ(clientWidth, usable.x + usable.w - 1);
    EXPECT_EQ(clientHeight, usable.y + usable.h - 1);
}

TEST(SystemUtilsWindowFrame, FrameOfTheStyleGrowsTheClientRectangle)
{
    Layer::Win32::Rect rect{0, 0, 1, 1};
    Layer::Win32::AdjustWindowRect(rect, Layer::Win32::WindowStyle{4, 30, 5, 6});
    EXPECT_EQ(rect.left, -4);
    EXPECT_EQ(rect.top, -30);
    EXPECT_EQ(rect.right, 6);
    EXPECT_EQ(rect.bottom, 7);
    EXPECT_EQ(Layer::Win32::GetWindowStyle(nullptr).frameTop, 0);
}

} // namespace
} // namespace Talon::Util
