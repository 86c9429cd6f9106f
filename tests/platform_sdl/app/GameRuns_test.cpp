#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/BenchmarkRun.h"
#include "platform/app/ScreenshotRun.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/storage/LocalStorage.h"
#include "platform_sdl/AppTestSupport.h"
#include "platform_sdl/SdlTestSupport.h"
#include "platform_sdl/support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A scratch folder for one test, unique to this run so that parallel runs never share it.
struct TempDir {
    testing_support::TempFolder folder;
    const fs::path& path = folder.path();
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ExitCounter {
    explicit ExitCounter(Lifecycle& l) {
        l.listen(Lifecycle::kExiting, [this](Event&) { ++count; });
    }
    int count = 0;
};

TEST(ScreenshotRun, TheFrameAtAVirtualMomentThenExiting) {
    TempDir dir;
    testing::StartedApp a;
    ASSERT_TRUE(a.started);
    ExitCounter exiting(a.app.lifecycle());
    // A red square that moves 100 px per second of virtual time.
    auto square = make<Bitmap>(platform::testing::solid(20, 20, 0xffff0000));
    a.runtime.stage().addChild(square);
    a.runtime.clock().frames().listen(Clock::kEnterFrame,
                                      [&](Event&) { square->setX(a.runtime.clock().now() / 10.0); });
    const fs::path png = dir.path / "shot.png";
    EXPECT_EQ(ScreenshotRun(png.string(), 1).run(a.app), 0);
    EXPECT_EQ(a.runtime.clock().now(), 1000);
    EXPECT_EQ(exiting.count, 1);
    EXPECT_FALSE(a.app.running());

    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(argb);
    EXPECT_EQ(argb->w, 1024);
    EXPECT_EQ(argb->h, 600);
    auto at = [argb](int x, int y) {
        return static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x];
    };
    EXPECT_EQ(at(110, 10), 0xffff0000u);  // the square at x = 100
    EXPECT_EQ(at(90, 10), 0xff000000u);
    SDL_FreeSurface(argb);
}

TEST(ScreenshotRun, AnUnwritableFileFailsCleanly) {
    testing::StartedApp a;
    ASSERT_TRUE(a.started);
    ExitCounter exiting(a.app.lifecycle());
    EXPECT_NE(ScreenshotRun("/nonexistent-folder/shot.png", 0).run(a.app), 0);
    EXPECT_EQ(exiting.count, 1);
}

TEST(BenchmarkRun, ReportsFramesTimesAndRuns) {
    testing::StartedApp a;
    ASSERT_TRUE(a.started);
    ExitCounter exiting(a.app.lifecycle());
    // A root container with one screen on it, as the game has.
    auto root = make<Sprite>();
    root->addChild(make<Bitmap>(platform::testing::solid(20, 20, 0xffff0000)));
    a.runtime.stage().addChild(root);
    std::ostringstream out;
    BenchmarkRun run(0.5);
    EXPECT_EQ(run.run(a.app, out), 0);
    EXPECT_EQ(run.timings().frames(), 30u);
    EXPECT_EQ(run.timings().maxDrawRuns(), 1);
    int width = 0, height = 0;
    a.app.renderer().device().outputSize(width, height);
    // The clear and the picture, stretched as the stage is.
    const double picture = 20.0 * 20 * width / Stage::kWidth * height / Stage::kHeight;
    EXPECT_NEAR(run.timings().mean(&FrameSample::fill), double(width) * height + picture, 1);
    EXPECT_NE(out.str().find("benchmark: platform::Bitmap: frames 30, cpu ms per frame: median "), std::string::npos)
        << out.str();
    // The straight-SDL floor of the last frame, for as many frames, with the tree's time against it.
    EXPECT_NE(out.str().find("benchmark: floor of platform::Bitmap: its last frame's 1 draws (1 runs) straight to "
                             "SDL, frames 30, cpu ms per frame: median "),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find(" x (main thread)\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("peak memory "), std::string::npos) << out.str();
    EXPECT_EQ(exiting.count, 1);
}

// The game binary itself, as players and scripts start it; in the sanitizer build with its leak
// check on, as any run of it is, so a leak at exit fails the run.
int runGame(const std::string& env, const std::string& args, const fs::path& errors) {
    // Its saves land in the test's folder, not in the player's.
    const std::string command = "XDG_DATA_HOME=" + errors.parent_path().string() + " " + env +
                                " " GLOAMHALL_BINARY " " + args + " >" +
                                (errors.parent_path() / "out.txt").string() + " 2>" + errors.string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameBinary, ScreenshotWritesA1024By600Png) {
    TempDir dir;
    const fs::path png = dir.path / "out.png";
    ASSERT_EQ(runGame("SDL_VIDEODRIVER=offscreen", "--screenshot " + png.string() + " --at 1",
                      dir.path / "err.txt"),
              0)
        << readAll(dir.path / "err.txt");
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    EXPECT_EQ(loaded->w, 1024);
    EXPECT_EQ(loaded->h, 600);
    SDL_FreeSurface(loaded);

    // A developer run leaves the player's record alone, unless it is given a folder of its own.
    EXPECT_FALSE(fs::exists(dir.path / "gloamhall")) << "the per-user folder was written";
    ASSERT_EQ(runGame("SDL_VIDEODRIVER=offscreen",
                      "--screenshot " + png.string() + " --at 1 --save-dir " + (dir.path / "saves").string(),
                      dir.path / "err.txt"),
              0)
        << readAll(dir.path / "err.txt");
    EXPECT_TRUE(fs::exists(dir.path / "saves" / "Gloamhall31"));
    EXPECT_FALSE(fs::exists(dir.path / "gloamhall"));
}

// A folder given for the record is claimed as the player's own is: while another game holds it,
// nothing is written there; once free, the game takes it and clears what killed runs left.
TEST(GameBinary, AFolderGivenForTheRecordIsClaimedAsThePlayersIs) {
    TempDir dir;
    const fs::path saves = dir.path / "saves";
    const fs::path leftover = saves / "Gloamhall31~4242-7";
    const std::string args = "--screenshot " + (dir.path / "out.png").string() + " --at 1 --save-dir " + saves.string();
    {
        auto firstGame = make<LocalStorage>(saves);
        ASSERT_TRUE(firstGame->claimFolder());
        std::ofstream(leftover) << "{\"cut off";
        ASSERT_EQ(runGame("SDL_VIDEODRIVER=offscreen", args, dir.path / "err.txt"), 0) << readAll(dir.path / "err.txt");
        EXPECT_NE(readAll(dir.path / "err.txt").find("another game is running"), std::string::npos)
            << readAll(dir.path / "err.txt");
        EXPECT_FALSE(fs::exists(saves / "Gloamhall31"));
        EXPECT_TRUE(fs::exists(leftover)) << "not the second game's to clear";
    }
    ASSERT_EQ(runGame("SDL_VIDEODRIVER=offscreen", args, dir.path / "err.txt"), 0) << readAll(dir.path / "err.txt");
    EXPECT_TRUE(fs::exists(saves / "Gloamhall31"));
    EXPECT_FALSE(fs::exists(leftover));
}

// One line, naming the display (or the driver) that could not be opened.
TEST(GameBinary, WithoutADisplayItSaysSoInOneLineAndFails) {
    TempDir dir;
    const std::string none = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR";
    const std::pair<std::string, std::string> cases[] = {
        {none, "DISPLAY"},
        {none + " DISPLAY=:97", "':97' (DISPLAY)"},
        {none + " WAYLAND_DISPLAY=wayland-97", "'wayland-97' (WAYLAND_DISPLAY)"},
        {none + " WAYLAND_DISPLAY=wayland-97 XDG_RUNTIME_DIR=" + dir.path.string() + " DISPLAY=:97",
         "'wayland-97' (WAYLAND_DISPLAY) nor ':97' (DISPLAY)"},
        {"SDL_VIDEODRIVER=nosuchdriver", "'nosuchdriver'"},
    };
    for (const auto& [env, named] : cases) {
        EXPECT_NE(runGame(env, "", dir.path / "err.txt"), 0) << env;
        const std::string err = readAll(dir.path / "err.txt");
        EXPECT_EQ(err.rfind("no display: ", 0), 0u) << err;
        EXPECT_NE(err.find(named), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// The game binary started in the background with its error output on a pipe, in real time.
class RunningGame {
public:
    RunningGame(const fs::path& dataHome, std::vector<std::string> env, std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        env.push_back("XDG_DATA_HOME=" + dataHome.string());
        for (char** e = environ; *e; ++e) env.emplace_back(*e);  // later entries do not override
        args.insert(args.begin(), GLOAMHALL_BINARY);
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        if (posix_spawn(&_pid, GLOAMHALL_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        _errors = fds[0];
    }
    ~RunningGame() {
        if (_pid > 0 && waitpid(_pid, nullptr, WNOHANG) == 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        if (_errors >= 0) close(_errors);
    }
    bool started() const { return _pid > 0; }
    pid_t pid() const { return _pid; }

    // Reads its error output until `wanted` shows (empty: until the output ends, as it does when
    // the game exits); false when the limit passes first.
    bool readUntil(const std::string& wanted, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (!wanted.empty() && errors.find(wanted) != std::string::npos) return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{_errors, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(_errors, buffer, sizeof buffer);
            if (n <= 0) return wanted.empty();
            errors.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // The exit code once it has exited; -1 when it was killed by a signal.
    int exitCode() {
        int status = 0;
        if (waitpid(_pid, &status, 0) != _pid) return -1;
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string errors;

private:
    pid_t _pid = -1;
    int _errors = -1;
};

// In real time under a driver that claims vsync and does not wait (the offscreen one on Mesa, as
// CI runs it) the loop keeps to the clock, so a SIGTERM ends the game at once and cleanly.
TEST(GameBinary, RealTimeUnderTheOffscreenDriverStopsOnSigterm) {
    TempDir dir;
    RunningGame game(dir.path, {"SDL_VIDEODRIVER=offscreen"}, {});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.readUntil("Main: stage height", std::chrono::seconds(30))) << game.errors;
    // A second of frames: a spinning loop has queued a minute of drawing by then.
    game.readUntil("(nothing)", std::chrono::seconds(1));
    ASSERT_EQ(kill(game.pid(), SIGTERM), 0);
    ASSERT_TRUE(game.readUntil("", std::chrono::seconds(10))) << "still running 10 s after SIGTERM";
    EXPECT_EQ(game.exitCode(), 0) << game.errors;
}

// On its own, where GL draws on the CPU, the game draws with the software renderer and holds no
// GL driver: a child process opened GL to find out.
TEST(GameBinary, WhereGlDrawsOnTheCpuTheGameLoadsNoGlDriver) {
    TempDir dir;
    RunningGame game(dir.path, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, {});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.readUntil("Main: stage height", std::chrono::seconds(30))) << game.errors;
    const std::string maps = readAll("/proc/" + std::to_string(game.pid()) + "/maps");
    ASSERT_EQ(kill(game.pid(), SIGTERM), 0);
    ASSERT_TRUE(game.readUntil("", std::chrono::seconds(10))) << "still running 10 s after SIGTERM";
    EXPECT_EQ(game.exitCode(), 0) << game.errors;
    if (game.errors.find("which draws on the CPU: drawing with the software renderer") == std::string::npos)
        GTEST_SKIP() << "GL does not draw on the CPU here: " << game.errors;
    ASSERT_FALSE(maps.empty());
    for (const char* driver : {"_dri.so", "libgallium", "libLLVM", "libGLESv2", "libGLX", "libEGL_mesa"})
        EXPECT_EQ(maps.find(driver), std::string::npos) << driver;
}

// A torch-lit room on the software renderer, its hint flying at a second: its cover, the torch's
// opening and the top panel's bars in no more than 15 draw runs in any frame.
TEST(GameBinary, ATorchLitRoomOnTheSoftwareRendererDrawsInAFewRuns) {
    TempDir dir;
    const fs::path taps = dir.path / "hint.taps";
    std::ofstream(taps) << "1 tap 860 565\n";
    ASSERT_EQ(runGame("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1",
                      "--software --scene SceneHO_1_hide --mode 0 --mission 1 --taps " + taps.string() +
                          " --benchmark 2",
                      dir.path / "err.txt"),
              0)
        << readAll(dir.path / "err.txt");
    const std::string out = readAll(dir.path / "out.txt");
    const auto at = out.find("benchmark: SceneHO_1_hide: ");
    ASSERT_NE(at, std::string::npos) << out;
    const auto runs = out.find("draw runs per frame: ", at);
    ASSERT_NE(runs, std::string::npos) << out;
    const auto most = out.find("(max ", runs);
    ASSERT_NE(most, std::string::npos) << out;
    EXPECT_LE(std::stoi(out.substr(most + 5)), 15) << out.substr(at, 400);
    EXPECT_LE(std::stod(out.substr(runs + 21)), 8) << out.substr(at, 400);
}

TEST(GameBinary, BenchmarkPrintsItsReportAndBadArgumentsFail) {
    TempDir dir;
    ASSERT_EQ(runGame("SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=1", "--demo --benchmark 0.25",
                      dir.path / "err.txt"),
              0)
        << readAll(dir.path / "err.txt");
    const std::string out = readAll(dir.path / "out.txt");
    EXPECT_NE(out.find("frames 15, cpu ms per frame: median "), std::string::npos) << out;
    EXPECT_EQ(runGame("SDL_VIDEODRIVER=offscreen", "--no-such-option", dir.path / "err.txt"), 2);
    EXPECT_EQ(runGame("SDL_VIDEODRIVER=offscreen", "--scene NoSuchScene", dir.path / "err.txt"), 2);
    const std::string err = readAll(dir.path / "err.txt");
    EXPECT_NE(err.find("'NoSuchScene'"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
}  // namespace platform
