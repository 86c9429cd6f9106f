/*
 * Keeps the player's counters and mission tables. The energy, time, hint, key and gem setters
 * clamp a signed value, store it and then post it as text on the bus, so a handler that reads the
 * record finds it already updated. Two of them reach further: low energy starts the energy clock,
 * and enough gems raise the key count.
 */
#include "core/GameInfo.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/GlobalTime.h"

namespace {
void announce(const std::string& type, uint32_t value) {
    CustomEvents event(type, std::to_string(value));
    EventManager::instance().post(event);
}
}  // namespace

GameInfo::GameInfo()
    : sceneInfo(kMissionSlots, std::vector<SceneInfo>(Constants::SCENE_NUMBERS)),
      stsrsToComplete(kMissionSlots, 0),
      missionInfo(kMissionSlots) {
    for (int m = 0; m < kMissionSlots; ++m) missionInfo[m].unlockMissionArr = Constants::getParamsToUnlockMission(m);
}

// Callers do their sums in 64 bits and the result is clamped here, so it cannot wrap: -5 becomes 0
// and 5000000000 becomes 4294967295.
uint32_t GameInfo::clampCount(int64_t value) {
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<uint32_t>::max()));
}

void GameInfo::setCurrentMission(int64_t mission) {
    const uint32_t m = clampCount(mission);
    // The highest mission only rises here; going back to an earlier mission leaves it alone.
    if (m > _biggestMission) _biggestMission = m;
    _currentMission = m;
}

void GameInfo::setEnergy(int64_t value) {
    _energy = clampCount(value);
    announce(CustomEvents::CHANGE_ENERGY_TEXT, _energy);
    if (_energy < Constants::MAX_ENERGY_VALUE) {
        GlobalTime& clock = GlobalTime::instance();
        // A running clock is left alone, because init() would put the current period back to its
        // full length.
        if (!clock.timeTick()) clock.init();
    }
}

void GameInfo::setTimePack(int64_t value) {
    _timePack = clampCount(value);
    announce(CustomEvents::CHANGE_TIME_TEXT, _timePack);
}

void GameInfo::setSingleHint(int64_t value) {
    _singleHint = clampCount(value);
    announce(CustomEvents::CHANGE_SINGLE_HINT_TEXT, _singleHint);
}

void GameInfo::setMultiHint(int64_t value) {
    _multiHint = clampCount(value);
    announce(CustomEvents::CHANGE_MULTI_HINT_TEXT, _multiHint);
}

void GameInfo::setCurrentKeyCount(int64_t value) {
    _currentKeyCount = clampCount(value);
    announce(CustomEvents::CHANGE_KEYS_COUNT, _currentKeyCount);
}

void GameInfo::setCurrentGemCounts(int64_t value) {
    _currentGemCounts = clampCount(value);
    // One key per set at most: the threshold grows with the keys held.
    const double threshold = _currentKeyCount * 1.5 + 2;
    // With 0 keys a key costs 2 gems, with 1 key 3.5. The cast drops fractions: 4 gems at 1 key
    // leave 0.5, stored as 0.
    if (_currentGemCounts >= threshold) {
        _currentGemCounts = static_cast<uint32_t>(_currentGemCounts - threshold);
        // The gems are already reduced here, so handlers of the key event, which goes out before
        // the gem event, see the new balance.
        setCurrentKeyCount(int64_t(_currentKeyCount) + 1);
    }
    announce(CustomEvents::CHANGE_GEMS_COUNT, _currentGemCounts);
}

uint32_t GameInfo::getTotalStars(uint32_t mission) const {
    if (mission >= sceneInfo.size()) return 0;
    uint32_t stars = 0;
    for (const SceneInfo& slot : sceneInfo[mission]) {
        if (!slot.isEnable) continue;
        for (const ModeEntry& entry : slot.modeSelectArr) {
            // One star per finished mode, however large its done value is.
            if (entry.done > 0) ++stars;
        }
    }
    return stars;
}

void GameInfo::resetStoryMode(uint32_t mission) {
    if (mission < sceneInfo.size()) {
        for (SceneInfo& slot : sceneInfo[mission]) slot.isEnable = false;
    }
    standardRewardVideo = false;
}

// Writes the fields directly, so even a restored energy below the cap does not start the clock;
// the next setEnergy does.
void GameInfo::restoreCounters(const Counters& c) {
    _currentMission = c.currentMission;
    _biggestMission = c.biggestMission;
    _energy = c.energy;
    _timePack = c.timePack;
    _singleHint = c.singleHint;
    _multiHint = c.multiHint;
    _currentGemCounts = c.gems;
    _currentKeyCount = c.keys;
}

GameInfo::Counters GameInfo::counters() const {
    return {_currentMission, _biggestMission, _energy, _timePack, _singleHint, _multiHint, _currentGemCounts,
            _currentKeyCount};
}
