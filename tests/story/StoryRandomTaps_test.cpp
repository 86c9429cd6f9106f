// Taps anywhere, at any pace, over every screen of the story's road: the game never crashes and
// the player is never left without a button to go on with.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "HO/SceneHO_2.h"
#include "HO/SceneHO_2_hide.h"
#include "hoengine/BadClicksScreen.h"
#include "story/StoryRoadFixture.h"

namespace {

using namespace testing_support;

class StoryRandomTaps : public StoryRoadFixture {
protected:
    // A button the player can tap somewhere on the stage.
    bool somethingToTap() {
        std::function<bool(platform::DisplayObject&)> reachable = [&](platform::DisplayObject& object) {
            if (!object.visible()) return false;
            // A button that posts its click, or one whose screen hears its click itself (the
            // match-three level's Skip).
            if (auto* button = dynamic_cast<Button*>(&object);
                button && (button->takingClicks() || button->hasListener(platform::MouseEvent::kClick)) &&
                h.tapPointFor(*button))
                return true;
            auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object);
            if (!container) return false;
            for (const auto& child : container->children())
                if (reachable(*child)) return true;
            return false;
        };
        return reachable(h.stage());
    }
};

TEST_F(StoryRandomTaps, TapsAllOverTheRoadNeverCrashOrStrandThePlayer) {
    static_cast<void>(typeid(SceneHO_2));  // mission 0's room 2 is the real one
    static_cast<void>(typeid(SceneHO_2_hide));
    h.runtime().random().seed(2222);
    // Files are read at once, as on the game's virtual clock: the road taken must not depend on
    // how fast the machine reads the match-three level file.
    h.runtime().assets()->setSynchronous(true);
    for (unsigned room = 1; room <= 17; ++room)
        if (room != 2) stubs.addRoom(room);
    stubs.addMiniGames();
    playFromMenu();

    std::mt19937 taps(22);
    std::uniform_real_distribution<double> x(0, 1024), y(0, 600);
    std::uniform_int_distribution<int> pause(50, 600), chance(0, 99);
    int wins = 0, timeOuts = 0, plays = 0;
    for (int t = 0; t < 2500; ++t) {
        h.tap(x(taps), y(taps));
        h.advance(pause(taps));
        const int roll = chance(taps);
        if (auto stub = screen<StubPlay>(); stub && story()->playing() && roll < 12) {
            if (roll < 8) {
                stub->win(chance(taps) * 3, chance(taps));
                ++wins;
            } else {
                EventManager::instance().post(CustomEvents::TIME_END);
                ++timeOuts;
            }
        } else if (roll == 99) {
            deactivate();
        } else if (roll == 98) {
            activate();
        }
        if (story() && story()->playing()) ++plays;
        if (info->energy() < 30) info->setEnergy(200);  // the run is about the road, not the purse
        if (t % 50 == 49) {
            ASSERT_NE(ControllerManager::instance()->currentController(), nullptr) << t;
            // The misses warning covers the stage for a moment and then goes by itself, as the
            // match-three level file's cover goes once the file and its pictures are in.
            if (!somethingToTap()) h.advance(BadClicksScreen::kShowMs + 1);
            for (int wait = 0; wait < 20 && !somethingToTap(); ++wait) h.advance(100);
            ASSERT_TRUE(somethingToTap()) << "nothing to tap after " << t;
        }
    }
    // The run went over the road, not around the menu.
    EXPECT_GT(wins, 0);
    EXPECT_GT(timeOuts, 0);
    EXPECT_GT(plays, 0);
}

}  // namespace
