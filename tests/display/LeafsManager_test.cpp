/*
 * Checks falling snow: a spawner adds a flake every 2 s to one of two depth layers of the current
 * scene until 24 are falling, then replaces those that land. It takes its scene from the active
 * controller, or from the screen that Main launched when there is no controller, and adds nothing
 * when it finds no layers. One fixture supplies a fake controller with a scene, the other starts
 * without a controller, and the last test follows a single flake frame by frame. The current
 * spawner is reachable through LeafsManager::instance() until it is destroyed.
 */
#include "display/LeafsManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/ControllerManager.h"
#include "core/Main.h"
#include "display/ArtFixture.h"
#include "display/BaseScene.h"
#include "display/Button.h"
#include "display/Leaf.h"
#include "platform/tween/TweenManager.h"
#include "support/CoreDoubles.h"
#include "support/ScopedRegistration.h"

namespace {

using testing_support::FakeController;
using testing_support::ScopedRegistration;

class Snow : public testing_support::ArtFixture {
protected:
    // The members below are initialised before this body runs, so the fake is already registered
    // under GuiController when the manager is created, and the scene and room exist when they are
    // shown.
    Snow() {
        ControllerManager::create();
        controller()->showScene(scene);
        room->setPosition(0, 0);
        scene->addChild(room);
        h.stage().addChild(scene);
    }
    // Gives null if the active controller is not the fake. Callers use the result unchecked, so
    // the manager must have been created first.
    std::shared_ptr<FakeController> controller() {
        return std::dynamic_pointer_cast<FakeController>(ControllerManager::instance()->currentController());
    }
    // Counts what hangs on the layers themselves, independently of the spawner's own list, so that
    // the two can be compared.
    int flakesShown() const {
        int n = 0;
        for (const auto& plan : scene->plansArr()) n += plan->numChildren();
        return n;
    }

    ScopedRegistration menu = ScopedRegistration::of<FakeController>("GuiController");
    std::shared_ptr<BaseScene> scene = platform::make<BaseScene>();
    std::shared_ptr<platform::Bitmap> room =
        platform::make<platform::Bitmap>(h.runtime().library().pixels("panelBg"));
};

TEST_F(Snow, AFlakeEveryTwoSecondsUpToTheCapThenSteady) {
    auto snow = platform::make<LeafsManager>(true);
    EXPECT_EQ(LeafsManager::instance(), snow);
    h.advance(1999);
    EXPECT_TRUE(snow->leafsVec().empty());
    for (int k = 1; k <= 24; ++k) {
        // The first pass adds the 1 ms still missing from 1999; from then on each pass lands
        // exactly on a tick.
        h.advance(k == 1 ? 1 : 2000);
        ASSERT_EQ(snow->leafsVec().size(), std::size_t(k)) << "tick " << k;
        const auto& flake = snow->leafsVec().back();
        // Any parent but layer 1 is taken for layer 2, and the next check catches a flake put
        // elsewhere. The scales come to 0.85 for layer 1 and 0.7 for layer 2.
        const int layer = flake->parent() == scene->plansArr()[1].get() ? 1 : 2;
        EXPECT_EQ(flake->parent(), scene->plansArr()[layer].get());
        EXPECT_DOUBLE_EQ(flake->scaleX(), 1 - 0.15 * layer);
        EXPECT_EQ(flake->y(), -30);
        EXPECT_GE(flake->x(), 50);
        EXPECT_LE(flake->x(), 974);
        EXPECT_GE(flake->speed, layer == 1 ? 8 : 4);
        EXPECT_LE(flake->speed, layer == 1 ? 39 : 35);
    }
    EXPECT_FALSE(snow->spawning());

    // The shortest falls have ended by now; each was replaced at once.
    h.advance(120'000);
    // The list and the layers must agree: a landed flake left in either one would push that count
    // above 24.
    EXPECT_EQ(snow->leafsVec().size(), 24u);
    EXPECT_EQ(flakesShown(), 24);

    // Shown over the room, taking no taps.
    for (std::size_t i = 1; i < 3; ++i) {
        const auto& plan = scene->plansArr()[i];
        EXPECT_GT(scene->getChildIndex(plan.get()), scene->getChildIndex(room.get()));
        EXPECT_FALSE(plan->mouseEnabled || plan->mouseChildren);
    }
    // The first layer gets no flakes and is not placed in the scene at all.
    EXPECT_EQ(scene->plansArr()[0]->parent(), nullptr);
}

TEST_F(Snow, ATeardownEndsItAtOnce) {
    auto early = platform::make<LeafsManager>(true);
    // Stops before the first tick at 2 s, so the teardown has to cancel a spawn that has not
    // happened yet.
    h.advance(1500);
    early->destroy();
    EXPECT_EQ(LeafsManager::instance(), nullptr);
    h.advance(10'000);
    EXPECT_TRUE(early->leafsVec().empty());
    EXPECT_EQ(flakesShown(), 0);

    auto snow = platform::make<LeafsManager>(true);
    h.advance(20'000);
    // 20 s at one flake every 2 s makes 10, all still falling. The checks after the teardown run
    // before time moves on, so flakes and tweens must go at once.
    ASSERT_EQ(flakesShown(), 10);
    snow->destroy();
    snow->destroy();
    EXPECT_EQ(flakesShown(), 0);
    EXPECT_EQ(h.runtime().tweens().tweenCount(), 0u);
    h.advance(60'000);
    EXPECT_EQ(flakesShown(), 0);

    // The scene torn down first, then the spawner, as the engine does.
    auto next = platform::make<LeafsManager>(true);
    h.advance(10'000);
    scene->destroy();
    // The spawner stays alive for another 60 s with its scene already torn down, so its ticks must
    // cope with that until its own destroy().
    h.advance(60'000);
    next->destroy();
    EXPECT_EQ(h.runtime().tweens().tweenCount(), 0u);
}

TEST_F(Snow, NoUsableSceneMeansNoFlake) {
    struct Case {
        const char* what;
        std::shared_ptr<IScene> scene;
    };
    const std::vector<Case> cases = {
        {"no scene", nullptr},
        {"a screen without depth layers", platform::make<testing_support::FakeScene>()}};
    for (const auto& c : cases) {
        controller()->showScene(c.scene);
        auto snow = platform::make<LeafsManager>(true);
        // Three ticks pass in 6 s, each of which would add a flake if the scene could take one.
        h.advance(6000);
        EXPECT_TRUE(snow->leafsVec().empty()) << c.what;
        snow->destroy();
    }
}

// Where the flakes go: the active controller's current scene; with no controller (a screen the
// launcher started alone), that screen; with neither, nowhere.
class SnowWithoutController : public testing_support::ArtFixture {
protected:
    // Keeps the Main in the fixture so that it outlives this call. The result is null if the
    // launched screen is not a BaseScene.
    std::shared_ptr<BaseScene> launch() {
        main = Main::create(SceneLaunch{"Test.Snowy", {}, {}, {}, {}, {}});
        main->onApiReady();  // start-up's end: the launched screen goes on the root container
        return std::dynamic_pointer_cast<BaseScene>(main->launchedScreen());
    }
    static int flakesIn(const BaseScene& scene) {
        int n = 0;
        for (const auto& plan : scene.plansArr()) n += plan->numChildren();
        return n;
    }

    ScopedRegistration snowy = ScopedRegistration::of<BaseScene>("Test.Snowy");
    ScopedRegistration menu = ScopedRegistration::of<FakeController>("GuiController");
    std::shared_ptr<Main> main;
};

TEST_F(SnowWithoutController, NoControllerAndNoLaunchedScreenMeansNoFlake) {
    ASSERT_EQ(ControllerManager::instance(), nullptr);
    auto snow = platform::make<LeafsManager>(true);
    h.advance(4000);
    EXPECT_TRUE(snow->leafsVec().empty());
    snow->destroy();
}

TEST_F(SnowWithoutController, AScreenStartedAloneTakesTheFlakesUntilAControllerShowsAnother) {
    auto alone = launch();
    ASSERT_TRUE(alone);
    ASSERT_EQ(ControllerManager::instance(), nullptr);
    auto snow = platform::make<LeafsManager>(true);
    h.advance(6000);
    EXPECT_EQ(snow->leafsVec().size(), 3u);
    EXPECT_EQ(flakesIn(*alone), 3);

    // Once there is a controller, its scene is followed (the mission map's snow in the story).
    ControllerManager::create();
    auto shown = platform::make<BaseScene>();
    std::dynamic_pointer_cast<FakeController>(ControllerManager::instance()->currentController())->showScene(shown);
    // Two more ticks add two flakes to the new scene, while the three already falling stay on the
    // layers where they began.
    h.advance(4000);
    EXPECT_EQ(flakesIn(*alone), 3);
    EXPECT_EQ(flakesIn(*shown), 2);
    snow->destroy();
}

TEST_F(SnowWithoutController, ALaunchedScreenTornDownTakesNoMore) {
    auto alone = launch();
    auto snow = platform::make<LeafsManager>(true);
    h.advance(2000);
    ASSERT_EQ(snow->leafsVec().size(), 1u);
    alone->destroy();
    h.advance(10'000);
    // Five more ticks must add nothing. The bound is loose because the first flake may or may not
    // still be in the list.
    EXPECT_LE(snow->leafsVec().size(), 1u);
    EXPECT_EQ(flakesIn(*alone), 0);
    snow->destroy();
}

TEST_F(Snow, AFlakeDriftsInRunsAndRocksWithinTwentyDegrees) {
    // The drift can be 2 or 3, so the step checks below use the value read here and not a fixed
    // number.
    const double drift = Leaf::finalHorizontalSpeed();
    EXPECT_TRUE(drift == 2 || drift == 3);
    auto flake = platform::make<Leaf>(h.runtime().library().pixels("sn1"));  // 20 x 20
    EXPECT_EQ(Leaf::finalHorizontalSpeed(), drift);                          // once per run
    EXPECT_GE(flake->rotZShift(), 1);
    EXPECT_LT(flake->rotZShift(), 2.5);
    EXPECT_GE(flake->shiftX(), 0.05);
    EXPECT_LT(flake->shiftX(), 0.2);
    // The middle of a 20 x 20 picture would need -10 and -10. At -6 and -8 the flake rocks about a
    // point up and left of its middle.
    EXPECT_EQ(flake->getChildAt(0)->x(), -6);
    EXPECT_EQ(flake->getChildAt(0)->y(), -8);

    flake->setPosition(500, -30);
    flake->speed = 20;
    h.stage().addChild(flake);
    flake->startAnim();
    double lastX = flake->x(), lowestAngle = 0, highestAngle = 0;
    int reversals = 0, direction = 1;
    // The frame limit ends the loop even if the flake never lands; the check on its final y would
    // then fail.
    for (int frame = 0; frame < 1200 && flake->falling(); ++frame) {
        h.advanceFrames(1);
        const double step = flake->x() - lastX;
        lastX = flake->x();
        if (frame < 20) {
            EXPECT_DOUBLE_EQ(step, drift);  // the first run goes right
        }
        EXPECT_LE(std::abs(step), drift + 1e-9);
        // A negative product means a step against the current direction. Flipping the direction
        // counts each turn once, and a step of 0 counts as no turn.
        if (step * direction < 0) {
            ++reversals;
            direction = -direction;
        }
        lowestAngle = std::min(lowestAngle, flake->rotation());
        highestAngle = std::max(highestAngle, flake->rotation());
    }
    EXPECT_GE(reversals, 2);
    EXPECT_GT(lowestAngle, -20);
    EXPECT_LT(highestAngle, 20);
    EXPECT_LT(lowestAngle, -15);  // it does rock both ways
    EXPECT_GT(highestAngle, 15);
    // The last 20 is the upright picture's height. A tilted flake has taller bounds, so a height
    // read on landing could give another end point.
    EXPECT_DOUBLE_EQ(flake->y(), 600 + 180 + 20);  // its height when it started

    // Without a spawner, a fallen flake just goes.
    h.advanceFrames(400);
    EXPECT_EQ(flake->parent(), nullptr);
}

}  // namespace
