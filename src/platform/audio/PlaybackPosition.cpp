/*
 * Pure arithmetic on elapsed time, with no state of its own.
 */
#include "platform/audio/PlaybackPosition.h"

#include <algorithm>
#include <cmath>

namespace platform {

PlaybackPosition PlaybackPosition::after(int64_t elapsedMs, int64_t startMs, int64_t lengthMs, int loops) {
    elapsedMs = std::max<int64_t>(0, elapsedMs);
    if (lengthMs <= 0) return {startMs + elapsedMs, false};
    startMs = std::clamp<int64_t>(startMs, 0, lengthMs);
    const int64_t span = lengthMs - startMs;
    if (span == 0) return {lengthMs, true};
    // Each pass covers only startMs to the end: from 200 of 1000 ms the span is 800, so two loops
    // finish at 1600, and 900 elapsed is position 300.
    if (loops >= 0 && elapsedMs >= span * std::max(1, loops)) return {lengthMs, true};
    return {startMs + elapsedMs % span, false};
}

double PlaybackPosition::clampVolume(double volume) {
    if (std::isnan(volume)) return 0.0;
    return std::clamp(volume, 0.0, 1.0);
}

}  // namespace platform
