#include "platform/app/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

using End = ChildProcess::End;

ChildProcess::Result shell(const std::string& script, std::size_t maxOutput = 64, int timeoutMs = 60000,
                           const std::vector<std::string>& env = {}) {
    return ChildProcess::run("/bin/sh", {"-c", script}, env, maxOutput, timeoutMs);
}

TEST(ChildProcess, ReadsWhatItWroteAndHowItEnded) {
    struct Case {
        const char* script;
        End end;
        int exitCode;
        std::string output;
    };
    std::string yes;
    while (yes.size() < 64) yes += "y\n";
    const Case cases[] = {
        {"printf 'one\\ntwo\\n'", End::Exited, 0, "one\ntwo\n"},
        {"printf half; exit 3", End::Exited, 3, "half"},
        {"printf 'cut\\n'; kill -KILL $$", End::Killed, -1, "cut\n"},
        // Never ends on its own: stopped at the limit, with what came up to it.
        {"yes", End::TooMuchOutput, -1, yes},
    };
    for (const auto& c : cases) {
        const auto result = shell(c.script);
        EXPECT_EQ(result.end, c.end) << c.script;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.script;
        EXPECT_EQ(result.output, c.output) << c.script;
    }
}

// The game's environment goes to the child, the variables given set over it.
TEST(ChildProcess, TheChildHasTheGamesEnvironmentWithTheGivenVariablesOverIt) {
    const char* path = std::getenv("PATH");
    ASSERT_TRUE(path);
    const auto result = shell("printf '%s|%s|%s' \"$PATH\" \"$HOME\" \"$GLOAMHALL_CHILD_TEST\"", 4096, 60000,
                              {"HOME=/over", "GLOAMHALL_CHILD_TEST=given"});
    EXPECT_EQ(result.end, End::Exited);
    EXPECT_EQ(result.output, std::string(path) + "|/over|given");
}

// Still running at the time limit: killed and waited for, whether its output is open or closed.
TEST(ChildProcess, AChildStillRunningAtTheTimeLimitIsKilled) {
    for (const char* script : {"exec sleep 600", "exec >&-; exec sleep 600"}) {
        const auto result = shell(script, 64, 0);
        EXPECT_EQ(result.end, End::TimedOut) << script;
        EXPECT_EQ(result.exitCode, -1) << script;
    }
}

// Its first line is all that is wanted: the child is not waited for after it.
TEST(ChildProcess, TheFirstLineIsTakenWithoutWaitingForTheChildsEnd) {
    const auto result =
        ChildProcess::run("/bin/sh", {"-c", "printf 'one\\ntwo\\n'; exec sleep 2"}, {}, 64, 60000, true);
    EXPECT_EQ(result.output, "one\n");
    EXPECT_EQ(result.end, ChildProcess::End::Running);
    // No line: as without.
    const auto cut = ChildProcess::run("/bin/sh", {"-c", "printf cut; exit 2"}, {}, 64, 60000, true);
    EXPECT_EQ(cut.end, End::Exited);
    EXPECT_EQ(cut.exitCode, 2);
    EXPECT_EQ(cut.output, "cut");
}

TEST(ChildProcess, AProgramThatCannotStartSaysSo) {
    const auto result = ChildProcess::run("/nonexistent/program", {}, {}, 64, 60000);
    EXPECT_EQ(result.end, End::NotStarted);
    EXPECT_TRUE(result.output.empty());
}

}  // namespace
}  // namespace platform
