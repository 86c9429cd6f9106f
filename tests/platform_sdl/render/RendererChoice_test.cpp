#include <gtest/gtest.h>

#include <string>

#include "platform/render/SdlRenderDevice.h"
#include "platform_sdl/SdlTestSupport.h"

namespace platform {
namespace {

TEST(RendererChoice, KnowsTheRasterisersThatDrawOnTheCpu) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mali-G78", false},
        {"", false},
    };
    for (const auto& [name, cpu] : cases) EXPECT_EQ(SdlRenderDevice::softwareRasteriser(name), cpu) << name;
}

// On its own the game takes GL only where a GPU draws it; asked, it takes GL anyway; the
// software renderer shows its pixels without a GL texture between.
TEST(RendererChoice, ChoosesTheSoftwareRendererOverACpuRasteriser) {
    testing::SdlVideo video;
    ASSERT_TRUE(video.ok);
    using Preference = SdlRenderDevice::Preference;
    auto deviceFor = [](Preference preference, std::string& name, std::string& gl) {
        SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window);
        {
            auto device = SdlRenderDevice::forWindow(window, preference, false);
            keepDriverLibrariesLoaded();  // for the leak check, while the window holds them
            ASSERT_TRUE(device);
            name = device->capabilities().name;
            gl = device->glRenderer();
        }
        SDL_DestroyWindow(window);
    };
    std::string forced, forcedGl, chosen, chosenGl, software, softwareGl;
    deviceFor(Preference::Accelerated, forced, forcedGl);
    deviceFor(Preference::Auto, chosen, chosenGl);
    deviceFor(Preference::Software, software, softwareGl);
    EXPECT_EQ(forced, "opengles2");
    EXPECT_FALSE(forcedGl.empty());
    EXPECT_EQ(chosen, SdlRenderDevice::softwareRasteriser(forcedGl) ? "software" : "opengles2") << forcedGl;
    EXPECT_EQ(software, "software");
    EXPECT_TRUE(softwareGl.empty());
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
}

}  // namespace
}  // namespace platform
