#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The game binary's command line:
//   --demo                     the runtime's test screen instead of an empty stage
//   --virtual-clock            one frame of virtual time per frame drawn
//   --screenshot FILE --at S   the frame at S seconds of virtual time to a PNG, then exit
//   --benchmark S              S seconds of virtual time as fast as it goes, then a report
//   --real-seconds S           S seconds on the real clock as a player runs it, then what it cost
//   --software                 the software renderer
//   --gl                       the GL renderer even when a software rasteriser draws it
//   --seed S                   the random source's seed (a whole number)
//   --save-dir DIR             the player's record in DIR
//   --scene NAME               a registered class started on the root container, menus skipped
//   --mode N --mission M       the play mode and the mission it is started in
//   --level L                  the level of a scene that has levels (a match-three level)
//   --controller NAME          the game switched from its menus to the controller of that name
//   --autoplay                 a scripted player plays the scene to its end, then the result;
//                              without --scene, the whole story from a fresh record
//   --through M                with --autoplay and no scene: the story stops after mission M
//   --headless                 no window and no frame drawn, the virtual clock as fast as it goes
//   --taps FILE                with --benchmark or --screenshot: a tap script played on its times
//   --help
struct LaunchOptions {
    bool demo = false;
    bool virtualClock = false;
    bool software = false;
    bool gl = false;
    bool help = false;
    bool autoplay = false;
    bool headless = false;
    bool probeGl = false;  // the game's own GL probe (GlProbe), not for players: not in the usage
    std::optional<unsigned> through;
    std::optional<std::string> screenshotPath;
    double screenshotAt = 0;
    std::optional<double> benchmarkSeconds;
    std::optional<double> realSeconds;
    std::optional<uint64_t> seed;
    std::optional<std::string> saveDir;
    std::optional<std::string> scene;
    std::optional<std::string> controller;
    std::optional<std::string> taps;
    std::optional<unsigned> mode, mission, level;
    std::vector<std::string> errors;  // one line per bad argument

    static LaunchOptions parse(const std::vector<std::string>& args);
    static LaunchOptions parse(int argc, char** argv);
    static const char* usage();

    // The story played by itself, from the splash on.
    bool playsStory() const { return autoplay && !scene; }
    // Screenshots, benchmarks, headless runs and the story's autoplay run on the virtual clock
    // whatever was asked.
    bool usesVirtualClock() const {
        return virtualClock || screenshotPath || benchmarkSeconds || headless || playsStory();
    }
    // The random source's seed: the one given, the fixed one on the virtual clock (runs repeat),
    // else one the device draws, so every launch differs.
    uint64_t randomSeed(const std::function<uint64_t()>& fromDevice) const;
    // Developer runs leave the player's record alone: kept in memory unless a folder is named.
    // The story's autoplay starts from a fresh record likewise.
    bool keepsRecordInMemory() const {
        return !saveDir && (screenshotPath || benchmarkSeconds || realSeconds || headless || playsStory());
    }
};

}  // namespace platform
