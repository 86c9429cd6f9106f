#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"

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

    // Asks the driver to keep the back buffer from frame to frame, for a driver that draws on
    // the CPU, where a swap or a copy of the whole frame costs about as much as drawing it: on
    // GLX by never swapping, the parts that changed copied to the window instead
    // (GLX_MESA_copy_sub_buffer); on EGL by swaps that preserve. holdsLastFrame() tells whether
    // the driver did.
    void keepFrames();
    // Where keepFrames chose copying on GLX: shows `parts` (window pixels from the top left; the
    // window `height` high) in place of a swap, and true; false where a swap must show them.
    bool showParts(const std::vector<IntRect>& parts, int height) const;
    bool showsParts() const { return _copiesParts; }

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
    bool _copiesParts = false;            // GLX: never swapped, parts copied to the window
};

}  // namespace platform
