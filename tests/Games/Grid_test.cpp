#include "Games/MatchThree/Grid.h"

#include <gtest/gtest.h>

#include "Games/MatchThree/MatchThreePlayer.h"
#include "Games/MatchThreeFixture.h"

namespace {

using testing_support::EventSpy;
using testing_support::MatchThreeFixture;

// No run anywhere: each row is the one above moved on by two colours.
const std::vector<std::string> kStill = {"bgprybgp", "prybgpry", "ybgprybg", "gprybgpr",
                                         "rybgpryb", "bgprybgp", "prybgpry"};

// A swap of (4,2) with (5,2) lines up red in row 4 and green in row 5; when the first new gems
// are those of nextGems("ygypyb") the new top row lines up yellow, a second wave.
const std::vector<std::string> kTwoRows = {"bgprybgp", "prybgpry", "ybgprybg", "gprybgpr",
                                           "rrgbpryb", "ggrrybgp", "pbybgpry"};

class Board : public MatchThreeFixture {
protected:
    struct Wave {
        int64_t at;
        std::vector<std::vector<std::pair<unsigned, unsigned>>> runs;
    };
    // Every wave the board posts, with its runs as cells.
    void record(Grid& grid) {
        grid.listen(CustomEvents::DESTROY_GEMS, [this](platform::Event& e) {
            Wave wave{h.clock().now(), {}};
            for (const auto& run : **e.dataAs<Grid::Runs*>()) {
                wave.runs.emplace_back();
                for (const auto& place : run) wave.runs.back().emplace_back(place->row(), place->col());
            }
            waves.push_back(wave);
        });
        grid.listen(CustomEvents::DESTROYING_GEMS_FINISHED, [this](platform::Event&) { finished.push_back(h.clock().now()); });
    }
    std::vector<Wave> waves;
    std::vector<int64_t> finished;
};

TEST_F(Board, AFreshBoardHoldsNoRunAndEveryGemIsArmed) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        h.runtime().random().seed(seed);
        auto grid = platform::make<Grid>();
        EXPECT_TRUE(grid->scanAll().empty());
        for (const auto& row : grid->placesVector())
            for (const auto& place : row) {
                ASSERT_NE(place->gem(), nullptr);
                EXPECT_TRUE(place->gem()->armed());
                EXPECT_FALSE(place->gem()->type().empty());
            }
        grid->destroy();
    }
}

TEST_F(Board, ScansColumnsFirstThenRowsAndRunsMayShareCells) {
    // A red cross around (3,3) and a yellow row of four at the bottom.
    auto grid = board({"bgprybgp", "prybgpry", "ybgrybbg", "gprrrbpr", "rybrpryb", "bgpyybgp", "pryyyypy"});
    const auto runs = grid->scanAll();
    ASSERT_EQ(runs.size(), 3u);
    auto cells = [](const Grid::Run& run) {
        std::vector<std::pair<unsigned, unsigned>> out;
        for (const auto& place : run) out.emplace_back(place->row(), place->col());
        return out;
    };
    using Cells = std::vector<std::pair<unsigned, unsigned>>;
    EXPECT_EQ(cells(runs[0]), (Cells{{2, 3}, {3, 3}, {4, 3}}));          // column 3, top down
    EXPECT_EQ(cells(runs[1]), (Cells{{3, 2}, {3, 3}, {3, 4}}));          // row 3, left to right
    EXPECT_EQ(cells(runs[2]), (Cells{{6, 2}, {6, 3}, {6, 4}, {6, 5}}));  // row 6
}

TEST_F(Board, ASwipeNeedsMoreThanFivePointsAndATieGoesUpOrDown) {
    struct Case {
        double dx, dy;
        std::string direction;  // "" when the swipe does nothing
    };
    for (const Case& c : {Case{5, 0, ""}, Case{3, 4, ""}, Case{6, 0, "right"}, Case{-6, 0, "left"},
                          Case{0, 6, "down"}, Case{0, -6, "up"}, Case{5, 5, "down"}, Case{-5, -5, "up"},
                          Case{-5, 5, "down"}, Case{7, -6, "right"}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        auto grid = board(kStill);
        swipe(3, 3, c.dx, c.dy);
        const auto& gem = grid->place(3, 3)->gem();
        EXPECT_EQ(grid->busy(), !c.direction.empty());
        EXPECT_EQ(gem->direction(), c.direction);
        EXPECT_EQ(gem->armed(), c.direction.empty());  // a release without a swipe arms it again
        grid->destroy();
    }
}

TEST_F(Board, AReleasedGemHearsNoMoreMovesUntilItIsPressedAgain) {
    auto grid = board(kStill);
    const auto at = cellOnStage(3, 3);
    h.press(at.x, at.y);
    h.move(at.x + 2, at.y);
    h.release(at.x + 2, at.y);
    h.move(at.x + 20, at.y);  // the pointer passes over the gem without a press
    EXPECT_FALSE(grid->busy());
    swipe(3, 3, 20, 0);
    EXPECT_TRUE(grid->busy());
}

TEST_F(Board, ASwipeOffTheEdgeSwapsNothingAndTheGemCanBeSwipedAgainAtOnce) {
    auto grid = board(kStill);
    for (auto [row, col, direction] : {std::tuple{0u, 0u, "up"}, std::tuple{0u, 0u, "left"}, std::tuple{6u, 7u, "down"},
                                       std::tuple{6u, 7u, "right"}}) {
        swipe(row, col, direction);
        EXPECT_FALSE(grid->busy()) << direction;
        EXPECT_TRUE(grid->place(row, col)->gem()->armed());
    }
    swipe(0, 0, "right");
    EXPECT_TRUE(grid->busy());
}

TEST_F(Board, ASwapWithoutARunGoesBackWithItsSoundAndNoWave) {
    auto grid = board(kStill);
    record(*grid);
    const auto first = grid->place(3, 3)->gem(), second = grid->place(3, 4)->gem();
    const auto before = audio().plays().size();
    swipe(3, 3, "right");
    for (const auto& row : grid->placesVector())
        for (const auto& place : row) EXPECT_FALSE(place->gem()->armed());
    h.advance(Grid::kSwapMs);
    EXPECT_EQ(grid->place(3, 3)->gem(), second);  // swapped, no run: on its way back
    ASSERT_EQ(audio().plays().size(), before + 1);
    EXPECT_EQ(audio().plays().back().sound, "zamiana_no");
    EXPECT_DOUBLE_EQ(audio().plays().back().volume, 0.5);
    h.advance(Grid::kSwapMs - 20);
    EXPECT_TRUE(grid->busy());
    h.advance(20);
    EXPECT_FALSE(grid->busy());
    EXPECT_EQ(grid->place(3, 3)->gem(), first);
    EXPECT_EQ(grid->place(3, 4)->gem(), second);
    EXPECT_TRUE(first->armed());
    EXPECT_TRUE(waves.empty());
    EXPECT_EQ(letters(*grid), kStill);
}

TEST_F(Board, ARunOfThreeInTheSwapsOwnRowIsReportedOnce) {
    auto rows = kStill;
    rows[0] = "bbgbybgp";  // (0,2) to the right lines up blue
    auto grid = board(rows);
    ASSERT_TRUE(grid->scanAll().empty());
    record(*grid);
    swipe(0, 2, "right");
    h.advance(Grid::kSwapMs);
    ASSERT_EQ(waves.size(), 1u);
    using Cells = std::vector<std::pair<unsigned, unsigned>>;
    EXPECT_EQ(waves[0].runs, (std::vector<Cells>{{{0, 0}, {0, 1}, {0, 2}}}));
}

TEST_F(Board, AnLShapeGivesTwoRunsAndItsCornerGoesOnce) {
    auto rows = kStill;
    rows[1] = "prrbgpry";  // (1,2) red comes down to (2,2)
    rows[2] = "rrgprybg";
    rows[3] = "gprybgpr";
    rows[3][2] = 'r';
    rows[4][2] = 'r';
    rows[4][1] = 'g';
    auto grid = board(rows);
    ASSERT_TRUE(grid->scanAll().empty());
    record(*grid);
    nextGems("bgpryb");  // one draw more than the five new gems
    swipe(1, 2, "down");
    h.advance(Grid::kSwapMs);
    ASSERT_EQ(waves.size(), 1u);
    using Cells = std::vector<std::pair<unsigned, unsigned>>;
    EXPECT_EQ(waves[0].runs, (std::vector<Cells>{{{2, 0}, {2, 1}, {2, 2}}, {{2, 2}, {3, 2}, {4, 2}}}));
    EXPECT_EQ(h.runtime().random().scriptedLeft(), 1u);  // five gems went, five came
}

TEST_F(Board, GemsFallByTheCellsEmptiedBelowThemAndNewOnesComeFromAbove) {
    auto grid = board(kTwoRows);
    ASSERT_TRUE(grid->scanAll().empty());
    record(*grid);
    nextGems("ygypybbrg");
    const auto top = grid->place(0, 0)->gem();
    swipe(4, 2, "down");
    h.advance(Grid::kSwapMs);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(waves[0].runs.size(), 2u);
    // Rows 4 and 5 of column 0 went: rows 0-3 are on their way two rows down, two new gems come
    // in at rows 0 and 1, each from two cells above.
    for (unsigned r : {2u, 3u, 4u, 5u}) {
        EXPECT_EQ(grid->place(r, 0)->gem(), nullptr) << r;
        EXPECT_FALSE(grid->place(r, 0)->isFree()) << r;
    }
    for (unsigned r : {0u, 1u}) {
        ASSERT_NE(grid->place(r, 0)->gem(), nullptr);
        EXPECT_DOUBLE_EQ(grid->place(r, 0)->gem()->y(), -2.0 * Constants::MAX_GEM_HEIGHT);
        EXPECT_FALSE(grid->place(r, 0)->gem()->armed());
    }
    h.advance(Grid::kDropDelayMs + 500);
    EXPECT_EQ(grid->place(2, 0)->gem(), top);
    EXPECT_TRUE(top->armed());  // a gem that landed is armed at once
    EXPECT_DOUBLE_EQ(top->y(), 0);
    EXPECT_EQ(letters(*grid)[0].substr(0, 3), "yyy");
}

TEST_F(Board, ACascadeGoesInWavesAndEndsOnceWithEveryGemArmed) {
    auto grid = board(kTwoRows);
    record(*grid);
    nextGems("ygypybbrg");
    swipe(4, 2, "down");
    const int64_t start = h.clock().now();
    h.advance(Grid::kSwapMs);
    h.advance(700);
    swipe(6, 6, "right");  // during the cascade: nothing
    settle();
    ASSERT_EQ(waves.size(), 2u);
    const double frame = 1000.0 / 60;  // tweens and calls run on frames
    EXPECT_NEAR(double(waves[0].at - start), Grid::kSwapMs, frame);
    EXPECT_NEAR(double(waves[1].at - waves[0].at), Grid::kRescanMs, frame);
    using Cells = std::vector<std::pair<unsigned, unsigned>>;
    EXPECT_EQ(waves[1].runs, (std::vector<Cells>{{{0, 0}, {0, 1}, {0, 2}}}));
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NEAR(double(finished[0] - waves[1].at), Grid::kRescanMs, frame);
    EXPECT_EQ(letters(*grid), (std::vector<std::string>{"brgrybgp", "gpbbgpry", "bgpprybg", "pryybgpr", "ybgbpryb",
                                                         "gprrybgp", "pbybgpry"}));
    EXPECT_FALSE(grid->busy());
    for (const auto& row : grid->placesVector())
        for (const auto& place : row) EXPECT_TRUE(place->gem()->armed());
}

TEST_F(Board, GemsStillFallingOrVanishingWhenTheBoardGoesLeaveItAlone) {
    for (int64_t after : {Grid::kSwapMs + 10, Grid::kSwapMs + 300, Grid::kSwapMs + 560 + 30}) {
        SCOPED_TRACE(after);
        auto grid = board(kTwoRows);
        record(*grid);
        nextGems("ygypybbrg");
        swipe(4, 2, "down");
        h.advance(after);
        grid->destroy();
        grid->destroy();
        settle();
        EXPECT_TRUE(finished.empty());
        EXPECT_TRUE(grid->placesVector().empty());
        EXPECT_EQ(grid->numChildren(), 0u);
        EXPECT_EQ(grid->parent(), nullptr);
        waves.clear();
        while (h.runtime().random().scriptedLeft() > 0) h.runtime().random().next();  // the draws not made
    }
}

// Seeded random boards swiped at random (and every other time where a player sees a run): a
// settled board never holds a run or a hole, and every swipe settles.
TEST_F(Board, ThousandsOfSwipesNeverLeaveARunAHoleOrALoop) {
    int swipes = 0, cascades = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        h.runtime().random().seed(seed);
        auto grid = platform::make<Grid>();
        grid->setPosition(kBoardX, kBoardY);
        h.stage().addChild(grid);
        grid->listen(CustomEvents::DESTROYING_GEMS_FINISHED, [&cascades](platform::Event&) { ++cascades; });
        for (int i = 0; i < 150; ++i, ++swipes) {
            const unsigned row = unsigned(Constants::getRandom(0, 6)), col = unsigned(Constants::getRandom(0, 7));
            static const char* const kDirections[] = {"up", "down", "left", "right"};
            std::string direction = kDirections[Constants::getRandom(0, 3)];
            unsigned r = row, c = col;
            if (i % 2 == 0) {
                if (auto swap = MatchThreePlayer::pickSwap(MatchThreePlayer::shownColours(*grid), {})) {
                    r = swap->row, c = swap->col, direction = swap->direction;
                }
            }
            swipe(r, c, direction);
            int waited = 0;
            for (; grid->busy() && waited < 600; ++waited) h.advance(100);
            ASSERT_LT(waited, 600) << "seed " << seed << " swipe " << i;
            ASSERT_TRUE(grid->scanAll().empty()) << "seed " << seed << " swipe " << i;
            for (const auto& line : grid->placesVector())
                for (const auto& place : line) {
                    ASSERT_NE(place->gem(), nullptr);
                    ASSERT_TRUE(place->gem()->armed());
                    ASSERT_DOUBLE_EQ(place->gem()->y(), 0);
                }
        }
        grid->destroy();
    }
    EXPECT_GE(swipes, 1200);
    EXPECT_GT(cascades, 400);  // half the swipes line something up
}

}  // namespace
