/*
 * Plays the vanishing tween of a removed gem and calls reallyDestroy only once that tween
 * completes.
 */
#include "Games/MatchThree/Gem.h"

#include "platform/core/Runtime.h"

void Gem::toDestroy() {
    auto me = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    // Held weakly, so that the waiting callback does not keep the gem alive.
    std::weak_ptr<Gem> weak = self<Gem>();
    platform::Runtime::current().tweens().to(
        me, kVanishMs, {{"alpha", kVanishAlpha}, {"scaleX", kVanishScale}, {"scaleY", kVanishScale}},
        platform::TweenOptions().onComplete([weak] {
            if (auto gem = weak.lock()) gem->reallyDestroy();
        }));
    BaseGem::toDestroy();
}
