// Stands in for shell32's ShellExecuteA with the verb "open": hands a file path, a web address
// or a mailto: link to the desktop's opener, `xdg-open`, which starts the default application.
// The text is passed as the one argument of the program's argument vector (posix_spawnp),
// never through a shell, so no character of it can change what runs. A text beginning with
// "-" is refused, since the opener would read it as an option.
// Limits: waits for the opener to finish and counts only its exit status 0 as accepted;
// desktop openers return once the application has been started.
// Configuration: the opener program (SetOpenProgram), found through PATH.
// Dependencies: the C library (posix_spawnp, waitpid), xdg-utils at run time.
#pragma once

#include <string>

namespace Talon::Layer::Shell32
{

/// Replaces the opener program ("xdg-open" until then); tests use it to run no real opener.
void SetOpenProgram(const std::string& program);
std::string GetOpenProgram();

/// True when the opener accepted the target.
bool ShellOpen(const std::string& target);

} // namespace Talon::Layer::Shell32
