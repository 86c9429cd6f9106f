#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Object;
}

// The scripted player of one play, picked by the kind of scene: the room player, the memory
// games' player, the differences player, the swap-puzzle player or the match-three player. Each
// plays through the pointer and hands over one line at the play's end.
struct ScriptedPlayers {
    using Result = std::function<void(const std::string& line)>;
    // The player started on `made`; nullptr when no player plays that kind of scene.
    static std::shared_ptr<platform::Object> forScene(const std::shared_ptr<platform::Object>& made,
                                                      Result onResult);
};
