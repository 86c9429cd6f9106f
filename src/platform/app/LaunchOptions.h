#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The game binary's command line:
//   --demo                     the runtime's test screen instead of an empty stage
//   --virtual-clock            one frame of virtual time per frame drawn
//   --screenshot FILE --at S   the frame at S seconds of virtual time to a PNG, then exit
//   --benchmark S              S seconds of virtual time as fast as it goes, then a report
//   --software                 the software renderer
//   --help
struct LaunchOptions {
    bool demo = false;
    bool virtualClock = false;
    bool software = false;
    bool help = false;
    std::optional<std::string> screenshotPath;
    double screenshotAt = 0;
    std::optional<double> benchmarkSeconds;
    std::vector<std::string> errors;  // one line per bad argument

    static LaunchOptions parse(const std::vector<std::string>& args);
    static LaunchOptions parse(int argc, char** argv);
    static const char* usage();

    // Screenshots and benchmarks run on the virtual clock whatever was asked.
    bool usesVirtualClock() const { return virtualClock || screenshotPath || benchmarkSeconds; }
};

}  // namespace platform
