// Every level of find the differences and the swap puzzle, made by its name as the story makes it
// and played to a win by the launcher's scripted players, through the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <pugixml.hpp>

#include "Games/FDGames_1.h"
#include "Games/FDGames_10.h"
#include "Games/FDGames_2.h"
#include "Games/FDGames_3.h"
#include "Games/FDGames_4.h"
#include "Games/FDGames_5.h"
#include "Games/FDGames_6.h"
#include "Games/FDGames_7.h"
#include "Games/FDGames_8.h"
#include "Games/FDGames_9.h"
#include "Games/FDItem.h"
#include "Games/FDScriptedPlayer.h"
#include "Games/PieceSwap.h"
#include "Games/SwapPuzzle1.h"
#include "Games/SwapPuzzle10.h"
#include "Games/SwapPuzzle2.h"
#include "Games/SwapPuzzle3.h"
#include "Games/SwapPuzzle4.h"
#include "Games/SwapPuzzle5.h"
#include "Games/SwapPuzzle6.h"
#include "Games/SwapPuzzle7.h"
#include "Games/SwapPuzzle8.h"
#include "Games/SwapPuzzle9.h"
#include "Games/SwapPuzzleScriptedPlayer.h"
#include "HO/LayoutDocs.h"
#include "HO/RoomLayouts.h"
#include "core/PopupManager.h"
#include "display/ArtFixture.h"
#include "platform/core/ClassRegistry.h"
#include "platform/display/Stage.h"

namespace {

using Is = std::function<bool(const platform::Object*)>;
// Wraps a type check in a plain function object, so one table can hold a different class in each
// row. A null object gives false, which turns a failed creation into a failed check instead of a
// crash.
template <class T>
Is is() {
    return [](const platform::Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
}

struct Level {
    std::string className;
    Is made;
    int room;  // a differences level's room; 0 for a puzzle
};

// Lets the test framework print a level by its class name in its messages.
std::ostream& operator<<(std::ostream& out, const Level& l) {
    return out << l.className;
}

// Shared by the play test and the layout test. Only play() attaches a player, so the destructor
// has to allow for none, and for a game that was not made.
class EveryLevel : public testing_support::ArtFixture, public ::testing::WithParamInterface<Level> {
protected:
    EveryLevel() {
        PopupManager::instance();
        info->setCurrentMission(5);
        // The rooms' layouts are made by name for the levels.
        EXPECT_TRUE(
            is<RoomLayouts>()(platform::ClassRegistry::instance().create(IRoomLayouts::kClassName).get()));
    }
    ~EveryLevel() override {
        // The player goes first: it acts on the game, and its callback writes to lines, which is
        // destroyed before the player member is.
        if (player) player->stop();
        if (auto* screen = dynamic_cast<IDestroyable*>(game.get())) screen->destroy();
    }
    // The level as the story starts it, with the player on it; the line it ends with.
    std::string play(int maxSeconds) {
        const Level& level = GetParam();
        // The clock is started by hand, since the level is created directly here and not through
        // the launcher.
        clock()->startTime();
        game = platform::ClassRegistry::instance().create(level.className);
        EXPECT_TRUE(level.made(game.get()));
        auto shown = std::dynamic_pointer_cast<platform::DisplayObject>(game);
        // An object that can't be displayed yields an empty line, and the caller's check for one
        // finish event then fails.
        if (!shown) return {};
        h.stage().addChild(shown);
        auto note = [this](const std::string& line) { lines.push_back(line); };
        // The scripted player is chosen by the game's base class. For any other class player stays
        // null, and the loop below runs to its limit without a line.
        if (auto fd = std::dynamic_pointer_cast<BaseFDGames>(game))
            player = platform::make<FDScriptedPlayer>(fd, note);
        else if (auto puzzle = std::dynamic_pointer_cast<SwapPuzzle>(game))
            player = platform::make<SwapPuzzleScriptedPlayer>(puzzle, note);
        // Advances one second at a time and stops at the first line, so later reads of the scores
        // see them as the level left them.
        for (int s = 0; s < maxSeconds && lines.empty(); ++s) h.advance(1000);
        return lines.empty() ? std::string() : lines.front();
    }

    std::shared_ptr<platform::Object> game;
    std::shared_ptr<MiniGameScriptedPlayer> player;
    std::vector<std::string> lines;
    testing_support::EventSpy finishes{EventManager::instance(), {CustomEvents::SCENE_FINISHED}, &h.clock()};
};

TEST_P(EveryLevel, IsMadeByNameAndPlayedToAWinThroughThePointer) {
    const std::string line = play(200);
    // Checked first, since the scores compared below are global and mean something only once this
    // level has finished.
    ASSERT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 1u);
    EXPECT_EQ(lines.size(), 1u);
    // The player's line has to carry the same points and bonus that the game left in Constants.
    EXPECT_EQ(line, "autoplay: finished, points " + std::to_string(Constants::TEMP_SCORE_POINTS) +
                        ", time bonus " + std::to_string(Constants::TIME_TO_POINTS));
    EXPECT_GT(Constants::TIME_TO_POINTS, 150);
    // A solved puzzle scores between 21 and 30 points. A differences level scores none, so its
    // result lies in the time bonus alone.
    if (auto puzzle = std::dynamic_pointer_cast<SwapPuzzle>(game)) {
        EXPECT_TRUE(puzzle->solved());
        EXPECT_GT(Constants::TEMP_SCORE_POINTS, 20);
        EXPECT_LE(Constants::TEMP_SCORE_POINTS, 30);
        return;
    }
    auto fd = std::dynamic_pointer_cast<BaseFDGames>(game);
    ASSERT_TRUE(fd);
    EXPECT_TRUE(fd->differencesLeft().empty());
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
}

// A differences level holds the objects of its room's first layout, names, labels and places in
// order, both copies of each, on the room's own picture in both halves.
class EveryDifferencesLevel : public EveryLevel {};

// Runs no player: the level is only created and shown, and its objects are compared with the
// layout document before anything moves.
TEST_P(EveryDifferencesLevel, HoldsItsRoomsFirstLayout) {
    const Level& level = GetParam();
    clock()->startTime();
    game = platform::ClassRegistry::instance().create(level.className);
    auto fd = std::dynamic_pointer_cast<BaseFDGames>(game);
    ASSERT_TRUE(fd);
    h.stage().addChild(fd);
    pugi::xml_document room;
    ASSERT_TRUE(room.load_string(LayoutDocs::get(level.room, 1, false).c_str()));
    std::vector<pugi::xml_node> items;
    // Other kinds of asset in the document are skipped. The order is kept, because the objects are
    // matched to the items by index below.
    for (const auto& a : room.document_element().children("asset"))
        if (std::string_view(a.attribute("type").value()) == "it") items.push_back(a);
    // Keeps the comparison from passing on an empty or badly shortened layout.
    ASSERT_GE(items.size(), 36u);
    ASSERT_EQ(fd->objects().size(), items.size());
    const double width = fd->background()->width();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto one = std::dynamic_pointer_cast<FDItem>(fd->objects()[i]);
        ASSERT_TRUE(one);
        const std::string symbol = items[i].attribute("name").value();
        EXPECT_EQ(one->name, symbol + "_fda");
        EXPECT_EQ(one->displayName(), items[i].attribute("item_name").value());
        EXPECT_EQ(one->x(), items[i].attribute("pX").as_double()) << symbol;
        EXPECT_EQ(one->y(), items[i].attribute("pY").as_double()) << symbol;
        auto two = fd->twinOf(*one);
        ASSERT_TRUE(two) << symbol;
        EXPECT_EQ(two->parent(), fd->side2().get());
        // The second half is mirrored, and x is a left edge, so the item's own width comes off
        // too. On a picture 500 wide, an item 40 wide at x 100 has its twin at 500 - 100 - 40 =
        // 360.
        EXPECT_EQ(two->x(), width - one->x() - one->texture()->width()) << symbol;
        EXPECT_EQ(two->y(), one->y());
    }
    EXPECT_EQ(fd->background()->name, "deco_" + std::to_string(level.room) + "_0");
    // The picture of room 11 sits one pixel higher than the others.
    EXPECT_EQ(fd->background()->y(), level.room == 11 ? -1 : 0);
    for (const auto& side : {fd->side1(), fd->side2()}) EXPECT_EQ(side->y(), -84);
}

// The room matches the level's number except for level 5, which uses room 11.
const Level kDifferences[] = {
    Level{"Games.FDGames_1", is<FDGames_1>(), 1},  Level{"Games.FDGames_2", is<FDGames_2>(), 2},
    Level{"Games.FDGames_3", is<FDGames_3>(), 3},  Level{"Games.FDGames_4", is<FDGames_4>(), 4},
    Level{"Games.FDGames_5", is<FDGames_5>(), 11}, Level{"Games.FDGames_6", is<FDGames_6>(), 6},
    Level{"Games.FDGames_7", is<FDGames_7>(), 7},  Level{"Games.FDGames_8", is<FDGames_8>(), 8},
    Level{"Games.FDGames_9", is<FDGames_9>(), 9},  Level{"Games.FDGames_10", is<FDGames_10>(), 10}};
const Level kPuzzles[] = {
    Level{"Games.SwapPuzzle1", is<SwapPuzzle1>(), 0}, Level{"Games.SwapPuzzle2", is<SwapPuzzle2>(), 0},
    Level{"Games.SwapPuzzle3", is<SwapPuzzle3>(), 0}, Level{"Games.SwapPuzzle4", is<SwapPuzzle4>(), 0},
    Level{"Games.SwapPuzzle5", is<SwapPuzzle5>(), 0}, Level{"Games.SwapPuzzle6", is<SwapPuzzle6>(), 0},
    Level{"Games.SwapPuzzle7", is<SwapPuzzle7>(), 0}, Level{"Games.SwapPuzzle8", is<SwapPuzzle8>(), 0},
    Level{"Games.SwapPuzzle9", is<SwapPuzzle9>(), 0}, Level{"Games.SwapPuzzle10", is<SwapPuzzle10>(), 0}};
std::string levelName(const ::testing::TestParamInfo<Level>& p) {
    return p.param.className.substr(6);
}

INSTANTIATE_TEST_SUITE_P(Differences, EveryLevel, ::testing::ValuesIn(kDifferences), levelName);
INSTANTIATE_TEST_SUITE_P(Puzzles, EveryLevel, ::testing::ValuesIn(kPuzzles), levelName);
// The layout test belongs to the derived fixture and is given the differences levels only; the
// puzzles have no room to compare with.
INSTANTIATE_TEST_SUITE_P(Differences, EveryDifferencesLevel, ::testing::ValuesIn(kDifferences), levelName);

}  // namespace
