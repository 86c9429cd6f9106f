/*
 * Starts a program with its standard output on a pipe and gathers what it writes until it closes
 * the pipe, has given its first line, writes too much or runs out of time. One deadline covers
 * both the reading and the wait for its exit. The child is reaped by run() or, when its answer
 * came before its end, by a detached thread. Where the platform has no such support, nothing is
 * started and the default Result comes back.
 */
#include "platform/app/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#if defined(__unix__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#define GLOAMHALL_CHILD_PROCESSES 1
#endif

namespace platform {

#if GLOAMHALL_CHILD_PROCESSES
namespace {
using Clock = std::chrono::steady_clock;

// Never negative, because poll() takes a negative timeout as waiting for ever.
int msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Compares up to and including the '=', so an entry "PATH=/x" matches "PATH=/bin" but not
// "PATHS=/bin".
bool sameName(const char* a, const std::string& b) {
    const auto eq = b.find('=');
    return std::strncmp(a, b.c_str(), eq + 1) == 0;
}

// NAME=VALUE entries of `over` first, then the game's own ones they do not name.
std::vector<std::string> environment(const std::vector<std::string>& over) {
    std::vector<std::string> out(over);
    for (char** e = environ; e && *e; ++e) {
        bool named = false;
        for (const auto& o : over) named = named || sameName(*e, o);
        if (!named) out.emplace_back(*e);
    }
    return out;
}

// The pointers lead into `strings`, which must stay alive and unchanged while they are used. The
// null ends the list, as posix_spawn expects.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// True once the child has ended, with its wait status; false while it runs (WNOHANG).
bool reap(pid_t pid, int options, int& status) {
    pid_t got;
    while ((got = waitpid(pid, &status, options)) < 0 && errno == EINTR) {
    }
    return got == pid;
}
}  // namespace
#endif

ChildProcess::Result ChildProcess::run(const std::string& program, const std::vector<std::string>& args,
                                       const std::vector<std::string>& env, std::size_t maxOutput,
                                       int timeoutMs, bool firstLine) {
    Result result;
#if GLOAMHALL_CHILD_PROCESSES
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int out[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy dup2 makes as its
    // standard output does not carry the flag.
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = environment(env);
    auto argv = pointers(argStrings);
    auto envp = pointers(envStrings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With this end left open here, read() would never see the end of the output.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return result;
    }

    bool ended = false, tooMuch = false, answered = false;
    while (!ended && !tooMuch && !answered) {
        pollfd p{out[0], POLLIN, 0};
        const int ready = poll(&p, 1, msLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;  // the time is up
        char buffer[512];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) {
            ended = true;
        } else if (result.output.size() + static_cast<std::size_t>(got) > maxOutput) {
            // Keeps just what fits: with a limit of 1000 and 900 held, a read of 512 adds 100.
            // Exactly 1000 is not yet too much.
            result.output.append(buffer, maxOutput - result.output.size());
            tooMuch = true;
        } else {
            result.output.append(buffer, static_cast<std::size_t>(got));
        }
        if (const auto line = firstLine ? result.output.find('\n') : std::string::npos;
            line != std::string::npos) {
            // Drops what came after the first line. A line that is whole within the limit counts
            // as the answer, even if the same read went over it.
            result.output.resize(line + 1);
            answered = true;
            tooMuch = false;
        }
    }
    close(out[0]);
    int status = 0;
    if (answered && reap(pid, WNOHANG, status)) {
        ended = true;
    } else if (answered) {
        // Its answer is whole; what it does after is its own business (a GL driver takes
        // milliseconds to unmap), so its end is waited for on the side.
        std::thread([pid] {
            // Waits for the exit so that the child does not stay a zombie; the pid is captured by
            // value because run() has returned by then.
            int status = 0;
            reap(pid, 0, status);
        }).detach();
        result.end = End::Running;
        return result;
    }

    // Its output closed as it exits; one that closed it and goes on gets the rest of the time.
    if (ended && !answered) {
        // Tries to reap before looking at the time, so a child that has already exited keeps its
        // status even past the deadline.
        while (!reap(pid, WNOHANG, status)) {
            if (msLeft(deadline) == 0) {
                ended = false;
                break;
            }
            poll(nullptr, 0, 1);
        }
    }
    if (!ended || tooMuch) {
        // The child is not reaped yet, so the pid is still its own. SIGKILL cannot be caught,
        // which lets the next wait block without a deadline.
        kill(pid, SIGKILL);
        reap(pid, 0, status);
        result.end = tooMuch ? End::TooMuchOutput : End::TimedOut;
        return result;
    }
    if (WIFEXITED(status)) {
        result.end = End::Exited;
        result.exitCode = WEXITSTATUS(status);
    } else {
        result.end = End::Killed;
    }
#else
    (void)program, (void)args, (void)env, (void)maxOutput, (void)timeoutMs, (void)firstLine;
#endif
    return result;
}

}  // namespace platform
