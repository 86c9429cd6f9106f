/*
 * Checks the panel over a hidden-object room: its level clock, the combo that quick finds start,
 * the time booster, the gift text, the gem count and the taps it takes. The tests build a panel
 * for a mission, then move time on and report finds through itemClicked() or post events to it.
 * Results are read from the panel's bars and texts and from event spies. Mission, play mode and
 * level time are global state, so they are set before the panel is built.
 */
#include "hoengine/HoTopPanel.h"

#include <gtest/gtest.h>

#include <any>

#include "core/GameInfo.h"
#include "core/HoType.h"
#include "display/BaseTimeBar.h"
#include "display/Button.h"
#include "display/ClickPayload.h"
#include "display/DynamicText.h"
#include "display/Text.h"
#include "platform/display/Sprite.h"
#include "hoengine/HudFixture.h"
#include "support/EventSpy.h"

namespace {

using testing_support::EventSpy;

class TopPanel : public testing_support::HudFixture {
protected:
    // The order matters: the mission, then the level time worked out from it, then the panel that
    // starts its clock. A test that needs another play mode sets HO_TYPE before calling this.
    std::shared_ptr<HoTopPanel> topPanel(unsigned mission) {
        info->setCurrentMission(mission);
        Constants::GAME_TIME = static_cast<int>(Constants::getLevelTime());
        auto made = platform::make<HoTopPanel>();
        h.stage().addChild(made);
        return made;
    }
    static std::string clockText(const HoTopPanel& p) { return p.progress_bar()->timeTxt()->text(); }
    // The booster button's click as the button posts it.
    void pressBooster(HoTopPanel& p) {
        auto button = p._graphDic.at("addTimePack");
        EventManager::instance().post(CustomEvents::BUTTON_CLICKED, button);
    }
    EventSpy redAndAds{EventManager::instance(),
                       {CustomEvents::RED_TIME_START, CustomEvents::RED_TIME_STOP, CustomEvents::SHOW_ADSORB_POPUP},
                       &h.clock()};
};

TEST_F(TopPanel, FindsWithinTwoSecondsStartAComboThatHoldsTheClockText) {
    for (unsigned mission : {0u, 10u, 30u}) {
        auto p = topPanel(mission);
        // A combo starts with as many ticks as finds times this factor: two finds give 6 in
        // mission 0 and 4 in missions 10 and 30.
        const int m = mission == 0 ? 3 : 2;
        EXPECT_EQ(p->comboMultiplication(), m);
        ticks(3);
        p->itemClicked();
        h.advance(1900);
        EXPECT_FALSE(p->isCombo());
        p->itemClicked();
        const std::string frozen = clockText(*p);
        EXPECT_TRUE(p->isCombo()) << mission;
        EXPECT_EQ(p->combo()->currentStart(), 2 * m);
        for (int t = 1; t < 2 * m; ++t) {
            ticks(1);
            ASSERT_EQ(clockText(*p), frozen) << t;
            ASSERT_TRUE(p->isCombo());
        }
        ticks(1);  // the combo bar runs out: the clock goes on from where it stood
        EXPECT_FALSE(p->isCombo());
        EXPECT_EQ(p->clickCount(), 0u);
        ticks(1);
        EXPECT_NE(clockText(*p), frozen);
        p->destroy();
        clock()->destroy();
    }
}

TEST_F(TopPanel, FindsMoreThanTwoSecondsApartStartNoComboAndEachFindAddsUpToTwelve) {
    auto p = topPanel(5);
    p->itemClicked();
    h.advance(2100);
    // The 2 s window closed at 2000 ms and set the count back to 0, so this find at 2100 ms is a
    // first one again.
    p->itemClicked();
    EXPECT_FALSE(p->isCombo());
    EXPECT_EQ(p->clickCount(), 1u);

    h.advance(500);
    p->itemClicked();  // the second within 2 s: a combo of 6
    ASSERT_TRUE(p->isCombo());
    p->itemClicked();
    // Three finds times 3 make 9 and four make 12; the fifth leaves the bar at 12.
    EXPECT_EQ(p->combo()->currentStart(), 9);
    p->itemClicked();
    EXPECT_EQ(p->combo()->currentStart(), 12);
    p->itemClicked();
    EXPECT_EQ(p->combo()->currentStart(), 12);
    ticks(12);
    EXPECT_FALSE(p->isCombo());

    // A second combo runs as the first did.
    p->itemClicked();
    h.advance(300);
    p->itemClicked();
    EXPECT_TRUE(p->isCombo());
    EXPECT_EQ(p->combo()->currentStart(), 6);
    ticks(6);
    EXPECT_FALSE(p->isCombo());
}

TEST_F(TopPanel, RedAtThirtyOnceABoosterClearsItAndWithNoneLeftTheOfferIsAsked) {
    info->setTimePack(1);
    auto p = topPanel(5);  // 60 s
    ticks(29);
    EXPECT_EQ(redAndAds.count(CustomEvents::RED_TIME_START), 0u);
    ticks(1);
    EXPECT_EQ(clockText(*p), "0:30");
    EXPECT_TRUE(p->progress_bar()->isRed());
    // One more tick while red: a count of 1 after it shows that the event is not repeated on each
    // red tick.
    ticks(1);
    EXPECT_EQ(redAndAds.count(CustomEvents::RED_TIME_START), 1u);
    pressBooster(*p);  // at 0:29
    // The booster adds 30 s, so 29 becomes 59. The 29 ticks below bring the clock back to 30,
    // where red is announced a second time.
    EXPECT_EQ(p->progress_bar()->currentStart(), 59);
    EXPECT_FALSE(p->progress_bar()->isRed());
    EXPECT_EQ(redAndAds.count(CustomEvents::RED_TIME_STOP), 1u);
    EXPECT_EQ(info->timePack(), 0u);
    EXPECT_EQ(p->addTimePackNum()->text(), "x0");
    ticks(29);
    EXPECT_EQ(redAndAds.count(CustomEvents::RED_TIME_START), 2u);  // red again on the way down

    pressBooster(*p);
    EXPECT_EQ(p->progress_bar()->currentStart(), 30);
    ASSERT_EQ(redAndAds.count(CustomEvents::SHOW_ADSORB_POPUP), 1u);
    EXPECT_EQ(std::any_cast<std::string>(redAndAds.records().back().data), "notEnoughTimePack");
}

TEST_F(TopPanel, TheGiftTextShowsFromTheThresholdAndABoosterHidesItAgain) {
    info->setTimePack(2);
    auto p = topPanel(5);  // 60 s: "TAP FOR GIFT" from 0:46
    const auto& tap = p->progress_bar()->tapText();
    ticks(13);
    EXPECT_EQ(clockText(*p), "0:47");
    EXPECT_FALSE(tap->visible());
    EXPECT_DOUBLE_EQ(p->progress_bar()->box()->alpha(), 1);
    ticks(1);
    EXPECT_TRUE(tap->visible());
    h.advance(900);
    EXPECT_DOUBLE_EQ(p->progress_bar()->box()->alpha(), 0);
    ticks(5);  // to 0:40
    // The booster lifts the clock well above 0:46, but the text is judged on the tick, so it stays
    // up until the next one.
    pressBooster(*p);
    EXPECT_TRUE(tap->visible());  // until the next tick
    ticks(1);
    EXPECT_FALSE(tap->visible());
    EXPECT_DOUBLE_EQ(p->progress_bar()->box()->alpha(), 1);
    EXPECT_EQ(p->giftsButton()->name, "takeGifts");
    // 84 of 120 and 28 of 40 are both 70 %, but the text above came at 46 of 60, about 77 %, so
    // one fixed share does not describe the threshold.
    EXPECT_EQ(PanelTimeBar::giftThreshold(120), 84);
    EXPECT_EQ(PanelTimeBar::giftThreshold(40), 28);
}

TEST_F(TopPanel, AFrenzyClockStartsAtHalfAndTheEndIsPostedOnce) {
    Constants::HO_TYPE = HoType::FRENZY;
    auto p = topPanel(0);  // 120 s
    EXPECT_EQ(p->progress_bar()->currentStart(), 60);
    h.advance(500);
    EXPECT_NEAR(p->progress_bar()->progressMask()->scaleX(), 0.5, 1e-9);
    // The text still shows the full 120 s although the clock already stands at 60; the first tick
    // brings the two together.
    EXPECT_EQ(clockText(*p), "2:00");
    ticks(1);
    EXPECT_EQ(clockText(*p), "0:59");
    EXPECT_TRUE(p->progress_bar()->tapText()->visible());
    // 59 ticks would reach zero; the 11 extra ones show that TIME_END is not posted again.
    ticks(70);
    EXPECT_EQ(bus.count(CustomEvents::TIME_END), 1u);
    EXPECT_EQ(redAndAds.count(CustomEvents::RED_TIME_START), 1u);

    // From mission 4 on a frenzy clock starts at 30 and never turns red.
    p->destroy();
    clock()->destroy();
    auto short_ = topPanel(4);
    ticks(40);
    // Both counts run on from the first panel: no new red, and one more end.
    EXPECT_EQ(redAndAds.count(CustomEvents::RED_TIME_START), 1u);
    EXPECT_EQ(bus.count(CustomEvents::TIME_END), 2u);
}

TEST_F(TopPanel, TheGemCountFollowsTheSceneAndTheClockTakesTapsForTheGift) {
    auto p = topPanel(0);
    EXPECT_EQ(p->gemsText()->text(), "x0");
    // The total is stored before the post, so it and the event's value agree when the panel's
    // listener runs.
    Constants::GEMS_COLLECTED_IN_THIS_SCENE = 2;
    EventManager::instance().post(CustomEvents::CHANGE_GEMS_COUNT, 2);
    EXPECT_EQ(p->gemsText()->text(), "x2");
    ASSERT_TRUE(h.tapObject(*p->giftsButton()));
    h.advance(200);
    ASSERT_EQ(bus.count(CustomEvents::BUTTON_CLICKED), 1u);
    const CustomEvents click(CustomEvents::BUTTON_CLICKED, bus.records().back().data);
    EXPECT_EQ(ClickPayload::nameOf(click), "takeGifts");
}

// The panel takes taps over what it shows: the gift button over the clock's bar alone, the
// flashes of the clock and the combo bar never. Below its art the room beneath takes them.
TEST_F(TopPanel, TapsBelowTheClockAndTheComboBarReachTheRoomBeneath) {
    auto room = platform::make<platform::Sprite>();
    room->name = "room";
    // Alpha 0 keeps the room unseen, yet the filled shape still takes hits. It joins the stage
    // before the panel and so lies beneath it.
    room->graphics.beginFill(0x000000, 0);
    room->graphics.drawRect(0, 0, 1024, 600);
    room->graphics.endFill();
    h.stage().addChild(room);
    auto p = topPanel(0);
    const auto bar = h.stageBounds(*p->progress_bar()->frame());
    EXPECT_EQ(h.stageBounds(*p->giftsButton()), bar);
    EXPECT_EQ(h.hitTest(bar.x + bar.width / 2, bar.y + bar.height / 2), p->giftsButton().get());
    for (double x : {200.0, 250.0, 840.0})
        for (double y : {60.0, 80.0, 105.0}) EXPECT_EQ(h.hitTest(x, y), room.get()) << x << ", " << y;
}

TEST_F(TopPanel, TeardownCancelsTheComboWindowAndLetsGoOfTheClock) {
    auto p = topPanel(0);
    p->itemClicked();
    p->destroy();
    // Goes past the 2 s window: had its timer outlived destroy(), the count would have dropped to
    // 0.
    h.advance(3000);
    EXPECT_EQ(p->clickCount(), 1u);  // the 2-s reset never ran
    EXPECT_EQ(clock()->listenerCount(), 0u);
    EXPECT_EQ(EventManager::instance().listenerCount(p.get()), 0u);
    EXPECT_EQ(p->parent(), nullptr);
}

}  // namespace
