#include "platform/app/BenchmarkRun.h"

#include <cmath>
#include <ctime>

#include "platform/app/App.h"
#include "platform/core/Runtime.h"

namespace platform {

int BenchmarkRun::run(App& app, std::ostream& out) {
    Clock& clock = app.runtime().clock();
    const auto end = static_cast<int64_t>(std::llround(_seconds * 1000));
    while (clock.now() < end) {
        // Process CPU time: with LP_NUM_THREADS=1 it holds llvmpipe's drawing too.
        const std::clock_t start = std::clock();
        if (!app.handleEvents()) break;
        app.runtime().advanceFrame();
        app.drawFrame();
        app.presentFrame();
        const double ms = static_cast<double>(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC;
        _timings.add(ms, app.renderer().lastFrame().drawRuns);
    }
    out << "benchmark: " << _seconds << " s of virtual time on the " << app.renderer().capabilities().name
        << " renderer\n";
    out << "benchmark: " << _timings.report() << "\n";
    out.flush();
    app.closeWindow();
    return 0;
}

}  // namespace platform
