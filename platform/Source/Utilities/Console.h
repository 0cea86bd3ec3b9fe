#pragma once

#include "layer/win32/TerminalConsole.h"
#include "platform/Source/Threads/CriticalSection.h"
#include "platform/Source/Threads/Event.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Talon
{

/// The console window: shows the log lines in colour while the game runs. It runs on a thread of
/// its own; logging threads only copy each line into a fixed ring of records and wake that thread,
/// which formats the record and prints it while the console is visible. It starts hidden.
class ConsoleImpl
{
public:
    static constexpr size_t kRingSize = 128;
    static constexpr size_t kSourcePathSize = 260;
    static constexpr size_t kFunctionSize = 752;
    static constexpr size_t kMessageSize = 1024;

    /// One queued line. Each text keeps at most its size less one characters and is terminated.
    struct Record
    {
        char sourcePath[kSourcePathSize];
        int32_t line;
        char function[kFunctionSize];
        int32_t kind;
        char message[kMessageSize];
        int32_t level;
        uint32_t tick;
    };

    /// A run of displayed text in one colour (0xRRGGBB).
    struct Piece
    {
        std::string text;
        uint32_t rgb;
    };

    using TickSource = std::function<uint32_t()>;

    /// The process console, made on the first call; null when it could not be made, and after the
    /// one made was released (it is never made twice).
    static std::shared_ptr<ConsoleImpl> GetInstance();

    /// A console printing onto `out` and timing with `tickSource`; returns once its thread is ready,
    /// or null when the thread could not start.
    static std::shared_ptr<ConsoleImpl> Create(std::FILE* out, TickSource tickSource);

    /// Displays what is still queued, then ends the thread.
    ~ConsoleImpl();
    ConsoleImpl(const ConsoleImpl&) = delete;
    ConsoleImpl& operator=(const ConsoleImpl&) = delete;

    /// Queues one line; waits while all records of the ring are still waiting to be displayed.
    void PostLine(const char* sourcePath, int line, const char* function, int kind, int level,
                  const char* message);
    /// The wish is kept and applied to the display as soon as it exists.
    void SetVisible(bool visible);
    bool IsVisible() const;

    /// The coloured pieces of one displayed line (without its line end); the time is counted from
    /// `startTick`, the tick at which the console became ready.
    static void FormatRecord(const Record& record, uint64_t startTick, std::vector<Piece>& r_pieces);

private:
    ConsoleImpl(std::FILE* out, TickSource tickSource);

    void ThreadMain();
    void RunMessageLoop();
    void DisplayPosted();
    void Display(const Record& record);

    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_closing{false};

    std::FILE* m_out;
    TickSource m_tickSource;
    std::unique_ptr<Layer::Win32::TerminalConsole> m_window;
    std::atomic<bool> m_visible{false};
    uint64_t m_startTick = 0;
    std::thread m_thread;

    CriticalSection m_displayLock;
    std::vector<Piece> m_pieces;
    std::vector<Layer::Win32::TerminalPiece> m_terminalPieces;

    std::array<Record, kRingSize> m_ring;
    size_t m_writeIndex = 0;
    size_t m_freeCount = kRingSize;
    // The thread's own read position, and which records are filled and waiting to be shown:
    // a record is reserved under the ring lock but filled outside it.
    size_t m_readIndex = 0;
    std::array<bool, kRingSize> m_posted{};
    CriticalSection m_ringLock;
    Event m_ringEvent;
    // Wakes the console thread: stands in for the messages posted to the window.
    Event m_messageEvent;
};

} // namespace Talon
