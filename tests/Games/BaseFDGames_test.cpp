/*
 * Plays whole rounds of the find-the-differences game on a simulated stage and clock, and checks
 * what the player sees and what the round posts when it ends. A small level subclass feeds a
 * generated room into the real game. The fixture scripts the random draws and starts the clock
 * before it creates the game, because building the room uses up those draws; objects 0 to 9 then
 * are the differences in a known order. Taps, drags and button presses go in through the stage,
 * and the tests advance time to reach delayed effects.
 */
#include "Games/BaseFDGames.h"

#include <gtest/gtest.h>

#include "Games/FDItem.h"
#include "Games/FDLevelDocument.h"
#include "Games/FindDifferencesTutorial.h"
#include "core/PopupManager.h"
#include "display/ArtFixture.h"
#include "display/Ball.h"
#include "display/Button.h"
#include "display/DynamicText.h"
#include "display/TimerTextField.h"
#include "hoengine/HintBtn.h"
#include "hoengine/MemoScreenTimeBar.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace {

using testing_support::EventSpy;

// Twelve objects of room 1 in two rows in the left half of the room; the first at `firstX`.
const char* const kSymbols[] = {"sneakers_item_1", "gloves_item_1",       "top_hat_item_1",
                                "cap_item_1",      "purse_item_1",        "animal_skull_item_1",
                                "bat_item_1",      "humming_bird_item_1", "cat_item_1",
                                "fish_item_1",     "frog_item_1",         "hare_item_1"};
constexpr int kObjects = 12;

std::string roomLayout(int firstX) {
    std::string doc =
        R"(<data><asset type="bd" name="deco_1_0" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>)";
    for (int i = 0; i < kObjects; ++i) {
        // Five objects to a row, 90 apart, with rows 160 apart: object 11 gets x = 20 + 90 * 1 =
        // 110 and y = 150 + 160 * 2 = 470. Object 0 alone takes its x from the caller, so the hint
        // test can put its target where it needs it.
        const int x = i == 0 ? firstX : 20 + 90 * (i % 5), y = 150 + 160 * (i / 5);
        doc += std::string(R"(<asset type="it" name=")") + kSymbols[i] +
               R"(" item_name="thing" active="0" pX=")" + std::to_string(x) + R"(" pY=")" +
               std::to_string(y) + R"(" sX="1" sY="1" alpha="1" rot="0"/>)";
    }
    doc += R"(<asset type="gem" name="gemsy_2" pX="10" pY="10" sX="1" sY="1" alpha="1" rot="0"/></data>)";
    return doc;
}

// Swaps the level's document for the generated room; the rest of the round runs as BaseFDGames has
// it.
class TestLevel : public BaseFDGames {
public:
    explicit TestLevel(int firstX) : _firstX(firstX) {}

protected:
    void prepareXml() override { _xmlA = FDLevelDocument::fromLayout(roomLayout(_firstX)); }

private:
    int _firstX;
};

class FindTheDifferences : public testing_support::ArtFixture {
protected:
    // Mission 4 has no tutorial page, so open() builds the room at once; in mission 3 it would
    // stay unbuilt until the page's button is pressed. The hint count is what the counter shows as
    // "x5".
    FindTheDifferences() {
        PopupManager::instance();
        info->setCurrentMission(4);
        info->setSingleHint(5);
    }
    ~FindTheDifferences() override {
        // Several tests destroy their last game themselves, so destroy() can be called a second
        // time here and must bear it.
        if (game) game->destroy();
    }
    // Objects 0..9 are the differences, in that order; `showB` lists those shown in side 2.
    void open(std::vector<int> showB = {}, int firstX = 20) {
        // A difference takes two draws, first the object, then the side. For k = 3 the first is
        // 3.5 / 12, the middle of slot 3 of 12, so rounding cannot tip it into a neighbour. The
        // second keeps well clear of one half: 0.75 shows the copy in side 2, 0.25 the one in side
        // 1.
        std::vector<double> draws;
        for (int k = 0; k < 10; ++k) {
            draws.push_back((k + 0.5) / kObjects);
            draws.push_back(std::find(showB.begin(), showB.end(), k) != showB.end() ? 0.75 : 0.25);
        }
        random().script(draws);
        clock()->startTime();
        game = platform::make<TestLevel>(firstX);
        h.stage().addChild(game);
    }
    std::shared_ptr<FDItem> a(int k) const { return game->copy(std::string(kSymbols[k]) + "_fda"); }
    std::shared_ptr<FDItem> b(int k) const { return game->copy(std::string(kSymbols[k]) + "_fdb"); }
    // A tap where the copy stands, whether or not it takes the tap.
    void tapOn(const FDItem& copy) {
        // Bounds on the stage already include the scroll and the mirroring. No check is made that
        // the copy gets the tap, which lets tests tap found or idle objects too.
        const auto r = h.stageBounds(*copy.texture());
        h.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    // A find, by a tap that reaches the copy.
    void find(const FDItem& copy) { ASSERT_TRUE(h.tapObject(copy)) << copy.name; }
    void pressButton(const platform::DisplayObject& button) {
        ASSERT_TRUE(h.tapObject(button));
        h.advance(2 * Button::kPressMs + 20);
    }
    int marks(const platform::Sprite& side) const {
        int n = 0;
        for (const auto& c : side.children()) n += dynamic_cast<platform::MovieClip*>(c.get()) != nullptr;
        return n;
    }

    std::shared_ptr<TestLevel> game;
    EventSpy finishes{EventManager::instance(), {CustomEvents::SCENE_FINISHED}, &h.clock()};
};

TEST_F(FindTheDifferences, BuildsTheRoomAndItsMirrorWithTenDifferencesEachMissingFromOneHalf) {
    open({1, 3});
    ASSERT_TRUE(game->built());
    EXPECT_EQ(game->objects().size(), std::size_t(kObjects));  // the gem spot is left out
    const double w = game->background()->width();
    EXPECT_EQ(game->side1()->y(), -84);
    EXPECT_EQ(game->side2()->y(), -84);
    // The halves show the screen's two halves.
    EXPECT_EQ(game->side1()->mask()->x(), 0);
    EXPECT_EQ(game->side2()->mask()->x(), 512);
    for (int k = 0; k < kObjects; ++k) {
        // Mirroring turns the original's right edge into the copy's left edge. With w = 1024, x =
        // 110 and a picture 60 wide, the copy stands at 1024 - 110 - 60 = 854.
        EXPECT_EQ(b(k)->x(), w - a(k)->x() - a(k)->texture()->width()) << k;
        EXPECT_EQ(b(k)->texture()->scaleX(), -1) << k;
    }
    ASSERT_EQ(game->differencesLeft().size(), 10u);
    for (int k = 0; k < 10; ++k) {
        const bool showB = k == 1 || k == 3;
        EXPECT_EQ(game->differencesLeft()[k], showB ? std::shared_ptr<platform::DisplayObject>(b(k)) : a(k))
            << k;
        EXPECT_EQ((showB ? a(k) : b(k))->texture()->alpha(), 0) << k;
        EXPECT_EQ((showB ? b(k) : a(k))->texture()->alpha(), 1) << k;
        // The missing copy is only transparent. It has to stay active, or a tap on the empty spot
        // could not count as a find.
        EXPECT_TRUE(a(k)->active() && b(k)->active() && !a(k)->taken()) << k;
    }
    for (int k = 10; k < kObjects; ++k) EXPECT_FALSE(a(k)->mouseEnabled || b(k)->mouseEnabled) << k;
    ASSERT_EQ(game->starPictures().size(), 10u);
    EXPECT_EQ(game->starPictures()[9]->x(), 23 + 35 * 9);
    EXPECT_EQ(game->starPictures()[9]->y(), 3);
    EXPECT_EQ(game->timeBar()->y(), 570);
    EXPECT_EQ(game->timeBar()->x(), 512 - game->timeBar()->width() / 2);
    EXPECT_EQ(game->timeText()->x(), 472);
    EXPECT_EQ(game->hintButton()->x(), 970);
    EXPECT_TRUE(game->hintButton()->answersClicks());
    EXPECT_EQ(game->hintCounter()->text(), "x5");
}

TEST_F(FindTheDifferences, ATapOnEitherCopyFindsTheDifferenceOnce) {
    open({1});
    struct Case {
        int k;
        bool onMissing;
    };
    int left = 10;
    for (const Case& c : {Case{2, false}, Case{4, true}, Case{1, false}, Case{5, true}}) {
        const bool showB = c.k == 1;
        // Side 2 is tapped when exactly one of the two flags is set: {2, false} gives a(2), the
        // visible copy; {4, true} gives b(4), the empty spot; {1, false} gives b(1), as object 1
        // is shown in side 2; {5, true} gives b(5), empty again.
        const auto tapped = (showB != c.onMissing) ? b(c.k) : a(c.k);
        tapOn(*tapped);
        --left;
        EXPECT_EQ(game->differencesLeft().size(), std::size_t(left)) << c.k;
        EXPECT_EQ(game->starPictures().size(), std::size_t(left));
        EXPECT_EQ(game->numberOfDifferences(), unsigned(left));
        for (const auto& copy : {a(c.k), b(c.k)}) {
            EXPECT_TRUE(copy->taken()) << c.k;
            EXPECT_EQ(copy->texture()->alpha(), 1) << c.k;
        }
        // Found, it takes no more taps.
        tapOn(*tapped);
        EXPECT_EQ(game->differencesLeft().size(), std::size_t(left)) << c.k;
    }
    // A find marks both halves, whichever copy was tapped. The marks must be counted before
    // kMarkMs has passed.
    EXPECT_EQ(marks(*game->side1()), 4);
    EXPECT_EQ(marks(*game->side2()), 4);
    h.advance(BaseFDGames::kMarkMs + 20);
    EXPECT_EQ(marks(*game->side1()), 0);
    // Objects that are no differences cost nothing.
    tapOn(*a(11));
    EXPECT_EQ(game->differencesLeft().size(), std::size_t(left));
}

TEST_F(FindTheDifferences, TheTenthFindWinsWithTheSecondsLeftAndHoldsTheClock) {
    struct Case {
        int ticksFirst;
        int bonus;
    };
    for (const Case& c : {Case{0, 300}, Case{12, 288}}) {
        finishes.clear();
        open();
        h.advance(c.ticksFirst * 1000 + 10);
        for (int k = 0; k < 9; ++k) find(*a(k));
        h.advance(5000);
        EXPECT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 0u);
        const int before = game->timeBar()->currentStart();
        find(*b(9));
        EXPECT_EQ(Constants::TIME_TO_POINTS, before) << c.ticksFirst;
        // With no ticks beforehand, only the five seconds between the ninth and the tenth find are
        // gone: the bar reads 295, and 295 + 5 = 300.
        if (c.ticksFirst == 0) EXPECT_EQ(before + 5, c.bonus);
        // Looking 100 ms before and 100 ms after the end of the delay pins the event between the
        // two.
        h.advance(BaseFDGames::kFinishDelayMs - 100);
        EXPECT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 0u);
        h.advance(200);
        ASSERT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 1u);
        EXPECT_FALSE(finishes.records()[0].data.has_value());
        EXPECT_EQ(game->timeBar()->currentStart(), before);  // held from the last find on
        game->destroy();
    }
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
}

TEST_F(FindTheDifferences, ALastFindBeforeTheFirstTickEarnsTheWholeBar) {
    open();
    for (int k = 0; k < 10; ++k) find(*a(k));
    EXPECT_EQ(Constants::TIME_TO_POINTS, 300);
}

TEST_F(FindTheDifferences, EachMoveShiftsTheHalvesBySevenPercentOfTheWholeDragWithinTheirBounds) {
    open();
    h.press(600, 300);
    h.move(500, 300);
    h.advanceFrames(1);
    // The shift is taken from the press point, not from the last move: 0.07 * (500 - 600) = -7.
    // Side 2 moves by the same amount the other way.
    EXPECT_DOUBLE_EQ(game->side1()->x(), -7);
    EXPECT_DOUBLE_EQ(game->side2()->x(), 7);
    // The pointer stays where it was, yet the move applies the full drag of -100 again and adds
    // another -7.
    h.move(500, 300);
    h.advanceFrames(1);
    EXPECT_DOUBLE_EQ(game->side1()->x(), -14);
    // Many moves in one frame count once.
    h.move(400, 300);
    h.move(300, 300);
    h.move(200, 300);
    h.advanceFrames(1);
    // The last position alone enters: 0.07 * (200 - 600) = -28, which takes the half from -14 to
    // -42.
    EXPECT_DOUBLE_EQ(game->side1()->x(), -14 - 0.07 * 400);
    // Each step is now 0.07 * -600 = -42. From -42 the twelfth step would pass -512, so the
    // remaining ones show the bound holding.
    for (int i = 0; i < 40; ++i) {
        h.move(0, 300);
        h.advanceFrames(1);
        EXPECT_GE(game->side1()->x(), -512);
        EXPECT_EQ(game->side2()->x(), -game->side1()->x());
    }
    EXPECT_EQ(game->side1()->x(), -512);
    h.release(0, 300);
    h.press(0, 300);
    for (int i = 0; i < 40; ++i) {
        h.move(1000, 300);
        h.advanceFrames(1);
    }
    EXPECT_EQ(game->side1()->x(), 0);
    EXPECT_EQ(game->side2()->x(), 0);
    h.release(1000, 300);
    h.move(0, 300);
    h.advanceFrames(1);
    EXPECT_EQ(game->side1()->x(), 0);  // no press, no drag
}

TEST_F(FindTheDifferences, AHintScrollsToTheFirstDifferenceLeftAndRingsItWhereItWillStand) {
    // The six cases below use one hint each, more than the five the fixture gives.
    info->setSingleHint(10);
    const double w = h.runtime().library().pixels(kSymbols[0])->width();
    struct Case {
        bool inSide2;
        double x;  // the target's x in its own half
        double side1To;
    };
    // The scroll has to bring the target into the screen half its side shows. In side 1, x 505
    // ends at 505 - 250 = 255 and x 700 at 188; in side 2, which moves the opposite way, x 505
    // ends at 755 and x 100 at 612. Where the expected value is 0, the target is in view with the
    // halves unshifted.
    for (const Case& c : {Case{false, 505, -250}, Case{true, 505, -250}, Case{false, 100, 0},
                          Case{true, 100, -512}, Case{false, 700, -512}, Case{true, 700, 0}}) {
        const int firstX = static_cast<int>(c.inSide2 ? 1024 - c.x - w : c.x);
        open(c.inSide2 ? std::vector<int>{0} : std::vector<int>{}, firstX);
        const auto target = c.inSide2 ? b(0) : a(0);
        ASSERT_EQ(target->x(), c.x);
        ASSERT_TRUE(h.tapObject(*game->hintButton()));
        h.advance(BaseFDGames::kHintScrollMs + 20);
        EXPECT_EQ(game->side1()->x(), c.side1To) << c.inSide2 << " " << c.x;
        EXPECT_EQ(game->side2()->x(), -c.side1To);
        ASSERT_TRUE(target->ball);
        const platform::Point centre = target->centre();
        const double t = c.inSide2 ? -c.side1To : c.side1To;
        // The ring is a child of the game and not of the half, so the half's final offset must be
        // added to the object's centre: t sideways and -84 for the height at which the halves
        // hang.
        EXPECT_EQ(target->ball->pos(), (platform::Point{centre.x + t, centre.y - 84}));
        EXPECT_EQ(target->ball->parent(), game.get());
        h.advance(FDItem::kGlowMs);  // the glow has risen: the ring stops, the glow fades
        EXPECT_FALSE(target->ball);
        game->destroy();
    }
}

TEST_F(FindTheDifferences, AfterNineFindsTheHintGoesToTheTenthAndTheCounterFollows) {
    open();
    for (int k = 0; k < 9; ++k) find(*a(k));
    ASSERT_TRUE(h.tapObject(*game->hintButton()));
    EXPECT_EQ(game->hintCounter()->text(), "x4");
    h.advance(50);
    EXPECT_TRUE(a(9)->ball);
}

TEST_F(FindTheDifferences, SkipFinishesAtOnceWithoutABonusAndAfterTheLastFindEndsAtOnce) {
    open();
    // A marker value that shows whether Skip writes a bonus: it must still be there afterwards.
    Constants::TIME_TO_POINTS = -1;
    pressButton(*game->_graphDic.at("on_skip_memory"));
    ASSERT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 1u);
    EXPECT_EQ(Constants::TIME_TO_POINTS, -1);
    EXPECT_TRUE(clock()->isPause() || clock()->isStop());  // held: no countdown runs out after Skip
    h.advance(400'000);
    EXPECT_EQ(bus.count(CustomEvents::TIME_END), 0u);
    game->destroy();

    finishes.clear();
    open();
    for (int k = 0; k < 10; ++k) find(*a(k));
    // The tenth find has already set a delayed finish going. Skip ends the round now and keeps the
    // bonus earned, and the wait that follows shows that the delayed finish adds no second event.
    pressButton(*game->_graphDic.at("on_skip_memory"));
    EXPECT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 1u);
    EXPECT_EQ(Constants::TIME_TO_POINTS, 300);
    h.advance(3000);
    EXPECT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 1u);
}

TEST_F(FindTheDifferences, ATimeOutLosesThePlayAndLaterFindsWinNothing) {
    open();
    h.advance(302'000 + 50);
    EXPECT_EQ(bus.count(CustomEvents::TIME_END), 1u);
    // Uses tapOn and not find, because nothing here requires the copies to take taps after the
    // time-out.
    for (int k = 0; k < 10; ++k) tapOn(*a(k));
    h.advance(3000);
    EXPECT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 0u);
}

TEST_F(FindTheDifferences, InTheFirstFourMissionsTheGameWaitsForItsTutorialsOk) {
    for (const unsigned mission : {3u, 4u}) {
        info->setCurrentMission(mission);
        open();
        FindDifferencesTutorial* page = nullptr;
        // The page hangs on the stage beside the game, so it is looked for there. The raw pointer
        // is not used again after the press on its button.
        for (const auto& c : h.stage().children())
            if (auto* p = dynamic_cast<FindDifferencesTutorial*>(c.get())) page = p;
        EXPECT_EQ(page != nullptr, mission == 3);
        EXPECT_EQ(game->built(), mission == 4);
        if (page) {
            pressButton(*page->_graphDic.at("tutHide"));
            EXPECT_TRUE(game->built());
            EXPECT_EQ(game->differencesLeft().size(), 10u);
        }
        game->destroy();
    }
}

}  // namespace
