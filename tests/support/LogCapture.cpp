#include "support/LogCapture.h"

namespace Talon::Testing
{

class LogCapture::Listener : public ILoggerListener
{
public:
    void OnLog(char kind, const char*, int, const char* function, int level, const char* message) override
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back({kind, function ? function : "", level, message ? message : ""});
    }

    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

LogCapture::LogCapture() : m_listener(std::make_shared<Listener>())
{
    AddLoggerListener(m_listener);
}

LogCapture::~LogCapture()
{
    RemoveLoggerListener(m_listener);
}

std::vector<LogCapture::Line> LogCapture::Lines() const
{
    std::lock_guard lock(m_listener->m_mutex);
    return m_listener->m_lines;
}

std::vector<LogCapture::Line> LogCapture::Lines(char kind) const
{
    std::vector<Line> result;
    for (const Line& line : Lines())
        if (line.kind == kind)
            result.push_back(line);
    return result;
}

bool LogCapture::Contains(const std::string& messagePart) const
{
    for (const Line& line : Lines())
        if (line.message.find(messagePart) != std::string::npos)
            return true;
    return false;
}

void LogCapture::Clear()
{
    std::lock_guard lock(m_listener->m_mutex);
    m_listener->m_lines.clear();
}

} // namespace Talon::Testing
