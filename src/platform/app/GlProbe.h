#pragma once
#include <string>

#include "platform/app/ChildProcess.h"
#include "platform/render/SdlRenderDevice.h"

namespace platform {

// Which renderer the game draws with when it is not told, found out in a short child process:
// the game's own program run with --probe-gl. Opening GL to read its GL_RENDERER loads the GL
// driver, and a loaded driver stays in the process (Mesa's, about 60 MB, with its threads) even
// when the game then draws with the software renderer.
class GlProbe {
public:
    static constexpr const char* kOption = "--probe-gl";
    // The child opens one GL context and exits; a slow first start of a GPU driver fits in.
    static constexpr int kTimeoutMs = 5000;
    // An answer is one line: kRendererAnswer and the GL_RENDERER, or kNoneAnswer and SDL's error.
    static constexpr std::size_t kMaxAnswer = 4096;
    static constexpr const char* kRendererAnswer = "renderer ";
    static constexpr const char* kNoneAnswer = "none ";

    // The game's own program, to run with --probe-gl; "" where it cannot be run so (GL is then
    // opened in the game's process to find out).
    static std::string ownProgram();

    // The child's side: a hidden 1 x 1 window with the accelerated renderer the game would open,
    // and on one line of the standard output its GL_RENDERER ("" when it is not GL), exit code 0;
    // "none" and SDL's error, exit code 1, when no accelerated renderer can be made. Leaves at
    // once, the driver's teardown left out.
    [[noreturn]] static void answerAndExit();

    // The child's answer: `program` --probe-gl, with SDL_VIDEODRIVER set to the video driver in
    // use over the game's environment. Its first line, not waiting for its driver's teardown.
    static ChildProcess::Result ask(const std::string& program, const std::string& videoDriver,
                                    int timeoutMs = kTimeoutMs);

    // The renderer to open after that answer: Accelerated where a GPU draws GL (or the accelerated
    // renderer is not GL); Software where a rasteriser draws GL on the CPU, where no accelerated
    // renderer could be made, and where the child gave no whole answer (it failed, crashed, wrote
    // too much or did not answer in time); Auto (GL opened in the game's process to find out, as
    // without a child) when the child could not be started. `why`: the log line when it is not
    // Accelerated.
    static SdlRenderDevice::Preference choose(const ChildProcess::Result& answer, std::string& why);
};

}  // namespace platform
