/*
 * Flips a list of cards in two staggered tweens on the runtime's tween manager. tweenScaleArr
 * checks the list and narrows the cards; when that ends, turnOver changes their pictures while
 * they have no width, widens them and posts the side they show. The service lives in the current
 * runtime, from which destroy drops it.
 */
#include "Games/TweenManager.h"

#include "Games/MemoryCard.h"
#include "core/CustomEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace Games {

namespace {
platform::TweenManager& tweens() {
    return platform::Runtime::current().tweens();
}
}  // namespace

std::shared_ptr<TweenManager> TweenManager::instance() {
    return platform::Runtime::current().service<TweenManager>([] { return platform::make<TweenManager>(); });
}

void TweenManager::destroy() {
    if (!platform::Runtime::hasCurrent()) return;
    auto& runtime = platform::Runtime::current();
    if (auto gone = runtime.findService<TweenManager>()) {
        // Listeners go first, so even a holder of the old instance hears nothing more from it.
        gone->unlistenAll();
        runtime.dropService<TweenManager>();
    }
}

void TweenManager::tweenScaleArr(const std::vector<std::shared_ptr<platform::DisplayObject>>& arr,
                                 double tweenTime) {
    // The whole list is checked before a tween starts, so one wrong or null entry refuses it all;
    // turnOver's static_cast relies on this.
    for (const auto& entry : arr) {
        if (!dynamic_cast<MemoryCard*>(entry.get())) {
            platform::log("Games::TweenManager: only Array or Vector of cards can be flipped");
            return;
        }
    }
    // Seconds to milliseconds for each of the two phases: 0.4 gives 400.
    const auto phaseMs = static_cast<int64_t>(tweenTime * 1000);
    platform::TweenOptions options;
    options.owner(weak_from_this());
    std::weak_ptr<TweenManager> weak = self<TweenManager>();
    // The callback holds the service weakly, so it does not keep a dropped one alive, but copies
    // the list, since the caller's may be gone by then.
    tweens().staggerTo(arr, phaseMs, {{"scaleX", 0}}, kNarrowStaggerMs, options, [weak, arr, phaseMs] {
        if (auto service = weak.lock()) service->turnOver(arr, phaseMs);
    });
}

void TweenManager::turnOver(const std::vector<std::shared_ptr<platform::DisplayObject>>& arr,
                            int64_t phaseMs) {
    bool faces = false, backs = false;
    for (const auto& entry : arr) {
        auto& card = static_cast<MemoryCard&>(*entry);
        card.changeGraphic();
        const std::string side = card.getActualStat();
        faces = faces || side == MemoryCard::kFaceUp;
        backs = backs || side == MemoryCard::kFaceDown;
    }
    // With no face seen the state is face down, which also covers an empty list.
    std::string state = !faces ? MemoryCard::kFaceDown : !backs ? MemoryCard::kFaceUp : "mixed";
    if (state == "mixed") platform::log("Games::TweenManager: the flipped cards lie both ways");
    platform::TweenOptions options;
    options.owner(weak_from_this());
    std::weak_ptr<TweenManager> weak = self<TweenManager>();
    tweens().staggerTo(arr, phaseMs, {{"scaleX", 1}}, kWidenStaggerMs, options, [weak, state] {
        if (auto service = weak.lock()) {
            CustomEvents done(CustomEvents::SCALE_TWEEN_COMPLETE, state);
            service->post(done);
        }
    });
}

}  // namespace Games
