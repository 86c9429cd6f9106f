#pragma once
#include <memory>
#include <optional>

#include "core/CustomEvents.h"
#include "platform/core/Object.h"
#include "platform/display/DisplayObject.h"

class GameInfo;

// Holds the player's record for the whole run and the usable stage height; turns the
// application's deactivation, activation and exit into the game's pause, resume and end; adds the
// energy earned while the game was away.
class GameManager : public platform::Object {
public:
    static GameManager& instance();

    // The start-up steps, once, from Main::onApiReady (not at construction: instance() does not
    // run it).
    void init() override;

    // A fresh record is made when none is held.
    const std::shared_ptr<GameInfo>& gameInfo();
    void setGameInfo(std::shared_ptr<GameInfo> info) { _gameInfo = std::move(info); }

    double stageHeight() const { return _stageHeight; }
    void setStageHeight(double h) { _stageHeight = h; }
    // The smaller stage side, at most 600.
    static double usableStageHeight(double stageWidth, double stageHeight);

    const std::shared_ptr<platform::DisplayObject>& pauseScreen() const { return _pause; }
    const std::shared_ptr<platform::Object>& advertisingManager() const { return _advertisingManager; }

    // Energy earned since the record's stamp: one point per whole energy period, up to the cap,
    // and the rest carried into the running period, so no time is paid twice or lost; a clock set
    // back takes points away (never below 0). Returns the points added.
    int32_t calculateMoreEnergy();
    // The catch-up's arithmetic on its own: whole periods in `elapsedSeconds`.
    static int32_t energyPointsFor(double elapsedSeconds);

private:
    void onGamePausing(CustomEvents& e);
    void onGameResume(CustomEvents& e);
    void onNativeGamePausing(platform::Event& e);
    void onNativeGameResume(platform::Event& e);
    void onNativeGameQuitting(platform::Event& e);
    void showPauseScreen();
    // When the running energy period began (now when none runs): the stamp that loses none of it.
    static double periodStartStamp();

    std::shared_ptr<GameInfo> _gameInfo;
    double _stageHeight = 600;
    std::shared_ptr<platform::DisplayObject> _pause;
    // The stamp of the pause under way: a second pause before the resume keeps it.
    std::optional<double> _pauseStamp;
    std::shared_ptr<platform::Object> _advertisingManager;
};
