#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/files/BackgroundWorker.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// Sound through SDL2_mixer: each play on a free mixer channel (more are opened when all are
// busy). Sounds are loaded on first use from the file the resolver names for them. Only one can
// be open at a time, since the mixer is one device. Long sounds (music) are streamed from their
// file on the mixer's one music stream rather than decoded whole, when they play from the start
// and the stream is free; otherwise they are decoded like the others. A stream stopped midway is
// decoded ahead on a worker, so playing it on from there (a paused track resumed) finds its
// samples ready rather than decoding them on the game thread; those samples go again once
// nothing plays them.
class MixerAudio : public AudioDevice {
    struct Opened {};

public:
    // The file of a named sound; empty when there is none.
    using SoundResolver = std::function<std::string(const std::string& sound)>;

    // Runs a job off the game thread (a worker of the mixer's own when none is given).
    using JobRunner = std::function<void(std::function<void()>)>;

    // The mixer on the default device, or NullAudio (with a log line) when it cannot open.
    // Positions follow `now` (SDL's millisecond ticks without one).
    static std::shared_ptr<AudioDevice> open(SoundResolver resolver, TimeSource now = {},
                                             JobRunner runAhead = {});

    MixerAudio(Opened, SoundResolver resolver, TimeSource now, JobRunner runAhead);
    ~MixerAudio() override;

    ChannelId play(const std::string& sound, double volume = 1.0, int64_t startMs = 0,
                   int loops = 1) override;
    int64_t stop(ChannelId channel) override;
    int64_t position(ChannelId channel) const override;
    bool isPlaying(ChannelId channel) const override;
    void setVolume(ChannelId channel, double volume) override;
    void stopAll() override;

    // The length of a loaded sound in ms (0 when it is not loaded).
    int64_t soundLength(const std::string& sound) const override;

    // Files at least this long are streamed.
    static constexpr std::size_t kStreamBytes = 256u << 10;

private:
    struct Decode;
    struct Sound {
        std::string file;
        Mix_Music* music = nullptr;  // a long sound's stream
        Mix_Chunk* chunk = nullptr;  // decoded: short sounds, and long ones when they cannot stream
        bool bad = false;            // unknown or unreadable, already logged
        int64_t lengthMs = 0;
        std::shared_ptr<Decode> ahead;  // the chunk being decoded on the worker
        int chunkPlays = 0;             // plays on the chunk; a stream's chunk goes with the last
    };
    static constexpr int kMusicStream = -2;  // the mixer channel of a streamed play
    struct Playing {
        int mixerChannel = -1;
        int64_t startMs = 0;
        int64_t lengthMs = 0;
        int loops = 1;
        int64_t startedAt = 0;
        Mix_Chunk* tail = nullptr;  // owned view of the sound from startMs on
        int64_t stoppedAtMs = -1;   // set once stopped
        Sound* source = nullptr;
    };

    Sound& load(const std::string& sound);
    bool decode(const std::string& name, Sound& sound);
    void decodeAhead(Sound& sound);
    void dropUnusedChunk(Sound& sound);
    ChannelId playStream(Sound& source, double volume, int loops);
    bool stillOwns(ChannelId channel, const Playing& playing) const;
    void release(Playing& playing);
    void halt(ChannelId channel, Playing& playing);
    void forgetFinished();
    int startOnFreeChannel(Mix_Chunk* chunk, int repeats);
    int64_t now() const;

    SoundResolver _resolver;
    TimeSource _now;
    int _frequency = 0;
    int _bytesPerFrame = 0;
    std::map<std::string, Sound> _sounds;
    std::map<ChannelId, Playing> _playing;
    std::vector<ChannelId> _channelOwner;  // by mixer channel
    ChannelId _streamOwner = kNoChannel;
    ChannelId _nextChannel = 1;
    JobRunner _runAhead;
    std::unique_ptr<BackgroundWorker> _worker;  // when no runner is given
};

}  // namespace platform
