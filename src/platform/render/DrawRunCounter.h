#pragma once

#include "platform/render/RenderDevice.h"

namespace platform {

// Counts draw runs: consecutive draws with the same texture, blend and target, which the GL
// back ends send as one draw call, and the fill: pixels covered by the clear and the draws, what
// a fill-bound renderer pays for. Deterministic, so tests and the benchmark can hold it.
class DrawRunCounter {
public:
    void reset() {
        _runs = _draws = 0;
        _fill = 0;
        _started = false;
    }

    void note(const void* texture, Blend blend, const void* target) {
        ++_draws;
        if (_started && texture == _texture && blend == _blend && target == _target) return;
        _started = true;
        _texture = texture;
        _blend = blend;
        _target = target;
        ++_runs;
    }
    // The texture of the run going on, nullptr when none is.
    const void* texture() const { return _started ? _texture : nullptr; }
    // A target switch or a clip change also ends a run.
    void breakRun() { _started = false; }

    // Pixels a clear or a draw covers (a straight picture: those on the surface, inside its clip).
    void addFill(double pixels) { _fill += pixels; }

    int runs() const { return _runs; }
    double fill() const { return _fill; }
    int draws() const { return _draws; }

private:
    int _runs = 0, _draws = 0;
    double _fill = 0;
    bool _started = false;
    const void* _texture = nullptr;  // identities only
    Blend _blend = Blend::Normal;
    const void* _target = nullptr;
};

}  // namespace platform
