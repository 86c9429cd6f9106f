#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/CustomEvents.h"
#include "platform/core/Object.h"
#include "platform/display/Geometry.h"

class BaseClassicMemory;
class BaseMemory;
class BaseMiniGame;
class ClassicMemoryCard;
namespace platform {
class Event;
class Timer;
}  // namespace platform

// A scripted player of the two memory games for the development launcher. At a player's pace it
// closes a rules window over the table, watches the cards that lie face up and remembers where
// each face was seen, and taps, through the stage's pointer, the cards it remembers: in card
// memory the three the panel shows, in pair memory a known pair or an unknown card (and then
// its twin when it has seen it). What it has not seen it does not know; after a new deal it
// learns the table again. When the play ends it hands over one line with the result, the points
// and the time bonus, as the rooms' player does.
class MemoryAutoPlayer : public platform::Object {
public:
    static constexpr int64_t kStepMs = 600;

    using Result = std::function<void(const std::string& line)>;
    // Whether it knows how to play that game.
    static bool plays(const BaseMiniGame& game);

    MemoryAutoPlayer(std::weak_ptr<BaseMiniGame> game, Result onResult);
    ~MemoryAutoPlayer() override;
    void init() override;
    void stop();

    bool running() const;
    const std::optional<std::string>& result() const { return _result; }

private:
    void onStep(platform::Event& e);
    void onSceneFinished(CustomEvents& e);
    void onTimeEnd(CustomEvents& e);
    void finish(const std::string& outcome);
    bool closeWindow();
    void playCards(BaseMemory& game);
    void playPairs(BaseClassicMemory& game);
    bool tapCard(const ClassicMemoryCard& card);
    void tap(platform::Point stagePoint);

    std::weak_ptr<BaseMiniGame> _game;
    Result _onResult;
    std::shared_ptr<platform::Timer> _timer;
    std::optional<std::string> _result;
    // Card memory: where each face was last seen, the panel's faces and those picked for them.
    std::map<std::string, platform::Point> _seenAt;
    std::vector<std::string> _wanted;
    std::set<std::string> _picked;
    // Pair memory: the cards seen face up, by face, and how many stars the row showed.
    std::map<std::string, std::vector<std::weak_ptr<ClassicMemoryCard>>> _seenCards;
    std::size_t _stars = 0;
};
