#include "platform/app/GlProbe.h"

#include <gtest/gtest.h>

#include <string>

#include "platform_sdl/SdlTestSupport.h"

namespace platform {
namespace {

using End = ChildProcess::End;
using Preference = SdlRenderDevice::Preference;

// The game opens GL in its own process only where a GPU draws it; anything short of a whole
// answer from the child counts as GL that cannot be opened, as it does in the game's process.
TEST(GlProbe, ChoosesTheRendererFromTheChildsAnswer) {
    struct Case {
        End end;
        int exitCode;
        const char* output;
        Preference chosen;
        const char* logged;  // part of the log line; "" for none
    };
    const Case cases[] = {
        {End::Running, -1, "renderer llvmpipe (LLVM 15.0.6, 256 bits)\n", Preference::Software,
         "the GL renderer is 'llvmpipe (LLVM 15.0.6, 256 bits)', which draws on the CPU"},
        {End::Exited, 0, "renderer softpipe\n", Preference::Software, "'softpipe', which draws on the CPU"},
        {End::Running, -1, "renderer Software Rasterizer\n", Preference::Software, "which draws on the CPU"},
        {End::Running, -1, "renderer Mesa Intel(R) UHD Graphics 620 (KBL GT2)\n", Preference::Accelerated,
         ""},
        {End::Exited, 0, "renderer Mali-G78\n", Preference::Accelerated, ""},
        // Whole, the answer stands however the child ends after it.
        {End::Killed, -1, "renderer Mali-G78\n", Preference::Accelerated, ""},
        {End::Running, -1, "renderer \n", Preference::Accelerated, ""},  // accelerated, not GL
        {End::Exited, 1, "none Could not create GLES window surface\n", Preference::Software,
         "no accelerated renderer (Could not create GLES window surface), drawing in software"},
        {End::Exited, 0, "", Preference::Software, "the GL probe gave no answer"},
        {End::Exited, 0, "renderer Mali-G78", Preference::Software,
         "the GL probe gave no answer"},  // cut short
        {End::Exited, 0, "Mali-G78\n", Preference::Software, "the GL probe gave no answer"},
        {End::Exited, 127, "", Preference::Software, "the GL probe gave no answer"},
        {End::Killed, -1, "renderer Mali", Preference::Software, "the GL probe crashed"},
        {End::TimedOut, -1, "", Preference::Software, "the GL probe did not answer in time"},
        {End::TooMuchOutput, -1, "renderer xxxx", Preference::Software, "the GL probe wrote too much"},
        {End::NotStarted, -1, "", Preference::Auto, "cannot start the GL probe"},
    };
    for (const auto& c : cases) {
        std::string why = "left over";
        const auto chosen = GlProbe::choose({c.end, c.exitCode, c.output}, why);
        EXPECT_EQ(chosen, c.chosen) << c.output;
        if (*c.logged) {
            EXPECT_NE(why.find(c.logged), std::string::npos) << why;
            EXPECT_EQ(why.rfind("renderer: ", 0), 0u) << why;
        } else {
            EXPECT_EQ(why, "") << c.output;
        }
    }
}

// The game binary answers with what opening GL in the game's own process reads.
TEST(GlProbe, TheGameAnswersWithTheGlRendererItWouldOpen) {
    testing::SdlVideo video;
    ASSERT_TRUE(video.ok);
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window);
    const auto here = SdlRenderDevice::acceleratedGlRenderer(window);
    keepDriverLibrariesLoaded();  // for the leak check, while the window holds them
    SDL_DestroyWindow(window);

    const auto answer = GlProbe::ask(GLOAMHALL_BINARY, SDL_GetCurrentVideoDriver(), 120000);
    if (here) {
        EXPECT_EQ(answer.output, GlProbe::kRendererAnswer + *here + "\n");
    } else {
        EXPECT_EQ(answer.output.rfind(GlProbe::kNoneAnswer, 0), 0u) << answer.output;
    }
    EXPECT_NE(answer.end, End::TimedOut);
}

}  // namespace
}  // namespace platform
