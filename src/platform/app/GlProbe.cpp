#include "platform/app/GlProbe.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::string GlProbe::ownProgram() {
#if defined(__linux__) && !defined(__ANDROID__)
    return "/proc/self/exe";
#else
    return "";
#endif
}

void GlProbe::answerAndExit() {
    std::string line;
    int code = 1;
    SDL_Window* window = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        window =
            SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1, SDL_WINDOW_HIDDEN);
    if (window) {
        if (auto gl = SdlRenderDevice::acceleratedGlRenderer(window)) {
            line = *gl;
            code = 0;
        }
    }
    if (code != 0) line = SDL_GetError();
    std::replace(line.begin(), line.end(), '\n', ' ');
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    std::_Exit(code);
}

ChildProcess::Result GlProbe::ask(const std::string& program, const std::string& videoDriver, int timeoutMs) {
    std::vector<std::string> env;
    if (!videoDriver.empty()) env.push_back("SDL_VIDEODRIVER=" + videoDriver);
    return ChildProcess::run(program, {kOption}, env, kMaxAnswer, timeoutMs);
}

SdlRenderDevice::Preference GlProbe::choose(const ChildProcess::Result& answer, std::string& why) {
    using End = ChildProcess::End;
    using Preference = SdlRenderDevice::Preference;
    why.clear();
    // The answer is the last whole line; one cut short is no answer.
    const std::string& out = answer.output;
    const bool whole = !out.empty() && out.back() == '\n';
    std::string line;
    if (whole) {
        line = out.substr(0, out.size() - 1);
        if (const auto previous = line.rfind('\n'); previous != std::string::npos)
            line.erase(0, previous + 1);
    }
    const char* failure = nullptr;
    switch (answer.end) {
        case End::NotStarted:
            why = "renderer: cannot start the GL probe: opening GL here to find out";
            return Preference::Auto;
        case End::Exited:
            if (answer.exitCode == 0 && whole) {
                if (!SdlRenderDevice::softwareRasteriser(line)) return Preference::Accelerated;
                why = "renderer: the GL renderer is '" + line +
                      "', which draws on the CPU: drawing with the software renderer (--gl keeps GL)";
                return Preference::Software;
            }
            if (answer.exitCode == 1 && whole) {
                why = "renderer: no accelerated renderer (" + line + "), drawing in software";
                return Preference::Software;
            }
            failure = "failed";
            break;
        case End::Killed:
            failure = "crashed";
            break;
        case End::TimedOut:
            failure = "did not answer in time";
            break;
        case End::TooMuchOutput:
            failure = "wrote too much";
            break;
    }
    why = std::string("renderer: the GL probe ") + failure +
          ": drawing with the software renderer (--gl takes GL)";
    return Preference::Software;
}

}  // namespace platform
