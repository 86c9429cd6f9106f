#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/events/EventSource.h"

namespace Games {

// The card flip of the card memory game, one per run: every card of a list narrows to nothing
// (each a little after the one before), turns over, and widens back; then SCALE_TWEEN_COMPLETE
// is posted on the service with the side the list now shows: "reverse" (faces), "averse"
// (backs) or "mixed". The cards' other tweens run on meanwhile.
class TweenManager : public platform::Object, public platform::EventSource {
public:
    static constexpr int64_t kNarrowStaggerMs = 25;
    static constexpr int64_t kWidenStaggerMs = 20;

    // Made on first use, and again after destroy().
    static std::shared_ptr<TweenManager> instance();
    // Drops the run's instance: the next game gets one with no listeners and no flip under way.
    static void destroy();

    // Each card of `arr` must be a MemoryCard; anything else is refused (logged) and left alone.
    void tweenScaleArr(const std::vector<std::shared_ptr<platform::DisplayObject>>& arr,
                       double tweenTime = 0.4);

private:
    void turnOver(const std::vector<std::shared_ptr<platform::DisplayObject>>& arr, int64_t phaseMs);
};

}  // namespace Games
