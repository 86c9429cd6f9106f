#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/display/Geometry.h"

class BaseController;
class GameInfo;
class MapaQuest;
class ModeSelectScreen;
class StoryBigMap;
class WaitingScreen;
namespace platform {
class DisplayObject;
class Event;
class Timer;
}  // namespace platform

// A scripted player of the whole story, from the splash on: it taps PLAY, the current mission on
// the big map (paying a shut door with keys when it has enough, with energy otherwise), the
// pictures of the mission map whose modes are not yet done, the mode to play, and hands each play
// to the scripted player of its kind; it closes tutorials, dialogues, gifts and offers as a player
// closes them, and takes NEXT once the mission is complete. Out of energy it waits on the energy
// clock. Every tap goes through the stage's pointer at a point the hit test says reaches the
// button.
//
// One line a mission (plays, wins, time-outs, stars, score, energy spent, keys, virtual time),
// then a summary; it ends after mission `through`, or with a line saying where it is stuck once a
// mission takes more than kMaxPlays plays or nothing can be tapped for kMaxIdleMs.
class StoryPlayer : public platform::Object {
public:
    static constexpr int64_t kStepMs = 500;
    static constexpr unsigned kMaxPlays = 80;
    // Longer than any wait for energy (a play's worth comes back in 20 minutes).
    static constexpr int64_t kMaxIdleMs = 3 * 3600 * 1000;
    // Longer than any play's clock, bonus time included.
    static constexpr int64_t kMaxPlayMs = 30 * 60 * 1000;
    // How long the last NEXT may take to bring the next mission's big map.
    static constexpr int64_t kMaxLeaveMs = 10 * 1000;

    using Line = std::function<void(const std::string& line)>;
    // Told once, when it stops: true when every mission asked for was completed.
    using Done = std::function<void(bool completed)>;
    StoryPlayer(unsigned through, Line onLine, Done onDone);
    ~StoryPlayer() override;
    void init() override;
    void stop();

    bool running() const;
    unsigned missionsCompleted() const { return _completed; }
    unsigned totalPlays() const { return _totalPlays; }

private:
    struct Tally {
        unsigned mission = 0, plays = 0, wins = 0, timeOuts = 0;
        int64_t energySpent = 0;
        int64_t startedMs = 0;
    };

    void onStep(platform::Event& e);
    bool step(GameInfo& info);
    bool closeWindow(GameInfo& info);
    bool onWindow(platform::DisplayObject& window, GameInfo& info);
    bool onDoor(WaitingScreen& door, GameInfo& info);
    bool onModes(ModeSelectScreen& modes, GameInfo& info);
    bool onMissionMap(MapaQuest& map, GameInfo& info);
    bool onBigMap(StoryBigMap& map, GameInfo& info);
    void follow(GameInfo& info);
    void missionDone(GameInfo& info);
    void fail(const std::string& why);
    void finish(bool completed);
    bool waitForEnergy();
    bool tap(const platform::DisplayObject& object);
    bool tapNamed(const platform::DisplayObject& owner, const std::string& name);
    std::string where() const;

    unsigned _through;
    Line _onLine;
    Done _onDone;
    std::shared_ptr<platform::Timer> _timer;
    std::shared_ptr<platform::Object> _playPlayer;
    std::weak_ptr<platform::Object> _playScene;
    std::weak_ptr<platform::DisplayObject> _lastResult;
    std::weak_ptr<platform::DisplayObject> _pressedDoor;
    struct Leaving {
        int64_t tappedMs = 0;
    };

    Tally _tally;
    std::optional<Leaving> _leaving;
    bool _begun = false;
    std::optional<uint32_t> _lastEnergy;
    int64_t _lastMoveMs = 0;
    int64_t _playStartedMs = 0;
    unsigned _completed = 0, _totalPlays = 0, _totalWins = 0, _totalTimeOuts = 0;
    int64_t _totalEnergy = 0;
    unsigned _picks = 0;
    unsigned _doorsByKeys = 0, _doorsByEnergy = 0, _energyWaits = 0;
    bool _waitingForEnergy = false;
    unsigned _pickedSlot = 0;
    bool _finished = false;
};
