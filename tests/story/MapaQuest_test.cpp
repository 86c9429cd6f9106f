/*
 * Builds mission maps on a test stage and checks them against the game record they read and write.
 * A test prepares the record, then show() selects the mission and constructs the map, which
 * enables the active slots, keeps the picture order in the record and builds its panel. Input for
 * a map therefore has to be in place before show(), and a later show() of the same mission meets
 * what an earlier one stored. Random draws, write failures and time come from the harness, so the
 * tests can script each of them.
 */
#include "story/MapaQuest.h"

#include <gtest/gtest.h>

#include "display/Button.h"
#include "display/ClickPayload.h"
#include "display/Text.h"
#include "story/MissionPanel.h"
#include "story/StoryFixture.h"

namespace {

using testing_support::StoryFixture;

class MapaQuestTest : public StoryFixture {
protected:
    // The mission map of `mission` as the story shows it: at -84 on the stage.
    std::shared_ptr<MapaQuest> show(unsigned mission) {
        // Has to come before the constructor, which is not told the mission: its argument is the
        // same 7 for whichever mission is shown.
        info->setCurrentMission(mission);
        auto map = platform::make<MapaQuest>(7);
        map->setY(-84);
        h.stage().addChild(map);
        shown.push_back(map);
        return map;
    }
    ~MapaQuestTest() override {
        // The test of the next button destroys its maps itself and leaves them in this list, so
        // destroy() has to bear a second call.
        for (const auto& map : shown) map->destroy();
    }
    static std::vector<std::string> names(const MapaQuest& map) {
        std::vector<std::string> out;
        for (const auto& button : map.btnVec()) out.push_back(button->name);
        return out;
    }
    static unsigned silverStars(const Button& button) {
        unsigned n = 0;
        for (const auto& child : button.children()) n += child->name == "silverStar" ? 1 : 0;
        return n;
    }
    // Keeps each map alive until the test ends, so that an expression such as names(*show(5)) can
    // use the reference after the returned pointer is gone.
    std::vector<std::shared_ptr<MapaQuest>> shown;
};

// Mission zero is not drawn at random, so the whole order can be written out. Its record keeps
// pattern -1 while the map itself reports pattern 0; code that reads the record must not use that
// -1 as an index.
TEST_F(MapaQuestTest, MissionZeroHasItsFixedOrderAndPattern) {
    auto map = show(0);
    const auto order = names(*map);
    EXPECT_EQ(order, (std::vector<std::string>{"ho_1", "ho_2", "ho_7", "ho_3", "ho_4", "ho_5", "ho_6", "ho_8", "ho_12",
                                               "math_1", "ho_9", "ho_10", "ho_11", "ho_13"}));
    EXPECT_EQ(info->missionInfo[0].currentPattern, -1);
    EXPECT_EQ(info->missionInfo[0].hoOrderArr, map->patternHoOrder());
    EXPECT_EQ(map->currentPattern(), 0);
    for (unsigned slot = 0; slot < 14; ++slot) {
        // The four active slots of pattern 0. The other ten are checked in the same loop to be
        // disabled in the record, deaf to the mouse and darkened to half.
        const bool active = slot == 1 || slot == 7 || slot == 9 || slot == 11;
        const Button& button = *map->btnVec()[slot];
        EXPECT_EQ(info->sceneInfo[0][slot].isEnable, active) << slot;
        EXPECT_EQ(button.mouseEnabled, active) << slot;
        EXPECT_EQ(button.colorTransform().redMultiplier, active ? 1 : 0.5) << slot;
        EXPECT_EQ(button.buttonData().gameType, button.name);
        EXPECT_EQ(button.sceneNum(), slot);
    }
    EXPECT_EQ(map->btnVec()[1]->y(), 85 - 84);
    EXPECT_TRUE(map->patternsGraphArr()[0]->visible());
    EXPECT_FALSE(map->patternsGraphArr()[1]->visible());
    EXPECT_EQ(std::dynamic_pointer_cast<Text>(map->_graphDic.at("missionNumber"))->text(), "1");
    // Active pictures lie over the darkened ones, and all under the overlays.
    const auto* overlay = map->patternsGraphArr()[0].get();
    for (unsigned slot : {1u, 7u, 9u, 11u}) {
        EXPECT_GT(map->getChildIndex(map->btnVec()[slot].get()), map->getChildIndex(map->btnVec()[0].get()));
        EXPECT_LT(map->getChildIndex(map->btnVec()[slot].get()), map->getChildIndex(overlay));
    }
    // The map slides down into place.
    h.advance(MapaQuest::kSlideMs + 50);
    EXPECT_EQ(map->y(), 0);
}

TEST_F(MapaQuestTest, TheActivePicturesTakeTapsThroughTheOverlays) {
    auto map = show(0);
    h.advance(MapaQuest::kSlideMs + 50);
    std::vector<std::string> clicked;
    EventManager::instance().listen(CustomEvents::BUTTON_CLICKED, [&](platform::Event& e) {
        clicked.push_back(ClickPayload::nameOf(e));
    });
    // Slots 0 and 2 are inactive neighbours of active slot 1. The three taps therefore yield one
    // click, that of ho_2, which also shows that the overlay above the pictures does not swallow
    // it.
    for (unsigned slot : {0u, 1u, 2u}) tap(*map->btnVec()[slot]);
    EXPECT_EQ(clicked, (std::vector<std::string>{"ho_2"}));
}

TEST_F(MapaQuestTest, PatternsAndPoolsByMission) {
    struct Case {
        unsigned mission;
        int pattern;
        std::vector<std::string> replaced;  // in the pool in place of ho8, ho12, ho9, ho10
    };
    // The pattern is the mission modulo 3: 10 gives 1, 18 gives 0, 26 gives 2. The pool changes
    // one name at a time as missions rise: ho14 is in by mission 4, ho15 by 10, ho16 by 18 and
    // ho17 by 26, and they stay in up to mission 54.
    const Case cases[] = {{1, 1, {"ho8", "ho12", "ho9", "ho10"}},  {2, 2, {"ho8", "ho12", "ho9", "ho10"}},
                          {3, 0, {"ho8", "ho12", "ho9", "ho10"}},  {4, 1, {"ho14", "ho12", "ho9", "ho10"}},
                          {10, 1, {"ho14", "ho15", "ho9", "ho10"}}, {18, 0, {"ho14", "ho15", "ho16", "ho10"}},
                          {26, 2, {"ho14", "ho15", "ho16", "ho17"}}, {54, 0, {"ho14", "ho15", "ho16", "ho17"}}};
    for (const Case& c : cases) {
        auto map = show(c.mission);
        EXPECT_EQ(map->currentPattern(), c.pattern) << c.mission;
        EXPECT_EQ(info->missionInfo[c.mission].currentPattern, c.pattern) << c.mission;
        const auto& pool = map->patternHoOrder();
        // Index 9 is left out because the mini-game has that place in the pool. Fixed indices work
        // here since patternHoOrder() gives these missions' pool unshuffled, while the drawn order
        // is in the record.
        EXPECT_EQ((std::vector<std::string>{pool[7], pool[8], pool[10], pool[11]}), c.replaced) << c.mission;
        for (unsigned slot : MapaQuest::patterns_activeBtnsIndexArr[c.pattern])
            EXPECT_TRUE(info->sceneInfo[c.mission][slot].isEnable) << c.mission;
    }
}

TEST_F(MapaQuestTest, ALaterMissionKeepsItsDrawnOrderOnASecondVisitAndAfterARestart) {
    const auto first = names(*show(5));
    // The mini-game is always one of the four active pictures.
    bool miniGameActive = false;
    for (unsigned slot : MapaQuest::patterns_activeBtnsIndexArr[2]) miniGameActive |= first[slot] == "math_1";
    EXPECT_TRUE(miniGameActive);
    EXPECT_EQ(names(*show(5)), first);

    ASSERT_TRUE(SaveData::saveData(*info));
    // The loaded record is a new object, so both the fixture's pointer and the game manager's have
    // to be moved to it; otherwise the map and the test would look at different records.
    info = SaveData::loadData();
    ASSERT_NE(info, nullptr);
    GameManager::instance().setGameInfo(info);
    // Another seed would give another shuffle if the map drew again, so an equal order can be put
    // down to the loaded record.
    h.runtime().random().seed(12345);
    EXPECT_EQ(names(*show(5)), first);
    EXPECT_EQ(show(5)->currentPattern(), 2);
}

// A damaged or edited record, or one from a build with other rooms: a stored name that is no
// picture of the mission's pool would leave an empty, untappable frame, so the order is drawn again.
TEST_F(MapaQuestTest, AStoredOrderWithANameOutsideThePoolIsDrawnAgain) {
    for (const std::string stray : {"ho99", "ho8", "", "ho_5"}) {  // ho8 is mission 1's, not mission 5's
        SCOPED_TRACE(stray);
        show(5);
        // A reference into the live record: what is written here is what the next show() reads,
        // and a new draw shows up here too.
        auto& stored = info->missionInfo[5].hoOrderArr;
        const auto pool = MapaQuest::poolFor(5);
        stored[6] = stray;
        show(5);
        ASSERT_EQ(stored.size(), pool.size());
        for (const auto& name : stored) EXPECT_NE(std::find(pool.begin(), pool.end(), name), pool.end()) << name;
        stored = std::vector<std::string>(pool.rbegin(), pool.rend());  // every name of the pool: kept
        const auto kept = stored;
        show(5);
        EXPECT_EQ(stored, kept);
    }
}

// While saves are off the mission map says so in one quiet line, and why; it follows the saves.
TEST_F(MapaQuestTest, OneQuietLineSaysWhileSavesAreOff) {
    // The cast relies on the harness keeping its records in memory; the switches for refusing and
    // failing writes exist on that type.
    auto& records = static_cast<platform::MemoryRecordStore&>(h.runtime().records());
    const auto line = [](const MapaQuest& map) { return std::dynamic_pointer_cast<Text>(map._graphDic.at("savesOffLine")); };
    EXPECT_FALSE(line(*show(0))->visible());

    records.refused = platform::WriteProblem::ReadOnly;  // known from the start
    auto map = show(0);
    EXPECT_TRUE(line(*map)->visible());
    EXPECT_EQ(line(*map)->text(), Text::lookUp("saves_off_read_only"));
    EXPECT_FALSE(line(*map)->mouseEnabled);

    records.refused = platform::WriteProblem::None;
    // Unlike a refusal known beforehand, a failing write is noticed only when one is tried. The
    // map shown next therefore still has its line hidden, and the save below turns it on without a
    // new map.
    records.failWrites = true;
    records.failsWith = platform::WriteProblem::NoRoom;
    map = show(0);
    EXPECT_FALSE(line(*map)->visible());
    EXPECT_FALSE(SaveData::saveData(*info));  // a save point while the map is shown
    EXPECT_TRUE(line(*map)->visible());
    EXPECT_EQ(line(*map)->text(), Text::lookUp("saves_off_full"));
    records.failWrites = false;
    EXPECT_TRUE(SaveData::saveData(*info));
    EXPECT_FALSE(line(*map)->visible());
}

TEST_F(MapaQuestTest, AShuffleWithoutTheMiniGameOnAnActiveSlotGivesItOneOfThem) {
    // The identity shuffle (each draw picks k itself), then the third active slot.
    std::vector<double> draws(14, 0.9999);
    // The fifteenth draw chooses among the four active slots: 0.6 * 4 = 2.4, so index 2, which is
    // slot 8. The shuffle must use exactly 14 draws, or this value would be spent on something
    // else.
    draws.push_back(0.6);
    h.runtime().random().script(draws);
    auto map = show(1);  // pattern 1: slots 3, 5, 8 and 10
    const auto order = names(*map);
    EXPECT_EQ(order[8], "math_1");  // in place of ho12
    EXPECT_EQ(order[9], "math_1");  // the shuffled copy stays, darkened
    EXPECT_FALSE(map->btnVec()[9]->mouseEnabled);
    EXPECT_EQ(std::count(order.begin(), order.end(), "ho_12"), 0);
}

TEST_F(MapaQuestTest, SilverStarsAreTheDoneModesOfEnabledPictures) {
    auto& slots = info->sceneInfo[0];
    // Each entry is a label, a mode id and a done flag. The flags are what is counted: three here,
    // one in slot 7, and the one in slot 2 is ignored because pattern 0 leaves that slot disabled,
    // giving a total of 4 and not 5.
    slots[1].modeSelectArr = {{"a", int64_t(0), 1}, {"b", int64_t(2), 1}, {"c", int64_t(3), 1}};
    slots[7].modeSelectArr = {{"a", int64_t(0), 0}, {"b", int64_t(2), 1}};
    slots[2].modeSelectArr = {{"a", int64_t(0), 1}};  // a disabled picture counts nothing
    auto map = show(0);
    EXPECT_EQ(silverStars(*map->btnVec()[1]), 3u);
    EXPECT_EQ(silverStars(*map->btnVec()[7]), 1u);
    EXPECT_EQ(silverStars(*map->btnVec()[9]), 0u);
    EXPECT_EQ(silverStars(*map->btnVec()[2]), 0u);
    EXPECT_EQ(info->getTotalStars(0), 4u);
}

TEST_F(MapaQuestTest, NextOpensAtTheMissionsPointsAndStarsOverEveryMission) {
    // Stars by done modes over the four active pictures, three modes each.
    auto setStars = [this](unsigned m, unsigned stars) {
        const int pattern = m == 0 ? 0 : int(m % 3);
        for (auto& slot : info->sceneInfo[m]) slot.modeSelectArr.clear();
        for (unsigned slot : MapaQuest::patterns_activeBtnsIndexArr[pattern]) {
            auto& modes = info->sceneInfo[m][slot].modeSelectArr;
            // Hands the stars out one by one until none are left: 5 stars mark three modes in the
            // first active slot and two in the second. The subtraction stops at zero, so the
            // unsigned count cannot wrap. Twelve is the most that four slots can hold.
            for (int j = 0; j < 3; ++j) modes.push_back({"x", int64_t(j), stars > 0 ? 1 : 0}), stars -= stars > 0;
        }
    };
    for (unsigned m = 0; m < 55; ++m) {
        // Points reach their cap of 4000 at mission 31 (900 + 3100), stars their cap of 12 at
        // mission 7.
        const uint32_t points = std::min(900 + 100 * m, 4000u);
        const unsigned stars = std::min(5 + m, 12u);
        struct Case {
            uint32_t points;
            unsigned stars;
            bool next;
        };
        // Exactly on both limits, one point short with full stars, one star short with enough
        // points, and the maximum of both. Each limit is thus shown to block alone.
        for (Case c : {Case{points, stars, true}, {points - 1, 12, false}, {points, stars - 1, false}, {4000, 12, true}}) {
            info->missionInfo[m].currentScore = c.points;
            setStars(m, c.stars);
            auto map = show(m);
            EXPECT_EQ(map->panel()->nextBtn()->name, c.next ? "onNextMission" : "showstarsTut")
                << "mission " << m << ", " << c.points << " points, " << c.stars << " stars";
            // Taken down at once, since the loops build 220 maps and they would otherwise pile up
            // on the stage.
            map->destroy();
        }
    }
}

}  // namespace
