#include "platform/Source/Utilities/Console.h"

#include "platform/Source/Utilities/LogText.h"
#include "platform/Source/Utilities/StringUtils.h"
#include "platform/Source/Utilities/SystemUtils.h"

#include <cstring>
#include <mutex>
#include <system_error>

namespace Talon
{

namespace
{

constexpr uint32_t kSymbolColour = 0xC0C0C0;
constexpr uint32_t kTimeColour = 0x80FF00;
constexpr uint32_t kLevelColour = 0xFFC58A;

struct KindStyle
{
    uint32_t letterColour;
    uint32_t messageColour;
};

// Indexed by the kind number: error, warning, info, debug, assertion.
constexpr KindStyle kKindStyles[] = {
    {0xFF4719, 0xFF704D}, {0xFFFF2D, 0xFFFF80}, {0x3399FF, 0x8AC5FF},
    {0x36FF36, 0x80FF80}, {0xFF1921, 0xFF3D44},
};
constexpr KindStyle kUnknownKindStyle = {kSymbolColour, kSymbolColour};

const KindStyle& StyleOf(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(std::size(kKindStyles)))
        return kUnknownKindStyle;
    return kKindStyles[kind];
}

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Copies at most size - 1 characters and terminates. A UTF-8 text is cut before the character
// that would not fit whole, so that it stays UTF-8 (and is not taken for Windows-1250 later).
void CopyCut(char* destination, size_t size, const char* source)
{
    if (source == nullptr)
        source = "";
    const size_t length = std::strlen(source);
    size_t count = length < size ? length : size - 1;
    if (count < length && Util::IsValidUtf8(source, length))
    {
        while (count > 0 && IsUtf8Continuation(source[count]))
            --count;
    }
    std::memcpy(destination, source, count);
    destination[count] = 0;
}

void AddPiece(std::vector<ConsoleImpl::Piece>& pieces, std::string text, uint32_t rgb)
{
    pieces.push_back({std::move(text), rgb});
}

} // namespace

std::shared_ptr<ConsoleImpl> ConsoleImpl::GetInstance()
{
    static std::mutex s_creationLock;
    static std::weak_ptr<ConsoleImpl> s_console;
    static bool s_made = false;

    std::lock_guard lock(s_creationLock);
    if (s_made)
        return s_console.lock();
    s_made = true;
    std::shared_ptr<ConsoleImpl> console = Create(stdout, &Util::GetTickMs);
    s_console = console;
    return console;
}

std::shared_ptr<ConsoleImpl> ConsoleImpl::Create(std::FILE* out, TickSource tickSource)
{
    std::shared_ptr<ConsoleImpl> console(new ConsoleImpl(out, std::move(tickSource)));
    if (!console->m_ringEvent.Create(false, false) || !console->m_messageEvent.Create(false, false))
        return nullptr;
    try
    {
        console->m_thread = std::thread(&ConsoleImpl::ThreadMain, console.get());
    }
    catch (const std::system_error&)
    {
        return nullptr;
    }
    // Nothing ends the thread before it marks itself ready, so this wait always returns.
    console->m_ready.wait(false);
    return console;
}

ConsoleImpl::ConsoleImpl(std::FILE* out, TickSource tickSource)
    : m_out(out), m_tickSource(std::move(tickSource))
{
}

ConsoleImpl::~ConsoleImpl()
{
    if (m_thread.joinable())
    {
        m_closing = true;
        m_messageEvent.Set();
        m_thread.join();
    }
    m_messageEvent.Close();
    m_ringEvent.Close();
}

void ConsoleImpl::ThreadMain()
{
    {
        ScopedLock lock(m_displayLock);
        m_window = std::make_unique<Layer::Win32::TerminalConsole>(m_out);
        m_window->Show(m_visible);
    }
    m_startTick = m_tickSource();
    m_ready = true;
    m_ready.notify_all();

    RunMessageLoop();

    m_closing = true;
    {
        ScopedLock lock(m_displayLock);
        m_window.reset();
    }
}

void ConsoleImpl::RunMessageLoop()
{
    for (;;)
    {
        m_messageEvent.Wait();
        // Lines queued before the close request are still shown, as messages posted before it are.
        const bool closing = m_closing;
        DisplayPosted();
        if (closing)
            return;
    }
}

void ConsoleImpl::DisplayPosted()
{
    for (;;)
    {
        size_t index;
        {
            ScopedLock lock(m_ringLock);
            index = m_readIndex;
            if (!m_posted[index])
                return;
        }

        Display(m_ring[index]);

        ScopedLock lock(m_ringLock);
        m_posted[index] = false;
        m_readIndex = (index + 1) % kRingSize;
        ++m_freeCount;
        // Every freed record wakes a waiting producer, so that several producers waiting on a
        // full ring (outside the logger's lock) each get their turn.
        m_ringEvent.Set();
    }
}

void ConsoleImpl::Display(const Record& record)
{
    ScopedLock lock(m_displayLock);
    FormatRecord(record, m_startTick, m_pieces);
    m_terminalPieces.clear();
    for (const Piece& piece : m_pieces)
        m_terminalPieces.push_back({piece.text, piece.rgb});
    if (m_window)
        m_window->AppendLine(m_terminalPieces.data(), m_terminalPieces.size());
}

void ConsoleImpl::PostLine(const char* sourcePath, int line, const char* function, int kind, int level,
                           const char* message)
{
    m_ringLock.Enter();
    while (m_freeCount == 0)
    {
        m_ringLock.Leave();
        m_ringEvent.Wait();
        m_ringLock.Enter();
    }
    const size_t index = m_writeIndex;
    --m_freeCount;
    m_writeIndex = (m_writeIndex + 1) % kRingSize;
    m_ringLock.Leave();

    Record& record = m_ring[index];
    CopyCut(record.sourcePath, kSourcePathSize, sourcePath);
    CopyCut(record.function, kFunctionSize, function);
    CopyCut(record.message, kMessageSize, message);
    record.line = line;
    record.kind = kind;
    record.level = level;
    record.tick = m_tickSource();

    {
        ScopedLock lock(m_ringLock);
        m_posted[index] = true;
    }
    m_messageEvent.Set();
}

void ConsoleImpl::SetVisible(bool visible)
{
    // Under the display lock, so that two callers with opposite wishes cannot leave the
    // terminal printing while the wish says hidden.
    ScopedLock lock(m_displayLock);
    if (m_visible == visible)
        return;
    m_visible = visible;
    if (m_window)
        m_window->Show(visible);
}

bool ConsoleImpl::IsVisible() const
{
    return m_visible;
}

void ConsoleImpl::FormatRecord(const Record& record, uint64_t startTick, std::vector<Piece>& r_pieces)
{
    const LogTime time = SplitLogTime(record.tick - static_cast<uint32_t>(startTick));
    const KindStyle& style = StyleOf(record.kind);

    std::string message = LogMessageAsUtf8(record.message, strnlen(record.message, kMessageSize));

    r_pieces.clear();
    AddPiece(r_pieces, "[", kSymbolColour);
    AddPiece(r_pieces, Util::Format("%3d", time.minutes), kTimeColour);
    AddPiece(r_pieces, ":", kSymbolColour);
    AddPiece(r_pieces, Util::Format("%02d", time.seconds), kTimeColour);
    AddPiece(r_pieces, ".", kSymbolColour);
    AddPiece(r_pieces, Util::Format("%02d", time.hundredths), kTimeColour);
    AddPiece(r_pieces, "]:", kSymbolColour);
    AddPiece(r_pieces, LogKindLetter(record.kind), style.letterColour);
    AddPiece(r_pieces, ":", kSymbolColour);
    AddPiece(r_pieces, Util::Format("%d", record.level), kLevelColour);
    AddPiece(r_pieces, ": ", kSymbolColour);
    AddPiece(r_pieces, std::move(message), style.messageColour);
}

} // namespace Talon
