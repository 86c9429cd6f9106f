#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Object.h"

namespace platform {

// Where the game's sounds go. Each play gets its own channel handle, so several sounds overlap
// and a handle never reaches a later sound that reuses the same mixer channel.
class AudioDevice : public Object {
public:
    using ChannelId = uint64_t;
    static constexpr ChannelId kNoChannel = 0;
    static constexpr int kLoopForever = -1;
    // Milliseconds for playback positions.
    using TimeSource = std::function<int64_t()>;

    // Plays a named sound from startMs. `loops` is how many times it plays, each time from
    // startMs: 0 and 1 both play it once, kLoopForever repeats until stopped. Volume 0..1.
    virtual ChannelId play(const std::string& sound, double volume = 1.0, int64_t startMs = 0,
                           int loops = 1) = 0;
    // Stops the channel; returns the position it reached in the sound (its end once it finished).
    virtual int64_t stop(ChannelId channel) = 0;
    virtual int64_t position(ChannelId channel) const = 0;
    virtual bool isPlaying(ChannelId channel) const = 0;
    virtual void setVolume(ChannelId channel, double volume) = 0;
    virtual void stopAll() = 0;
    // The length of a sound in ms once it has been played; 0 when unknown.
    virtual int64_t soundLength(const std::string& sound) const = 0;
};

}  // namespace platform
