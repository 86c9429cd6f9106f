#include "platform/core/Runtime.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {

namespace {
Runtime* gCurrent = nullptr;
}

Runtime::Runtime() : _previous(gCurrent) {
    _stage = make<Stage>(_clock);
    _tweens = std::make_unique<TweenManager>(_clock);
    _input = std::make_unique<PointerInput>(*_stage, _clock);
    gCurrent = this;
}

Runtime::~Runtime() {
    _stage->removeChildren();
    _tweens->killAll();  // lets go of every target while the runtime is still whole
    gCurrent = _previous;
}

Runtime& Runtime::current() {
    if (!gCurrent) {
        logLine("Runtime: no runtime is running");
        std::abort();
    }
    return *gCurrent;
}

bool Runtime::hasCurrent() { return gCurrent != nullptr; }

}  // namespace platform
