/*
 * Checks how the app turns system events into lifecycle notifications, when its loop ends, and
 * what a turn does to textures and the clock. Counts listens to the app's lifecycle and tallies
 * what it hears, while the tests queue events and run either handleEvents alone or whole turns
 * with step. Both return false once the app has exited, and the exit is announced a single time
 * however often it is asked for.
 */
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include "platform_sdl/AppTestSupport.h"
#include "platform_sdl/SdlTestSupport.h"

namespace platform {
namespace {

using testing::plainEvent;
using testing::windowEvent;

struct Counts {
    // The listeners write through this, so the Counts object must stay in place for as long as the
    // lifecycle may still notify.
    explicit Counts(Lifecycle& l) {
        l.listen(Lifecycle::kDeactivate, [this](Event&) { ++deactivate; });
        l.listen(Lifecycle::kActivate, [this](Event&) { ++activate; });
        l.listen(Lifecycle::kExiting, [this](Event&) { ++exiting; });
    }
    int deactivate = 0, activate = 0, exiting = 0;
};

TEST(AppLifecycle, WindowAndSystemEventsBecomeNotificationsOncePerChange) {
    testing::StartedApp a;
    ASSERT_TRUE(a.started);
    Counts n(a.app.lifecycle());

    // Losing focus and being minimized arrive as two events but are one change from active to
    // inactive, so the count rises by one. Coming back works the same way.
    a.push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    a.push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    a.app.handleEvents();
    EXPECT_EQ(n.deactivate, 1);
    a.push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    a.push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    a.app.handleEvents();
    EXPECT_EQ(n.activate, 1);

    // Mobile systems report background and foreground with these events instead of window events;
    // they feed the same active state.
    a.push(plainEvent(SDL_APP_WILLENTERBACKGROUND));
    a.app.handleEvents();
    EXPECT_EQ(n.deactivate, 2);
    a.push(plainEvent(SDL_APP_DIDENTERFOREGROUND));
    a.app.handleEvents();
    EXPECT_EQ(n.activate, 2);

    a.push(plainEvent(SDL_QUIT));
    EXPECT_FALSE(a.app.handleEvents());
    EXPECT_FALSE(a.app.running());
    EXPECT_EQ(n.exiting, 1);
    // Both a direct exit and a system termination come after the quit here, and neither may
    // announce the exit again.
    a.app.exit();
    a.push(plainEvent(SDL_APP_TERMINATING));
    a.app.handleEvents();
    EXPECT_EQ(n.exiting, 1);
    // Nothing after the end.
    a.push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    a.app.handleEvents();
    EXPECT_EQ(n.deactivate, 2);
}

TEST(AppLifecycle, TheGameCanRaiseExitingAndTheLoopEnds) {
    testing::StartedApp a;
    ASSERT_TRUE(a.started);
    Counts n(a.app.lifecycle());
    a.runtime.clock().frames().listen(Clock::kEnterFrame, [&](Event&) {
        // Exiting from inside a frame listener lets that frame finish: step returns true for
        // frames 1 and 2 and false for frame 3, so turns stops at 2 while frameCount is 3.
        if (a.runtime.clock().frameCount() == 3) a.app.exit();
    });
    int turns = 0;
    while (a.app.step()) ++turns;
    EXPECT_EQ(turns, 2);  // the third turn's frame quit
    EXPECT_EQ(a.runtime.clock().frameCount(), 3);
    EXPECT_EQ(n.exiting, 1);
}

TEST(AppLifecycle, TerminatingExitsToo) {
    testing::StartedApp a;
    ASSERT_TRUE(a.started);
    Counts n(a.app.lifecycle());
    a.push(plainEvent(SDL_APP_TERMINATING));
    // A full turn handles the queue too, so the event ends the loop in the same step that reads
    // it.
    EXPECT_FALSE(a.app.step());
    EXPECT_EQ(n.exiting, 1);
}

TEST(AppLifecycle, ARenderDeviceResetRebuildsTextures) {
    testing::StartedApp a;
    ASSERT_TRUE(a.started);
    a.runtime.stage().addChild(make<Bitmap>(platform::testing::solid(8, 8, 0xff00ff00)));
    ASSERT_TRUE(a.app.step());
    // The bitmap is the only picture on the stage, so the first turn uploads one texture and the
    // next reuses it with none. After either kind of reset the kept texture can't be relied on,
    // and the count must go back to one.
    EXPECT_EQ(a.app.renderer().lastFrame().uploads, 1u);
    ASSERT_TRUE(a.app.step());
    EXPECT_EQ(a.app.renderer().lastFrame().uploads, 0u);
    for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        a.push(plainEvent(type));
        ASSERT_TRUE(a.app.step());
        EXPECT_EQ(a.app.renderer().lastFrame().uploads, 1u);
    }
}

TEST(AppClock, VirtualClockMovesOneFramePerTurn) {
    testing::StartedApp a;
    ASSERT_TRUE(a.started);
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(a.app.step());
        EXPECT_EQ(a.runtime.clock().frameCount(), i);
        // Comparing with frameTime(i) at each turn shows that time follows from the frame number,
        // with no drift from adding up rounded steps and no influence from how long a turn really
        // took.
        EXPECT_EQ(a.runtime.clock().now(), Clock::frameTime(i));
    }
}

}  // namespace
}  // namespace platform
