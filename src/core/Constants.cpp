/*
 * Works out level limits, door costs, random numbers and clock texts, and puts the shared tuning
 * values back to their launch state. The overloads without a mission fetch the current one through
 * GameManager and hand it to the overload that does the arithmetic. The door lookups all read
 * KEY_MISSIONS and depend on its rows being in rising door order.
 */
#include "core/Constants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "platform/core/Runtime.h"

// These values repeat the initialisers in the header, so a change or a new variable belongs in
// both places. The service identifiers are left as they were read at start-up.
void Constants::resetRunValues() {
    SCENE_WIDTH = 1024;
    SCENE_HEIGHT = 600;
    ZOOM_SCALE_MAX = 1.6;
    NUMBER_HO_ITEMS = 12;
    NUMBER_FD_ITEMS = 10;
    HINTS_COUNT = 1;
    TIME_TO_NEXT = 1;
    HINT_DELAY = 1;
    GAME_TIME = 180;
    MEMORY_GAME_TIME = 120;
    MATCH_GAME_TIME = 100;
    REWARD_ENERGY = 10;
    COL_NUM = 4;
    ROW_NUM = 4;
    SHIFT_X = 0;
    SHIFT_Y = 46;
    ReverseTime = 5;
    NUMBER_OF_PAIR = 15;
    CLASSIC_MEMORY_COLUMN_COUNT = 6;
    CURRENT_SCENE_NUM = 0;
    LANGUAGE = "de";
    DIFFICULT_LEVEL = DifficultLevel::NORMAL;
    gameMode = 0;
    HO_TYPE = 0;
    TEMP_SCORE_POINTS = 0;
    TIME_TO_POINTS = 0;
    GEMS_COLLECTED_IN_THIS_SCENE = 0;
    CURRENT_ZOOM_SCALE = 1.0;
    PEARLS_COUNT = 1;
    POINT_SUMMARY_FOTO.reset();
    FRENZY_TEXT.clear();
    IS_SOUND = IS_SFX = true;
    isHoTutorial = iszoomTutorial = isPuzTutorial = isMatchTutorial = true;
    showMissionCutScene = showKeySuccessScreen = true;
}

unsigned Constants::currentMission() {
    auto info = GameManager::instance().gameInfo();
    // Without a player's record the formulas work as for mission 0: 120 seconds, 900 points, 5
    // stars.
    return info ? info->currentMission() : 0;
}

double Constants::getLevelTime() { return getLevelTime(currentMission()); }

double Constants::getLevelTime(unsigned m) {
    if (m == 0) return 120;
    // The bounds are inclusive: mission 3 still gets 80 seconds, 4 gets 60, 53 gets 60 and 54 gets
    // 40.
    if (m <= 3) return 80;
    if (m <= 53) return 60;
    return 40;
}

double Constants::getMissionPointsToEnd() { return getMissionPointsToEnd(currentMission()); }

double Constants::getMissionPointsToEnd(unsigned m) {
    // Mission 5 needs 1400 points, and the cap of 4000 is reached at mission 31. Working in double
    // avoids unsigned wrap-around.
    const double p = 900.0 + 100.0 * m;
    return p < 4000 ? p : 4000;
}

unsigned Constants::getStarsToComplete() { return getStarsToComplete(currentMission()); }

unsigned Constants::getStarsToComplete(unsigned m) {
    // Summed in 64 bits so a huge mission number cannot wrap below the cap. Mission 7 is the first
    // to need 12.
    const uint64_t s = 5ull + m;
    return s < 12 ? static_cast<unsigned>(s) : 12;
}

bool Constants::isBehaviorFrenzy(int hoType) { return hoType == 4 || hoType == 7; }

int Constants::getNextKeySpecialMission() { return getNextKeySpecialMission(currentMission()); }

int Constants::getNextKeySpecialMission(unsigned m) {
    for (const auto& row : KEY_MISSIONS) {
        // Strictly greater, so a door mission points to the door after it: 3 gives 4, but 4 gives
        // 10. From 54 on, the last door is returned.
        if (row.door > static_cast<int64_t>(m)) return row.door;
    }
    return 54;
}

std::optional<DoorRow> Constants::getParamsToUnlockMission(int mission) {
    for (const auto& row : KEY_MISSIONS) {
        // Only an exact door number matches: 10 gives {10, 110, 11}, while 11 gives nothing.
        if (row.door == mission) return DoorRow{static_cast<uint32_t>(row.door), row.energy, row.keys};
    }
    return std::nullopt;
}

unsigned Constants::gemsToKey() {
    auto info = GameManager::instance().gameInfo();
    return gemsToKey(info ? info->currentKeyCount() : 0);
}

// Rounded down: 0 keys give 2 gems, 1 key gives 3 and 2 keys give 5.
unsigned Constants::gemsToKey(uint32_t keys) { return static_cast<unsigned>(std::floor(keys * 1.5 + 2)); }

unsigned Constants::keysToNext(bool isForWaitingBtn) { return keysToNext(currentMission(), isForWaitingBtn); }

unsigned Constants::keysToNext(unsigned m, bool isForWaitingBtn) {
    if (isForWaitingBtn) {
        // For the waiting button a door mission shows its own price: mission 10 gives 11 keys,
        // where the plain form looks on to door 18 and gives 12. A mission that is no door falls
        // through to the next one.
        if (auto row = getParamsToUnlockMission(static_cast<int>(m))) return (*row)[2];
    }
    const int next = getNextKeySpecialMission(m);
    // Dereferenced without a check because the next door is always a row of the table, the
    // fallback 54 included.
    return (*getParamsToUnlockMission(next))[2];
}

int32_t Constants::getRandom(double min, double max) {
    const double r = platform::Runtime::current().random().next();
    // The + 1 brings max into the range: for 1 to 3, a draw of 0.5 gives floor(1.5) + 1 = 2.
    const double v = std::floor(r * (max - min + 1)) + min;
    // Converting a non-finite or out-of-range double to an integer is undefined, hence this test
    // and the clamp.
    if (!std::isfinite(v)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}

namespace {
// A number in its shortest decimal form: 5, 59.5.
std::string shortest(double v) {
    // Whole values go through an integer, which keeps them free of a decimal point or exponent.
    if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string twoDigits(double v) {
    std::string s = shortest(v);
    return s.size() == 1 ? "0" + s : s;
}
}  // namespace

// With hours, 3725 seconds become "1:02:05"; without, 125 seconds become "2:05". The leading part
// is never padded, and a non-finite time counts as 0.
std::string Constants::getHourlyFormat(double t, bool showHours) {
    if (!std::isfinite(t)) t = 0;
    const double seconds = std::fmod(t, 60);
    const double totalMinutes = std::floor(t / 60);
    const double minutes = std::fmod(totalMinutes, 60);
    const double hours = std::floor(totalMinutes / 60);
    if (showHours) return shortest(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
    return shortest(minutes) + ":" + twoDigits(seconds);
}
