/*
 * Runs the piece-swapping puzzle on a test stage with a hand-driven clock and scripted random
 * draws, so that the positions, points and events of a run are exact. A typical test scripts the
 * shuffle, opens the puzzle, advances past the shuffle's glides, then taps pieces in pairs and
 * looks at places, tints, score and the finish event. The script goes in before the puzzle opens,
 * and nothing moves until the clock is advanced. Most waits add a small margin to the game's own
 * duration constants, so the tests follow those constants when they change.
 */
#include "Games/SwapPuzzle.h"

#include <gtest/gtest.h>

#include "Games/PieceSwap.h"
#include "Games/PuzzleTutorial.h"
#include "Games/SwapPuzzle1.h"
#include "Games/SwapPuzzle4.h"
#include "core/DifficultLevel.h"
#include "core/PopupManager.h"
#include "core/SaveData.h"
#include "display/ArtFixture.h"
#include "display/BaseTimeBar.h"
#include "display/Button.h"
#include "display/TimerTextField.h"
#include "platform/display/Stage.h"

namespace {

using testing_support::EventSpy;

// Six columns of five rows; piece k lies in column k / 5 and row k % 5, so piece 7 is in column 1,
// row 2.
constexpr int kPieces = 30;

class SwapPuzzleGame : public testing_support::ArtFixture {
protected:
    SwapPuzzleGame() {
        PopupManager::instance();  // the window registry, which closes a window by its buttons
        // Mission 0 would put the tutorial in front of the first puzzle, and a test would find no
        // pieces right after open().
        info->setCurrentMission(1);
    }
    ~SwapPuzzleGame() override {
        // Runs before the base fixture is torn down, so the stage and clock still exist. A test
        // that has already destroyed its puzzle keeps the pointer, so destroy() has to bear a
        // second call.
        if (puzzle) puzzle->destroy();
    }
    // The level as the story shows it: its clock running, the puzzle on the stage.
    template <class Level = SwapPuzzle1>
    void open() {
        // A second open() in one test replaces the pointer, so the test must destroy the earlier
        // puzzle itself; the destructor reaches only the last one.
        clock()->startTime();
        puzzle = platform::make<Level>();
        h.stage().addChild(puzzle);
    }
    // The shuffle sends piece k to the home of `targets[k]` (a permutation of 0..29).
    void scriptShuffle(const std::vector<int>& targets, std::vector<double> extra = {}) {
        // Each draw is the middle of its slot's share of 0..1, away from the borders where
        // rounding could pick a neighbour: slot 7 gives 7.5 / 30 = 0.25. The `extra` draws are
        // used after the thirty targets.
        std::vector<double> draws;
        for (int slot : targets) draws.push_back((slot + 0.5) / kPieces);
        draws.insert(draws.end(), extra.begin(), extra.end());
        random().script(draws);
    }
    std::shared_ptr<PieceSwap> piece(int k) const { return puzzle->pieces().at(k); }
    platform::Point home(int k) const { return piece(k)->_correctPos; }
    // Compares exactly, without a tolerance: a glide must end on the very coordinates of the home,
    // not near them.
    bool at(int k, platform::Point p) const { return piece(k)->x() == p.x && piece(k)->y() == p.y; }
    // A tap where the piece shows, whether or not it takes it.
    void tapOver(int k) {
        const platform::Rectangle r = h.stageBounds(*piece(k));
        h.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    void swap(int a, int b) {
        // A failed ASSERT here leaves only this helper; the calling test goes on, so the first
        // failure reported is the one to read. Tapping the same piece as `a` and `b` is a legal
        // call.
        ASSERT_TRUE(h.tapObject(*piece(a))) << a;
        ASSERT_TRUE(h.tapObject(*piece(b))) << b;
        h.advance(SwapPuzzle::kSwapGlideMs + 20);
    }
    // Skip's click reaches the game when its press movement is over.
    void tapSkip() {
        ASSERT_TRUE(h.tapObject(*child("on_skip_puzzle")));
        h.advance(2 * Button::kPressMs + 20);
    }
    std::shared_ptr<platform::DisplayObject> child(const std::string& key) const {
        // Looks at the puzzle's direct children only and gives null for an unknown name, which
        // most callers dereference unchecked.
        for (const auto& c : puzzle->children())
            if (c->name == key) return c;
        return nullptr;
    }

    std::shared_ptr<SwapPuzzle> puzzle;
    // Listens from the fixture's construction, before any puzzle opens. A test that plays several
    // puzzles must clear it between them, or the counts add up.
    EventSpy finishes{EventManager::instance(), {CustomEvents::SCENE_FINISHED}, &h.clock()};
};

// Pairs (0 1) (2 3) (4 5), the cycle 6 -> 7 -> 8 -> 6, pairs (9 10) ... (27 28), and 29 at home.
std::vector<int> pairedShuffle() {
    std::vector<int> targets(kPieces);
    // k ^ 1 flips the lowest bit, so 4 goes to 5 and 5 to 4, and one swap settles both.
    for (int k = 0; k < 6; ++k) targets[k] = k ^ 1;
    // A cycle of three cannot be settled by one swap: swapping 6 and 8 brings 6 home but puts 8 on
    // 7's home, and swapping 7 and 8 then settles both.
    targets[6] = 7, targets[7] = 8, targets[8] = 6;
    // The pairs start at an odd number here, so k ^ 1 would not do: 9 goes to 10, 10 to 9, and so
    // on up to 27 and 28.
    for (int k = 9; k < 29; ++k) targets[k] = (k - 9) % 2 ? k - 1 : k + 1;
    targets[29] = 29;
    return targets;
}
// The draw that leaves piece 29 at home when the shuffle pairs it with a random piece.
const std::vector<double> kKeepLast{(29 + 0.5) / kPieces};

TEST_F(SwapPuzzleGame, CutsThePictureIntoABoardThatStandsWhollyOnTheStageUnderTheFrame) {
    open();
    ASSERT_EQ(puzzle->pieces().size(), std::size_t(kPieces));
    const auto foto = h.runtime().library().getDefinition("puzzle1");
    ASSERT_TRUE(foto);
    const double pw = std::floor(foto->width / 6.0), ph = std::floor(foto->height / 5.0);
    // The frame's depth is the reference for the draw order: pieces lie below it and the skip
    // button directly above it.
    const int wood = puzzle->getChildIndex(child("wood_layer").get());
    for (int k = 0; k < kPieces; ++k) {
        // Column by column, top to bottom.
        EXPECT_EQ(home(k),
                  (platform::Point{(k / 5) * pw + std::floor((1024 - 6 * pw) / 2), (k % 5) * ph + 46}))
            << k;
        EXPECT_TRUE(at(k, home(k))) << k;
        EXPECT_EQ(piece(k)->width(), pw);
        EXPECT_NEAR(piece(k)->tintAmount(), PieceSwap::kAwayAmount, 1e-9);
        EXPECT_LT(puzzle->getChildIndex(piece(k).get()), wood);
    }
    // Inside the frame's opening, above the bar.
    const platform::Rectangle first = h.stageBounds(*piece(0)), last = h.stageBounds(*piece(kPieces - 1));
    EXPECT_GE(first.x, 34);
    EXPECT_LE(last.x + last.width, 1024 - 34);
    EXPECT_LE(last.y + last.height, SwapPuzzle::kTimeY);
    EXPECT_EQ(puzzle->timeBar()->y(), SwapPuzzle::kTimeY);
    EXPECT_EQ(puzzle->timeText()->x(), SwapPuzzle::kTimeTextX);
    EXPECT_EQ(puzzle->getChildIndex(child("on_skip_puzzle").get()), wood + 1);
    EXPECT_FALSE(child("on_skip_puzzle")->visible());
    EXPECT_EQ(child("bg_puzzle")->y(), -84);
}

TEST_F(SwapPuzzleGame, ShowsThePictureThenShufflesAndTakesTapsOnlyFromTheGlidesEnd) {
    scriptShuffle(pairedShuffle(), kKeepLast);
    open();
    auto overlay = puzzle->getChildAt(puzzle->numChildren() - 1);
    ASSERT_TRUE(dynamic_cast<platform::Bitmap*>(overlay));
    EXPECT_EQ(overlay->y(), 46);
    h.advance(SwapPuzzle::kShowMs + SwapPuzzle::kFadeMs + 20);
    EXPECT_FALSE(puzzle->contains(overlay));
    tapOver(0);
    EXPECT_FALSE(puzzle->firstPick());

    // The clock now stands 20 ms into the shuffle. The next two steps stop 80 ms before the glides
    // end and 40 ms after, which pins the moment when the pieces begin to take taps.
    h.advance(SwapPuzzle::kShuffleAtMs - SwapPuzzle::kShowMs - SwapPuzzle::kFadeMs);
    EXPECT_TRUE(child("on_skip_puzzle")->visible());
    EXPECT_FALSE(piece(0)->listening());
    h.advance(SwapPuzzle::kShuffleGlideMs - 100);
    EXPECT_FALSE(piece(0)->listening());
    h.advance(120);
    for (int k = 0; k < kPieces; ++k) {
        EXPECT_TRUE(at(k, home(pairedShuffle()[k]))) << k;
        EXPECT_TRUE(piece(k)->listening()) << k;
    }
    // The piece the shuffle left at home counts as placed, grey and tappable, with no point.
    EXPECT_NEAR(piece(29)->tintAmount(), PieceSwap::kAwayAmount, 1e-9);
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
}

TEST_F(SwapPuzzleGame, ASwapScoresEachPieceItBringsHomeAndLocksIt) {
    scriptShuffle(pairedShuffle(), kKeepLast);
    open();
    h.advance(SwapPuzzle::kShuffleAtMs + SwapPuzzle::kShuffleGlideMs + 20);
    struct Case {
        int a, b;
        int points;
        std::vector<int> locked, open;
    };
    // The cases run in order on one board, each starting from what the last one left, so the
    // points are compared as differences.
    for (const Case& c : {Case{0, 1, 2, {0, 1}, {}},     // both home
                          Case{6, 8, 1, {6}, {8}},       // one home, the other grey and tappable
                          Case{29, 29, 1, {29}, {}}}) {  // a piece at home picked twice
        const int before = Constants::TEMP_SCORE_POINTS;
        swap(c.a, c.b);
        EXPECT_EQ(Constants::TEMP_SCORE_POINTS - before, c.points) << c.a << "-" << c.b;
        for (int k : c.locked) {
            EXPECT_TRUE(at(k, home(k))) << k;
            EXPECT_FALSE(piece(k)->listening()) << k;
            EXPECT_EQ(piece(k)->tintAmount(), 0) << k;
        }
        for (int k : c.open) {
            EXPECT_TRUE(piece(k)->listening()) << k;
            EXPECT_NEAR(piece(k)->tintAmount(), PieceSwap::kAwayAmount, 1e-9) << k;
        }
    }
    // A locked piece takes no more taps.
    tapOver(0);
    EXPECT_FALSE(puzzle->firstPick());
}

TEST_F(SwapPuzzleGame, ANewPairMayBePickedWhileASwapGlidesAndTheLastSwapWinsOnce) {
    scriptShuffle(pairedShuffle(), kKeepLast);
    open();
    h.advance(SwapPuzzle::kShuffleAtMs + SwapPuzzle::kShuffleGlideMs + 20);
    ASSERT_TRUE(h.tapObject(*piece(0)));
    ASSERT_TRUE(h.tapObject(*piece(1)));
    EXPECT_FALSE(puzzle->firstPick());
    // No time is advanced between the two pairs, so the second is picked before the first has
    // landed. One glide's wait then settles both, for 2 + 2 points.
    ASSERT_TRUE(h.tapObject(*piece(2)));
    ASSERT_TRUE(h.tapObject(*piece(3)));
    h.advance(SwapPuzzle::kSwapGlideMs + 20);
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 4);
    swap(4, 5);
    swap(6, 8);  // 6 home; 8 now on 7's home, 7 on 8's
    swap(7, 8);
    for (int k = 9; k < 29; k += 2) swap(k, k + 1);
    EXPECT_TRUE(puzzle->solved());
    // 4 points from the first two pairs, 2 from (4 5), 1 and 2 from the cycle, and 20 from the
    // last ten pairs. Piece 29 gives none, as it was never picked, yet the puzzle counts as
    // solved.
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 29);
    // swap() runs only 20 ms past the glide, so the delay before the finish has not yet passed.
    EXPECT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 0u);
    h.advance(SwapPuzzle::kFinishDelayMs);
    ASSERT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 1u);
    EXPECT_FALSE(finishes.records()[0].data.has_value());
    const int left = puzzle->timeBar()->currentStart();
    EXPECT_GT(left, 280);
    EXPECT_EQ(Constants::TIME_TO_POINTS, left);
    // No time-out follows the finish.
    h.advance(400'000);
    EXPECT_EQ(bus.count(CustomEvents::TIME_END), 0u);
    EXPECT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 1u);
}

TEST_F(SwapPuzzleGame, SkipGlidesEveryPieceHomeAndFinishesWithoutPoints) {
    for (const unsigned difficulty : {DifficultLevel::NORMAL, DifficultLevel::CASUAL}) {
        Constants::DIFFICULT_LEVEL = difficulty;
        // A value the game would not leave as seconds, which shows whether the finish wrote to it:
        // the casual run must still find -1.
        Constants::TIME_TO_POINTS = -1;
        finishes.clear();
        scriptShuffle(pairedShuffle(), kKeepLast);
        open();
        EXPECT_EQ(puzzle->timeBar()->visible(), difficulty == DifficultLevel::NORMAL);
        h.advance(SwapPuzzle::kShuffleAtMs + 100);  // in the middle of the shuffle's glides
        tapOver(0);
        EXPECT_FALSE(puzzle->firstPick());
        tapSkip();
        h.advance(SwapPuzzle::kSwapGlideMs + 20);
        for (int k = 0; k < kPieces; ++k) {
            EXPECT_TRUE(at(k, home(k))) << k;
            EXPECT_EQ(piece(k)->tintAmount(), 0) << k;
            EXPECT_FALSE(piece(k)->listening()) << k;
        }
        EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
        h.advance(SwapPuzzle::kFinishDelayMs);
        ASSERT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 1u) << difficulty;
        if (difficulty == DifficultLevel::NORMAL) {
            EXPECT_LE(Constants::TIME_TO_POINTS, 1);
            EXPECT_EQ(puzzle->rating(), 1u);
        } else {
            EXPECT_EQ(Constants::TIME_TO_POINTS, -1);
            EXPECT_EQ(puzzle->rating(), 3u);
        }
        // The next round opens a new puzzle over this pointer, so the old one has to leave the
        // stage and stop its work first.
        puzzle->destroy();
    }
}

TEST_F(SwapPuzzleGame, SkipBetweenTheSolutionAndTheFinishStillFinishesOnce) {
    scriptShuffle(pairedShuffle(), kKeepLast);
    open();
    h.advance(SwapPuzzle::kShuffleAtMs + SwapPuzzle::kShuffleGlideMs + 20);
    for (int k = 0; k < 6; k += 2) swap(k, k + 1);
    swap(6, 8);
    swap(7, 8);
    for (int k = 9; k < 29; k += 2) swap(k, k + 1);
    ASSERT_TRUE(puzzle->solved());
    tapSkip();
    // The swaps had earned 29 points; skipping takes them all back, even after the solution.
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
    EXPECT_EQ(puzzle->timeBar()->currentStart(), 1);
    h.advance(3000);
    EXPECT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 1u);
}

TEST_F(SwapPuzzleGame, ATimeOutHidesTheFrameAndClockAndNoSwapFinishesAfterIt) {
    scriptShuffle(pairedShuffle(), kKeepLast);
    open();
    h.advance(SwapPuzzle::kShuffleAtMs + SwapPuzzle::kShuffleGlideMs + 20);
    for (int k = 0; k < 6; k += 2) swap(k, k + 1);
    swap(6, 8);
    swap(7, 8);
    // Stops before 27, so that the last pair can be tapped without swap(), which would run its
    // glide to the end.
    for (int k = 9; k < 27; k += 2) swap(k, k + 1);
    ASSERT_TRUE(h.tapObject(*piece(27)));
    ASSERT_TRUE(h.tapObject(*piece(28)));
    EventManager::instance().post(CustomEvents::TIME_END);  // while the last swap glides
    EXPECT_FALSE(child("on_skip_puzzle")->visible());
    EXPECT_FALSE(h.find("wood")->visible());
    EXPECT_FALSE(puzzle->timeBar()->visible());
    EXPECT_FALSE(puzzle->timeText()->visible());
    h.advance(SwapPuzzle::kSwapGlideMs + SwapPuzzle::kFinishDelayMs + 100);
    // The glide still lands and solves the board, but the time-out has already decided the scene,
    // so no finish may follow.
    EXPECT_TRUE(puzzle->solved());
    EXPECT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 0u);
}

TEST_F(SwapPuzzleGame, RatesByTheSecondsLeftAndOnlyRaisesTheSavedStars) {
    open();
    struct Case {
        int secondsLeft;
        unsigned stars;
    };
    // The values sit on both sides of each limit: three stars from 210 seconds, two from 105, and
    // one below that, even at 0.
    for (const Case& c : {Case{300, 3}, Case{210, 3}, Case{209, 2}, Case{105, 2}, Case{104, 1}, Case{0, 1}}) {
        puzzle->timeBar()->setCurrentStart(c.secondsLeft);
        EXPECT_EQ(puzzle->rating(), c.stars) << c.secondsLeft;
    }
    auto& slot = info->sceneInfo[1][4];
    slot.starsNum = 2;
    // 104 seconds rate one star, less than the two stored, so the slot must keep its two; 250
    // seconds then rate three and replace them, in memory and in the save.
    puzzle->timeBar()->setCurrentStart(104);
    puzzle->checkStarsInButton(4);
    EXPECT_EQ(slot.starsNum, 2u);
    puzzle->timeBar()->setCurrentStart(250);
    puzzle->checkStarsInButton(4);
    EXPECT_EQ(slot.starsNum, 3u);
    auto saved = SaveData::loadData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sceneInfo[1][4].starsNum, 3u);
}

TEST_F(SwapPuzzleGame, TheTutorialComesBeforeTheFirstPuzzleOfMissionZeroOnceARun) {
    info->setCurrentMission(0);
    auto tutorials = [this] {
        int open = 0;
        for (const auto& c : h.stage().children()) open += dynamic_cast<PuzzleTutorial*>(c.get()) != nullptr;
        return open;
    };
    open();
    EXPECT_EQ(tutorials(), 1);
    EXPECT_FALSE(puzzle->started());
    EXPECT_TRUE(puzzle->pieces().empty());
    // The tutorial is the second child from the top of the stage, so one more object lies over it.
    auto* tutorial = dynamic_cast<PuzzleTutorial*>(h.stage().getChildAt(h.stage().numChildren() - 2));
    ASSERT_TRUE(tutorial);
    // Only its OK closes it.
    h.tap(100, 300);
    EXPECT_EQ(tutorials(), 1);
    ASSERT_TRUE(h.tapObject(*tutorial->_graphDic.at("tutHide")));
    h.advance(2 * Button::kPressMs + 20);
    EXPECT_EQ(tutorials(), 0);
    EXPECT_TRUE(puzzle->started());
    EXPECT_EQ(puzzle->pieces().size(), std::size_t(kPieces));
    puzzle->destroy();

    // The mission is still 0, so only the tutorial's earlier showing keeps it away; this puzzle
    // starts at once.
    open<SwapPuzzle4>();
    EXPECT_EQ(tutorials(), 0);
    EXPECT_TRUE(puzzle->started());
    EXPECT_EQ(child("bg_puzzle")->y(), -168);
}

}  // namespace
