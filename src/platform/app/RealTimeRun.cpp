/*
 * Turns the app over until the set number of real seconds has passed, or until a step says the app
 * has ended, and splits the run into screens wherever the root container's lowest child changes.
 * Costs come from differences: a mark copies the running totals, and a screen's figures are its
 * end mark less its begin mark. Once the last screen is closed, the kept frame is compared with a
 * whole redraw, the report is printed and the window is closed, in that order, since the
 * comparison still needs the renderer.
 */
#include "platform/app/RealTimeRun.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/app/App.h"
#include "platform/app/BenchmarkRun.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

namespace {
// CPU time rather than wall time, so sleeping between turns adds nothing. Seconds and nanoseconds
// are joined into milliseconds: 2 s and 500,000,000 ns give 2500.
double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Both counts become doubles before the division; whole-number division would lose the part of a
// second.
double secondsSince(uint64_t start) {
    return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

// The object a screen is (the root container's lowest child), compared each turn without naming it.
const DisplayObject* screenObject(const DisplayObject& stage) {
    // Null if the stage or the root container has no children; run() then lists the time under
    // "(no screen)".
    auto* top = dynamic_cast<const DisplayObjectContainer*>(&stage);
    if (!top || top->numChildren() == 0) return nullptr;
    auto* root = dynamic_cast<const DisplayObjectContainer*>(top->getChildAt(0));
    if (!root || root->numChildren() == 0) return nullptr;
    return root->getChildAt(0);
}
}  // namespace

// Works on the renderer's kept frame, so the app's window must still be open. Each early return is
// itself a report line, which run() prints as it stands.
std::string RealTimeRun::checkParts(App& app) {
    // What the last turn changed, then the window's frame, drawn in parts over the run, against
    // the same frame drawn whole.
    app.drawChanges();
    Renderer& renderer = app.renderer();
    if (!renderer.drawsInParts())
        return "the frame drawn in parts against the whole: drawn whole at each change (GL on the CPU)";
    // Read before the whole redraw, which replaces the kept frame this copy is compared with.
    const auto shown = renderer.readKept();
    DrawnChanges all;
    all.any = all.whole = true;
    renderer.renderChanges(app.runtime().stage(), all);
    const auto whole = renderer.readKept();
    if (!shown || !whole) return "the frame drawn in parts against the whole: no frame to read";
    int differ = 0;
    // The box starts inside out, so the first differing pixel sets all four sides. Pixels (10, 5)
    // and (14, 7) alone would give 5 x 3 at (10, 5): both ends count, hence the + 1 below.
    int x0 = shown->width(), y0 = shown->height(), x1 = -1, y1 = -1;
    for (int y = 0; y < shown->height(); ++y) {
        for (int x = 0; x < shown->width(); ++x) {
            if (shown->getPixel32(x, y) == whole->getPixel32(x, y)) continue;
            ++differ;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    if (differ == 0) return "the frame drawn in parts against the whole: the same pixels";
    char line[200];
    std::snprintf(line, sizeof line,
                  "the frame drawn in parts against the whole: %d pixels differ, in %d x %d at (%d, %d)",
                  differ, x1 - x0 + 1, y1 - y0 + 1, x0, y0);
    return line;
}

int RealTimeRun::run(App& app, std::ostream& out) {
    const uint64_t start = SDL_GetPerformanceCounter();
    struct Mark {
        double seconds = 0, processMs = 0, threadMs = 0;
        uint64_t turns = 0, framesDrawn = 0;
        double redrawn = 0;
    };
    // Running totals for the whole run, never reset between screens; the marks turn them into
    // figures for one screen.
    uint64_t turns = 0;
    double redrawn = 0;  // shares of the frame drawn, summed over the frames drawn
    // Captures by reference, so each call reads the totals as they are at that moment.
    auto mark = [&] {
        return Mark{secondsSince(start),
                    cpuMs(CLOCK_PROCESS_CPUTIME_ID),
                    cpuMs(CLOCK_THREAD_CPUTIME_ID),
                    turns,
                    app.framesDrawn(),
                    redrawn};
    };
    Mark began;    // where the screen showing now began
    Mark settled;  // and where its opening ended
    bool opening = true;
    // Fills in the last listed screen up to the given mark. It does nothing before the first
    // screen is listed, and leaves the settled figures at zero for a screen that ended while still
    // opening.
    auto close = [&](const Mark& end) {
        if (_screens.empty()) return;
        Screen& s = _screens.back();
        if (!opening) {
            s.settledSeconds = end.seconds - settled.seconds;
            s.settledProcessMs = end.processMs - settled.processMs;
            s.settledThreadMs = end.threadMs - settled.threadMs;
        }
        s.seconds = end.seconds - began.seconds;
        s.processMs = end.processMs - began.processMs;
        s.threadMs = end.threadMs - began.threadMs;
        s.turns = end.turns - began.turns;
        s.framesDrawn = end.framesDrawn - began.framesDrawn;
        // The mean share over this screen's drawn frames: one whole frame and two of a tenth give
        // 1.2 / 3 = 0.4, printed as 40.0 %. A screen that drew nothing gets 0 instead of a
        // division by zero.
        s.redrawn = s.framesDrawn > 0 ? (end.redrawn - began.redrawn) / double(s.framesDrawn) : 0;
    };
    const DisplayObject* shown = nullptr;
    while (secondsSince(start) < _seconds) {
        const uint64_t turnStart = SDL_GetPerformanceCounter();
        // Taken before the step because a change of screen is only seen after it; by then the cost
        // of building the new screen is already spent.
        const Mark before = mark();
        const uint64_t drawnBefore = app.framesDrawn();
        if (!app.step()) break;
        ++turns;
        // Turns that drew nothing add no share, which keeps the sum in line with the count of
        // frames it is divided by.
        if (app.framesDrawn() != drawnBefore) redrawn += app.renderer().lastFrame().redrawn;
        // The turn that showed a screen (and built it) counts for it.
        const DisplayObject* now = screenObject(app.runtime().stage());
        // The empty test lists a first entry even when no screen is there yet, as `now` and
        // `shown` are then both null and compare equal.
        if (now != shown || _screens.empty()) {
            close(before);
            shown = now;
            _screens.push_back({now ? BenchmarkRun::screenOf(app.runtime().stage()) : "(no screen)"});
            began = before;
            opening = true;
        } else if (opening && before.seconds - began.seconds >= kOpeningSeconds) {
            // The first turn that starts kOpeningSeconds or more into the screen sets this mark. A
            // screen begun at 10 s and left at 20 s has settled figures for about 7 s.
            settled = before;
            opening = false;
        }
        // Waits out the rest of the turn, counted from turnStart. The wait adds to the screen's
        // seconds, so the CPU shares are those of a paced session.
        app.pace(turnStart);
    }
    // The last screen has no successor to close it. This comes before checkParts() so that its
    // extra drawing is not charged to that screen.
    close(mark());
    const std::string check = checkParts(app);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out << "real run: " << _seconds << " s on the real clock, the " << app.renderer().capabilities().name
        << " renderer\n";
    for (const Screen& s : _screens) {
        char line[300];
        const double ms = s.seconds * 1000;
        // CPU milliseconds over wall milliseconds: 500 ms in a 10 s screen is 5.0 %. The process
        // figure adds up all threads, so it can pass 100 %.
        std::snprintf(line, sizeof line,
                      "real run: %s: %.1f s, %llu turns, %llu frames drawn, cpu %.1f %% of a core (process), "
                      "%.1f %% (main thread), %.1f %% of a frame drawn on average",
                      s.name.c_str(), s.seconds, static_cast<unsigned long long>(s.turns),
                      static_cast<unsigned long long>(s.framesDrawn), ms > 0 ? 100 * s.processMs / ms : 0.0,
                      ms > 0 ? 100 * s.threadMs / ms : 0.0, 100 * s.redrawn);
        out << line;
        // Zero when the screen never got past its opening; skipping it also avoids dividing by
        // zero.
        if (s.settledSeconds > 0) {
            const double settledMs = s.settledSeconds * 1000;
            std::snprintf(line, sizeof line, "; after its first %.0f s: cpu %.1f %% (process), %.1f %% (main thread)",
                          kOpeningSeconds, 100 * s.settledProcessMs / settledMs, 100 * s.settledThreadMs / settledMs);
            out << line;
        }
        out << "\n";
    }
    out << "real run: " << check << "\n";
    out << "real run: peak memory " << usage.ru_maxrss / 1024 << " MB\n";
    out.flush();
    app.closeWindow();
    return 0;
}

}  // namespace platform
