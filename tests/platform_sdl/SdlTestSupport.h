/*
 * Lets a test draw a display tree on a chosen back end and check single pixels of the result.
 * TestRenderer owns the window or surface together with the renderer that draws into it; frame
 * renders and reads the picture back, and near compares one pixel with a wanted colour. Source
 * pictures with known colours come from solid and quadrants. Declare SdlVideo before a
 * TestRenderer, so that the window is destroyed before video is quit.
 */
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/app/DriverLibraries.h"
#include "platform/display/PixelData.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderDevice.h"

namespace platform::testing {

// SDL video for one test (the offscreen driver in CI), quit when the test ends.
class SdlVideo {
public:
    SdlVideo() { ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
    ~SdlVideo() {
        // SDL counts subsystem starts, so a quit without a successful start of its own could close
        // video that other code still uses.
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok = false;
};

// A renderer on either back end: GLES2 in a hidden offscreen window, or software into a surface.
class TestRenderer {
public:
    enum class Backend { Gles2, Software };

    explicit TestRenderer(Backend backend, int width = 1024, int height = 600) {
        if (backend == Backend::Gles2) {
            window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
            if (window)
                renderer = std::make_unique<Renderer>(
                    SdlRenderDevice::forWindow(window, SdlRenderDevice::Preference::Accelerated, false));
            keepDriverLibrariesLoaded();  // for the leak check
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (auto device = SdlRenderDevice::forSurface(surface))
                renderer = std::make_unique<Renderer>(std::move(device));
        }
    }
    ~TestRenderer() {
        // The renderer goes first because its device draws into the window or surface freed below.
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
    }

    // Needs a non-null renderer. It stays null when the window or the surface's device could not
    // be made, so a test has to check it before calling this.
    std::shared_ptr<PixelData> frame(const DisplayObject& root) {
        renderer->render(root);
        return renderer->readFrame();
    }

    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<Renderer> renderer;
};

inline const char* backendName(TestRenderer::Backend b) {
    return b == TestRenderer::Backend::Gles2 ? "Gles2" : "Software";
}

struct Rgb {
    int r, g, b;
};

// The casts drop the fraction, so x = 10.9 reads column 10. Alpha is left out: 0xff00ff00 gives
// {0, 255, 0}.
inline Rgb rgbAt(const PixelData& frame, double x, double y) {
    const uint32_t px = frame.getPixel32(static_cast<int>(x), static_cast<int>(y));
    return {int((px >> 16) & 0xff), int((px >> 8) & 0xff), int(px & 0xff)};
}

// The tolerance is inclusive and applies to each channel by itself: with the default 6, a red of
// 249 passes for a wanted 255 and 248 fails.
inline ::testing::AssertionResult near(const PixelData& frame, double x, double y, Rgb want,
                                       int tolerance = 6) {
    const Rgb got = rgbAt(frame, x, y);
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel at (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", " << got.b
           << "), want (" << want.r << ", " << want.g << ", " << want.b << ") within " << tolerance;
}

// A picture of one colour, or of four coloured quadrants (to see turns and mirrors).
inline std::shared_ptr<PixelData> solid(int w, int h, uint32_t argb) {
    return PixelData::create(w, h, argb);
}

inline std::shared_ptr<PixelData> quadrants(int size, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br) {
    auto p = PixelData::create(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // For an odd size the right and bottom parts get the extra pixel: size 5 splits at 2,
            // into columns 0 to 1 and 2 to 4.
            const bool right = x >= size / 2, bottom = y >= size / 2;
            p->setPixel32(x, y, bottom ? (right ? br : bl) : (right ? tr : tl));
        }
    return p;
}

}  // namespace platform::testing
