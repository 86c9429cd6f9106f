#pragma once
#include <cstdint>

namespace platform {

// Where a sound is after some playing time, given where it started, its length and how many
// times it plays (see AudioDevice::play). A length of 0 means unknown: it never ends.
struct PlaybackPosition {
    int64_t positionMs = 0;
    bool finished = false;

    static PlaybackPosition after(int64_t elapsedMs, int64_t startMs, int64_t lengthMs, int loops);
    // A volume of any value as 0..1 (NaN is silence).
    static double clampVolume(double volume);
};

}  // namespace platform
