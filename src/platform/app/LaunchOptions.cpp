/*
 * Reads the arguments in one pass, filling the options and gathering every complaint in `errors`
 * instead of stopping at the first. Combinations are checked only after the pass, when all options
 * are known. A caller therefore has to look at `errors` before using the result. The random seed
 * is chosen later, from the parsed options and a source that the caller supplies.
 */
#include "platform/app/LaunchOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/time/Random.h"

namespace platform {

namespace {
// Takes a number only if it uses up the whole text, so "1.5" passes and "1.5s" does not. strtod
// also reads "inf" and "nan", which isfinite turns away. The range is 0 to 86400, one day, both
// included.
std::optional<double> seconds(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v) || v < 0 || v > 24 * 3600) return std::nullopt;
    return v;
}
std::optional<uint64_t> wholeNumber(const std::string& text) {
    // Digits are checked first because strtoull would accept spaces and signs and turn "-1" into a
    // huge number. The largest 64-bit value has 20 digits; a 20-digit text above it is caught by
    // ERANGE below.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // strtoull sets errno on overflow but does not clear it on success, so an older error would be
    // mistaken for this one.
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return static_cast<uint64_t>(v);
}
}  // namespace

LaunchOptions LaunchOptions::parse(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& args) {
    LaunchOptions o;
    bool atGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it as an
        // option. It is taken whatever it looks like: in "--seed --demo", "--demo" is refused as a
        // number and the demo is not turned on. `a` still refers to the option itself, so messages
        // name that.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 < args.size()) return args[++i];
            o.errors.push_back(a + " needs " + what);
            return std::nullopt;
        };
        // A bad value leaves `out` empty, even when an earlier use of the same option had filled
        // it; a missing value leaves it as it was.
        auto time = [&](std::optional<double>& out) {
            if (auto v = value("a number of seconds")) {
                out = seconds(*v);
                if (!out) o.errors.push_back(a + ": '" + *v + "' is not a number of seconds");
            }
        };
        if (a == "--demo") {
            o.demo = true;
        } else if (a == "--virtual-clock") {
            o.virtualClock = true;
        } else if (a == "--software") {
            o.software = true;
        } else if (a == "--gl") {
            o.gl = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--probe-gl") {
            o.probeGl = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--screenshot") {
            if (auto v = value("a file name")) o.screenshotPath = *v;
        } else if (a == "--at") {
            // Read into a variable of its own, so a bad time leaves the default of screenshotAt in
            // place.
            std::optional<double> at;
            time(at);
            if (at) o.screenshotAt = *at;
            // Set even when the time was bad, so a missing --screenshot is reported as well.
            atGiven = true;
        } else if (a == "--benchmark") {
            time(o.benchmarkSeconds);
        } else if (a == "--real-seconds") {
            time(o.realSeconds);
        } else if (a == "--seed") {
            if (auto v = value("a whole number")) {
                o.seed = wholeNumber(*v);
                if (!o.seed) o.errors.push_back(a + ": '" + *v + "' is not a whole number");
            }
        } else if (a == "--save-dir") {
            if (auto v = value("a folder")) o.saveDir = *v;
        } else if (a == "--scene") {
            if (auto v = value("a class name")) o.scene = *v;
        } else if (a == "--taps") {
            if (auto v = value("a file name")) o.taps = *v;
        } else if (a == "--controller") {
            if (auto v = value("a controller name")) o.controller = *v;
        } else if (a == "--mode" || a == "--mission" || a == "--level" || a == "--through") {
            if (auto v = value("a whole number")) {
                const auto n = wholeNumber(*v);
                // The bound also makes the narrowing to unsigned below lossless.
                if (!n || *n > 1000)
                    o.errors.push_back(a + ": '" + *v + "' is not a whole number");
                else
                    (a == "--mode"      ? o.mode
                     : a == "--mission" ? o.mission
                     : a == "--level"   ? o.level
                                        : o.through) = static_cast<unsigned>(*n);
            }
        } else {
            o.errors.push_back("unknown argument '" + a + "'");
        }
    }
    // Order does not matter to these checks: "--at 3 --screenshot a.png" is as good as the
    // reverse. An option whose value was refused counts as not given, so "--taps f --benchmark x"
    // yields two errors, one for the number and one for the pairing.
    if (atGiven && !o.screenshotPath) o.errors.push_back("--at goes with --screenshot");
    if (o.through && !o.playsStory()) o.errors.push_back("--through goes with --autoplay and no --scene");
    if (o.playsStory() && o.controller)
        o.errors.push_back("--autoplay plays the story or a --scene, not a --controller");
    if (o.headless && o.screenshotPath) o.errors.push_back("--headless draws no frame for --screenshot");
    // Counts raw arguments, so even a repeated --probe-gl is refused.
    if (o.probeGl && args.size() > 1) o.errors.push_back("--probe-gl goes alone");
    if (o.software && o.gl) o.errors.push_back("--software and --gl go one at a time");
    if (o.taps && !o.benchmarkSeconds && !o.screenshotPath)
        o.errors.push_back("--taps goes with --benchmark or --screenshot");
    if (o.scene && o.controller) o.errors.push_back("--scene and --controller go one at a time");
    // Adds up how many of the three are present; two or more are an error.
    if (int(bool(o.screenshotPath)) + int(bool(o.benchmarkSeconds)) + int(bool(o.realSeconds)) > 1)
        o.errors.push_back("--screenshot, --benchmark and --real-seconds go one at a time");
    return o;
}

const char* LaunchOptions::usage() {
    // Names the options parse knows except --probe-gl and --help, and ends without a line break.
    return "usage: gloamhall [--demo] [--software | --gl] [--virtual-clock] [--screenshot FILE [--at SECONDS]]\n"
           "                 [--benchmark SECONDS | --real-seconds SECONDS] [--seed S] [--save-dir DIR]\n"
           "                 [--scene NAME [--mode N] [--mission M] [--level L] [--autoplay]]\n"
           "                 [--autoplay [--through M]] [--headless]\n"
           "                 [--controller NAME] [--taps FILE]";
}

uint64_t LaunchOptions::randomSeed(const std::function<uint64_t()>& fromDevice) const {
    // Tests whether a seed was given, not its value, so --seed 0 is honoured.
    if (seed) return *seed;
    // Runs on the virtual clock get a fixed seed and so repeat. The device is asked only when
    // neither this nor --seed decides, and an empty function is never called.
    if (usesVirtualClock() || !fromDevice) return Random::kDefaultSeed;
    return fromDevice();
}

}  // namespace platform
