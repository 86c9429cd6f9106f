/*
 * Pins the values the rest of the game relies on: the event names, the formulas for each mission,
 * the time format, the random range and the run values, which are static and so shared by
 * everything in the process. The plain tests hand the mission or key count to the formulas; those
 * on the fixture set them in the game's record and call the shorter forms that read it. The reset
 * test compares the statics with a copy taken at launch, changes them all through one tuple of
 * references, and expects the copy's values back.
 */
#include "core/Constants.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/CustomEvents.h"
#include "core/HoType.h"
#include "platform/display/Sprite.h"
#include "support/GameFixture.h"

namespace {

using testing_support::GameFixture;

// Every value the game changes while it runs, by reference.
auto runValues() {
    using C = Constants;
    // The order here is the order of the long value lists in the reset test, which match by
    // position. A value added here needs a place in both lists, or the tuples differ in length and
    // do not compile. One left out here is not checked by the reset test at all.
    return std::tie(C::SCENE_WIDTH, C::SCENE_HEIGHT, C::ZOOM_SCALE_MAX, C::NUMBER_HO_ITEMS, C::NUMBER_FD_ITEMS,
                    C::HINTS_COUNT, C::TIME_TO_NEXT, C::HINT_DELAY, C::GAME_TIME, C::MEMORY_GAME_TIME,
                    C::MATCH_GAME_TIME, C::REWARD_ENERGY, C::COL_NUM, C::ROW_NUM, C::SHIFT_X, C::SHIFT_Y,
                    C::ReverseTime, C::NUMBER_OF_PAIR, C::CLASSIC_MEMORY_COLUMN_COUNT, C::CURRENT_SCENE_NUM,
                    C::LANGUAGE, C::DIFFICULT_LEVEL, C::gameMode, C::HO_TYPE, C::TEMP_SCORE_POINTS,
                    C::TIME_TO_POINTS, C::GEMS_COLLECTED_IN_THIS_SCENE, C::CURRENT_ZOOM_SCALE, C::PEARLS_COUNT,
                    C::POINT_SUMMARY_FOTO, C::FRENZY_TEXT, C::IS_SOUND, C::IS_SFX, C::isHoTutorial,
                    C::iszoomTutorial, C::isPuzTutorial, C::isMatchTutorial, C::showMissionCutScene,
                    C::showKeySuccessScreen);
}
auto snapshot() {
    // make_tuple copies what the references point to, so a snapshot keeps its values when the
    // statics change later.
    return std::apply([](const auto&... v) { return std::make_tuple(v...); }, runValues());
}
// Taken as the process starts, before any code of the game runs.
const auto kAtLaunch = snapshot();

TEST(CustomEvents, EveryTypeHasItsExactValue) {
    // The strings are written out, not derived from the constants' names, because some differ:
    // CHANGE_ENERGY_TEXT is "change_dynamic_text", SCENE_FINISHED is in capitals and
    // PANEL_DISPATCH is spelled "panel_dispath". Changing a constant's text means changing its row
    // here.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {CustomEvents::BUTTON_CLICKED, "button_clicked"},
        {CustomEvents::CHANGE_CONTROLLER, "change_controller"},
        {CustomEvents::CONTROLLER_CHANGED, "controller_changed"},
        {CustomEvents::GAME_PAUSING, "game_pausing"},
        {CustomEvents::GAME_RESUMED, "game_resumed"},
        {CustomEvents::SCENE_FINISHED, "SCENE_FINISHED"},
        {CustomEvents::TIME_END, "time_end"},
        {CustomEvents::START_LEVEL, "start_level"},
        {CustomEvents::CHANGE_ENERGY_TEXT, "change_dynamic_text"},
        {CustomEvents::CHANGE_TIME_TEXT, "change_time_text"},
        {CustomEvents::CHANGE_SINGLE_HINT_TEXT, "change_single_hint_text"},
        {CustomEvents::CHANGE_MULTI_HINT_TEXT, "change_multi_hint_text"},
        {CustomEvents::CHANGE_GEMS_COUNT, "change_gems_count"},
        {CustomEvents::CHANGE_KEYS_COUNT, "change_keys_count"},
        {CustomEvents::CHANGE_TIME_TO_NEXT_ENERGY_TEXT, "change_time_to_next_energy_text"},
        {CustomEvents::GLOBAL_TIME_END, "global_time_end"},
        {CustomEvents::MEMO_SCREEN_TIME_END, "memo_screen_time_end"},
        {CustomEvents::RED_TIME_START, "red_time_start"},
        {CustomEvents::RED_TIME_STOP, "red_time_stop"},
        {CustomEvents::SHOW_ADSORB_POPUP, "show_adsorb_popup"},
        {CustomEvents::REWARD_VIDEO_ACCEPT_BY_USER, "reward_video_accept_by_user"},
        {CustomEvents::REWARD_VIDEO_COMPLETE, "reward_video_complete"},
        {CustomEvents::FADE_COMPLETE, "fade_complete"},
        {CustomEvents::TWEEN_COMPLETE, "tween_complete"},
        {CustomEvents::PEARL_TAKED, "pearl_taked"},
        {CustomEvents::TIME_TICK, "time_tick"},
        {CustomEvents::ITEM_CLICKED, "item_clicked"},
        {CustomEvents::ITEM_TAKEN, "item_taken"},
        {CustomEvents::CUTSCENE_FINISHED, "cutscene_finished"},
        {CustomEvents::SCALE_TWEEN_COMPLETE, "scale_tween_complete"},
        {CustomEvents::XML_LOADED, "xml_loaded"},
        {CustomEvents::JSON_LOADED, "json_loaded"},
        {CustomEvents::IMGS_LOADED, "imgs_loaded"},
        {CustomEvents::INITED, "inited"},
        {CustomEvents::GEM_MOVED, "gem_moved"},
        {CustomEvents::DESTROY_GEMS, "destroy_gems"},
        {CustomEvents::DESTROYING_GEMS_FINISHED, "destroying_gems_finished"},
        {CustomEvents::IMG_LOADED, "img_loaded"},
        {CustomEvents::MOVIE_ANIMATION_STOP, "movie_animation_stop"},
        {CustomEvents::ADD_EXTRA_SECONDS, "add_extra_seconds"},
        {CustomEvents::REMOVE_COMBO_BOX, "remove_combo_box"},
        {CustomEvents::REWARD_VIDEO_FAIL, "reward_video_fail"},
        {CustomEvents::CLOSE_BONUS_SCENE, "close_bonus_scene"},
        {CustomEvents::PIECE_DROP, "piece_drop"},
        {CustomEvents::END_MINIGAME, "end_minigame"},
        {CustomEvents::PANEL_DISPATCH, "panel_dispath"},
        {CustomEvents::PUZZLE_PLACED, "puzzle_placed"},
        {CustomEvents::NUMBER_VALUE_CHANGED, "number_value_changed"},
    };
    for (const auto& [constant, value] : cases) EXPECT_EQ(constant, value);
}

TEST(Constants, LevelFormulasOverEveryMission) {
    struct Boundary {
        unsigned m;
        double time, points;
        unsigned stars;
    };
    // Rows sit on both sides of each jump in time: 0 and 1, 3 and 4, 53 and 54. Points rise by 100
    // a mission from 900 until they stay at 4000 from mission 31; stars rise by one from 5 until
    // they stay at 12 from mission 7. The missions must ascend without repeats, as the loop
    // divides by the gap between neighbours.
    const std::vector<Boundary> boundaries = {{0, 120, 900, 5},   {1, 80, 1000, 6},   {3, 80, 1200, 8},
                                              {4, 60, 1300, 9},   {6, 60, 1500, 11},  {7, 60, 1600, 12},
                                              {30, 60, 3900, 12}, {31, 60, 4000, 12}, {53, 60, 4000, 12},
                                              {54, 40, 4000, 12}, {55, 40, 4000, 12}};
    // Between two listed missions each value runs in a straight line (it steps only at the listed
    // ones), so every mission is checked without restating the formulas.
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
        const Boundary &lo = boundaries[i], &hi = boundaries[i + 1];
        for (unsigned m = lo.m; m <= hi.m; ++m) {
            // Mission 20 lies between the rows 7 and 30, so t is 13/23 and the points expected are
            // 1600 + 13/23 * 2300 = 2900. Between neighbouring rows such as 3 and 4, t is only 0
            // or 1, so a jump is never smoothed over.
            const double t = double(m - lo.m) / (hi.m - lo.m);
            EXPECT_DOUBLE_EQ(Constants::getLevelTime(m), lo.time + t * (hi.time - lo.time)) << m;
            EXPECT_DOUBLE_EQ(Constants::getMissionPointsToEnd(m), lo.points + t * (hi.points - lo.points)) << m;
            // The stars are unsigned, so one side becomes a double before the subtraction;
            // otherwise a fall from one row to the next would wrap to a huge number.
            EXPECT_DOUBLE_EQ(Constants::getStarsToComplete(m), lo.stars + t * (double(hi.stars) - lo.stars)) << m;
        }
    }
    // The listed missions are compared again for exact equality, as the check above allows a small
    // rounding difference.
    for (const auto& b : boundaries) {
        EXPECT_EQ(Constants::getLevelTime(b.m), b.time) << b.m;
        EXPECT_EQ(Constants::getMissionPointsToEnd(b.m), b.points) << b.m;
        EXPECT_EQ(Constants::getStarsToComplete(b.m), b.stars) << b.m;
    }
}

TEST(Constants, DoorsAndKeys) {
    struct Case {
        unsigned m;
        int nextDoor;
        unsigned keys, keysForWaiting;
    };
    // Standing on a door mission already counts toward the next door: mission 4 gives door 10 and
    // 11 keys. With the waiting flag set, the door itself still counts, so mission 4 asks for 10
    // keys and mission 10 for 11. From mission 5 to 9 both forms would agree, as the row for 9
    // shows. At 54, the last door, nothing follows, and the answer stays 54 with 16 keys.
    const std::vector<Case> cases = {{0, 4, 10, 10},   {3, 4, 10, 10},   {4, 10, 11, 10},  {9, 10, 11, 11},
                                     {10, 18, 12, 11}, {11, 18, 12, 12}, {43, 54, 16, 15}, {53, 54, 16, 16},
                                     {54, 54, 16, 16}};
    for (const auto& c : cases) {
        EXPECT_EQ(Constants::getNextKeySpecialMission(c.m), c.nextDoor) << c.m;
        EXPECT_EQ(Constants::keysToNext(c.m, false), c.keys) << c.m;
        EXPECT_EQ(Constants::keysToNext(c.m, true), c.keysForWaiting) << c.m;
    }
    // Runs one past the last door, so a row added by mistake at 55 would be noticed too.
    for (int m = 0; m <= 55; ++m) {
        const bool door = m == 4 || m == 10 || m == 18 || m == 26 || m == 34 || m == 43 || m == 54;
        EXPECT_EQ(Constants::getParamsToUnlockMission(m).has_value(), door) << m;
    }
    EXPECT_EQ(*Constants::getParamsToUnlockMission(26), (DoorRow{26, 130, 13}));
    // The price grows by 1 and 2 in turn, which fits 2 plus 1.5 for each key held, rounded down: 3
    // keys give 2 + 4.5, shown as 6.
    const std::vector<std::pair<uint32_t, unsigned>> gems = {{0, 2}, {1, 3}, {2, 5}, {3, 6}, {4, 8}, {5, 9}};
    for (auto [keys, shown] : gems) EXPECT_EQ(Constants::gemsToKey(keys), shown) << keys;
    EXPECT_TRUE(Constants::isBehaviorFrenzy(HoType::FRENZY));
    EXPECT_TRUE(Constants::isBehaviorFrenzy(HoType::FRENZY_SPECIAL));
    EXPECT_FALSE(Constants::isBehaviorFrenzy(HoType::MEMORY));
}

TEST(Constants, HourlyFormat) {
    // 3725 s are 1 h 2 min 5 s. Without the hours flag the hour is dropped, not turned into
    // minutes, so the text is "2:05" and not "62:05". Minutes get a leading zero only behind an
    // hour, and a fraction of a second is kept as it is.
    const std::vector<std::tuple<double, bool, std::string>> cases = {
        {59, false, "0:59"},  {600, false, "10:00"}, {65, false, "1:05"},     {120, false, "2:00"},
        {0, false, "0:00"},   {119, false, "1:59"},  {3725, false, "2:05"},   {3725, true, "1:02:05"},
        {59.5, false, "0:59.5"}, {7200, true, "2:00:00"},
    };
    for (const auto& [t, hours, text] : cases) EXPECT_EQ(Constants::getHourlyFormat(t, hours), text) << t;
}

// These tests need the fixture for its game record and its scripted random numbers.
class ConstantsWithRecord : public GameFixture {};

TEST_F(ConstantsWithRecord, FormulasReadTheCurrentMission) {
    info->setCurrentMission(10);
    EXPECT_EQ(Constants::getLevelTime(), 60);
    // A lone bool must be taken as the waiting flag, not as mission 1: mission 1 would give 10,
    // while mission 10 in the waiting form gives 11.
    EXPECT_EQ(Constants::keysToNext(true), 11u);
    EXPECT_EQ(Constants::keysToNext(), 12u);
    info->setCurrentKeyCount(1);
    EXPECT_EQ(Constants::gemsToKey(), 3u);
}

TEST_F(ConstantsWithRecord, RandomIncludesBothBounds) {
    // Each call takes the next scripted number. The results fit a range widened by one and rounded
    // down: just under 1 times 10 values gives 9, plus the lower bound 1 makes 10; 0.5 times the 2
    // values of 0 to 1 gives 1.
    h.runtime().random().script({0.0, 0.9999999999, 0.5});
    EXPECT_EQ(Constants::getRandom(1, 10), 1);
    EXPECT_EQ(Constants::getRandom(1, 10), 10);
    EXPECT_EQ(Constants::getRandom(0, 1), 1);
}

TEST_F(ConstantsWithRecord, RunValuesResetToTheirLaunchValues) {
    // What every launch starts with.
    EXPECT_EQ(kAtLaunch, std::make_tuple(1024.0, 600.0, 1.6, 12.0, 10.0, 1u, 1.0, 1.0, 180, 120, 100u, 10, 4u, 4u, 0,
                                         46, 5.0, 15u, 6u, 0u, std::string("de"), 1u, 0u, 0u, 0, 0, 0, 1.0, 1u,
                                         std::shared_ptr<platform::DisplayObject>(), std::string(), true, true, true,
                                         true, true, true, true, true));
    // A run changes every one of them; the reset gives every one back.
    runValues() = std::make_tuple(800.0, 480.0, 2.0, 9.0, 7.0, 3u, 2.0, 3.0, 60, 90, 45u, 5, 6u, 5u, 3, 0, 2.0, 8u, 4u,
                                  7u, std::string("ru"), 0u, 2u, 10u, 500, 70, 3, 1.6, 0u, platform::make<platform::Sprite>(),
                                  std::string("vase"), false, false, false, false, false, false, false, false);
    // Every value assigned above differs from its launch value, so one that the reset forgets
    // shows up in the comparison. The reset also keeps these changes from reaching tests that run
    // later in the same process.
    Constants::resetRunValues();
    EXPECT_EQ(snapshot(), kAtLaunch);
}

}  // namespace
