#include "platform/core/Runtime.h"

#include <cstdlib>

#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"
#include "platform/display/FakeFontMetrics.h"

namespace platform {

namespace {
Runtime* gCurrent = nullptr;
}

Runtime::Runtime() : _previous(gCurrent), _fontMetrics(std::make_shared<FakeFontMetrics>()) {
    _stage = make<Stage>(_clock);
    _tweens = std::make_unique<TweenManager>(_clock);
    _input = std::make_unique<PointerInput>(*_stage, _clock);
    _records = std::make_shared<MemoryRecordStore>();
    _queue = make<MainThreadQueue>();
    _audio = make<NullAudio>([this] { return _clock.now(); });
    // Pictures read ahead go to the device ahead too, one a frame, before a screen draws them;
    // not those far larger than the stage (a torch's mask), of which a draw uploads only a part.
    _library.onReadAhead([this](const std::shared_ptr<const PixelData>& picture) {
        if (int64_t(picture->width()) * picture->height() <= kAheadUploadMaxPixels) _stage->sendAhead(picture);
    });
    gCurrent = this;
}

Runtime::~Runtime() {
    while (!_services.empty()) {
        auto last = std::move(_services.back().second);
        _services.pop_back();
        last.reset();
    }
    _stage->removeChildren();
    _tweens->killAll();  // lets go of every target while the runtime is still whole
    _assets.reset();     // its worker ends here, before the queue it posts to
    gCurrent = _previous;
}

void Runtime::advance(int64_t ms) {
    _queue->drain();
    _clock.advance(ms);
}

void Runtime::setAudio(std::shared_ptr<AudioDevice> device) {
    _audio = device ? std::move(device) : make<NullAudio>([this] { return _clock.now(); });
}

Runtime& Runtime::current() {
    if (!gCurrent) {
        logLine("Runtime: no runtime is running");
        std::abort();
    }
    return *gCurrent;
}

void Runtime::setFontMetrics(std::shared_ptr<FontMetrics> metrics) {
    _fontMetrics = metrics ? std::move(metrics) : std::make_shared<FakeFontMetrics>();
}

bool Runtime::hasCurrent() { return gCurrent != nullptr; }

}  // namespace platform
