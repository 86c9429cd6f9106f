#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/BenchmarkRun.h"
#include "platform/app/ScreenshotRun.h"
#include "platform/display/Bitmap.h"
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
    a.runtime.stage().addChild(make<Bitmap>(platform::testing::solid(20, 20, 0xffff0000)));
    std::ostringstream out;
    BenchmarkRun run(0.5);
    EXPECT_EQ(run.run(a.app, out), 0);
    EXPECT_EQ(run.timings().frames(), 30u);
    EXPECT_EQ(run.timings().maxDrawRuns(), 1);
    EXPECT_NE(out.str().find("frames 30, cpu ms per frame: median "), std::string::npos) << out.str();
    EXPECT_EQ(exiting.count, 1);
}

// The game binary itself, as players and scripts start it. Its leak check is off: the GL driver
// is unloaded before it runs and its allocations would read as leaks of an unknown module (the
// same code runs leak-checked in process above).
int runGame(const std::string& env, const std::string& args, const fs::path& errors) {
    // Its saves land in the test's folder, not in the player's.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME=" + errors.parent_path().string() + " " +
                                env + " " GLOAMHALL_BINARY " " + args +
                                " >" + (errors.parent_path() / "out.txt").string() + " 2>" + errors.string();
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
}

TEST(GameBinary, WithoutADisplayItSaysSoInOneLineAndFails) {
    TempDir dir;
    for (const char* env :
         {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "SDL_VIDEODRIVER=nosuchdriver"}) {
        EXPECT_NE(runGame(env, "", dir.path / "err.txt"), 0) << env;
        const std::string err = readAll(dir.path / "err.txt");
        EXPECT_EQ(err.rfind("no display: ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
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
}

}  // namespace
}  // namespace platform
