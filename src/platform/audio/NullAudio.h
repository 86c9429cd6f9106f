#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

// Plays nothing and remembers everything: for tests, and for machines without a sound device.
// Positions follow the time source given to it (frozen at the start without one); a sound whose
// length was given ends like a real one.
class NullAudio : public AudioDevice {
public:
    struct Play {
        ChannelId channel = kNoChannel;
        std::string sound;
        double volume = 1.0;
        int64_t startMs = 0;
        int loops = 1;
        int64_t startedAt = 0;
        bool stopped = false;
        int64_t stoppedAtMs = 0;  // position reached when stopped
    };

    explicit NullAudio(TimeSource now = {});

    void setSoundLength(const std::string& sound, int64_t lengthMs);

    ChannelId play(const std::string& sound, double volume = 1.0, int64_t startMs = 0,
                   int loops = 1) override;
    int64_t stop(ChannelId channel) override;
    int64_t position(ChannelId channel) const override;
    bool isPlaying(ChannelId channel) const override;
    void setVolume(ChannelId channel, double volume) override;
    void stopAll() override;
    int64_t soundLength(const std::string& sound) const override { return lengthOf(sound); }

    // Every play so far, oldest first.
    const std::vector<Play>& plays() const { return _plays; }
    const Play* find(ChannelId channel) const;

private:
    Play* findPlay(ChannelId channel);
    int64_t now() const { return _now ? _now() : 0; }
    int64_t lengthOf(const std::string& sound) const;

    TimeSource _now;
    std::map<std::string, int64_t> _lengths;
    std::vector<Play> _plays;
    ChannelId _nextChannel = 1;
};

}  // namespace platform
