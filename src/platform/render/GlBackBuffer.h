#pragma once
#include <memory>
#include <string>

namespace platform {

// Whether a GL window's back buffer still holds the frame last presented when the next frame
// begins, as the GL driver says through EGL or GLX, whichever holds the context. It does on a
// surface that is never swapped (a pbuffer, which SDL's offscreen driver draws on), where swaps
// preserve it and where the buffer's age is 1 (the age may change from frame to frame, and is
// asked only while the window's surface is the one drawn on). The functions come from the
// libraries SDL already loaded: SDL_GL_GetProcAddress hands out stubs for the other API's
// names, and nothing is loaded here that SDL did not load.
class GlBackBuffer {
public:
    // For the surface the current context draws on: make it while SDL's GL renderer has its
    // context current on its window, and keep it no longer than the window.
    GlBackBuffer();

    // For the frame about to be drawn; false where the driver does not say.
    bool holdsLastFrame() const { return ask(nullptr); }
    // How the driver says so, for the log ("EGL: a pbuffer", "EGL: preserved swaps", "... a
    // buffer age of 1"), or what it does say otherwise.
    std::string how() const;

private:
    struct Calls;
    bool ask(std::string* how) const;
    bool askEgl(std::string* how) const;
    bool askGlx(std::string* how) const;

    std::shared_ptr<const Calls> _calls;  // nullptr: neither EGL nor GLX had a context current
};

}  // namespace platform
