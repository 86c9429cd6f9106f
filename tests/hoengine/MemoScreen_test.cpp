/*
 * Checks the preview shown at the start of a memory round: where its tiles stand, how it closes,
 * and what it lets go of. Each test opens a screen on the stage and drives it with ticks of the
 * level clock, one second each. A timeout posts MEMO_SCREEN_TIME_END once, while the close button
 * and an outside teardown end the screen without that event. The spy is set up with the fixture,
 * so it already counts when a screen opens.
 */
#include "hoengine/MemoScreen.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "display/ClickPayload.h"
#include "hoengine/HudFixture.h"
#include "platform/display/Stage.h"
#include "support/EventSpy.h"

namespace {

using testing_support::EventSpy;

class MemoryPreview : public testing_support::HudFixture {
protected:
    std::shared_ptr<MemoScreen> open(unsigned objects) {
        // The number of objects reaches the screen through this constant alone, so it must be set
        // before the screen is made.
        Constants::NUMBER_HO_ITEMS = objects;
        auto screen = platform::make<MemoScreen>();
        h.stage().addChild(screen);
        return screen;
    }
    EventSpy ends{EventManager::instance(), {CustomEvents::MEMO_SCREEN_TIME_END}, &h.clock()};
};

TEST_F(MemoryPreview, SixPicturesStandInTwoRowsTheSecondNinePixelsFurtherRight) {
    auto screen = open(6);
    ASSERT_EQ(screen->placesArr().size(), 6u);
    // Columns are 220 apart and rows 140 apart; the lower row starts at 197 + 9 = 206.
    const platform::Point expected[] = {{197, 122}, {417, 122}, {637, 122}, {206, 262}, {426, 262}, {646, 262}};
    for (unsigned i = 0; i < 6; ++i) {
        EXPECT_EQ(screen->placesArr()[i]->x(), expected[i].x) << i;
        EXPECT_EQ(screen->placesArr()[i]->y(), expected[i].y) << i;
    }
    EXPECT_EQ(MemoScreen::tilePosition(1, 3).y, 361);  // three objects: one lower row
    auto item = platform::make<platform::Bitmap>(platform::PixelData::create(60, 40));
    screen->addItem(item, 4);
    EXPECT_EQ(item->parent(), screen->placesArr()[4].get());
    // The 60 x 40 picture is centred: (110 - 60) / 2 = 25 across and (110 - 40) / 2 = 35 down.
    EXPECT_EQ(item->x(), 25);  // on a 110 x 110 tile
    EXPECT_EQ(item->y(), 35);
    screen->addItem(platform::make<platform::Bitmap>(), 6);  // no such tile: nothing happens
}

TEST_F(MemoryPreview, ItClosesOnTheTenthTickAndTheClockRunsOn) {
    auto screen = open(6);
    EXPECT_FALSE(clock()->isStop());
    ticks(9);
    EXPECT_NE(screen->parent(), nullptr);
    ticks(1);
    EXPECT_EQ(ends.count(CustomEvents::MEMO_SCREEN_TIME_END), 1u);
    EXPECT_EQ(screen->parent(), nullptr);
    EXPECT_TRUE(screen->destroyed());
    EXPECT_FALSE(clock()->isStop());
    EXPECT_FALSE(clock()->isPause());
}

TEST_F(MemoryPreview, OkClosesItAndLetsGoOfTheBarWhileOtherButtonsDoNothing) {
    auto screen = open(6);
    ticks(2);
    EventManager::instance().post(CustomEvents::BUTTON_CLICKED, ClickRecord{"onPause"});
    EXPECT_FALSE(screen->destroyed());
    // Taken before the close, so the bar can still be asked afterwards whether it listens.
    auto bar = screen->timeBar();
    ASSERT_TRUE(h.tapObject(*screen->_graphDic.at("close_btn")));
    EXPECT_FALSE(screen->destroyed());  // the press movement first
    h.advance(200);
    EXPECT_TRUE(screen->destroyed());
    EXPECT_FALSE(bar->listening());
    // With the two ticks before the tap this passes the ten-tick limit, so a bar left running
    // would post its event here.
    ticks(10);
    EXPECT_EQ(ends.count(CustomEvents::MEMO_SCREEN_TIME_END), 0u);
    screen->destroy();  // the scene's teardown after it closed itself
}

TEST_F(MemoryPreview, ClosedWithItsSceneItLeavesNothingListening) {
    auto screen = open(6);
    ticks(3);
    screen->destroy();  // the scene went first
    EXPECT_EQ(clock()->listenerCount(), 0u);
    EXPECT_EQ(EventManager::instance().listenerCount(screen.get()), 0u);
    ticks(10);
    EXPECT_EQ(ends.count(CustomEvents::MEMO_SCREEN_TIME_END), 0u);
}

}  // namespace
