/*
 * Measures the CPU cost of frames and prints it as text. run() drives the app itself instead of
 * App::run: each turn handles events, plays the script's due taps, moves the clock on, draws,
 * finishes and presents, between two readings of the CPU clocks. That sample goes to the total, to
 * the entry of the screen shown and to the step last started, if any. The reports follow the loop;
 * the floor, made only without a script, draws again from the state the last frame left, so it
 * comes before the window is closed.
 */
#include "platform/app/BenchmarkRun.h"

#include <cxxabi.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <typeinfo>

#include "platform/app/App.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/render/SdlRenderDevice.h"

namespace platform {

namespace {

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// typeid on the reference gives the object's actual class. The demangled name sits in a malloc'd
// buffer, so it is copied before std::free; when demangling fails, the mangled name serves.
std::string className(const DisplayObject& o) {
    const char* mangled = typeid(o).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

double peakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// What the process holds in memory now (VmRSS); 0 where /proc cannot tell.
double residentMemoryMb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kb = 0;
    // The blank in the format matches the tab and padding before the number; 204800 kB becomes 200
    // MB. Without such a line kb stays 0.
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    std::fclose(status);
    return kb / 1024.0;
}

}  // namespace

// Goes down two levels by child 0: the stage's first child is the root, the root's first child the
// screen. A level that is no container or has no children gives the empty name.
std::string BenchmarkRun::screenOf(const DisplayObject& stage) {
    auto* top = dynamic_cast<const DisplayObjectContainer*>(&stage);
    if (!top || top->numChildren() == 0) return "";
    auto* root = dynamic_cast<const DisplayObjectContainer*>(top->getChildAt(0));
    if (!root || root->numChildren() == 0) return "";
    return className(*root->getChildAt(0));
}

std::string BenchmarkRun::topOf(const DisplayObject& stage) {
    auto* top = dynamic_cast<const DisplayObjectContainer*>(&stage);
    if (!top || top->numChildren() == 0) return "";
    auto* root = dynamic_cast<const DisplayObjectContainer*>(top->getChildAt(0));
    if (!root || root->numChildren() == 0) return "";
    return className(*root->getChildAt(root->numChildren() - 1));
}

void BenchmarkRun::addToStep(App& app, const FrameSample& frame, const std::string& top) {
    if (_steps.empty()) return;
    Step& step = _steps.back();
    // The step's first frame is the one its tap came in: what the tap built is timed there.
    if (frame.processMs > step.longestMs) step.longestMs = frame.processMs, step.longestOn = top;
    // Kept apart from longestMs: the two maxima may come from different frames.
    step.longestThreadMs = std::max(step.longestThreadMs, frame.threadMs);
    // Only a change adds a name: frames showing A, A, B, A leave A, B, A.
    if (step.screens.empty() || step.screens.back() != top) step.screens.push_back(top);
    step.timings.add(frame);
    // These are overwritten on every frame, so the last frame's readings are the ones that stay.
    step.residentMb = residentMemoryMb();
    step.peakMb = peakMemoryMb();
    step.decodedMb = app.runtime().library().decodedBytes() / double(1 << 20);
    step.deviceMb = double(DeviceTexture::bytesAlive()) / (1 << 20);
    step.atlasPages = app.renderer().atlasPages();
}

void BenchmarkRun::reportSteps(std::ostream& out) const {
    double longest = 0;
    for (const Step& step : _steps) {
        std::string screens;
        for (const auto& s : step.screens) screens += (screens.empty() ? "" : " > ") + (s.empty() ? "(none)" : s);
        char line[900];
        // A long list of screens is cut at the end of the buffer; it stands last, after the
        // figures.
        std::snprintf(line, sizeof line,
                      "benchmark: step \"%s\": frames %zu, longest frame %.1f ms (process, on %s), %.1f ms (main "
                      "thread), median %.1f ms; memory at its end %.0f MB (peak %.0f MB; pictures %.1f MB in memory, "
                      "%.1f MB of textures, %zu atlas pages); on top: %s",
                      step.label.c_str(), step.timings.frames(), step.longestMs,
                      step.longestOn.empty() ? "(none)" : step.longestOn.c_str(), step.longestThreadMs,
                      step.timings.median(), step.residentMb, step.peakMb, step.decodedMb, step.deviceMb,
                      step.atlasPages, screens.c_str());
        out << line << "\n";
        longest = std::max(longest, step.longestMs);
    }
    if (!_steps.empty()) {
        char line[120];
        std::snprintf(line, sizeof line, "benchmark: longest frame of any step %.1f ms (process)", longest);
        out << line << "\n";
    }
}

// Finds the entry by name or adds one. A new entry's startup is the CPU time so far less the
// earlier screens' frames: 900 ms now and 300 ms of frames give 600. The caller adds its frame
// afterwards, so the screen's own first frame is within that figure. The reference holds only
// until another screen is added, as the vector may then move its entries.
BenchmarkRun::Screen& BenchmarkRun::screen(const std::string& name, double cpuNowMs) {
    for (auto& s : _screens)
        if (s.name == name) return s;
    double earlierFrames = 0;
    for (const auto& s : _screens) earlierFrames += s.timings.totalProcessMs();
    _screens.push_back({name, {}, cpuNowMs - earlierFrames});
    return _screens.back();
}

void BenchmarkRun::reportFloor(App& app, std::ostream& out) {
    auto* device = dynamic_cast<SdlRenderDevice*>(&app.renderer().device());
    if (!device || _all.frames() == 0 || !app.running()) return;
    // The last frame drawn again, unchanged, its submissions kept; every texture it uses stays
    // alive while no other frame is drawn.
    SdlDrawRecording recording;
    device->record(&recording);
    app.drawFrame();
    // Recording stops before finish and present, which the loop below makes itself for each
    // replay.
    device->record(nullptr);
    app.renderer().finish();
    app.presentFrame();
    const std::string name = screenOf(app.runtime().stage());
    // This finds the entry run() filled; should the redraw show a new screen, the entry is empty
    // and there is nothing to compare. The reference is used to the end, so no screen may be added
    // below.
    const FrameTimings& tree = screen(name, cpuMs(CLOCK_PROCESS_CPUTIME_ID)).timings;
    if (tree.frames() == 0) return;
    SDL_Renderer* sdl = device->sdlRenderer();
    FrameTimings floor;
    for (std::size_t i = 0; i < tree.frames(); ++i) {
        const double process = cpuMs(CLOCK_PROCESS_CPUTIME_ID), thread = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        recording.replay(sdl);
        // Finished and shown as Renderer::finish and App::presentFrame do.
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_RenderSetClipRect(sdl, nullptr);
        uint32_t pixel = 0;
        // Reading a pixel back makes SDL carry out its queued draws first, so their cost falls
        // into this sample. The 4 is the length of the row in bytes: one ARGB8888 pixel.
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_RenderPresent(sdl);
        FrameSample frame;
        frame.processMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process;
        frame.threadMs = cpuMs(CLOCK_THREAD_CPUTIME_ID) - thread;
        floor.add(frame);
    }
    char line[400];
    // The ratios are tree over floor: medians of 3.0 ms and 1.5 ms give 2.00 x. The 1e-9 keeps a
    // floor of zero from being the divisor.
    std::snprintf(
        line, sizeof line,
        "benchmark: floor of %s: its last frame's %d draws (%d runs) straight to SDL, frames %zu, cpu ms "
        "per frame: median %.3f p95 %.3f (process), median %.3f p95 %.3f (main thread); the tree at "
        "%.2f x (process), %.2f x (main thread)",
        name.empty() ? "(no screen)" : name.c_str(), recording.draws(), recording.runs(), floor.frames(),
        floor.median(), floor.percentile(95), floor.threadPercentile(50), floor.threadPercentile(95),
        tree.median() / std::max(1e-9, floor.median()),
        tree.threadPercentile(50) / std::max(1e-9, floor.threadPercentile(50)));
    out << line << "\n";
}

int BenchmarkRun::run(App& app, std::ostream& out) {
    Clock& clock = app.runtime().clock();
    const auto end = static_cast<int64_t>(std::llround(_seconds * 1000));
    double worstMs = 0;
    std::string worstScreen;
    while (clock.now() < end) {
        const double process = cpuMs(CLOCK_PROCESS_CPUTIME_ID), thread = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        // Quitting early only ends the loop: what was measured so far is still reported.
        if (!app.handleEvents()) break;
        // Played after the clocks are read, so a tap's work counts in this frame. If several steps
        // fall due at once, the frame goes to the last.
        if (_script)
            for (auto& label : _script->play(app.runtime(), clock.now())) _steps.push_back({std::move(label)});
        app.runtime().advanceFrame();
        app.drawFrame();
        app.renderer().finish();
        app.presentFrame();
        const auto& stats = app.renderer().lastFrame();
        FrameSample frame;
        const double processEnd = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        frame.processMs = processEnd - process;
        frame.threadMs = cpuMs(CLOCK_THREAD_CPUTIME_ID) - thread;
        frame.drawRuns = stats.drawRuns;
        frame.draws = stats.draws;
        frame.layers = stats.layers;
        frame.uploads = stats.uploads;
        frame.fill = stats.fill;
        // Naming the screen and the bookkeeping come after the clocks are read and so stay out of
        // the sample.
        const std::string name = screenOf(app.runtime().stage());
        // The first frame of the run pays for the start; every later one counts, changes of screen too.
        if (_all.frames() > 0 && frame.processMs > worstMs) worstMs = frame.processMs, worstScreen = name;
        screen(name, processEnd).timings.add(frame);
        _all.add(frame);
        addToStep(app, frame, topOf(app.runtime().stage()));
    }
    out << "benchmark: " << _seconds << " s of virtual time on the " << app.renderer().capabilities().name
        << " renderer, each frame finished on the device\n";
    // A scene that is a controller shows under other names: then every screen is told.
    bool shown = false;
    // True only when a screen was asked for and did show, so *_only below is read only when it
    // holds a name.
    for (const auto& s : _screens) shown = shown || (_only && s.name == *_only);
    for (const auto& s : _screens) {
        if (shown && s.name != *_only) continue;
        char startup[120];
        std::snprintf(startup, sizeof startup,
                      ", cpu up to its first frame %.0f ms (less earlier screens' frames)", s.startupMs);
        out << "benchmark: " << (s.name.empty() ? "(no screen)" : s.name) << ": " << s.timings.report()
            << startup << "\n";
    }
    reportSteps(out);
    if (!_script) reportFloor(app, out);
    char tail[160];
    std::snprintf(tail, sizeof tail,
                  "benchmark: worst frame after the first %.1f ms (process, %s), peak memory %.0f MB",
                  worstMs, worstScreen.c_str(), peakMemoryMb());
    out << tail << "\n";
    out.flush();
    app.closeWindow();
    return 0;
}

}  // namespace platform
