/*
 * Plays the pair memory game through stage taps on a simulated clock and checks its cards, stars,
 * points and end events. start() makes the game by its registered name, turn() shows two cards and
 * waits out the check, and an event spy counts SCENE_FINISHED and TIME_END. The advances add up
 * around the game's delays with small margins: turn() ends 50 ms after the check, and later waits
 * count from there.
 */
#include "Games/BaseClassicMemory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Games/ClassicMemoCardTutorial.h"
#include "Games/ClassicMemoryCard.h"
#include "Games/ClassicMemory_1.h"
#include "core/DifficultLevel.h"
#include "core/PopupManager.h"
#include "core/TimeManager.h"
#include "display/ArtFixture.h"
#include "display/BaseTimeBar.h"
#include "display/Button.h"
#include "display/TimerTextField.h"
#include "platform/core/ClassRegistry.h"
#include "platform/display/Bitmap.h"

namespace {

using Cards = std::vector<std::shared_ptr<ClassicMemoryCard>>;

// A level of three faces, one of them missing from the library, and a plain clickable symbol.
class ShortLevel : public BaseClassicMemory {
protected:
    // The missing face is dropped, so two pairs, four cards, remain. Only the kettle is laid at an
    // angle, which lets the rotation be followed from cell to card.
    void prepareXml() override {
        _xmlA = R"(<data>
  <asset type="m" name="hammer_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="no_such_face" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="kettle_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="12"/>
  <asset type="sb_btn" name="btn_common_menu" btnName="solve" pX="900" pY="10" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";
    }
};

// The story's pair memory game, its draw scripted: the pairs are the layout's first fifteen
// faces in order and card i is dealt to cell i, so cells 2p and 2p + 1 hold pair p.
class PairMemory : public testing_support::ArtFixture {
protected:
    // Mission 5 skips the rules window that mission 3 brings up first, so the cards are there as
    // soon as start() returns.
    PairMemory() {
        info->setBiggestMission(5);
        info->setCurrentMission(5);
        h.stage().addChild(root);
    }
    ~PairMemory() override {
        if (game) game->destroy();
    }
    void start(bool scripted = true) {
        if (scripted) {
            std::vector<double> draws;
            // Scaled by 18, draw k is k + 0.5, the middle of slot k, so rounding cannot tip it
            // into a neighbour: k = 3 gives 0.194, then 3.5, slot 3. The thirty zeros that follow
            // serve the deal.
            for (int k = 0; k < 15; ++k) draws.push_back((k + 0.5) / 18);
            draws.insert(draws.end(), 30, 0.0);
            random().script(draws);
        }
        // A test that wants another difficulty has to set it before start(), because this is where
        // the clock is started or left alone.
        if (Constants::DIFFICULT_LEVEL == DifficultLevel::NORMAL) clock()->startTime();
        game = std::dynamic_pointer_cast<BaseClassicMemory>(
            platform::ClassRegistry::instance().create("Games.ClassicMemory_1"));
        ASSERT_TRUE(game);
        // The cast accepts any BaseClassicMemory; typeid pins the exact class.
        EXPECT_EQ(typeid(*game), typeid(ClassicMemory_1));
        root->addChild(game);
    }
    const std::shared_ptr<ClassicMemoryCard>& at(int cell) const { return game->memCardArr[cell]; }
    bool pick(int cell) { return h.tapObject(*at(cell)); }
    // Two cards, then the check 2 s later.
    void turn(int a, int b) {
        // A failed ASSERT leaves only turn(); the calling test runs on.
        ASSERT_TRUE(pick(a)) << a;
        h.advance(100);
        ASSERT_TRUE(pick(b)) << b;
        h.advance(2050);
    }
    std::size_t pickable() const {
        std::size_t n = 0;
        for (const auto& card : game->memCardArr) n += card->pickable();
        return n;
    }

    std::shared_ptr<platform::Sprite> root = platform::make<platform::Sprite>();
    std::shared_ptr<BaseClassicMemory> game;
    testing_support::EventSpy ends{
        EventManager::instance(), {CustomEvents::SCENE_FINISHED, CustomEvents::TIME_END}, &h.clock()};
};

TEST_F(PairMemory, OnlyTwinCardsMatchAndAMissCostsAStar) {
    start();
    ASSERT_EQ(game->memCardArr.size(), 30u);
    EXPECT_EQ(at(0)->name, "hammer_item_3_hud_0");
    EXPECT_EQ(at(1)->name, "hammer_item_3_hud_1");
    EXPECT_TRUE(at(0)->active);
    EXPECT_FALSE(at(1)->active);
    EXPECT_EQ(game->stars().size(), 10u);
    h.advance(800);
    EXPECT_DOUBLE_EQ(at(7)->x(), 297.5);
    EXPECT_DOUBLE_EQ(at(7)->y(), 209);

    turn(0, 2);  // hammer and kettle
    EXPECT_EQ(game->currentBadTrial, 1u);
    EXPECT_EQ(game->stars().size(), 9u);
    h.advance(700);
    EXPECT_FALSE(at(0)->faceUp());
    EXPECT_FALSE(at(2)->faceUp());
    EXPECT_EQ(pickable(), 30u);

    // Picked in the opposite order, as the match must not depend on which twin comes first.
    turn(1, 0);  // the twins
    EXPECT_TRUE(at(0)->isTaken() && at(1)->isTaken());
    EXPECT_EQ(game->currentBadTrial, 1u);  // a match never changes the misses
    EXPECT_EQ(game->stars().size(), 9u);
    h.advance(600);
    EXPECT_FALSE(at(0)->visible());
    EXPECT_DOUBLE_EQ(at(0)->alpha(), 1);
    EXPECT_EQ(pickable(), 28u);
}

TEST_F(PairMemory, NoPicksDuringACheckAndAGlidingPickStaysPicked) {
    start();
    ASSERT_TRUE(pick(4));  // still gliding in the first deal
    h.advance(800);
    EXPECT_FALSE(at(4)->pickable());
    EXPECT_EQ(game->card1, at(4));
    ASSERT_TRUE(pick(6));
    // With two cards up the whole table is locked, so the tap on cell 8 goes by coordinates and
    // must change nothing.
    EXPECT_EQ(pickable(), 0u);
    h.tap(at(8)->x(), at(8)->y());
    EXPECT_FALSE(at(8)->faceUp());
    h.advance(2050);
    EXPECT_EQ(game->currentBadTrial, 1u);
    EXPECT_FALSE(game->card1);
    EXPECT_EQ(pickable(), 30u);
}

TEST_F(PairMemory, TheTenthMissGathersTheTableAndDealsItAgain) {
    start();
    h.advance(800);
    turn(0, 1);  // one pair off the table first
    // Cells 2 and 4 hold pairs 1 and 2 and so never match. The tenth round skips the 700 ms wait,
    // leaving the clock 50 ms after the check: 1400 more gives 1450, before the gather at 1500,
    // and another 100 gives 1550, past it.
    for (int miss = 1; miss <= 10; ++miss) {
        turn(2, 4);
        EXPECT_EQ(game->stars().size(), 10u - miss) << miss;
        if (miss < 10) h.advance(700);
    }
    EXPECT_EQ(game->currentBadTrial, 10u);
    EXPECT_EQ(pickable(), 0u);
    h.advance(1400);
    EXPECT_EQ(game->stars().size(), 0u);
    h.advance(100);  // 1.5 s: the gather
    EXPECT_EQ(game->stars().size(), 10u);
    EXPECT_EQ(game->currentBadTrial, 0u);
    h.advance(750);
    // The pair already taken is gathered to the middle as well.
    for (const auto& card : game->memCardArr) {
        EXPECT_DOUBLE_EQ(card->x(), 512);
        EXPECT_DOUBLE_EQ(card->y(), 300);
    }
    h.advance(500);  // 1.2 s after the gather began: dealt to new cells, not pickable on the way
    EXPECT_EQ(pickable(), 0u);
    EXPECT_NE(at(5)->x(), 512);
    h.advance(700);
    EXPECT_EQ(pickable(), 28u);
    EXPECT_FALSE(at(0)->visible());
    EXPECT_NE(at(5)->x(), 512);
}

TEST_F(PairMemory, TheLastPairWinsWithTheBarsSecondsTwoSecondsAfterTheCheck) {
    start();
    h.advance(800);
    for (int pair = 0; pair < 15; ++pair) {
        turn(2 * pair, 2 * pair + 1);
        // The count goes from 28 after the first pair down to 28 - 26 = 2 after the fourteenth.
        if (pair < 14) EXPECT_EQ(pickable(), 28u - 2 * pair);
    }
    // The deal and the fifteen turns take 800 + 15 * 2150 = 33050 ms. The points are already set
    // at the check, before SCENE_FINISHED goes out.
    const int left = game->_time->currentStart();
    EXPECT_GT(left, 240);
    EXPECT_EQ(Constants::TIME_TO_POINTS, left);
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
    // turn() stopped 50 ms after the check, so this reaches 1950 ms and the next 100 pass the two
    // seconds.
    h.advance(1900);
    EXPECT_EQ(ends.count(CustomEvents::SCENE_FINISHED), 0u);
    h.advance(100);
    EXPECT_EQ(ends.count(CustomEvents::SCENE_FINISHED), 1u);
    for (int i = 0; i < 320; ++i) h.advance(1000);
    EXPECT_EQ(ends.types(), std::vector<std::string>{CustomEvents::SCENE_FINISHED});
}

TEST_F(PairMemory, AMatchCheckedAfterTheTimeRanOutWinsNothing) {
    start();
    h.advance(800);
    for (int pair = 0; pair < 14; ++pair) turn(2 * pair, 2 * pair + 1);
    // The time is emptied before the last pair is picked. Both taps still land, but the pair's
    // check must not turn them into a win, so only TIME_END comes.
    game->_timeTxt->setSTime(0);
    ASSERT_TRUE(pick(28));
    ASSERT_TRUE(pick(29));
    h.advance(5000);
    EXPECT_EQ(ends.types(), std::vector<std::string>{CustomEvents::TIME_END});
    EXPECT_EQ(Constants::TIME_TO_POINTS, 0);
}

TEST_F(PairMemory, SkipFinishesAtOnceWithNoPoints) {
    PopupManager::instance();
    start();
    h.advance(800);
    turn(0, 1);
    auto skip = game->getChildByName("on_skip_memory");
    ASSERT_TRUE(skip);
    ASSERT_TRUE(h.tapObject(*skip));
    h.advance(250);
    EXPECT_EQ(ends.count(CustomEvents::SCENE_FINISHED), 1u);
    EXPECT_EQ(Constants::TIME_TO_POINTS, 0);
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
    EXPECT_TRUE(clock()->isStop() || clock()->isPause());
    // The button can still be tapped, but the second tap must not post a second finish.
    ASSERT_TRUE(h.tapObject(*skip));
    h.advance(250);
    EXPECT_EQ(ends.count(CustomEvents::SCENE_FINISHED), 1u);
}

TEST_F(PairMemory, InCasualThereIsNoClockAndNoTimeOut) {
    Constants::DIFFICULT_LEVEL = DifficultLevel::CASUAL;
    start();
    EXPECT_FALSE(game->_time->visible());
    EXPECT_FALSE(game->_timeTxt->visible());
    for (int i = 0; i < 320; ++i) h.advance(1000);
    EXPECT_EQ(ends.count(CustomEvents::TIME_END), 0u);
    for (int pair = 0; pair < 15; ++pair) turn(2 * pair, 2 * pair + 1);
    EXPECT_EQ(Constants::TIME_TO_POINTS, 0);
}

TEST_F(PairMemory, AShortLayoutDealsThePairsItHasAndCanStillBeWon) {
    auto level = platform::make<ShortLevel>();
    root->addChild(level);
    ASSERT_EQ(level->memCardArr.size(), 4u);
    h.advance(800);
    for (const auto& card : level->memCardArr) EXPECT_EQ(card->face().find("no_such"), std::string::npos);
    // Each cell keeps the rotation of the card first laid in it, and deals it on.
    const auto& cells = level->cells();
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](const auto& cell) { return cell.rot == 12; }), 2);
    EXPECT_EQ(std::count_if(level->memCardArr.begin(), level->memCardArr.end(),
                            [](const auto& card) { return card->rotation() == 12; }),
              2);
    // This deal is not scripted, but neighbours 2p and 2p + 1 in memCardArr are twins wherever
    // they lie.
    for (int pair = 0; pair < 2; ++pair) {
        ASSERT_TRUE(h.tapObject(*level->memCardArr[2 * pair]));
        ASSERT_TRUE(h.tapObject(*level->memCardArr[2 * pair + 1]));
        h.advance(2050);
    }
    h.advance(2000);
    EXPECT_EQ(ends.count(CustomEvents::SCENE_FINISHED), 1u);
    level->destroy();
}

TEST_F(PairMemory, APlainClickableSymbolEndsThePlayOnceWithoutPausingTheClock) {
    auto level = platform::make<ShortLevel>();
    root->addChild(level);
    auto solve = level->getChildByName("solve");
    ASSERT_TRUE(solve);
    ASSERT_TRUE(h.tapObject(*solve));
    // Clicks fall at 0 and 700 ms. At 1400 nothing has come; at 1600 one event has, so the second
    // click neither restarts the delay (that would give 2200) nor adds an event of its own in the
    // 2 s after.
    h.advance(700);
    ASSERT_TRUE(h.tapObject(*solve));
    h.advance(700);
    EXPECT_EQ(ends.count(CustomEvents::SCENE_FINISHED), 0u);
    EXPECT_FALSE(clock()->isPause());
    h.advance(200);  // 1.5 s after the first click
    EXPECT_EQ(ends.count(CustomEvents::SCENE_FINISHED), 1u);
    h.advance(2000);
    EXPECT_EQ(ends.count(CustomEvents::SCENE_FINISHED), 1u);
    level->destroy();
}

TEST_F(PairMemory, TheRulesComeFirstBeforeMissionFour) {
    PopupManager::instance();
    info->setCurrentMission(3);
    start();
    // The tutorial is the stage's last child, and no card is dealt until it is closed.
    auto tutorial =
        std::dynamic_pointer_cast<ClassicMemoCardTutorial>(h.stage().childAt(h.stage().numChildren() - 1));
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(game->memCardArr.empty());
    ASSERT_TRUE(h.tapObject(*tutorial->_graphDic.at("tutHide")));
    h.advance(300);
    EXPECT_EQ(game->memCardArr.size(), 30u);
}

}  // namespace
