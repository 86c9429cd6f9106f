#pragma once
#include <memory>
#include <optional>

#include "Games/MiniGameScriptedPlayer.h"
#include "platform/display/Geometry.h"

class BaseFDGames;
namespace platform {
class Event;
}

// The launcher's player of find the differences: each step it taps a difference it can see, in
// either half; when none is in sight it drags the halves toward the first one left, one move a
// frame, as a finger would.
class FDScriptedPlayer : public MiniGameScriptedPlayer {
public:
    static constexpr int64_t kStepMs = 1000;
    static constexpr double kDragReach = 150;
    static constexpr int kMaxDragFrames = 150;

    FDScriptedPlayer(std::weak_ptr<BaseFDGames> game, Result onResult);
    ~FDScriptedPlayer() override;

protected:
    void step(platform::DisplayObject& game) override;

private:
    void startDrag(BaseFDGames& game);
    void onFrame(platform::Event& e);
    void endDrag();

    std::weak_ptr<BaseFDGames> _fd;
    // The drag under way: where it pressed, which way it pulls, where side 1 is to stand.
    std::optional<platform::Point> _pressAt;
    double _direction = 0;
    double _wantedX = 0;
    int _frames = 0;
};
