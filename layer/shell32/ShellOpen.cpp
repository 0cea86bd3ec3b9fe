#include "layer/shell32/ShellOpen.h"

#include <cerrno>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace Talon::Layer::Shell32
{

namespace
{

std::mutex s_programLock;
std::string s_program = "xdg-open";

bool WaitForSuccess(pid_t child)
{
    int status = 0;
    pid_t result = 0;
    do
    {
        result = waitpid(child, &status, 0);
    } while (result < 0 && errno == EINTR);
    return result == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

void SetOpenProgram(const std::string& program)
{
    std::lock_guard<std::mutex> guard(s_programLock);
    s_program = program;
}

std::string GetOpenProgram()
{
    std::lock_guard<std::mutex> guard(s_programLock);
    return s_program;
}

bool ShellOpen(const std::string& target)
{
    if (!target.empty() && target[0] == '-')
        return false;

    // The target is one argument of its own: nothing in it is ever parsed by a shell.
    std::string program = GetOpenProgram();
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};

    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv, environ) != 0)
        return false;
    return WaitForSuccess(child);
}

} // namespace Talon::Layer::Shell32
