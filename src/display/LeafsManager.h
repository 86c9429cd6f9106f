#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/PixelData.h"
#include "platform/events/EventSource.h"
#include "platform/time/Timer.h"

class Leaf;

// Snow over the current scene: a flake every 2 s until 24 are falling, then each flake that has
// fallen is replaced at once. The flakes fall in the scene's second and third depth layers, which
// the spawner places over what the scene shows at the first flake (the room and its objects) and
// so under the panels laid over the scene; the layers take no taps. The scene is the active
// controller's current one, or with no controller the screen the launcher started alone. A tick
// that finds no scene with depth layers adds nothing. The last spawner made is `instance`; the game keeps one at a time.
class LeafsManager : public platform::Object, public platform::EventSource {
public:
    static constexpr int64_t kSpawnMs = 2000;
    static constexpr int kSnowCount = 24;
    // Leaves, which the game never asks for, fall six at a time in the flake pictures.
    static constexpr int kLeavesCount = 6;

    explicit LeafsManager(bool isSnow = false);
    ~LeafsManager() override;
    // Becomes `instance` and starts spawning.
    void init() override;

    // The spawner made last, while it is alive and not torn down.
    static std::shared_ptr<LeafsManager> instance();

    // A flake has fallen: it goes and another comes in its place.
    void leafAnimFinished(Leaf* leaf);
    // Stops spawning and removes every flake; the spawner is inert afterwards. A second call does
    // nothing.
    void destroy();

    const std::vector<std::shared_ptr<Leaf>>& leafsVec() const { return _leafsVec; }
    int leafsCountMax() const { return _leafsCountMax; }
    bool spawning() const { return _time && _time->running(); }

private:
    void onTimer(platform::Event& e);
    void spawn();

    bool _isSnow;
    int _leafsCountMax;
    std::shared_ptr<platform::Timer> _time;
    std::vector<std::shared_ptr<Leaf>> _leafsVec;
    // Row 0 for the second layer, row 1 for the third; shared by every flake.
    std::array<std::array<std::shared_ptr<const platform::PixelData>, 3>, 2> _currentUseArr{};
    bool _destroyed = false;
};
