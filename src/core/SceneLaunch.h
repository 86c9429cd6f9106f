#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Object;
class DisplayObjectContainer;
}  // namespace platform

// One screen started alone by the development launcher (`--scene NAME [--mode N] [--mission M]
// [--level L]`),
// set up as the story would set it up, so it can be played, screenshot and benchmarked before
// the road to it exists.
struct SceneLaunch {
    std::string name;  // empty: the game starts with its menus
    std::optional<unsigned> mode;
    std::optional<unsigned> mission;
    // Told of the object made, once it is on the root container (the launcher's scripted player).
    using Started = std::function<void(const std::shared_ptr<platform::Object>&)>;
    Started started;
    // The level of a class that has levels, handed to it as its first argument.
    std::optional<unsigned> level;
    // With no `name`: the controller the game switches to from its menus at once.
    std::string controller;

    // The registered name that `name` stands for: itself, or the one whose last part after a
    // '.' it is ("SceneHO_1" for "HO.SceneHO_1"); empty when there is none or more than one.
    static std::string resolve(const std::string& name);
    // Every registered name, for the message about an unknown one.
    static std::string knownNames();

    // The current mission (and the highest one reached) and the play mode first; then the
    // class is made and put on `root` where the story puts it, and a play's level clock is
    // started. The object made, or nullptr (logged).
    std::shared_ptr<platform::Object> start(platform::DisplayObjectContainer& root) const;
};
