#include "platform/render/GlBackBuffer.h"

#include <gtest/gtest.h>

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/DriverLibraries.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform_sdl/SdlTestSupport.h"
#include "platform_sdl/support/PrivateXServer.h"

namespace platform {
namespace {

// SDL's offscreen driver draws GL on a pbuffer, which a present leaves as it was: the driver says
// so, and the pixels drawn before a present are there after it for a frame drawn in part. Made
// with no context current, it says nothing.
TEST(GlBackBuffer, AnOffscreenGlWindowKeepsItsPixels) {
    testing::SdlVideo video;
    ASSERT_TRUE(video.ok);
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) GTEST_SKIP() << "not the offscreen driver";
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 32, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window);
    {
        auto device = SdlRenderDevice::forWindow(window, SdlRenderDevice::Preference::Accelerated, false);
        keepDriverLibrariesLoaded();  // for the leak check
        ASSERT_TRUE(device);
        ASSERT_EQ(device->capabilities().name, "opengles2");
        EXPECT_EQ(GlBackBuffer().how(), "EGL: a pbuffer");
        EXPECT_TRUE(device->keepsWindowPixels());

        device->setTarget(nullptr);
        device->clear(Rgba{255, 0, 0, 255});
        device->present();
        const IntRect part{0, 0, 8, 8};
        device->setClip(&part);
        device->clear(Rgba{0, 0, 255, 255});
        device->setClip(nullptr);
        device->present();
        std::vector<uint32_t> argb;
        ASSERT_TRUE(device->readPixels({0, 0, 64, 32}, argb));
        EXPECT_EQ(argb[0], 0xff0000ffu);            // the part drawn after the first present
        EXPECT_EQ(argb[20 * 64 + 40], 0xffff0000u);  // the frame before it, kept
        EXPECT_TRUE(device->keepsWindowPixels());
    }
    EXPECT_FALSE(GlBackBuffer().holdsLastFrame());  // the renderer's context went with it
    SDL_DestroyWindow(window);
}

// What the X server shows of a window (not what GL holds behind it), as 0xAARRGGBB, opaque.
uint32_t shownPixel(SDL_Window* window, int x, int y) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return 0;
    XSync(wm.info.x11.display, False);
    XImage* image = XGetImage(wm.info.x11.display, wm.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const uint32_t pixel = 0xff000000u | (XGetPixel(image, 0, 0) & 0xffffffu);
    XDestroyImage(image);
    return pixel;
}

// In a real X window, GL on the CPU (llvmpipe) swaps a buffer that then holds nothing defined.
// On GLX (SDL's choice on X) the window is never swapped, and only the parts drawn go to the
// screen, the right way up; on EGL (SDL asked for it) the swaps preserve the buffer.
class GlBackBufferInAnXWindow : public ::testing::TestWithParam<const char*> {};

// The test's own X server as SDL's display, with EGL or GLX, until it goes; then as before.
struct OnPrivateDisplay {
    std::optional<std::string> before;
    OnPrivateDisplay(const std::string& display, bool egl) {
        if (const char* d = std::getenv("DISPLAY")) before = d;
        setenv("DISPLAY", display.c_str(), 1);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, egl ? "1" : "0", SDL_HINT_OVERRIDE);
    }
    ~OnPrivateDisplay() {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_VIDEO_X11_FORCE_EGL);
        if (before)
            setenv("DISPLAY", before->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
};

TEST_P(GlBackBufferInAnXWindow, OnGlOnTheCpuKeepsTheFrameAndShowsTheChangedParts) {
    testing::PrivateXServer x;
    if (!x.ok()) GTEST_SKIP() << "no Xvfb";
    OnPrivateDisplay display(x.display(), std::strcmp(GetParam(), "EGL") == 0);
    testing::SdlVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    const std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow("test", 0, 0, 64, 32, SDL_WINDOW_SHOWN), SDL_DestroyWindow);
    ASSERT_TRUE(window);
    auto device = SdlRenderDevice::forWindow(window.get(), SdlRenderDevice::Preference::Accelerated, false);
    keepDriverLibrariesLoaded();  // for the leak check
    ASSERT_TRUE(device);
    SDL_PumpEvents();  // the window mapped
    if (device->capabilities().name != "opengles2" || !device->capabilities().glOnCpu)
        GTEST_SKIP() << "no GL on the CPU here";
    EXPECT_TRUE(device->keepsWindowPixels());

    device->setTarget(nullptr);
    device->clear(Rgba{255, 0, 0, 255});
    device->present();
    EXPECT_EQ(shownPixel(window.get(), 40, 20), 0xffff0000u);
    const IntRect part{0, 0, 8, 8};
    device->setClip(&part);
    device->clear(Rgba{0, 0, 255, 255});
    device->setClip(nullptr);
    device->presentParts({part});
    EXPECT_EQ(shownPixel(window.get(), 2, 2), 0xff0000ffu);    // the part, at the top
    EXPECT_EQ(shownPixel(window.get(), 2, 28), 0xffff0000u);   // not at the bottom
    EXPECT_EQ(shownPixel(window.get(), 40, 20), 0xffff0000u);  // the frame before, shown still
    std::vector<uint32_t> argb;
    ASSERT_TRUE(device->readPixels({0, 0, 64, 32}, argb));
    EXPECT_EQ(argb[20 * 64 + 40], 0xffff0000u);  // and kept behind it for the next frame
    EXPECT_TRUE(device->keepsWindowPixels());
}

INSTANTIATE_TEST_SUITE_P(GlxAndEgl, GlBackBufferInAnXWindow, ::testing::Values("GLX", "EGL"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform
