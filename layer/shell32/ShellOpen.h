// Stands in for shell32's ShellExecuteA with the verb "open": hands a file path, a web address
// or a mailto: link to the desktop's opener, `xdg-open`, which starts the default application.
// The text is passed as the one argument of the program's argument vector (posix_spawnp),
// never through a shell, so no character of it can change what runs. A text beginning with
// "-" is refused, since the opener would read it as an option. The opener gets standard input,
// output and error and no other descriptor of the engine's.
// Limits: waits a short time (2 s) for the opener's answer: exit status 0 is accepted, any
// other refused; an opener still running then is taken as accepted (some run the application
// themselves) and reaped in the background.
// Configuration: the opener program (SetOpenProgram), found through PATH; the answer time.
// Dependencies: the C library (posix_spawnp, waitpid), xdg-utils at run time.
#pragma once

#include <chrono>
#include <string>

namespace Talon::Layer::Shell32
{

/// How long ShellOpen waits for the opener's exit status.
void SetAnswerTime(std::chrono::milliseconds answerTime);
/// Replaces the opener program ("xdg-open" until then); tests use it to run no real opener.
void SetOpenProgram(const std::string& program);
std::string GetOpenProgram();

/// True when the opener accepted the target.
bool ShellOpen(const std::string& target);

} // namespace Talon::Layer::Shell32
