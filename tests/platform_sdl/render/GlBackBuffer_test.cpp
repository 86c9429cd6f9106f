#include "platform/render/GlBackBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/app/DriverLibraries.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform_sdl/SdlTestSupport.h"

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

}  // namespace
}  // namespace platform
