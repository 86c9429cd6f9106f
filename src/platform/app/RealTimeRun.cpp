#include "platform/app/RealTimeRun.h"

#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <ctime>

#include "platform/app/App.h"
#include "platform/app/BenchmarkRun.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

namespace {
double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double secondsSince(uint64_t start) {
    return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

// The object a screen is (the root container's lowest child), compared each turn without naming it.
const DisplayObject* screenObject(const DisplayObject& stage) {
    auto* top = dynamic_cast<const DisplayObjectContainer*>(&stage);
    if (!top || top->numChildren() == 0) return nullptr;
    auto* root = dynamic_cast<const DisplayObjectContainer*>(top->getChildAt(0));
    if (!root || root->numChildren() == 0) return nullptr;
    return root->getChildAt(0);
}
}  // namespace

int RealTimeRun::run(App& app, std::ostream& out) {
    const uint64_t start = SDL_GetPerformanceCounter();
    struct Mark {
        double seconds = 0, processMs = 0, threadMs = 0;
        uint64_t turns = 0, framesDrawn = 0;
    };
    uint64_t turns = 0;
    auto mark = [&] {
        return Mark{secondsSince(start), cpuMs(CLOCK_PROCESS_CPUTIME_ID), cpuMs(CLOCK_THREAD_CPUTIME_ID), turns,
                    app.framesDrawn()};
    };
    Mark began;  // where the screen showing now began
    auto close = [&](const Mark& end) {
        if (_screens.empty()) return;
        Screen& s = _screens.back();
        s.seconds = end.seconds - began.seconds;
        s.processMs = end.processMs - began.processMs;
        s.threadMs = end.threadMs - began.threadMs;
        s.turns = end.turns - began.turns;
        s.framesDrawn = end.framesDrawn - began.framesDrawn;
    };
    const DisplayObject* shown = nullptr;
    while (secondsSince(start) < _seconds) {
        const uint64_t turnStart = SDL_GetPerformanceCounter();
        const Mark before = mark();
        if (!app.step()) break;
        ++turns;
        // The turn that showed a screen (and built it) counts for it.
        const DisplayObject* now = screenObject(app.runtime().stage());
        if (now != shown || _screens.empty()) {
            close(before);
            shown = now;
            _screens.push_back({now ? BenchmarkRun::screenOf(app.runtime().stage()) : "(no screen)"});
            began = before;
        }
        app.pace(turnStart);
    }
    close(mark());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out << "real run: " << _seconds << " s on the real clock, the " << app.renderer().capabilities().name
        << " renderer\n";
    for (const Screen& s : _screens) {
        char line[300];
        const double ms = s.seconds * 1000;
        std::snprintf(line, sizeof line,
                      "real run: %s: %.1f s, %llu turns, %llu frames drawn, cpu %.1f %% of a core (process), "
                      "%.1f %% (main thread)",
                      s.name.c_str(), s.seconds, static_cast<unsigned long long>(s.turns),
                      static_cast<unsigned long long>(s.framesDrawn), ms > 0 ? 100 * s.processMs / ms : 0.0,
                      ms > 0 ? 100 * s.threadMs / ms : 0.0);
        out << line << "\n";
    }
    out << "real run: peak memory " << usage.ru_maxrss / 1024 << " MB\n";
    out.flush();
    app.closeWindow();
    return 0;
}

}  // namespace platform
