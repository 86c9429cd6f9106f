#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/app/FrameStepper.h"
#include "platform/core/Lifecycle.h"
#include "platform/app/SdlPointerEvents.h"
#include "platform/app/SdlTextEvents.h"
#include "platform/app/StageViewport.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderDevice.h"

namespace platform {

class Runtime;

struct AppConfig {
    std::string title = "Gloamhall";
    int width = 1024, height = 600;
    bool software = false;      // the software renderer even when a GPU one exists
    bool gl = false;            // GL even when a software rasteriser draws it
    bool virtualClock = false;  // one frame of virtual time per frame drawn
    bool vsync = true;
    bool hidden = false;  // no window on screen (tests)
    // The program that answers --probe-gl (GlProbe: the game's own), asked which renderer to
    // take when neither `software` nor `gl` is set; "": GL is opened in the game's process to
    // find out, and its driver stays loaded.
    std::string glProbe;
};

// The game's window and main loop on SDL: a resizable window with the stage stretched over it,
// mouse and touch into the runtime's pointer, the clock moved on by real time (or frame by
// frame on the virtual clock), the frame drawn and shown, and the lifecycle notifications.
// Order within one turn: input, clock (timers, frame, tweens), render. On the real clock a turn
// draws only when the stage changed since the frame the window shows.
class App {
public:
    explicit App(Runtime& runtime, AppConfig config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // SDL video, the window and the renderer. Without a display: one "no display: ..." line
    // and false.
    bool start();
    // The main loop, until quit, held to about 60 turns a second by the clock (see
    // FrameStepper::waitAfter). The process exit code.
    int run();

    // One turn of the loop, unpaced. False once it is over.
    bool step();
    // The turn in parts, for screenshots and benchmarks.
    bool handleEvents();  // false once quitting
    void advanceClock();
    void drawFrame();
    void presentFrame();
    // On a turn that draws nothing: the next picture sent ahead still goes to the device.
    void sendAhead();
    // On the real clock: the frame drawn where the stage changed since the frame the window
    // shows, and shown; else the next picture sent ahead. True when it drew.
    bool drawChanges();
    // Frames drawn so far (turns that drew nothing new are not).
    uint64_t framesDrawn() const { return _framesDrawn; }
    void handleEvent(const SDL_Event& event);
    // The wait after a turn that began at `turnStart` (a performance counter), as run() waits.
    void pace(uint64_t turnStart);

    // The runtime's lifecycle: the game hears it there.
    Lifecycle& lifecycle();
    // Posts "exiting" (once), then leaves the loop: the way closing the window goes.
    void exit();
    // What the window's close button does: a quit event through the event path.
    void closeWindow();
    // Leaves the loop without a notification.
    void quit() { _running = false; }
    bool running() const { return _running; }

    Runtime& runtime() { return _runtime; }
    Renderer& renderer() { return *_renderer; }
    SDL_Window* window() const { return _window; }
    const StageViewport& viewport() const { return _viewport; }

private:
    // The renderer asked for, else the one the GL probe points to.
    SdlRenderDevice::Preference rendererPreference() const;
    void updateViewport();
    void onWindowEvent(const SDL_WindowEvent& event);
    bool minimised() const;

    Runtime& _runtime;
    AppConfig _config;
    FrameStepper _stepper;
    StageViewport _viewport;
    SdlPointerEvents _pointer;
    SdlTextEvents _text;
    bool _video = false;
    SDL_Window* _window = nullptr;
    std::unique_ptr<Renderer> _renderer;
    bool _running = false;
    uint64_t _lastTick = 0;
    uint64_t _framesDrawn = 0;
};

}  // namespace platform
