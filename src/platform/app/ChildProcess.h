#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// A short-lived helper process: started straight from its program file (no shell, no search of
// PATH) with the game's environment and the given variables set over it, its standard output
// read into memory up to a limit, waited for up to a time limit and killed after it. Always
// waited for, so no process is left behind: by a thread of its own when the game goes on
// without waiting (Running). Linux and the like only.
class ChildProcess {
public:
    enum class End {
        Exited,         // on its own, with `exitCode`
        Killed,         // by a signal of its own (a crash)
        TimedOut,       // still running at the time limit: killed
        TooMuchOutput,  // wrote more than the limit: killed
        NotStarted,     // the program could not be started
        Running,        // still running after its first line, with `firstLine`
    };
    struct Result {
        End end = End::NotStarted;
        int exitCode = -1;
        std::string output;  // what it wrote to its standard output, up to the limit
    };

    // `args` without the program's own name; `env` as NAME=VALUE, each over the same name in the
    // game's environment. timeoutMs 0: whatever it wrote by then, then killed unless it is done.
    // firstLine: the output up to its first line break is all that is wanted; once it is there
    // the child's end is not waited for.
    static Result run(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env, std::size_t maxOutput, int timeoutMs,
                      bool firstLine = false);
};

}  // namespace platform
