#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/DifficultLevel.h"
#include "core/GameMode.h"
#include "core/HoType.h"

namespace platform {
class DisplayObject;
}

// One door of the big map: the mission behind it, the energy or keys that open it.
struct KeyMissionRow {
    int door;
    uint32_t energy;
    uint32_t keys;
    double weight;  // carried in the table, read by nothing
};

// A mission record's own copy of its door row: door mission, energy, keys (0 once opened).
using DoorRow = std::array<uint32_t, 3>;

// Tuning numbers, level formulas and the values the running game shares between its parts.
// The formulas without a mission argument read the current mission of the player's record.
class Constants {
public:
    // Fixed tuning values.
    static constexpr uint32_t MAX_ENERGY_VALUE = 100;
    static constexpr unsigned SCENE_NUMBERS = 14;
    static constexpr int MAP_WIDTH = 1024;
    static constexpr int MAP_HEIGHT = 768;
    static constexpr double ZOOM_SCALE_MIN = 1;
    static constexpr double WAVES_PLAN1_SCALE = 0.8;
    static constexpr double WAVES_PLAN2_SCALE = 0.8;
    static constexpr double WAVES_PLAN3_SCALE = 0.8;
    static constexpr double GIFT_TIME_MARKER = 0.3;
    static constexpr unsigned CLICKED_COUNT = 3;
    static constexpr unsigned COL_COUNT = 8;
    static constexpr unsigned ROW_COUNT = 7;
    static constexpr int MAX_GEM_WIDTH = 82;
    static constexpr int MAX_GEM_HEIGHT = 81;
    static constexpr unsigned MATH_COUNT = 3;
    static constexpr double DROP_TIME = 0.5;
    static constexpr unsigned ARROW_BOMB_SPECIAL_COUNT = 4;
    static constexpr unsigned DOUBLE_ARROW_BOMB_SPECIAL_COUNT = 5;
    static constexpr std::array<KeyMissionRow, 7> KEY_MISSIONS = {{{4, 100, 10, 0.028},
                                                                   {10, 110, 11, 0.005},
                                                                   {18, 120, 12, 0.0028},
                                                                   {26, 130, 13, 0.002},
                                                                   {34, 140, 14, 0.0016},
                                                                   {43, 140, 15, 0.0016},
                                                                   {54, 50, 16, 0.014}}};

    // Tuning values some parts overwrite while the game runs.
    static inline double SCENE_WIDTH = 1024;
    static inline double SCENE_HEIGHT = 600;
    static inline double ZOOM_SCALE_MAX = 1.6;
    static inline double NUMBER_HO_ITEMS = 12;
    static inline double NUMBER_FD_ITEMS = 10;
    static inline unsigned HINTS_COUNT = 1;
    static inline double TIME_TO_NEXT = 1;
    static inline double HINT_DELAY = 1;
    static inline int GAME_TIME = 180;
    static inline int MEMORY_GAME_TIME = 120;
    static inline unsigned MATCH_GAME_TIME = 100;
    static inline int REWARD_ENERGY = 10;
    static inline unsigned COL_NUM = 4;
    static inline unsigned ROW_NUM = 4;
    static inline int SHIFT_X = 0;
    static inline int SHIFT_Y = 46;
    static inline double ReverseTime = 5;
    static inline unsigned NUMBER_OF_PAIR = 15;
    static inline unsigned CLASSIC_MEMORY_COLUMN_COUNT = 6;
    static inline unsigned CURRENT_SCENE_NUM = 0;

    // Run-time values, fresh at every launch.
    static inline std::string LANGUAGE = "de";
    static inline unsigned DIFFICULT_LEVEL = DifficultLevel::NORMAL;
    static inline unsigned gameMode = 0;
    static inline unsigned HO_TYPE = 0;
    static inline int32_t TEMP_SCORE_POINTS = 0;
    static inline int32_t TIME_TO_POINTS = 0;
    static inline int32_t GEMS_COLLECTED_IN_THIS_SCENE = 0;
    static inline double CURRENT_ZOOM_SCALE = 1.0;
    static inline int32_t PEARLS_COUNT = 1;
    static inline std::shared_ptr<platform::DisplayObject> POINT_SUMMARY_FOTO;
    static inline std::string FRENZY_TEXT;
    static inline bool IS_SOUND = true;
    static inline bool IS_SFX = true;
    static inline bool isHoTutorial = true;
    static inline bool iszoomTutorial = true;
    static inline bool isPuzTutorial = true;
    static inline bool isMatchTutorial = true;
    static inline bool showMissionCutScene = true;
    static inline bool showKeySuccessScreen = true;

    // Identifiers of outside services: settings read at start-up, empty (feature off) until then.
    static inline std::string ANDROID_APP_ID;
    static inline std::string ANDROID_APP_SIGNATURE;
    static inline std::string FLURRY_ANDROID_KEY;

    // Puts every variable and run-time value back to its launch value.
    static void resetRunValues();

    // Level formulas, for the current mission or a given one.
    static double getLevelTime();
    static double getLevelTime(unsigned mission);
    static double getMissionPointsToEnd();
    static double getMissionPointsToEnd(unsigned mission);
    static unsigned getStarsToComplete();
    static unsigned getStarsToComplete(unsigned mission);
    static bool isBehaviorFrenzy(int hoType);
    static int getNextKeySpecialMission();
    static int getNextKeySpecialMission(unsigned mission);
    static std::optional<DoorRow> getParamsToUnlockMission(int mission);
    // The gems the counter shows as needed for the next key.
    static unsigned gemsToKey();
    static unsigned gemsToKey(uint32_t keys);
    static unsigned keysToNext(bool isForWaitingBtn = false);
    static unsigned keysToNext(unsigned mission, bool isForWaitingBtn);

    // A whole number from min to max, both included.
    static int32_t getRandom(double min, double max);
    // "m:ss", or "h:mm:ss" with hours.
    static std::string getHourlyFormat(double seconds, bool showHours = false);
    // A deep copy (values copy deeply in C++; kept for the callers that ask for one).
    template <class T>
    static T cloneArr(const T& value) {
        return value;
    }

private:
    static unsigned currentMission();
};
