/*
 * Gives the app tests a started App in a hidden window and a way to feed it input. StartedApp
 * builds the runtime and the app, and the free functions build zeroed SDL events that push stamps
 * with the window's id and queues. A pushed event has no effect until the test calls handleEvents
 * or step on the app.
 */
#pragma once
#include <SDL.h>

#include "platform/app/App.h"
#include "platform/core/Runtime.h"
#include "platform_sdl/SdlTestSupport.h"

namespace platform::testing {

// A hidden window of the given size on the virtual clock, started, with the window's own
// start-up events already handled.
struct StartedApp {
    explicit StartedApp(int width = 1024, int height = 600) : app(runtime, config(width, height)) {
        started = app.start();
        if (started) app.handleEvents();
    }
    // The body runs before the members are destroyed, so the stage lets go of the test's objects
    // while app and runtime are still alive.
    ~StartedApp() { runtime.stage().removeChildren(); }

    static AppConfig config(int width, int height) {
        AppConfig c;
        c.width = width;
        c.height = height;
        c.hidden = true;
        c.vsync = false;
        c.virtualClock = true;
        return c;
    }

    void push(SDL_Event e) {
        const Uint32 id = app.window() ? SDL_GetWindowID(app.window()) : 0;
        if (e.type == SDL_WINDOWEVENT) e.window.windowID = id;
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) e.button.windowID = id;
        SDL_PushEvent(&e);
    }

    // Declared before app, whose constructor takes it; destruction in reverse order then ends app
    // first.
    Runtime runtime;
    App app;
    bool started = false;
};

inline SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// x and y are fractions of the window, not pixels: 0.5, 0.5 is the middle at any size.
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

inline SDL_Event plainEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

}  // namespace platform::testing
