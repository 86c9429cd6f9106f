#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/CustomEvents.h"
#include "display/IScene.h"
#include "platform/display/Sprite.h"

class LoadManager;

// One goal of a match-three level: remove `count` gems of `colour`; `progress` counts them.
struct MatchGoal {
    unsigned count = 0;
    unsigned progress = 0;
    std::string colour;
};

// The base of the match-three scenes: it keeps the level's goals and loads the pictures drawn
// behind the board (the level file's decoration) before anything else is shown. A scene torn
// down before they arrive never builds on them.
class BaseSceneMath : public platform::Sprite, public IScene {
public:
    // `toComplete` is a goal list of the level file: [[count, progress, colour], ...].
    explicit BaseSceneMath(const nlohmann::json& toComplete);
    // A level of the level file, read when the file is in (loaded first when it is not): level
    // `index`, or a random one.
    struct FromLevelFile {
        std::optional<unsigned> index;
    };
    explicit BaseSceneMath(FromLevelFile level);
    ~BaseSceneMath() override;
    void init() override;

    void checkStarsInButton(unsigned sceneNum) override { (void)sceneNum; }
    void destroy() override;
    bool destroyed() const { return _destroyed; }

    const std::vector<MatchGoal>& goals() const { return _toComplete; }
    // The decoration is in and the board shown.
    bool started() const { return _started; }

protected:
    virtual void graphicsAdded() {}
    // The level's goal list and time row, when they come from the level file.
    virtual void takeLevel(const nlohmann::json& toComplete, const nlohmann::json& time);
    // Starts the decoration's load (init() does, once the level file is in).
    void loadDecoration();

    std::vector<MatchGoal> _toComplete;
    std::shared_ptr<LoadManager> _loadManager;

private:
    void onImgsLoaded(CustomEvents& e);
    void onDecoFailed(CustomEvents& e);
    void onDataInited(CustomEvents& e);
    void onDataFailed(CustomEvents& e);
    void stopLoading();
    void stopWaiting();
    void onDataReady();
    static std::vector<MatchGoal> goalsOf(const nlohmann::json& toComplete);
    std::optional<FromLevelFile> _fromFile;
    bool _started = false;
    bool _destroyed = false;
    bool _waitsForData = false;
};
