#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/events/EventSource.h"
#include "platform/time/Timer.h"

class Rain;

// The rain over one screen: every 20 ms two drops start falling on top of everything the screen
// holds. It rains until that screen leaves the stage; then every drop goes at once. One rain at a
// time: starting it over another screen (or the same one again) ends the rain before.
class RainManager : public platform::Object, public platform::EventSource {
public:
    static constexpr int64_t frequency = 20;  // ms between two spawns
    static constexpr int kDropsPerTick = 2;

    // The one rain of the game, made on first use.
    static std::shared_ptr<RainManager> instance();
    // The rain when it has been made, else nullptr (drops ending at shutdown need no new one).
    static std::shared_ptr<RainManager> existing();

    ~RainManager() override;

    // Starts raining over `parent`, which is watched, not kept alive.
    void initRain(const std::shared_ptr<platform::DisplayObjectContainer>& parent);

    const std::vector<std::shared_ptr<Rain>>& rainArr() const { return _rainArr; }
    bool raining() const { return _time != nullptr; }
    // A drop that ends its fall leaves the list.
    void forget(const Rain* drop);

private:
    void onTick(platform::Event& e);
    void onParentLeft(platform::Event& e);
    void stopRain();

    std::weak_ptr<platform::DisplayObjectContainer> _rainParent;
    std::shared_ptr<platform::Timer> _time;
    std::vector<std::shared_ptr<Rain>> _rainArr;
};
