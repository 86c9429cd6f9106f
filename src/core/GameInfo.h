#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/MissionInfo.h"
#include "core/SceneInfo.h"

// The player's whole progress. Counter setters announce every change on the bus; the energy
// setter starts the energy clock, the gems setter turns gems into keys. Counters never go below
// zero: setters take signed values and stop at 0.
class GameInfo {
public:
    static constexpr int kMissionSlots = 56;

    // A fresh record: every field at its first-launch value, door rows copied. Posts nothing.
    GameInfo();

    std::vector<std::vector<SceneInfo>> sceneInfo;  // 56 missions x 14 slots
    bool showEmailScreen = false;
    bool standardRewardVideo = false;
    std::vector<uint32_t> stsrsToComplete;  // 56
    std::vector<MissionInfo> missionInfo;   // 56
    double timeShutDown = 0;                // ms since 1970
    uint32_t matchThreeCount = 0;

    uint32_t currentMission() const { return _currentMission; }
    void setCurrentMission(int64_t mission);
    uint32_t biggestMission() const { return _biggestMission; }
    void setBiggestMission(int64_t mission) { _biggestMission = clampCount(mission); }

    uint32_t energy() const { return _energy; }
    void setEnergy(int64_t value);
    uint32_t timePack() const { return _timePack; }
    void setTimePack(int64_t value);
    uint32_t singleHint() const { return _singleHint; }
    void setSingleHint(int64_t value);
    uint32_t multiHint() const { return _multiHint; }
    void setMultiHint(int64_t value);
    uint32_t currentGemCounts() const { return _currentGemCounts; }
    void setCurrentGemCounts(int64_t value);
    uint32_t currentKeyCount() const { return _currentKeyCount; }
    void setCurrentKeyCount(int64_t value);

    // Done modes over the enabled slots of a mission.
    uint32_t getTotalStars(uint32_t mission) const;
    // Disables the mission's slots and clears the free-star offer; stars and modes stay.
    void resetStoryMode(uint32_t mission);
    void resetMatchMode() { matchThreeCount = 0; }

    // Restoring from a save: fields as saved, with no events and no conversions.
    struct Counters {
        uint32_t currentMission, biggestMission, energy, timePack, singleHint, multiHint, gems, keys;
    };
    void restoreCounters(const Counters& counters);
    Counters counters() const;

    static uint32_t clampCount(int64_t value);

private:
    uint32_t _currentMission = 0;
    uint32_t _biggestMission = 0;
    uint32_t _energy = 200;
    uint32_t _timePack = 5;
    uint32_t _singleHint = 5;
    uint32_t _multiHint = 5;
    uint32_t _currentGemCounts = 0;
    uint32_t _currentKeyCount = 0;
};
