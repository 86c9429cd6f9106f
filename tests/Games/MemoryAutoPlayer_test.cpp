/*
 * Launches memory levels by name and lets the scripted player finish them through the pointer. The
 * launcher puts the level on a root sprite, the player is attached to it, and the virtual clock
 * runs until the player reports a line. The test then compares that line, the end events and the
 * scores in Constants with what is left on the board. Each case gets its own fixture, whose
 * destructor stops the player before it tears the scene down.
 */
#include "Games/MemoryAutoPlayer.h"

#include <gtest/gtest.h>

#include "Games/BaseClassicMemory.h"
#include "Games/BaseMemory.h"
#include "Games/ClassicMemoryCard.h"
#include "Games/ClassicMemory_1.h"
#include "Games/Memory_1.h"
#include "core/PopupManager.h"
#include "core/SceneLaunch.h"
#include "display/ArtFixture.h"

namespace {

struct Level {
    const char* name;  // as the launcher is given it
    unsigned mission;
};

class EveryMemoryLevel : public testing_support::ArtFixture, public ::testing::WithParamInterface<Level> {
protected:
    ~EveryMemoryLevel() override {
        // Stopped here because lines is declared after player and so is destroyed first, while the
        // player's callback still points at it. The destructor also covers a test that an
        // assertion ended early.
        if (player) player->stop();
        if (auto* scene = dynamic_cast<BaseMiniGame*>(made.get())) scene->destroy();
    }
    std::shared_ptr<platform::Sprite> root = platform::make<platform::Sprite>();
    std::shared_ptr<platform::Object> made;
    std::shared_ptr<MemoryAutoPlayer> player;
    std::vector<std::string> lines;
    testing_support::EventSpy ends{
        EventManager::instance(), {CustomEvents::SCENE_FINISHED, CustomEvents::TIME_END}, &h.clock()};
};

// Launched as the story sets it up, rules window and all, and played through the pointer from
// what the player has seen, to a win with time to spare.
TEST_P(EveryMemoryLevel, IsPlayedToAWinFromWhatThePlayerHasSeen) {
    const Level level = GetParam();
    PopupManager::instance();
    h.stage().addChild(root);
    made = SceneLaunch{level.name, std::nullopt, level.mission, nullptr}.start(*root);
    auto game = std::dynamic_pointer_cast<BaseMiniGame>(made);
    ASSERT_TRUE(game) << level.name;
    ASSERT_TRUE(MemoryAutoPlayer::plays(*game));
    player =
        platform::make<MemoryAutoPlayer>(game, [this](const std::string& line) { lines.push_back(line); });
    // At most 300 seconds of game time, in steps of one second. A player that never reports leaves
    // lines empty, and the next check fails.
    for (int s = 0; s < 300 && lines.empty(); ++s) h.advance(1000);
    ASSERT_EQ(lines.size(), 1u) << level.name;
    EXPECT_EQ(lines[0].rfind("autoplay: finished, points ", 0), 0u) << lines[0];
    EXPECT_EQ(ends.types(), std::vector<std::string>{CustomEvents::SCENE_FINISHED});
    EXPECT_GT(Constants::TIME_TO_POINTS, 0) << level.name;
    // The two families show a finished board differently: one has no targets left, the other has
    // each card taken. A game of neither kind makes the reference cast throw, which fails the
    // test.
    if (auto* cards = dynamic_cast<BaseMemory*>(game.get())) {
        EXPECT_TRUE(cards->targets().empty());
        EXPECT_GE(Constants::TEMP_SCORE_POINTS, 40);
    } else {
        auto& pairs = dynamic_cast<BaseClassicMemory&>(*game);
        for (const auto& card : pairs.memCardArr) EXPECT_TRUE(card->isTaken());
    }
    EXPECT_FALSE(player->running());
}

// The names come with and without the "Games." prefix, because the launcher has to accept both.
INSTANTIATE_TEST_SUITE_P(Levels, EveryMemoryLevel,
                         ::testing::Values(Level{"Memory_1", 0}, Level{"Games.Memory_2", 3},
                                           Level{"Memory_3", 5}, Level{"Memory_4", 1}, Level{"Memory_5", 2},
                                           Level{"Memory_6", 4}, Level{"Memory_7", 6}, Level{"Memory_8", 7},
                                           Level{"Memory_9", 8}, Level{"Memory_10", 9},
                                           Level{"ClassicMemory_1", 0}, Level{"Games.ClassicMemory_1", 6}),
                         [](const auto& info) {
                             // Test names may not contain a dot, so "Games.Memory_2" with mission
                             // 3 becomes "Games_Memory_2_mission3".
                             std::string name = info.param.name;
                             for (auto& ch : name)
                                 if (ch == '.') ch = '_';
                             return name + "_mission" + std::to_string(info.param.mission);
                         });

// Linked in, so that the launcher finds them by name.
[[maybe_unused]] const std::type_info* const kLevels[] = {&typeid(Memory_1), &typeid(ClassicMemory_1)};

}  // namespace
