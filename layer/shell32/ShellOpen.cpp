// The ShellExecute "open" stand-in over xdg-open; ShellOpen.h gives its limits.
#include "layer/shell32/ShellOpen.h"

#include <cerrno>
#include <chrono>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Talon::Layer::Shell32
{

namespace
{

std::mutex s_programLock;
std::string s_program = "xdg-open";

std::chrono::milliseconds s_answerTime{2000};

// True when the opener exited with status 0 in time, or is still busy when the time is up: an
// opener that runs the application itself (xdg-open's generic fallback) only returns when the
// application closes, and the game must not stand still until then. Such a child is reaped by
// a thread of its own so that it leaves no zombie behind.
bool AwaitAnswer(pid_t child, std::chrono::milliseconds answerTime)
{
    const auto deadline = std::chrono::steady_clock::now() + answerTime;
    for (;;)
    {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        if (result == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (result < 0 && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::thread(
        [child]
        {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR)
            {
            }
        })
        .detach();
    return true;
}

bool Spawn(char* const* argv, pid_t& r_child)
{
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    // The opener hands over to an application that may run for long after the engine: it must
    // not keep the engine's own descriptors (log files, locks) open behind its back.
    int result = posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (result == 0)
        result = posix_spawnp(&r_child, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0;
}

} // namespace

void SetAnswerTime(std::chrono::milliseconds answerTime)
{
    std::lock_guard<std::mutex> guard(s_programLock);
    s_answerTime = answerTime;
}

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
    std::string program;
    std::chrono::milliseconds answerTime{};
    {
        std::lock_guard<std::mutex> guard(s_programLock);
        program = s_program;
        answerTime = s_answerTime;
    }
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};

    pid_t child = 0;
    if (!Spawn(argv, child))
        return false;
    return AwaitAnswer(child, answerTime);
}

} // namespace Talon::Layer::Shell32
