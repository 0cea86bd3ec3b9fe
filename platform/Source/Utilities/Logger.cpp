#include "platform/Source/Utilities/Logger.h"

#include "layer/crt/Format.h"
#include "layer/kernel32/DebugOutput.h"
#include "platform/Source/IO/StreamWriter.h"
#include "platform/Source/Utilities/Console.h"
#include "platform/Source/Utilities/Encoding.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/StringUtils.h"
#include "platform/Source/Utilities/SystemUtils.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string_view>

namespace Talon
{

namespace
{

// Messages up to this length are formatted on the stack.
constexpr size_t kStackMessageLength = 1024;

constexpr unsigned kLineOutputs = LogOutputFile | LogOutputDebug | LogOutputStream | LogOutputStdout;

constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

constexpr const char kHtmlHead[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
    "\"http://www.w3.org/TR/html4/loose.dtd\">"
    "<html><head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "<title>Log</title>"
    "<style type=\"text/css\">"
    "body{background-color:#161616;color:#FF8080;font-family:Consolas,\"Courier New\",monospace;}"
    ".button{background-color:#323232;color:#C0C0C0;cursor:pointer;font-size:10pt;line-height:10pt;"
    "border-bottom:1px solid #C0C0C0;padding:3px 3px 5px 3px;margin-bottom:3px;}"
    ".kind-debug{color:#36FF36;}.kind-warning{color:#FFFF2D;}.kind-error{color:#FF4719;}"
    ".kind-info{color:#3399FF;}.kind-assert{color:#FF1921;}"
    ".message-debug{color:#80FF80;}.message-warning{color:#FFFF80;}.message-error{color:#FF704D;}"
    ".message-info{color:#8AC5FF;}.message-assert{color:#FF3D44;}"
    ".time{color:#80FF00;text-align:right;}.symbol{color:#C0C0C0;}.file{color:#80C0A0;}"
    ".function{color:#D0D030;}.line{color:#FFC070;text-align:right;}.level{color:#FFC070;text-align:right;}"
    "table,tr,td{border-top:none;outline:none;padding:0;}"
    "table,td{border-collapse:separate;border-spacing:0;}"
    "td{font-size:10pt;line-height:10pt;white-space:pre;}"
    "</style>"
    "<script type=\"text/javascript\">"
    "function toggle(element,className){"
    "var cells=document.getElementsByClassName(className);"
    "for(var i=0;i<cells.length;++i){"
    "var cell=cells[i];"
    "var display=cell.style.display=='none'?'table-cell':'none';"
    "cell.style.display=display;"
    "if(cell.previousElementSibling)cell.previousElementSibling.style.display=display;"
    "if(cell.nextElementSibling)cell.nextElementSibling.style.display=display;"
    "}}"
    "</script>"
    "</head>"
    "<body onload=\"toggle(this,'file');toggle(this,'line');toggle(this,'function');\">"
    "<div class=\"button\" onclick=\"toggle(this,'file');toggle(this,'line');toggle(this,'function');\">"
    "Toggle Details</div>"
    "<table>";

// Every line rewrites the previous line's closing, so the file is a whole document at all times.
constexpr const char kHtmlClosing[] = "</table></body></html>";
constexpr long kHtmlClosingLength = sizeof(kHtmlClosing) - 1;

struct KindText
{
    char listenerLetter;
    const char* htmlKindCell;
    const char* htmlMessageCell;
};

// Indexed by the kind number: error, warning, info, debug, assertion.
constexpr KindText kKindTexts[] = {
    {'e', "<td class=\"kind-error\">E</td><td class=\"symbol\">:</td>", "<td class=\"message-error\">"},
    {'w', "<td class=\"kind-warning\">W</td><td class=\"symbol\">:</td>", "<td class=\"message-warning\">"},
    {'m', "<td class=\"kind-info\">I</td><td class=\"symbol\">:</td>", "<td class=\"message-info\">"},
    {'t', "<td class=\"kind-debug\">#</td><td class=\"symbol\">:</td>", "<td class=\"message-debug\">"},
    {'a', "<td class=\"kind-assert\">I</td><td class=\"symbol\">:</td>", "<td class=\"message-assert\">"},
};
constexpr KindText kUnknownKindText = {' ', "<td> </td><td class=\"symbol\">:</td>", "<td>"};

const KindText& TextOf(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(std::size(kKindTexts)))
        return kUnknownKindText;
    return kKindTexts[kind];
}

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

const char* ShortFileName(const char* sourcePath)
{
    const char* name = sourcePath;
    for (const char* c = sourcePath; *c != 0; ++c)
    {
        if (*c == '/' || *c == '\\')
            name = c + 1;
    }
    return name;
}

// Formats into the stack buffer when the message fits, else into a heap buffer of the size the
// formatter reported: logging must not cost an allocation per line. A format the runtime rejects
// gives an empty message.
const char* FormatMessage(char (&stackBuffer)[kStackMessageLength + 1], std::unique_ptr<char[]>& r_heapBuffer,
                          const char* format, va_list args)
{
    if (format == nullptr)
        return "";

    va_list attempt;
    va_copy(attempt, args);
    const int length = Layer::Crt::VFormat(stackBuffer, sizeof(stackBuffer), format, attempt);
    va_end(attempt);
    if (length < 0)
        return "";
    if (static_cast<size_t>(length) <= kStackMessageLength)
        return stackBuffer;

    const size_t size = static_cast<size_t>(length) + 1;
    r_heapBuffer = std::make_unique<char[]>(size);
    va_copy(attempt, args);
    const int written = Layer::Crt::VFormat(r_heapBuffer.get(), size, format, attempt);
    va_end(attempt);
    return written < 0 ? "" : r_heapBuffer.get();
}

// The log is a text-mode file of the engine: every line feed, the message's own included,
// reaches the disk as CR LF.
void WriteAsText(std::FILE* file, std::string_view text)
{
    for (size_t lineFeed = text.find('\n'); lineFeed != std::string_view::npos; lineFeed = text.find('\n'))
    {
        std::fwrite(text.data(), 1, lineFeed, file);
        std::fputs("\r\n", file);
        text.remove_prefix(lineFeed + 1);
    }
    std::fwrite(text.data(), 1, text.size(), file);
}

std::string LocalStartStamp()
{
    const std::time_t now = std::time(nullptr);
    char stamp[16] = {};
    if (const std::tm* local = std::localtime(&now))
        std::strftime(stamp, sizeof(stamp), "%Y%m%d_%H%M", local);
    return stamp;
}

void CopyCut(char* destination, size_t size, const std::string& source)
{
    const size_t count = std::min(source.size(), size - 1);
    std::memcpy(destination, source.data(), count);
    destination[count] = 0;
}

unsigned OutputBitsByName(const std::string& name)
{
    struct NamedOutput
    {
        const char* name;
        unsigned bits;
    };
    static constexpr NamedOutput kNames[] = {
        {"file", LogOutputFile},     {"html", LogOutputHtml},       {"debug", LogOutputDebug},
        {"stream", LogOutputStream}, {"console", LogOutputConsole}, {"stdout", LogOutputStdout},
        {"all", LogOutputAll},
    };
    for (const NamedOutput& output : kNames)
    {
        if (name == output.name)
            return output.bits;
    }
    return 0;
}

std::recursive_mutex& CreationLock()
{
    static std::recursive_mutex s_lock;
    return s_lock;
}

std::atomic<LoggerImpl*> s_instance{nullptr};
bool s_creating = false;
// Set at process exit; later calls (from static destructors) get no logger and take no lock.
std::atomic<bool> s_released{false};

void ReleaseInstance()
{
    std::lock_guard lock(CreationLock());
    s_released = true;
    delete s_instance.exchange(nullptr);
}

// Lets a line logged from inside an output nest once; deeper lines are dropped, so that an
// output which keeps reporting cannot recurse without end.
class DepthGuard
{
public:
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

constexpr int kMaxDepth = 2;

} // namespace

LoggerImpl* LoggerImpl::GetInstance()
{
    if (LoggerImpl* logger = s_instance.load(std::memory_order_acquire))
        return logger;
    if (s_released)
        return nullptr;

    std::lock_guard lock(CreationLock());
    // The thread making the logger may log on the way (the console, say): those lines are lost.
    if (s_creating || s_released)
        return nullptr;
    if (LoggerImpl* logger = s_instance.load(std::memory_order_acquire))
        return logger;

    s_creating = true;
    Setup setup;
    setup.console = ConsoleImpl::GetInstance();
    auto* logger = new LoggerImpl(std::move(setup));
    logger->ApplyConfig();
    s_creating = false;

    s_instance.store(logger, std::memory_order_release);
    std::atexit(&ReleaseInstance);
    return logger;
}

LoggerImpl::LoggerImpl(Setup setup)
    : m_console(std::move(setup.console)), m_tickSource(std::move(setup.tickSource))
{
    if (!m_tickSource)
        m_tickSource = &Util::GetTickMs;
    CopyCut(m_directory, kPathSize, setup.directory);
    CopyCut(m_startStamp, kStampSize, setup.startStamp.empty() ? LocalStartStamp() : setup.startStamp);
    SetLogFileName("log");
    m_startTime = m_tickSource();
    m_outputs = LogOutputFile | LogOutputStream;
    if (m_console)
        m_outputs |= LogOutputConsole;
}

LoggerImpl::~LoggerImpl()
{
    if (m_textFile != nullptr)
        std::fclose(m_textFile);
    if (m_htmlFile != nullptr)
        std::fclose(m_htmlFile);
}

void LoggerImpl::ApplyConfig()
{
    ApplyConfig(std::getenv("TL_LOG_CONFIG"));
}

void LoggerImpl::ApplyConfig(const char* value)
{
    if (value == nullptr)
        return;

    std::vector<std::string> tokens;
    Util::Split(value, tokens, " ", false, true);
    for (const std::string& token : tokens)
    {
        if (token.empty() || (token[0] != '+' && token[0] != '-'))
            continue;
        const unsigned bits = OutputBitsByName(token.substr(1));
        if (bits == 0 || (bits == LogOutputConsole && !m_console))
            continue;
        if (token[0] == '+')
            m_outputs |= bits;
        else
            m_outputs &= ~bits;
    }
}

void LoggerImpl::EnableOutputs(unsigned mask)
{
    m_outputs |= mask & LogOutputAll;
}

void LoggerImpl::DisableOutputs(unsigned mask)
{
    m_outputs &= ~(mask & LogOutputAll);
}

unsigned LoggerImpl::GetOutputs() const
{
    return m_outputs;
}

bool LoggerImpl::SetLogFileName(const char* name)
{
    ScopedLock lock(m_lock);
    if (m_textFile != nullptr || m_htmlFile != nullptr)
        return false;
    m_fileName = OrEmpty(name);
    const std::string stem = std::string(m_directory) + m_fileName + "_" + m_startStamp;
    CopyCut(m_textPath, kPathSize, stem + ".txt");
    CopyCut(m_htmlPath, kPathSize, stem + ".html");
    return true;
}

const char* LoggerImpl::GetLogFileName() const
{
    return m_fileName.c_str();
}

void LoggerImpl::AddStream(const std::shared_ptr<IStreamWriter>& writer)
{
    ScopedLock lock(m_lock);
    m_streams.push_back(writer);
}

void LoggerImpl::RemoveStream(const std::shared_ptr<IStreamWriter>& writer)
{
    ScopedLock lock(m_lock);
    std::erase(m_streams, writer);
}

void LoggerImpl::AddListener(const std::shared_ptr<ILoggerListener>& listener)
{
    ScopedLock lock(m_lock);
    m_listeners.push_back(listener);
}

void LoggerImpl::RemoveListener(const std::shared_ptr<ILoggerListener>& listener)
{
    ScopedLock lock(m_lock);
    std::erase(m_listeners, listener);
}

void LoggerImpl::Log(const char* sourcePath, int line, const char* function, int kind, int level,
                     const char* format, va_list args)
{
    char stackBuffer[kStackMessageLength + 1];
    std::unique_ptr<char[]> heapBuffer;
    const char* message = FormatMessage(stackBuffer, heapBuffer, format, args);

    ScopedLock lock(m_lock);
    WriteLine(OrEmpty(sourcePath), line, OrEmpty(function), kind, level, message);
}

void LoggerImpl::WriteLine(const char* sourcePath, int line, const char* function, int kind, int level,
                           const char* message)
{
    DepthGuard depth(m_depth);
    if (m_depth > kMaxDepth)
        return;
    // A nested line must not overwrite the line its outer call is still writing.
    std::string nestedText;
    std::string& text = m_depth == 1 ? m_line : nestedText;
    text.clear();

    const LogTime time = SplitLogTime(m_tickSource() - m_startTime);

    const char* fileName = ShortFileName(sourcePath);
    const KindText& kindText = TextOf(kind);
    const unsigned outputs = m_outputs;

    const std::string shown = LogMessageAsUtf8(message, std::strlen(message));
    const char* shownMessage = shown.c_str();

    size_t bodyStart = 0;
    if ((outputs & kLineOutputs) != 0)
    {
        text += Util::Format("[%-35s][%4d][%-45s]", fileName, line, function);
        bodyStart = text.size();
        text += Util::Format("[%3d:%02d.%02d]:%s:%d: ", time.minutes, time.seconds, time.hundredths,
                             LogKindLetter(kind), level);
        text += shownMessage;
    }

    if ((outputs & LogOutputFile) != 0)
        WriteTextFile(text);
    if ((outputs & LogOutputHtml) != 0)
        WriteHtmlRow(fileName, line, function, kind, level, shownMessage, time);
    if ((outputs & LogOutputStream) != 0)
    {
        // By index and through a copy: a writer may log, and so change the list, while it writes.
        for (size_t i = 0; i < m_streams.size(); ++i)
        {
            const std::shared_ptr<IStreamWriter> writer = m_streams[i];
            writer->WriteRaw(text.c_str() + bodyStart);
            writer->Write(static_cast<uint8_t>(10));
        }
    }
    for (size_t i = 0; i < m_listeners.size(); ++i)
    {
        const std::shared_ptr<ILoggerListener> listener = m_listeners[i];
        listener->OnLog(kindText.listenerLetter, sourcePath, line, function, level, message);
    }
    if ((outputs & LogOutputDebug) != 0)
    {
        std::u16string wide = Util::ToWideString(text);
        wide += u'\n';
        Layer::Kernel32::OutputDebugStringW(wide.c_str());
    }
    if ((outputs & LogOutputStdout) != 0)
        std::puts(text.c_str() + bodyStart);
    if ((outputs & LogOutputConsole) != 0 && m_console)
        m_console->PostLine(sourcePath, line, function, kind, level, message);
}

void LoggerImpl::WriteTextFile(const std::string& text)
{
    if (m_textFile == nullptr)
    {
        if (!m_mayOpenTextFile)
            return;
        m_mayOpenTextFile = false;
        m_textFile = std::fopen(m_textPath, "wb");
        if (m_textFile == nullptr)
            return;
        std::fwrite(kByteOrderMark, 1, sizeof(kByteOrderMark), m_textFile);
        std::fflush(m_textFile);
    }
    WriteAsText(m_textFile, text);
    std::fputs("\r\n", m_textFile);
    std::fflush(m_textFile);
}

void LoggerImpl::WriteHtmlRow(const char* fileName, int line, const char* function, int kind, int level,
                              const char* message, const LogTime& time)
{
    if (m_htmlFile == nullptr)
    {
        if (!m_mayOpenHtmlFile)
            return;
        m_mayOpenHtmlFile = false;
        m_htmlFile = std::fopen(m_htmlPath, "wb");
        if (m_htmlFile == nullptr)
            return;
        std::fputs(kHtmlHead, m_htmlFile);
        std::fflush(m_htmlFile);
    }
    else
    {
        std::fseek(m_htmlFile, -kHtmlClosingLength, SEEK_END);
    }

    const KindText& kindText = TextOf(kind);
    std::string row = "<tr>";
    row += "<td class=\"symbol\">[</td><td class=\"file\">";
    row += Util::HtmlEscape(fileName);
    row += "</td>";
    row += Util::Format("<td class=\"symbol\">][</td><td class=\"line\">%d</td>", line);
    row += "<td class=\"symbol\">][</td><td class=\"function\">";
    row += Util::HtmlEscape(function);
    row += "</td><td class=\"symbol\">]</td>";
    row += Util::Format(
        "<td class=\"symbol\">[</td>"
        "<td class=\"time\">%d<span class=\"symbol\">:</span>%02d<span class=\"symbol\">.</span>%02d</td>"
        "<td class=\"symbol\">]:</td>",
        time.minutes, time.seconds, time.hundredths);
    row += kindText.htmlKindCell;
    row += Util::Format("<td class=\"level\">%d</td><td class=\"symbol\">:</td>", level);
    row += kindText.htmlMessageCell;
    row += Util::HtmlEscape(message);
    row += "</td></tr>";

    std::fwrite(row.data(), 1, row.size(), m_htmlFile);
    std::fputs(kHtmlClosing, m_htmlFile);
    std::fflush(m_htmlFile);
}

} // namespace Talon
