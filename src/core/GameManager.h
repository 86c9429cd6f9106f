#pragma once
#include <memory>

#include "platform/core/Object.h"

class GameInfo;

// Holds the player's record for the whole run and the usable stage height, and adds the energy
// earned while the game was away.
class GameManager : public platform::Object {
public:
    static GameManager& instance();

    const std::shared_ptr<GameInfo>& gameInfo() const { return _gameInfo; }
    void setGameInfo(std::shared_ptr<GameInfo> info) { _gameInfo = std::move(info); }

    double stageHeight() const { return _stageHeight; }
    void setStageHeight(double h) { _stageHeight = h; }

    // Energy earned since the record's stamp, one point per energy period, rounded half up, up to
    // the cap; a clock set back takes points away (never below 0). Returns the points added.
    int32_t calculateMoreEnergy();
    // The catch-up's arithmetic on its own: points for `elapsedSeconds`.
    static int32_t energyPointsFor(double elapsedSeconds);

private:
    std::shared_ptr<GameInfo> _gameInfo;
    double _stageHeight = 600;
};
