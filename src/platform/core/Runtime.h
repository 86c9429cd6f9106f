#pragma once
#include <memory>

#include "platform/display/FontMetrics.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/library/Library.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/time/WallClock.h"

namespace platform {

// The services the game stands on, for one run of the game or one test: the clock, the wall
// clock, the random source, the stage, the pointer, the font metrics and the art library.
// Constructing one makes it current (the previous one comes back when it ends), so tests never
// share state.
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

    // How text is measured: fixed fake metrics until the back end sets real ones. Setting
    // nullptr brings the fake metrics back.
    const std::shared_ptr<FontMetrics>& fontMetrics() const { return _fontMetrics; }
    void setFontMetrics(std::shared_ptr<FontMetrics> metrics);

    Library& library() { return _library; }

private:
    Runtime* _previous;
    Clock _clock;
    WallClock _wallClock;
    Random _random;
    std::shared_ptr<Stage> _stage;
    std::unique_ptr<PointerInput> _input;
    std::shared_ptr<FontMetrics> _fontMetrics;
    Library _library;
};

}  // namespace platform
