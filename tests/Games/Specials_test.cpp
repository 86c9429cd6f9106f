#include <gtest/gtest.h>

#include "Games/MatchThree/ArrowBomb.h"
#include "Games/MatchThree/DoubleArrowBomb.h"
#include "Games/MatchSceneFixture.h"

namespace {

using testing_support::MatchSceneFixture;
using Cells = std::vector<std::pair<unsigned, unsigned>>;

const std::vector<std::string> kStill = {"bgprybgp", "prybgpry", "ybgprybg", "gprybgpr",
                                         "rybgpryb", "bgprybgp", "prybgpry"};

class Specials : public MatchSceneFixture {
protected:
    static Cells cells(const Grid::Run& run) {
        Cells out;
        for (const auto& place : run) out.emplace_back(place->row(), place->col());
        return out;
    }
    // The lists of every wave as the board removes them (after the scene has added its lines).
    void record(Grid& grid) {
        grid.listen(CustomEvents::DESTROY_GEMS, [this](platform::Event& e) {
            waves.emplace_back();
            for (const auto& run : **e.dataAs<Grid::Runs*>()) waves.back().push_back(cells(run));
        });
    }
    std::shared_ptr<BaseGem> gem(const Scene& scene, unsigned r, unsigned c) { return scene.grid()->place(r, c)->gem(); }
    std::vector<std::vector<Cells>> waves;
};

TEST_F(Specials, TheSameColourCountStopsAtTheFirstGroupOfFour) {
    struct Case {
        std::string row;
        std::size_t length;  // the list: the row's first cells
        unsigned count;
    };
    for (const Case& c : {Case{"rrrbgpyb", 3, 3}, Case{"rrrrbgpy", 4, 4}, Case{"rrrrrbgp", 5, 5},
                          Case{"rrrrggbp", 6, 4}, Case{"ggrrrrbp", 6, 4}, Case{"grrrrrgb", 7, 5},
                          Case{"gggrbpyb", 4, 1}, Case{"yyyyyyyy", 8, 8}}) {
        SCOPED_TRACE(c.row);
        auto rows = kStill;
        rows[0] = c.row;
        auto grid = board(rows);
        Grid::Run list(grid->placesVector()[0].begin(), grid->placesVector()[0].begin() + c.length);
        EXPECT_EQ(Scene::checkSameType(list), c.count);
        grid->destroy();
    }
}

TEST_F(Specials, AnOverlayTurnsAnEighthEverySecondAndTellsItsLines) {
    auto arrow = platform::make<ArrowBomb>();
    auto cross = platform::make<DoubleArrowBomb>();
    const std::vector<std::string> arrowStates = {"vertical", "crossRight", "horizonstal", "crossLeft",
                                                  "vertical", "crossRight", "horizonstal", "crossLeft", "vertical"};
    const std::vector<double> angles = {0, 45, 90, 135, 180, -135, -90, -45, 0};
    TimeManager::getInstance()->startTime();
    TimeManager::getInstance()->pauseTime();  // the overlays turn on their own timers
    for (std::size_t second = 0; second < arrowStates.size(); ++second) {
        SCOPED_TRACE(second);
        EXPECT_DOUBLE_EQ(arrow->rotation(), angles[second]);
        EXPECT_EQ(arrow->getState(), arrowStates[second]);
        EXPECT_EQ(cross->getState(), second % 2 == 0 ? "doubleVertHor" : "doubleCross");
        h.advance(1000);
    }
    arrow->destroy();
    h.advance(1000);
    EXPECT_DOUBLE_EQ(arrow->rotation(), 45);  // stopped with its teardown
    cross->destroy();
}

TEST_F(Specials, TheLinesOfEachSpecialAndState) {
    auto scene = level(kStill, R"([[3,0,"red"]])"_json);
    struct Case {
        unsigned row, col;
        std::string kind, state;
        Cells cells;
    };
    Cells row3, col3, slash, backslash;
    for (unsigned c = 0; c < 8; ++c) row3.emplace_back(3, c);
    for (unsigned r = 0; r < 7; ++r) col3.emplace_back(r, 3);
    for (unsigned r = 0; r < 7; ++r) slash.emplace_back(r, 6 - r);
    for (unsigned r = 0; r < 7; ++r) backslash.emplace_back(r, r);
    auto join = [](Cells a, const Cells& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    for (const Case& c : {
             Case{3, 3, "arrow", "horizonstal", row3},
             Case{3, 3, "arrow", "vertical", col3},
             Case{3, 3, "arrow", "crossRight", slash},
             Case{3, 3, "arrow", "crossLeft", backslash},
             Case{0, 7, "arrow", "crossLeft", {{0, 7}}},
             Case{0, 7, "arrow", "crossRight", {{0, 7}, {1, 6}, {2, 5}, {3, 4}, {4, 3}, {5, 2}, {6, 1}}},
             Case{6, 0, "arrow", "crossLeft", {{6, 0}}},
             Case{2, 5, "arrow", "crossLeft", {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 7}}},
             Case{3, 3, "doubleArrow", "doubleVertHor", join(row3, col3)},
             Case{3, 3, "doubleArrow", "doubleCross", join(slash, backslash)},
             Case{3, 3, "doubleArrow", "vertical", {}},
         }) {
        SCOPED_TRACE(c.kind + " " + c.state + " at " + std::to_string(c.row) + "," + std::to_string(c.col));
        auto g = gem(*scene, c.row, c.col);
        g->setSpecialType(c.kind);
        EXPECT_EQ(cells(scene->getVec2BombDestroy(*g, c.state)), c.cells);
    }
    EXPECT_EQ(cells(scene->getVec2BombDestroy(*gem(*scene, 3, 3), "doubleVertHor")).size(), 15u);
}

// Four in a line leave an arrow, five or more a cross, three nothing: on the swapped cell of a
// swap's own line, else on the line's last cell; the next gem that rests there carries it.
TEST_F(Specials, ALineOfFourOrMoreLeavesASpecialForTheNextGemThere) {
    struct Case {
        std::string name;
        std::string row0, row1;
        unsigned swipeCol;  // (1, col) swiped up
        std::string refill;
        std::string kind;  // "" for none
        unsigned markCol;
    };
    for (const Case& c : {
             Case{"three", "rrgbybgp", "prrbgpry", 2, "bgp", "", 0},
             Case{"four", "rrgrybgp", "prrbgpry", 2, "bgpy", "arrow", 2},
             Case{"five", "rrgrrbgp", "prrbgpry", 2, "bgpyb", "doubleArrow", 2},
         }) {
        SCOPED_TRACE(c.name);
        auto rows = kStill;
        rows[0] = c.row0;
        rows[1] = c.row1;
        auto scene = level(rows, R"([[30,0,"red"]])"_json);
        ASSERT_TRUE(scene->grid()->scanAll().empty());
        nextGems(c.refill);
        swipe(1, c.swipeCol, "up");
        h.advance(Grid::kSwapMs);
        for (unsigned col = 0; col < 8; ++col) {
            const auto g = gem(*scene, 0, col);
            const bool marked = !c.kind.empty() && col == c.markCol;
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->specialType(), marked ? c.kind : "") << col;
            EXPECT_EQ(g->specialDeco() != nullptr, marked) << col;
            EXPECT_DOUBLE_EQ(g->alpha(), marked ? BaseGem::kSpecialAlpha : 1.0) << col;
        }
        if (!c.kind.empty()) {
            const auto& deco = gem(*scene, 0, c.markCol)->specialDeco();
            EXPECT_EQ(dynamic_cast<DoubleArrowBomb*>(deco.get()) != nullptr, c.kind == "doubleArrow");
            EXPECT_DOUBLE_EQ(deco->alpha(), c.kind == "doubleArrow" ? BaseGem::kCrossAlpha : 1.0);
        }
        scene->destroy();
    }
}

TEST_F(Specials, ALineOfFourMadeInACascadeLeavesItsArrowOnTheLastCell) {
    // The swap clears rows 4 and 5 at the left; the new gems of columns 0-2 make a yellow four
    // with (0,3).
    auto scene = level({"bgpyrbgp", "prybgpry", "ybgprybg", "gprybgpr", "rrgbpryb", "ggrrybgp", "pbybgpry"},
                       R"([[90,0,"red"]])"_json);
    ASSERT_TRUE(scene->grid()->scanAll().empty());
    record(*scene->grid());
    nextGems("ygypyb" "brgp");
    swipe(4, 2, "down");
    settle();
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[1], (std::vector<Cells>{{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}));
    EXPECT_EQ(gem(*scene, 0, 3)->specialType(), "arrow");
    EXPECT_EQ(gem(*scene, 0, 2)->specialType(), "");
}

// A special fires with the line it lies in: its lines join the wave, specials on them fire in
// turn, and of several specials in one list only the first fires through it.
TEST_F(Specials, SpecialsFireTheirLinesAndSetOthersOff) {
    auto rows = kStill;
    rows[0] = "bbgbybgp";  // (0,2) to the right lines up (0,0)-(0,2)
    struct Case {
        std::string name;
        int64_t waitMs;  // from the specials' making to the swipe
        std::vector<std::tuple<unsigned, unsigned, std::string>> specials;
        std::vector<Cells> lists;
    };
    Cells run = {{0, 0}, {0, 1}, {0, 2}}, row0, col0, col6;
    for (unsigned c = 0; c < 8; ++c) row0.emplace_back(0, c);
    for (unsigned r = 0; r < 7; ++r) col0.emplace_back(r, 0);
    for (unsigned r = 0; r < 7; ++r) col6.emplace_back(r, 6);
    Cells rowAndCol6 = row0;
    rowAndCol6.insert(rowAndCol6.end(), col6.begin(), col6.end());
    for (const Case& c : {
             // Made at 0, fired at 2.5 s: turned twice, the row.
             Case{"an arrow at 2.5 s", 2500 - Grid::kSwapMs, {{0, 1, "arrow"}}, {run, row0}},
             // Fired at 1.2 s: turned once, the "/" through (0,1).
             Case{"an arrow at 1.2 s", 1200 - Grid::kSwapMs, {{0, 1, "arrow"}}, {run, {{0, 1}, {1, 0}}}},
             // Two in one run: the first fires down its column, the second never.
             Case{"two in a run", 0, {{0, 0, "arrow"}, {0, 1, "arrow"}}, {run, col0}},
             // The arrow's row holds a cross, which fires its row and column in turn.
             Case{"a chain", 2500 - Grid::kSwapMs, {{0, 1, "arrow"}, {0, 6, "doubleArrow"}}, {run, row0, rowAndCol6}},
         }) {
        SCOPED_TRACE(c.name);
        waves.clear();
        auto scene = level(rows, R"([[99,0,"red"]])"_json);
        record(*scene->grid());
        for (const auto& [r, col, kind] : c.specials) gem(*scene, r, col)->setSpecialType(kind);
        if (c.name == "a chain") gem(*scene, 0, 6)->specialDeco()->setRotation(-90);  // upright at the wave
        h.advance(c.waitMs);
        nextGems(std::string(20, 'p'));
        swipe(0, 2, "right");
        h.advance(Grid::kSwapMs);
        ASSERT_EQ(waves.size(), 1u);
        EXPECT_EQ(waves[0], c.lists);
        scene->destroy();
        while (h.runtime().random().scriptedLeft() > 0) h.runtime().random().next();
    }
}

TEST_F(Specials, AGemWithASpecialThatLandsOnAMarkTakesTheMarksSpecial) {
    auto scene = level(kStill, R"([[3,0,"red"]])"_json);
    auto place = scene->grid()->place(2, 2);
    auto g = gem(*scene, 2, 2);
    g->setSpecialType("arrow");
    place->setIsSpecialType("doubleArrow");
    place->setGem(g);
    EXPECT_EQ(g->specialType(), "doubleArrow");
    EXPECT_NE(dynamic_cast<DoubleArrowBomb*>(g->specialDeco().get()), nullptr);
    EXPECT_EQ(place->isSpecialType(), "");
    EXPECT_EQ(g->specialDeco()->getState(), "doubleVertHor");
}

}  // namespace
