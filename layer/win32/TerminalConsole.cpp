#include "layer/win32/TerminalConsole.h"

#include <string>

namespace Talon::Layer::Win32
{

namespace
{

void AppendColour(std::string& out, uint32_t rgb)
{
    char escape[32];
    const int length = std::snprintf(escape, sizeof(escape), "\x1b[38;2;%u;%u;%um", (rgb >> 16) & 0xFF,
                                     (rgb >> 8) & 0xFF, rgb & 0xFF);
    out.append(escape, static_cast<size_t>(length));
}

} // namespace

TerminalConsole::TerminalConsole(std::FILE* out) : m_out(out) {}

void TerminalConsole::Show(bool shown)
{
    m_shown = shown;
}

bool TerminalConsole::IsShown() const
{
    return m_shown;
}

void TerminalConsole::AppendLine(const TerminalPiece* pieces, size_t count)
{
    if (!m_shown || m_out == nullptr)
        return;

    // One write per line, so that lines printed by other code never split one of ours.
    std::string line;
    for (size_t i = 0; i < count; ++i)
    {
        AppendColour(line, pieces[i].rgb);
        line.append(pieces[i].text);
    }
    line += "\x1b[0m\n";
    std::fwrite(line.data(), 1, line.size(), m_out);
    std::fflush(m_out);
}

} // namespace Talon::Layer::Win32
