#pragma once
#include <ostream>

#include "platform/app/FrameTimings.h"

namespace platform {

class App;

// Runs a number of seconds of virtual time as fast as frames can be drawn, then prints the
// frames, CPU ms per frame (median and 95th percentile) and draw runs per frame, and leaves as
// closing the window does.
class BenchmarkRun {
public:
    explicit BenchmarkRun(double seconds) : _seconds(seconds) {}
    int run(App& app, std::ostream& out);
    const FrameTimings& timings() const { return _timings; }

private:
    double _seconds;
    FrameTimings _timings;
};

}  // namespace platform
