#include "platform/core/Runtime.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/display/FakeFontMetrics.h"

namespace platform {

namespace {
Runtime* gCurrent = nullptr;
}

Runtime::Runtime() : _previous(gCurrent), _fontMetrics(std::make_shared<FakeFontMetrics>()) {
    _stage = make<Stage>(_clock);
    _input = std::make_unique<PointerInput>(*_stage, _clock);
    _records = std::make_shared<MemoryRecordStore>();
    gCurrent = this;
}

Runtime::~Runtime() {
    while (!_services.empty()) {
        auto last = std::move(_services.back().second);
        _services.pop_back();
        last.reset();
    }
    _stage->removeChildren();
    gCurrent = _previous;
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
