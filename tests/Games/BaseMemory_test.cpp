/*
 * Runs the card memory game from the deal to the end of play on a simulated clock, checking the
 * table, the judging of picks, the score, the stars and the events posted. A round goes through
 * deal, reveal and turning back before it takes taps; three picks are then judged together, and a
 * further reveal or a new deal follows. The tests therefore wait out fixed stretches of time
 * between picks, since a tap made too early finds cards that take none. Targets and first deal are
 * scripted, so a card's number tells both its cell and whether it is wanted.
 */
#include "Games/BaseMemory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Games/MemoCardTutorial.h"
#include "Games/MemoryCard.h"
#include "Games/MemoryLevelTables.h"
#include "Games/Memory_1.h"
#include "Games/Memory_10.h"
#include "Games/Memory_2.h"
#include "Games/Memory_3.h"
#include "Games/Memory_4.h"
#include "Games/Memory_5.h"
#include "Games/Memory_6.h"
#include "Games/Memory_7.h"
#include "Games/Memory_8.h"
#include "Games/Memory_9.h"
#include "core/DifficultLevel.h"
#include "core/HoType.h"
#include "core/PopupManager.h"
#include "display/ArtFixture.h"
#include "display/Button.h"
#include "display/Text.h"
#include "display/TimerTextField.h"
#include "hoengine/PanelHo.h"
#include "platform/core/ClassRegistry.h"

namespace {

using Cards = std::vector<std::shared_ptr<MemoryCard>>;

// The story's card memory game on a root container, with the targets and the first deal drawn
// by script: the targets are cards 0 to 11 in order and card k is dealt to cell k.
class CardMemory : public testing_support::ArtFixture {
protected:
    // Mission 2 starts without the rules window that mission 0 shows, and it is the first index of
    // the sceneInfo entries read below. Twelve items make four attempts of three cards.
    CardMemory() {
        info->setBiggestMission(3);
        info->setCurrentMission(2);
        Constants::HO_TYPE = HoType::IMAGES;
        Constants::NUMBER_HO_ITEMS = 12;
        h.stage().addChild(root);
    }
    ~CardMemory() override {
        if (game) game->destroy();
    }

    std::shared_ptr<BaseMemory> start(const std::string& level = "Games.Memory_3", bool scripted = true) {
        if (scripted) {
            // Twelve draws pick the targets: (k + 0.5) / 30 is the middle of slot k among thirty
            // cards, so rounding cannot shift it. The thirty zeros then serve the deal, where a
            // draw of 0 takes the first one left and so keeps the order.
            std::vector<double> draws;
            for (int k = 0; k < 12; ++k) draws.push_back((k + 0.5) / 30);
            draws.insert(draws.end(), 30, 0.0);
            random().script(draws);
        }
        if (Constants::DIFFICULT_LEVEL == DifficultLevel::NORMAL) clock()->startTime();
        game = std::dynamic_pointer_cast<BaseMemory>(platform::ClassRegistry::instance().create(level));
        EXPECT_TRUE(game);
        root->addChild(game);
        return game;
    }
    // Deal and reveal over: the table lies face down and takes picks.
    void toPicking() {
        // The cards are face down and pickable 10.0 s after the start; the other 100 ms are
        // margin.
        h.advance(10100);
        ASSERT_TRUE(game->cards()[0]->takesTaps());
    }
    void pick(std::initializer_list<int> cards) {
        for (int k : cards) ASSERT_TRUE(h.tapObject(*game->cards()[k])) << k;
    }
    static std::vector<std::string> sides(const Cards& cards) {
        std::vector<std::string> out;
        for (const auto& card : cards) out.push_back(card->getActualStat());
        return out;
    }
    std::string count() const { return game->_panel->itemsTextField()->text(); }

    // The game goes into this container rather than straight onto the stage, so a window opened
    // over it is the stage's topmost child.
    std::shared_ptr<platform::Sprite> root = platform::make<platform::Sprite>();
    std::shared_ptr<BaseMemory> game;
    testing_support::EventSpy ends{
        EventManager::instance(), {CustomEvents::SCENE_FINISHED, CustomEvents::TIME_END}, &h.clock()};
};

TEST_F(CardMemory, EveryLevelLaysThirtyCardsOfItsRoomOnTheCommonTable) {
    struct Level {
        const char* name;
        const std::type_info& type;
        double backgroundY;
    };
    const Level levels[] = {
        {"Games.Memory_1", typeid(Memory_1), -84}, {"Games.Memory_2", typeid(Memory_2), -84},
        {"Games.Memory_3", typeid(Memory_3), -84}, {"Games.Memory_4", typeid(Memory_4), -84},
        {"Games.Memory_5", typeid(Memory_5), -84}, {"Games.Memory_6", typeid(Memory_6), -84},
        {"Games.Memory_7", typeid(Memory_7), -84}, {"Games.Memory_8", typeid(Memory_8), -84},
        {"Games.Memory_9", typeid(Memory_9), 0},   {"Games.Memory_10", typeid(Memory_10), -84}};
    int n = 0;
    for (const Level& level : levels) {
        ++n;
        auto made = start(level.name, false);
        ASSERT_TRUE(made) << level.name;
        // Compares the exact class of the object created, which a cast to the base type would not
        // tell.
        EXPECT_EQ(typeid(*made), level.type);
        const auto& table = MemoryLevelTables::cards(n);
        const Cards cards = made->cards();
        ASSERT_EQ(cards.size(), 30u) << level.name;
        for (std::size_t k = 0; k < cards.size(); ++k) {
            EXPECT_EQ(cards[k]->face(), table[k].face);
            EXPECT_TRUE(h.runtime().library().has(table[k].face)) << table[k].face;
            EXPECT_EQ(cards[k]->x(), table[k].x);  // before the first deal
            EXPECT_EQ(cards[k]->y(), table[k].y);
            EXPECT_EQ(cards[k]->getActualStat(), MemoryCard::kFaceDown);
        }
        auto background = made->getChildByName("memoryBg");
        ASSERT_TRUE(background) << level.name;
        EXPECT_EQ(background->y(), level.backgroundY) << level.name;
        EXPECT_EQ(made->targets().size(), 12u);
        made->destroy();
        // Leaves the fixture's destructor nothing to destroy a second time.
        game.reset();
    }
    // The faces that are the objects' own pictures, and the card that lies off its object's spot.
    EXPECT_EQ(std::string(MemoryLevelTables::cards(2)[8].face), "horse_item_14");
    EXPECT_EQ(std::string(MemoryLevelTables::cards(3)[29].face), "bird_item_3_hud");
    EXPECT_EQ(MemoryLevelTables::cards(3)[29].x, 509);
    EXPECT_EQ(MemoryLevelTables::cards(3)[29].y, 107);
    EXPECT_EQ(std::string(MemoryLevelTables::cards(3)[6].face), "robot_item_2_hud");
}

TEST_F(CardMemory, TheTableIsDealtShownAndHiddenBeforeTheFirstPick) {
    start();
    const Cards cards = game->cards();
    EXPECT_EQ(cards[29]->x(), 509);
    EXPECT_EQ(count(), "12");
    ASSERT_TRUE(game->_skipBtn);
    EXPECT_EQ(game->_skipBtn->x(), BaseMemory::kSkipX);
    EXPECT_EQ(game->_skipBtn->y() + game->_skipBtn->height(), 600);
    EXPECT_EQ(game->_panel->timerTextField()->y(), 494);
    // The deal is still under way at 0.4 s and has ended by 0.75 s, so both sides of that moment
    // are looked at.
    h.advance(400);
    EXPECT_FALSE(cards[5]->takesTaps());
    h.advance(350);  // dealt: card k in cell k
    for (std::size_t k = 0; k < cards.size(); ++k) {
        // Six columns, filled row by row: card 8 lies in column 8 % 6 = 2 of row 8 / 6 = 1.
        EXPECT_DOUBLE_EQ(cards[k]->x(), BaseMemory::kCellX + BaseMemory::kCellWidth * (k % 6));
        EXPECT_DOUBLE_EQ(cards[k]->y(), BaseMemory::kCellY + BaseMemory::kCellHeight * (k / 6));
    }
    EXPECT_FALSE(cards[0]->takesTaps());  // the reveal has begun
    h.advance(3000);
    EXPECT_EQ(sides(cards), std::vector<std::string>(30, MemoryCard::kFaceUp));
    h.advance(6000);  // 9.75 s: the table is turning back
    EXPECT_FALSE(cards[0]->takesTaps());
    // A tap while the table is still turning back must leave no trace: a quarter of a second later
    // the thirty cards are face down and the glow of card 0 is unlit.
    h.tap(cards[0]->x(), cards[0]->y());
    h.advance(250);  // 10.0 s
    EXPECT_EQ(sides(cards), std::vector<std::string>(30, MemoryCard::kFaceDown));
    EXPECT_TRUE(cards[0]->takesTaps());
    EXPECT_FLOAT_EQ(cards[0]->glowFrame()->alpha(), 0);
}

TEST_F(CardMemory, TheThreePanelCardsInAnyOrderAreARightPick) {
    start();
    toPicking();
    const Cards cards = game->cards();
    pick({2, 0});
    // The tap does reach the card, but the pick stays at two cards, 2 and 0. No judging starts, so
    // card 0 is still face down; card 1 then completes the three, and the rest of the table stops
    // taking taps.
    pick({0});  // a card counts once
    EXPECT_EQ(cards[0]->getActualStat(), MemoryCard::kFaceDown);
    pick({1});
    EXPECT_FALSE(cards[7]->takesTaps());
    h.advance(1000);  // turned up and judged
    EXPECT_EQ(count(), "9");
    for (int k : {0, 1, 2}) EXPECT_FALSE(cards[k]->parent()) << k;
    EXPECT_GE(Constants::TEMP_SCORE_POINTS, 10);
    EXPECT_LE(Constants::TEMP_SCORE_POINTS, 28);
    const Cards left = game->targets();
    ASSERT_EQ(left.size(), 9u);
    // The targets left are numbered afresh from 0, so that card 3, once the fourth, now leads the
    // next three.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(left[i]->_index, i);
    EXPECT_EQ(left[0], cards[3]);
    // A second reveal a second later: faces up, found cards left alone.
    h.advance(1000 + 1200);
    EXPECT_EQ(cards[3]->getActualStat(), MemoryCard::kFaceUp);
    EXPECT_EQ(cards[0]->getActualStat(), "");
}

TEST_F(CardMemory, WrongPicksTurnBackAndTheSecondInARowGathersAndDealsAgain) {
    start();
    toPicking();
    const Cards cards = game->cards();
    const auto wrong = [&](int target, const std::string& left) {
        // Card 29 is not among the targets, which are 0 to 11, so the pick is wrong although its
        // first two cards are right.
        pick({target, target + 1, 29});
        h.advance(950);  // turned up, judged wrong
        EXPECT_EQ(sides({cards[target], cards[29]}), std::vector<std::string>(2, MemoryCard::kFaceUp));
        EXPECT_EQ(count(), left);
        h.advance(1950);  // turned back a second after
        EXPECT_EQ(sides({cards[target], cards[29]}), std::vector<std::string>(2, MemoryCard::kFaceDown));
    };
    // Wrong, right, wrong: a reveal each time, never a gather.
    wrong(0, "12");
    h.advance(9300);
    pick({0, 1, 2});
    h.advance(1000 + 1000 + 9300);
    EXPECT_EQ(count(), "9");
    // The right pick in between has cleared the count of wrong ones. Without that, the next wrong
    // pick would be the second in a row and would gather the table.
    EXPECT_EQ(game->currentBadTrial, 0u);
    wrong(3, "9");
    EXPECT_EQ(game->currentBadTrial, 1u);
    EXPECT_FALSE(cards[5]->takesTaps());  // revealing
    h.advance(9300);
    ASSERT_TRUE(cards[5]->takesTaps());
    // Card 5 is still in the cell of the first deal, which shows that a single wrong pick brings a
    // reveal but no new deal.
    EXPECT_DOUBLE_EQ(cards[5]->x(), BaseMemory::kCellX + BaseMemory::kCellWidth * 5);
    // Wrong again: a second in a row gathers the table in the middle and deals it anew.
    wrong(3, "9");
    h.advance(1700);
    EXPECT_EQ(game->currentBadTrial, 0u);
    // The list was copied at the start, so this covers the three found cards as well as those
    // still in play.
    for (const auto& card : cards) {
        EXPECT_DOUBLE_EQ(card->x(), BaseMemory::kGatherX);
        EXPECT_DOUBLE_EQ(card->y(), BaseMemory::kGatherY);
    }
    // The script covers only the first deal, so this one checks that card 5 has left the middle
    // and not which cell it gets.
    h.advance(1200);
    EXPECT_NE(cards[5]->x(), BaseMemory::kGatherX);
    EXPECT_EQ(count(), "9");  // the same targets and pictures
    EXPECT_EQ(game->targets()[0], cards[3]);
}

TEST_F(CardMemory, FourRightPicksWinWithTimePointsAndThePlayEndsOnce) {
    start();
    toPicking();
    const std::vector<std::string> counts = {"9", "6", "3", "0"};
    for (int round = 0; round < 4; ++round) {
        pick({3 * round, 3 * round + 1, 3 * round + 2});
        h.advance(950);
        EXPECT_EQ(count(), counts[round]);
        // Waits 10,310 ms for the pause after a right pick and the reveal that follows; the next
        // picks would otherwise meet cards that take no taps. After the fourth round the table is
        // won and nothing more is revealed.
        if (round < 3) h.advance(1000 + 2105 + 5000 + 2105 + 100);
    }
    // The time on the panel is one more than sTime(), and a win pays two points for a second
    // shown: an sTime() of 59 shows 60 and gives 120.
    const int shown = game->_panel->timerTextField()->sTime() + 1;
    // Read right after the last pick is judged, before the finish event, which comes between 2.85
    // s and 3.05 s after that pick.
    EXPECT_EQ(Constants::TIME_TO_POINTS, shown * 2);
    EXPECT_GE(Constants::TEMP_SCORE_POINTS, 40);
    EXPECT_LE(Constants::TEMP_SCORE_POINTS, 112);
    h.advance(1900);
    EXPECT_EQ(ends.count(CustomEvents::SCENE_FINISHED), 0u);
    h.advance(200);
    EXPECT_EQ(ends.count(CustomEvents::SCENE_FINISHED), 1u);
    game->checkStarsInButton(4);
    EXPECT_EQ(info->sceneInfo[2][4].starsNum, 3u);
    // Nobody tears it down here: its clock still never runs out.
    for (int i = 0; i < 130; ++i) h.advance(1000);
    EXPECT_EQ(ends.types(), std::vector<std::string>{CustomEvents::SCENE_FINISHED});
}

TEST_F(CardMemory, APickThatClearsTheTableAfterTheTimeRanOutWinsNothing) {
    start();
    toPicking();
    for (int round = 0; round < 3; ++round) {
        pick({3 * round, 3 * round + 1, 3 * round + 2});
        h.advance(950 + 1000 + 2105 + 5000 + 2105 + 100);
    }
    // Puts the clock at its end just before the winning pick. The cards are still judged and the
    // count falls to 0, but the play was over by then, so TIME_END stays the only event and no
    // time points are given.
    game->_panel->timerTextField()->setSTime(0);
    pick({9, 10, 11});
    h.advance(1000);  // the clock runs out while the pick turns up
    EXPECT_EQ(count(), "0");
    h.advance(3000);
    EXPECT_EQ(ends.types(), std::vector<std::string>{CustomEvents::TIME_END});
    EXPECT_EQ(Constants::TIME_TO_POINTS, 0);
}

TEST_F(CardMemory, TheStarsFollowTheClockAndOnlyEverRise) {
    struct Case {
        int shown;
        unsigned before, after;
    };
    // The pairs 74 and 73, and 42 and 41, stand on either side of the two limits: three stars from
    // 74 shown, two from 42, one at 41. With 3 stars held, a clock at 10 takes none away, while a
    // clock at 80 lifts 2 to 3.
    const Case cases[] = {{120, 0, 3}, {74, 0, 3}, {73, 0, 2}, {42, 1, 2},
                          {41, 0, 1},  {10, 3, 3}, {80, 2, 3}};
    start();
    for (const Case& c : cases) {
        info->sceneInfo[2][6].starsNum = c.before;
        // The field holds one less than the time shown, so a case of 74 is set as 73.
        game->_panel->timerTextField()->setSTime(c.shown - 1);
        game->checkStarsInButton(6);
        EXPECT_EQ(info->sceneInfo[2][6].starsNum, c.after) << c.shown;
    }
    Constants::DIFFICULT_LEVEL = DifficultLevel::EXPERT;
    info->sceneInfo[2][6].starsNum = 0;
    game->checkStarsInButton(6);
    EXPECT_EQ(info->sceneInfo[2][6].starsNum, 3u);
}

TEST_F(CardMemory, SkipFinishesOnceWithNoPointsOfItsOwn) {
    start();
    h.advance(200);
    // Presses at 0.2, 0.5 and 0.8 s: the button goes on taking taps, yet the play must finish just
    // once.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(h.tapObject(*game->_skipBtn));
        h.advance(300);
    }
    h.advance(600);  // 1.5 s after the first press
    EXPECT_EQ(ends.count(CustomEvents::SCENE_FINISHED), 1u);
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
    EXPECT_EQ(Constants::TIME_TO_POINTS, 0);
    // Skipping gives no points, but the stars go by the clock, which has hardly run at this time.
    game->checkStarsInButton(1);
    EXPECT_EQ(info->sceneInfo[2][1].starsNum, 3u);
    h.advance(2000);
    EXPECT_EQ(ends.count(CustomEvents::SCENE_FINISHED), 1u);
}

TEST_F(CardMemory, TheFirstMissionShowsTheRulesFirstAndATeardownMeanwhileStartsNothing) {
    info->setCurrentMission(0);
    PopupManager::instance();  // which closes a window on its OK
    start();
    auto* tutorial = dynamic_cast<MemoCardTutorial*>(h.stage().childAt(h.stage().numChildren() - 1).get());
    ASSERT_TRUE(tutorial);
    // However long the window stays open, the game behind it has no panel and card 29 lies at its
    // place in the level table, undealt.
    h.advance(2000);
    EXPECT_FALSE(game->_panel);
    EXPECT_EQ(game->cards()[29]->x(), 509);
    ASSERT_TRUE(h.tapObject(*tutorial->_graphDic.at("tutHide")));
    h.advance(300);
    ASSERT_TRUE(game->_panel);
    h.advance(700);
    EXPECT_NE(game->cards()[29]->x(), 509);

    game->destroy();
    auto again = start();
    // Held as a shared pointer, because the window is destroyed by hand below. The game goes
    // first; closing its window afterwards must not start a deal on a game already torn down, so
    // there is no panel and no child.
    auto second = std::dynamic_pointer_cast<MemoCardTutorial>(h.stage().childAt(h.stage().numChildren() - 1));
    ASSERT_TRUE(second);
    again->destroy();
    second->destroy();
    h.advance(1000);
    EXPECT_FALSE(again->_panel);
    EXPECT_EQ(again->numChildren(), 0);
}

TEST_F(CardMemory, MoreTargetsThanCardsAreCutToWholeAttempts) {
    Constants::NUMBER_HO_ITEMS = 40;
    start("Games.Memory_1", false);
    EXPECT_EQ(game->targets().size(), 30u);
    game->destroy();
    // An attempt takes three cards, so 13 is cut to 12. In the case above, 40 is first limited to
    // the thirty cards on the table, which divide by three evenly.
    Constants::NUMBER_HO_ITEMS = 13;
    start("Games.Memory_1", false);
    EXPECT_EQ(game->targets().size(), 12u);
}

}  // namespace
