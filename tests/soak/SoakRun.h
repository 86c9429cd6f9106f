#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "RecordProgress.h"

namespace platform {
class Runtime;
}

// The real game, headless on the virtual clock, for a long stretch of simulated time on one kept
// record: the story autoplay plays on between bursts of random taps, drags and trips to the
// background, and now and then the game exits and starts again on the same record. After every
// start the record must load, in the game's format, with nothing won lost; every check of the
// record file within a run likewise. A story played to its end starts again on a fresh record.
class SoakRun {
public:
    struct Figures {
        uint64_t taps = 0, drags = 0, plays = 0, missionsCompleted = 0, restarts = 0;
        uint64_t deactivations = 0, activations = 0, stories = 0;
        uint32_t furthestMission = 0;
        int64_t virtualMs = 0;
    };

    SoakRun(uint64_t seed, int64_t lengthMs, std::filesystem::path folder, std::ostream& out);
    // False at the first fault, which is printed.
    bool run();
    const Figures& figures() const { return _figures; }
    // The figures and the screens seen, for the end of a run.
    void print() const;

private:
    bool life();
    bool storyPhase(platform::Runtime& runtime, int64_t ms);
    void burst(platform::Runtime& runtime);
    void visitTheBackground(platform::Runtime& runtime);
    void exitGame(platform::Runtime& runtime);
    // Frames of the game for `ms` of virtual time, as the headless game runs them.
    void play(platform::Runtime& runtime, int64_t ms);
    void noteScreen();
    // The record file against the last one seen: whole, loadable, not behind.
    bool checkRecord(const std::string& when, bool mustExist);
    bool fault(const std::string& what);
    int64_t pick(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(_random); }

    uint64_t _seed;
    int64_t _lengthMs;
    std::filesystem::path _folder;
    std::ostream& _out;
    std::mt19937_64 _random;
    Figures _figures;
    std::optional<RecordProgress> _confirmed;
    std::set<std::string> _screens;
    int64_t _wallMs = 1'800'000'000'000;  // the device's date at the first start
    int64_t _sinceProgressMs = 0;         // story time since the record last moved on
    bool _storyDone = false;
};
