#pragma once
#include <memory>

#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/time/WallClock.h"
#include "platform/tween/TweenManager.h"

namespace platform {

// The services the game stands on, for one run of the game or one test: the clock, the wall
// clock, the random source, the stage, the tweens and the pointer. Constructing one makes it
// current (the previous one comes back when it ends), so tests never share state.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool hasCurrent();

    Clock& clock() { return _clock; }
    WallClock& wallClock() { return _wallClock; }
    Random& random() { return _random; }
    Stage& stage() { return *_stage; }
    const std::shared_ptr<Stage>& stagePtr() const { return _stage; }
    PointerInput& input() { return *_input; }
    TweenManager& tweens() { return *_tweens; }

private:
    Runtime* _previous;
    Clock _clock;
    WallClock _wallClock;
    Random _random;
    std::shared_ptr<Stage> _stage;
    std::unique_ptr<TweenManager> _tweens;  // after the stage: its targets go before the stage does
    std::unique_ptr<PointerInput> _input;
};

}  // namespace platform
