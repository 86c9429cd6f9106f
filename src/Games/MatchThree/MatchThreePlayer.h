#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CustomEvents.h"
#include "platform/core/Object.h"
#include "platform/display/Geometry.h"

class Grid;
class Scene;
namespace platform {
class Event;
class Timer;
}  // namespace platform

// A scripted player of a match-three level for the development launcher. At a player's pace it
// taps the tutorial away, then, whenever the board lies still, reads the colours the gems show,
// picks a swap that lines up a run (the longest of a colour the goals still want) and swipes it
// through the stage's pointer: a press on the gem, moves towards its neighbour, a release. When
// the level ends it hands over one line with the result.
class MatchThreePlayer : public platform::Object {
public:
    static constexpr int64_t kStepMs = 1000;
    static constexpr int64_t kMoveMs = 40;
    static constexpr double kSwipeLength = 30;
    using Result = std::function<void(const std::string& line)>;

    // A swap of the cell (row, col) with its neighbour in `direction` ("right" or "down").
    struct Swap {
        unsigned row = 0, col = 0;
        std::string direction;
    };
    using Colours = std::vector<std::vector<std::string>>;

    MatchThreePlayer(std::weak_ptr<Scene> scene, Result onResult);
    ~MatchThreePlayer() override;
    void init() override;
    void stop();
    const std::optional<std::string>& result() const { return _result; }

    // The colours the board shows, by [row][column]; "" where a cell shows no resting gem.
    static Colours shownColours(const Grid& grid);
    // The best swap on those colours for the goals still open, if any swap makes a run.
    static std::optional<Swap> pickSwap(const Colours& colours, const std::vector<std::string>& wanted);

private:
    void onStep(platform::Event& e);
    void onSceneFinished(CustomEvents& e);
    void onTimeEnd(CustomEvents& e);
    void finish(const std::string& outcome);
    void swipe(platform::Point from, platform::Point to);

    std::weak_ptr<Scene> _scene;
    Result _onResult;
    std::shared_ptr<platform::Timer> _timer;
    std::optional<std::string> _result;
};
