/*
 * Finds out through EGL or GLX whether the back buffer still holds the last frame. The constructor
 * looks up the functions in libraries already in the process and records the display and surface
 * current at that moment; without them every later question is answered no. keepFrames may then
 * change how frames are kept, which decides whether showParts works and which branch the answer
 * takes. The yes or no and the log text come from the same code, so they cannot drift apart.
 */
#include "platform/render/GlBackBuffer.h"

#include <cstring>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
// Without this, Calls::open returns nullptr, so no driver is asked and holdsLastFrame() is false.
#define GLOAMHALL_ASKS_GL_WINDOW 1
#endif

namespace platform {

namespace {
// From the EGL and GLX headers, which the game does not include.
constexpr int kEglDraw = 0x3059, kEglExtensions = 0x3055, kEglSwapBehavior = 0x3093,
              kEglBufferPreserved = 0x3094, kEglLargestPbuffer = 0x3058, kEglBufferAge = 0x313D;
constexpr int kGlxScreen = 0x800C, kGlxBackBufferAge = 0x20F4;

// Whether a space-separated list names `name` whole.
bool listed(const char* list, const char* name) {
    // A driver may return no list at all; that counts as nothing listed.
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* at = list; (at = std::strstr(at, name)) != nullptr; at += n) {
        // Both ends are checked, since one extension's name can begin another's:
        // "GLX_EXT_buffer_age" is not found in "GLX_EXT_buffer_age_x". The test for the list's
        // start comes first, so at[-1] is never read before it.
        if ((at == list || at[-1] == ' ') && (at[n] == ' ' || at[n] == '\0')) return true;
    }
    return false;
}
}  // namespace

// The functions and handles of one API, with the library they come from. The pointers hold good
// only while the library stays loaded, so they live and go together.
struct GlBackBuffer::Calls {
    bool egl = false;  // else GLX
    void* library = nullptr;
    void* display = nullptr;
    void* surface = nullptr;         // EGL: the window's surface
    unsigned long drawable = 0;      // GLX: the window's drawable
    bool bufferAge = false;          // EGL_EXT_buffer_age or GLX_EXT_buffer_age listed
    // EGL
    void* (*eglGetCurrentSurface)(int) = nullptr;
    unsigned (*eglQuerySurface)(void*, void*, int, int*) = nullptr;
    unsigned (*eglSurfaceAttrib)(void*, void*, int, int) = nullptr;
    // GLX
    unsigned long (*glxGetCurrentDrawable)() = nullptr;
    void (*glxQueryDrawable)(void*, unsigned long, int, unsigned*) = nullptr;
    void (*glxCopySubBuffer)(void*, unsigned long, int, int, int, int) = nullptr;  // GLX_MESA_copy_sub_buffer

    ~Calls() {
#ifdef GLOAMHALL_ASKS_GL_WINDOW
        // Gives back the reference dlopen took; the library itself stays while others hold it.
        if (library) dlclose(library);
#endif
    }

    template <typename F>
    bool find(F& into, const char* name) {
#ifdef GLOAMHALL_ASKS_GL_WINDOW
        into = reinterpret_cast<F>(dlsym(library, name));
#else
        (void)name;
#endif
        return into != nullptr;
    }

    // The library if SDL loaded it, else nullptr.
    static std::shared_ptr<Calls> open(const char* soname, bool egl) {
#ifdef GLOAMHALL_ASKS_GL_WINDOW
        // RTLD_NOLOAD yields a handle only for a library already in the process, but still adds a
        // reference to it.
        void* library = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
        if (!library) return nullptr;
        auto calls = std::make_shared<Calls>();
        calls->library = library;
        calls->egl = egl;
        return calls;
#else
        (void)soname, (void)egl;
        return nullptr;
#endif
    }
};

// Tries EGL first, then GLX. A loaded library proves nothing, as both may be present, so the API
// with a current context is the one taken.
GlBackBuffer::GlBackBuffer() {
    if (auto egl = Calls::open("libEGL.so.1", true)) {
        void* (*currentContext)() = nullptr;
        void* (*currentDisplay)() = nullptr;
        const char* (*queryString)(void*, int) = nullptr;
        // The order matters: each find must fill its pointer before the call beside it. With no
        // current context the test fails, and GLX is tried.
        if (egl->find(currentContext, "eglGetCurrentContext") && currentContext() &&
            egl->find(currentDisplay, "eglGetCurrentDisplay") &&
            egl->find(egl->eglGetCurrentSurface, "eglGetCurrentSurface") &&
            egl->find(egl->eglQuerySurface, "eglQuerySurface") && egl->find(queryString, "eglQueryString")) {
            egl->display = currentDisplay();
            egl->surface = egl->eglGetCurrentSurface(kEglDraw);
            egl->bufferAge = listed(queryString(egl->display, kEglExtensions), "EGL_EXT_buffer_age");
            // Not part of the test above: without it only keepFrames has nothing to call.
            egl->find(egl->eglSurfaceAttrib, "eglSurfaceAttrib");
            if (egl->display && egl->surface) _calls = egl;
            return;
        }
    }
    // The second name is tried when the first is not loaded, has no current context or lacks a
    // function.
    for (const char* soname : {"libGL.so.1", "libGLX.so.0"}) {
        auto glx = Calls::open(soname, false);
        if (!glx) continue;
        void* (*currentContext)() = nullptr;
        void* (*currentDisplay)() = nullptr;
        int (*queryContext)(void*, void*, int, int*) = nullptr;
        const char* (*extensions)(void*, int) = nullptr;
        void* context = nullptr;
        if (glx->find(currentContext, "glXGetCurrentContext") && (context = currentContext()) != nullptr &&
            glx->find(currentDisplay, "glXGetCurrentDisplay") &&
            glx->find(glx->glxGetCurrentDrawable, "glXGetCurrentDrawable") &&
            glx->find(glx->glxQueryDrawable, "glXQueryDrawable") && glx->find(queryContext, "glXQueryContext") &&
            glx->find(extensions, "glXQueryExtensionsString")) {
            glx->display = currentDisplay();
            glx->drawable = glx->glxGetCurrentDrawable();
            int screen = 0;
            // An attribute the driver does not know is an X error, which ends the program: the
            // age is asked only where the extension is listed.
            if (glx->display && queryContext(glx->display, context, kGlxScreen, &screen) == 0) {
                const char* listing = extensions(glx->display, screen);
                glx->bufferAge = listed(listing, "GLX_EXT_buffer_age");
                // An extension's function comes through the loader, not as a symbol.
                using Loaded = void (*)();
                Loaded (*procAddress)(const unsigned char*) = nullptr;
                // The listing is checked first because the loader may return a pointer even for a
                // function the driver does not support.
                if (listed(listing, "GLX_MESA_copy_sub_buffer") && glx->find(procAddress, "glXGetProcAddressARB"))
                    glx->glxCopySubBuffer = reinterpret_cast<decltype(glx->glxCopySubBuffer)>(
                        procAddress(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
            }
            if (glx->display && glx->drawable) _calls = glx;
            return;
        }
    }
}

// On GLX this switches showParts and askGlx to copying; on EGL the result of the request is not
// read here, as askEgl asks for the swap behavior each time.
void GlBackBuffer::keepFrames() {
    if (!_calls) return;
    if (!_calls->egl) {
        _copiesParts = _calls->glxCopySubBuffer != nullptr;
        return;
    }
    // Refused (EGL_BAD_MATCH) where the surface's config cannot preserve.
    if (_calls->eglSurfaceAttrib)
        _calls->eglSurfaceAttrib(_calls->display, _calls->surface, kEglSwapBehavior, kEglBufferPreserved);
}

// _copiesParts is set only where _calls exists, so _calls needs no check of its own. The row is
// flipped to the part's lower edge: in a window 600 high, a part at y 10 and 20 high goes to 600 -
// 10 - 20 = 570.
bool GlBackBuffer::showParts(const std::vector<IntRect>& parts, int height) const {
    if (!_copiesParts || _calls->glxGetCurrentDrawable() != _calls->drawable) return false;
    // GLX counts rows from the window's bottom.
    for (const IntRect& p : parts)
        _calls->glxCopySubBuffer(_calls->display, _calls->drawable, p.x, height - p.y - p.h, p.w, p.h);
    return true;
}

std::string GlBackBuffer::how() const {
    std::string said;
    ask(&said);
    return said;
}

// `how` may be nullptr, when only the answer is wanted; otherwise each way out writes its reason
// there.
bool GlBackBuffer::ask(std::string* how) const {
    if (!_calls) {
        if (how) *how = "no GL context was current on EGL or GLX";
        return false;
    }
    return _calls->egl ? askEgl(how) : askGlx(how);
}

bool GlBackBuffer::askEgl(std::string* how) const {
    void* display = _calls->display;
    void* surface = _calls->surface;
    // Swapping a pbuffer does nothing, so it keeps what was drawn on it; only a pbuffer answers
    // this query, a window leaves the value as it was.
    int largest = -1;
    if (_calls->eglQuerySurface(display, surface, kEglLargestPbuffer, &largest) && largest != -1) {
        if (how) *how = "EGL: a pbuffer";
        return true;
    }
    int behavior = 0;
    // Read back from the surface, so a request the driver refused does not count as preserved.
    if (_calls->eglQuerySurface(display, surface, kEglSwapBehavior, &behavior) && behavior == kEglBufferPreserved) {
        if (how) *how = "EGL: preserved swaps";
        return true;
    }
    if (!_calls->bufferAge) {
        if (how) *how = "EGL: a window whose swaps leave its buffer undefined, and no buffer age";
        return false;
    }
    // The age concerns the surface being drawn on, so it is not asked while another one is
    // current.
    if (_calls->eglGetCurrentSurface(kEglDraw) != surface) {
        if (how) *how = "EGL: the window is not the surface drawn on";
        return false;
    }
    int age = 0;
    // Age 1 means the buffer holds the frame just before; 2 means the one before that, and 0 that
    // its content is undefined. A failed query leaves no yes either.
    const bool one = _calls->eglQuerySurface(display, surface, kEglBufferAge, &age) && age == 1;
    if (how) *how = "EGL: a buffer age of " + std::to_string(age);
    return one;
}

bool GlBackBuffer::askGlx(std::string* how) const {
    // Asked of a drawable another context draws on, the age is an X error; and parts copied
    // from it would not be the frame drawn.
    const bool current = _calls->glxGetCurrentDrawable() == _calls->drawable;
    // Comes before the age: with no swaps the one buffer keeps its content, so it is enough that
    // the window's drawable is still the current one.
    if (_copiesParts) {
        if (how)
            *how = current ? "GLX: never swapped, its changed parts copied to the window (GLX_MESA_copy_sub_buffer)"
                           : "GLX: the window is not the drawable drawn on";
        return current;
    }
    if (!_calls->bufferAge) {
        if (how) *how = "GLX: no buffer age";
        return false;
    }
    if (!current) {
        if (how) *how = "GLX: the window is not the drawable drawn on";
        return false;
    }
    // Starts at 0, the value for undefined content, so an age the query does not fill in reads as
    // no.
    unsigned age = 0;
    _calls->glxQueryDrawable(_calls->display, _calls->drawable, kGlxBackBufferAge, &age);
    if (how) *how = "GLX: a buffer age of " + std::to_string(age);
    return age == 1;
}

}  // namespace platform
