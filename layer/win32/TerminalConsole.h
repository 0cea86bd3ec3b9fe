// Stands in for the console window (a top-level window with a RichEdit control showing the log in
// colour). On Linux the terminal plays that part: each line is printed to a C stream, normally
// standard output, with every piece in its own 24-bit ANSI foreground colour, and only while the
// console is shown. A hidden console swallows its lines as the hidden window's control would.
// Limits: no window, close button, font, scroll bar or background colour; a terminal without
// 24-bit colour support shows the nearest colour it has or none.
// Configuration: the stream given at construction.
// Dependencies: the C library.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace Talon::Layer::Win32
{

/// One run of text in one colour (0xRRGGBB).
struct TerminalPiece
{
    std::string_view text;
    uint32_t rgb;
};

class TerminalConsole
{
public:
    explicit TerminalConsole(std::FILE* out);
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    /// Starts hidden, as the window does.
    void Show(bool shown);
    bool IsShown() const;

    /// Prints the pieces, then resets the colour and ends the line; nothing while hidden.
    void AppendLine(const TerminalPiece* pieces, size_t count);

private:
    std::FILE* m_out;
    std::atomic<bool> m_shown{false};
};

} // namespace Talon::Layer::Win32
