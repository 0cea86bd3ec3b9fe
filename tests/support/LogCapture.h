#pragma once

#include "platform/Source/Utilities/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace Talon::Testing
{

/// Collects every log line while it lives, so a test can check what was (or was not) reported.
class LogCapture
{
public:
    struct Line
    {
        char kind; ///< the listener letter: 'e', 'w', 'm', 't' or 'a'
        std::string function;
        int level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    /// Lines of one kind ('e' for errors).
    std::vector<Line> Lines(char kind) const;
    bool Contains(const std::string& messagePart) const;
    void Clear();

private:
    class Listener;
    std::shared_ptr<Listener> m_listener;
};

} // namespace Talon::Testing
