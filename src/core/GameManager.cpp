#include "core/GameManager.h"

#include <cmath>
#include <limits>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GlobalTime.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

GameManager& GameManager::instance() {
    return *platform::Runtime::current().service<GameManager>([] { return platform::make<GameManager>(); });
}

int32_t GameManager::energyPointsFor(double elapsedSeconds) {
    const double add = std::floor(elapsedSeconds / GlobalTime::to_restore() + 0.5);
    // A huge or broken stamp must not overflow the count.
    if (std::isnan(add)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    if (add <= lo) return std::numeric_limits<int32_t>::min();
    if (add >= hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(add);
}

int32_t GameManager::calculateMoreEnergy() {
    if (!_gameInfo || _gameInfo->energy() >= Constants::MAX_ENERGY_VALUE) return 0;
    const double elapsed = GlobalTime::getCurrentTime() / 1000.0 - _gameInfo->timeShutDown / 1000.0;
    const int32_t add = energyPointsFor(elapsed);
    const int64_t energy = int64_t(_gameInfo->energy()) + add;
    platform::log("GameManager: ", elapsed, " s away, ", add, " energy");
    _gameInfo->setEnergy(energy > Constants::MAX_ENERGY_VALUE ? int64_t(Constants::MAX_ENERGY_VALUE) : energy);
    return add;
}
