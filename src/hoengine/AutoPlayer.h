#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CustomEvents.h"
#include "platform/core/Object.h"
#include "platform/display/Geometry.h"

class BaseHO;
class SpyGlassHoScenes;
namespace platform {
class Event;
class Timer;
}  // namespace platform

// A scripted player for the development launcher: on the level clock's pace it closes the windows
// that lie over the room (tapping them as a player would) and finds the wanted objects one by
// one, each tapped through the stage's pointer at a point the hit test says reaches it (in a
// spyglass room the torch is sent over an object first). When the play ends it hands over one
// line with the result, the points and the time bonus.
//
// It follows its scene: once the scene is torn down it stops, and it never taps into a scene that
// is gone.
class AutoPlayer : public platform::Object {
public:
    static constexpr int64_t kStepMs = 1500;
    // The controllers hear the end of a play at priority 1.
    static constexpr int kResultPriority = 2;

    using Result = std::function<void(const std::string& line)>;
    AutoPlayer(std::weak_ptr<BaseHO> scene, Result onResult);
    ~AutoPlayer() override;
    void init() override;
    void stop();

    bool running() const;
    // The line handed over at the end, once there is one.
    const std::optional<std::string>& result() const { return _result; }

private:
    void onStep(platform::Event& e);
    void onSceneFinished(CustomEvents& e);
    void onTimeEnd(CustomEvents& e);
    void finish(const std::string& outcome);
    bool closeWindow();
    bool findNext(BaseHO& scene);
    bool aimTorch(SpyGlassHoScenes& glass);
    void tap(platform::Point stagePoint);

    std::weak_ptr<BaseHO> _scene;
    Result _onResult;
    std::shared_ptr<platform::Timer> _timer;
    std::optional<std::string> _result;
};
