#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CustomEvents.h"
#include "platform/core/Object.h"
#include "platform/display/Geometry.h"

namespace platform {
class DisplayObject;
class Event;
class Timer;
}  // namespace platform

// What the development launcher's scripted players of the mini-games share: a step at a
// player's pace, pages over the game closed by their OK first, taps through the stage's pointer,
// and one line with the result when the play ends (points and time bonus). A player stops with
// its game and never taps into a game that is gone.
class MiniGameScriptedPlayer : public platform::Object {
public:
    using Result = std::function<void(const std::string& line)>;

    ~MiniGameScriptedPlayer() override;
    void init() override;
    void stop();
    bool running() const;
    const std::optional<std::string>& result() const { return _result; }
    int64_t stepMs() const { return _stepMs; }

protected:
    MiniGameScriptedPlayer(std::weak_ptr<platform::DisplayObject> game, int64_t stepMs, Result onResult);

    // One move of the play; the game is still there.
    virtual void step(platform::DisplayObject& game) = 0;
    // A tap at a stage point, as a finger makes it.
    void tap(platform::Point stagePoint);
    void press(platform::Point stagePoint);
    void move(platform::Point stagePoint);
    void release(platform::Point stagePoint);
    // A stage point whose tap reaches `object`, if any.
    static std::optional<platform::Point> reaching(const platform::DisplayObject& object);

private:
    void onStep(platform::Event& e);
    bool closePage();
    void onSceneFinished(CustomEvents& e);
    void onTimeEnd(CustomEvents& e);
    void finish(const std::string& outcome);

    std::weak_ptr<platform::DisplayObject> _game;
    int64_t _stepMs;
    Result _onResult;
    std::shared_ptr<platform::Timer> _timer;
    std::optional<std::string> _result;
};
