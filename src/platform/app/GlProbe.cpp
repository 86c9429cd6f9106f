/*
 * Holds both ends of a question put to a second process. The parent calls ask to run the program
 * and choose to turn the result into a renderer; the child runs answerAndExit. The two ends share
 * only the option name and the two answer prefixes, so the writing and reading sides have to
 * change together.
 */
#include "platform/app/GlProbe.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

std::string GlProbe::ownProgram() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Linux's link to the running executable, which needs no knowledge of the path it was started
    // from.
    return "/proc/self/exe";
#else
    return "";
#endif
}

void GlProbe::answerAndExit() {
    SDL_Window* window = nullptr;
    // A failure here or in making the window leaves it null and ends in the "none" answer.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        window =
            SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1, SDL_WINDOW_HIDDEN);
    const auto gl = window ? SdlRenderDevice::acceleratedGlRenderer(window) : std::nullopt;
    std::string line = gl ? kRendererAnswer + *gl : kNoneAnswer + std::string(SDL_GetError());
    // choose reads up to the first line break, so one inside the text would cut the answer short.
    std::replace(line.begin(), line.end(), '\n', ' ');
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    // _Exit does not flush the standard streams, so without this the answer could be lost.
    std::fflush(stdout);
    std::_Exit(gl ? 0 : 1);
}

ChildProcess::Result GlProbe::ask(const std::string& program, const std::string& videoDriver, int timeoutMs) {
    std::vector<std::string> env;
    if (!videoDriver.empty()) env.push_back("SDL_VIDEODRIVER=" + videoDriver);
    return ChildProcess::run(program, {kOption}, env, kMaxAnswer, timeoutMs, true);
}

SdlRenderDevice::Preference GlProbe::choose(const ChildProcess::Result& answer, std::string& why) {
    using End = ChildProcess::End;
    using Preference = SdlRenderDevice::Preference;
    why.clear();
    if (answer.end == End::NotStarted) {
        why = "renderer: cannot start the GL probe: opening GL here to find out";
        return Preference::Auto;
    }
    // A whole answer is the answer, however the child ends after it.
    const std::string& out = answer.output;
    const std::size_t renderer = std::strlen(kRendererAnswer), none = std::strlen(kNoneAnswer);
    // The closing line break proves that the answer was not cut off: "renderer X" without it
    // counts as no answer, even if the exit code is 0.
    if (!out.empty() && out.back() == '\n') {
        const std::string line = out.substr(0, out.find('\n'));
        if (line.compare(0, renderer, kRendererAnswer) == 0) {
            const std::string gl = line.substr(renderer);
            if (!SdlRenderDevice::softwareRasteriser(gl)) return Preference::Accelerated;
            why = "renderer: the GL renderer is '" + gl +
                  "', which draws on the CPU: drawing with the software renderer (--gl keeps GL)";
            return Preference::Software;
        }
        if (line.compare(0, none, kNoneAnswer) == 0) {
            why = "renderer: no accelerated renderer (" + line.substr(none) + "), drawing in software";
            return Preference::Software;
        }
    }
    // Stands for a child that exited by itself without a whole line, or whose line has neither
    // prefix.
    const char* failure = "gave no answer";
    if (answer.end == End::Killed) failure = "crashed";
    if (answer.end == End::TimedOut) failure = "did not answer in time";
    if (answer.end == End::TooMuchOutput) failure = "wrote too much";
    why = std::string("renderer: the GL probe ") + failure +
          ": drawing with the software renderer (--gl takes GL)";
    return Preference::Software;
}

}  // namespace platform
