#include "platform/app/App.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/app/DriverLibraries.h"
#include "platform/app/GlProbe.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/files/AssetFiles.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/text/TextPainter.h"
#include "platform/text/TtfFontMetrics.h"

namespace platform {

namespace {
double msSince(uint64_t start, uint64_t now) {
    return static_cast<double>(now - start) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool headlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The displays the environment names, for the line that says none of them opened.
std::string namedDisplays() {
    std::string out;
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        out += (out.empty() ? "the display '" : " nor '") + std::string(value) + "' (" + variable + ")";
    }
    return out;
}

// SDL's video drivers for the displays named: Wayland when it can be reached (a relative
// name needs XDG_RUNTIME_DIR), then X11.
std::string displayDrivers() {
    std::string out;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (wayland && *wayland && (wayland[0] == '/' || (runtimeDir && *runtimeDir))) out = "wayland";
    const char* x11 = std::getenv("DISPLAY");
    if (x11 && *x11) out += out.empty() ? "x11" : ",x11";
    return out;
}

// The game's assets folder: the runtime's when the game set one, else the one beside the program.
std::filesystem::path assetsFolder(const Runtime& runtime) {
    if (runtime.assets() && !runtime.assets()->root().empty()) return runtime.assets()->root();
    std::filesystem::path base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base / "assets";
}
}  // namespace

App::App(Runtime& runtime, AppConfig config)
    : _runtime(runtime),
      _config(std::move(config)),
      _stepper(_config.virtualClock ? FrameStepper::Mode::Virtual : FrameStepper::Mode::RealTime),
      _pointer(runtime.input()),
      _text(runtime.keyboard()) {}

App::~App() {
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool App::start() {
    if (_window) return _running;  // once only
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const std::string displays = namedDisplays();
#if defined(__linux__) && !defined(__ANDROID__)
    // Ask before SDL does: its probes print lines of their own when nothing is there. Only the
    // drivers of the displays named are tried, so a failure is about those.
    if (!asked) {
        const std::string drivers = displayDrivers();
        if (drivers.empty()) {
            if (displays.empty()) {
                log("no display: neither DISPLAY nor WAYLAND_DISPLAY is set (SDL_VIDEODRIVER=offscreen runs "
                    "without one)");
            } else {
                log("no display: cannot open ", displays, ": XDG_RUNTIME_DIR is not set");
            }
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
#endif
    // Touches come as touches; no mouse-made touches on top.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (!asked) {
            log("no display: cannot open ", displays);
        } else if (displays.empty()) {
            log("no display: SDL's '", asked, "' video driver (SDL_VIDEODRIVER) cannot start");
        } else {
            log("no display: cannot open ", displays, " with SDL's '", asked,
                "' video driver (SDL_VIDEODRIVER)");
        }
        return false;
    }
    _video = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (headlessDriver(driver) && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        log("no display: cannot open ", displays.empty() ? std::string("one") : displays, "; only SDL's '",
            driver, "' video driver is available");
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_config.hidden) flags |= SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               _config.width, _config.height, flags);
    if (!_window) {
        log("no display: cannot open a window: ", SDL_GetError());
        return false;
    }
    auto device = SdlRenderDevice::forWindow(_window, rendererPreference(), _config.vsync);
    if (!device) {
        log("no display: cannot draw in the window: ", SDL_GetError());
        return false;
    }
    _renderer = std::make_unique<Renderer>(std::move(device));
    keepDriverLibrariesLoaded();
    // Real text: measured and drawn with the same fonts.
    auto metrics = TtfFontMetrics::forAssets(assetsFolder(_runtime));
    _runtime.setFontMetrics(metrics);
    _renderer->addPainter(std::make_shared<TextPainter>(metrics->fonts()));
    updateViewport();
    _text.start(_viewport);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(_window)), &mode) == 0)
        _runtime.setDisplayPixels({mode.w, mode.h});
    _lastTick = SDL_GetPerformanceCounter();
    _running = true;
    return true;
}

SdlRenderDevice::Preference App::rendererPreference() const {
    using Preference = SdlRenderDevice::Preference;
    if (_config.software) return Preference::Software;
    if (_config.gl) return Preference::Accelerated;
    const char* named = SDL_getenv("SDL_RENDER_DRIVER");
    if (_config.glProbe.empty() || (named && *named)) return Preference::Auto;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string why;
    const Preference chosen = GlProbe::choose(GlProbe::ask(_config.glProbe, driver ? driver : ""), why);
    if (!why.empty()) log(why);
    return chosen;
}

int App::run() {
    for (;;) {
        const uint64_t start = SDL_GetPerformanceCounter();
        if (!step()) break;
        pace(start);
    }
    return 0;
}

Lifecycle& App::lifecycle() {
    return _runtime.lifecycle();
}

bool App::step() {
    if (!handleEvents()) return false;
    advanceClock();
    if (_runtime.quitRequested()) _running = false;  // the game ended itself
    if (!_running) return false;                     // a timer or frame handler quit
    if (minimised()) return _running;
    // On the real clock a frame is drawn only where it changed, and one that would draw what the
    // window already shows is left out; the virtual clock (screenshots, benchmarks) draws every
    // frame whole.
    if (_stepper.mode() == FrameStepper::Mode::Virtual) {
        drawFrame();
        presentFrame();
    } else {
        drawChanges();
    }
    return _running;
}

bool App::handleEvents() {
    SDL_Event event;
    while (_running && SDL_PollEvent(&event)) handleEvent(event);
    if (_runtime.quitRequested()) _running = false;
    return _running;
}

void App::advanceClock() {
    const uint64_t now = SDL_GetPerformanceCounter();
    _runtime.queue().drain();  // completions of file reads and requests, before the clock runs
    _stepper.step(_runtime.clock(), msSince(_lastTick, now));
    _lastTick = now;
}

void App::drawFrame() {
    if (!_renderer) return;
    // One picture sent ahead a frame: a large one costs a frame's time of its own.
    bool smooth = true;
    const auto ahead = _runtime.stage().nextAhead(smooth);
    _renderer->render(_runtime.stage(), ahead, smooth);
    ++_framesDrawn;
}

bool App::drawChanges() {
    Stage& stage = _runtime.stage();
    if (!stage.takeChanges()) {
        sendAhead();
        return false;
    }
    if (!_renderer) return false;
    bool smooth = true;
    const auto ahead = stage.nextAhead(smooth);
    _renderer->renderChanges(stage, stage.drawnChanges(), ahead, smooth);
    _renderer->presentChanges();
    ++_framesDrawn;
    return true;
}

void App::sendAhead() {
    if (!_renderer) return;
    bool smooth = true;
    if (const auto ahead = _runtime.stage().nextAhead(smooth)) _renderer->upload(ahead, smooth);
}

void App::presentFrame() {
    if (_renderer) _renderer->present();
}

void App::exit() {
    lifecycle().exiting();
    quit();
}

void App::closeWindow() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    if (SDL_PushEvent(&quit) == 1) handleEvents();
    exit();  // when the queue refused it; "exiting" still goes out only once
}

void App::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            exit();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            lifecycle().deactivate();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            lifecycle().activate();
            return;
        case SDL_WINDOWEVENT:
            onWindowEvent(e.window);
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (_renderer) _renderer->resetTextures();
            _runtime.stage().forgetDrawn();
            return;
        default:
            break;
    }
    if (_text.handle(e)) return;
    updateViewport();
    _pointer.handle(e, _viewport);
}

void App::onWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            lifecycle().deactivate();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            lifecycle().activate();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            lifecycle().activate();
            _runtime.stage().forgetDrawn();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            _runtime.input().leave();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateViewport();
            _runtime.stage().forgetDrawn();
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            _runtime.stage().forgetDrawn();  // the window's pixels may be gone
            break;
        default:
            break;
    }
}

void App::updateViewport() {
    if (!_window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    _viewport.setWindowSize(w, h);
}

bool App::minimised() const {
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0;
}

void App::pace(uint64_t turnStart) {
    // About 60 turns a second by the clock, also with vsync and while minimised: never a spin.
    const double wait = FrameStepper::waitAfter(msSince(turnStart, SDL_GetPerformanceCounter()));
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
}

}  // namespace platform
