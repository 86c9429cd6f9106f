/*
 * Plays named sounds through SDL_mixer and answers for each play by its own id. A play loads its
 * sound into _sounds on first use, goes to the music stream if it can and otherwise to a mixer
 * channel as decoded samples, and is recorded in _playing. _channelOwner and _streamOwner tie the
 * mixer's channels back to ids, which tells a play that ended from the one that took its place. A
 * finished play gives its mixer resources back at a later play or stop, or in the destructor. The
 * maps have no lock, so calls belong on one thread; the worker shares just a Decode, under its
 * mutex.
 */
#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "platform/audio/NullAudio.h"
#include "platform/audio/PlaybackPosition.h"
#include "platform/audio/SoundLoader.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr int kFirstChannels = 16;
// Channels double from 16 to 32 to 64; with 64 busy, a further play on a channel fails and returns
// kNoChannel.
constexpr int kMostChannels = 64;
// Finished plays are remembered (for stop() and position()) up to this many.
constexpr std::size_t kRememberedPlays = 256;

// Set once open has the device and cleared as the last step of the destructor, so a new open can
// then try the device again.
bool gMixerOpen = false;

}  // namespace

// A chunk decoded ahead: waiting for the worker, being decoded there, decoded, or taken by the
// game thread (which then owns the chunk, or its absence, and the worker leaves it alone).
struct MixerAudio::Decode {
    // The job moves the state from Waiting to Decoding to Decoded. decode() sets Taken, either
    // from Waiting, which makes the job return without decoding, or from Decoded, once it has the
    // chunk.
    enum class State { Waiting, Decoding, Decoded, Taken };
    // Guards state, chunk and error.
    std::mutex mutex;
    std::condition_variable decoded;
    State state = State::Waiting;
    Mix_Chunk* chunk = nullptr;
    std::string error;
};

std::shared_ptr<AudioDevice> MixerAudio::open(SoundResolver resolver, TimeSource now, JobRunner runAhead) {
    if (gMixerOpen) {
        log("MixerAudio: the mixer is already open, sound goes nowhere");
        return make<NullAudio>(std::move(now));
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("MixerAudio: no audio: ", SDL_GetError());
        return make<NullAudio>(std::move(now));
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);
    // At the rate of every sound of the game (22,050 Hz), so that the music is not resampled at
    // each callback all the while it plays; 512 frames, 23 ms, as 1,024 at 44.1 kHz.
    if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
        log("MixerAudio: cannot open the sound device: ", Mix_GetError());
        // Undoes the steps that did succeed; gMixerOpen is still false, so a later open may try
        // again.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return make<NullAudio>(std::move(now));
    }
    gMixerOpen = true;
    return make<MixerAudio>(Opened{}, std::move(resolver), std::move(now), std::move(runAhead));
}

MixerAudio::MixerAudio(Opened, SoundResolver resolver, TimeSource now, JobRunner runAhead)
    : _resolver(std::move(resolver)), _now(std::move(now)), _runAhead(std::move(runAhead)) {
    if (!_runAhead) {
        _worker = std::make_unique<BackgroundWorker>();
        // The lambda holds a bare pointer to the worker, so _runAhead must not be called once
        // _worker is reset.
        _runAhead = [worker = _worker.get()](std::function<void()> job) { worker->run(std::move(job)); };
    }
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&_frequency, &format, &channels);
    // Bytes for one sample of each channel: 16-bit stereo gives 2 * 16 / 8 = 4.
    _bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    // Sized by the count the mixer really allocated, so that a mixer channel number is a valid
    // index here.
    _channelOwner.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), kNoChannel);
}

MixerAudio::~MixerAudio() {
    _worker.reset();  // a decode under way ends before the mixer closes
    // A chunk decoded ahead that no play has fetched is held by its Decode alone, so the loop over
    // the sounds' own chunks would miss it. Taken makes a job that has not started return at once.
    for (auto& [name, sound] : _sounds) {
        if (!sound.ahead) continue;
        std::lock_guard lock(sound.ahead->mutex);
        if (sound.ahead->chunk) Mix_FreeChunk(sound.ahead->chunk);
        sound.ahead->chunk = nullptr;
        sound.ahead->state = Decode::State::Taken;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Uses release, not halt: halt may start another decode ahead, and the worker is already gone.
    // Tails go first because they point into the sounds' samples, which are freed next.
    for (auto& [id, playing] : _playing) release(playing);
    for (auto& [name, sound] : _sounds) {
        if (sound.chunk) Mix_FreeChunk(sound.chunk);
        if (sound.music) Mix_FreeMusic(sound.music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gMixerOpen = false;
}

int64_t MixerAudio::now() const {
    return _now ? _now() : static_cast<int64_t>(SDL_GetTicks64());
}

MixerAudio::Sound& MixerAudio::load(const std::string& sound) {
    auto found = _sounds.find(sound);
    if (found != _sounds.end()) return found->second;
    // References into a std::map survive later insertions, and entries are not erased, so
    // Playing::source can point here. A sound that fails stays as a bad entry, so it is neither
    // resolved nor logged again.
    Sound& loaded = _sounds[sound];
    loaded.file = _resolver ? _resolver(sound) : std::string();
    if (loaded.file.empty()) {
        log("MixerAudio: no sound named \"", sound, "\"");
        loaded.bad = true;
        return loaded;
    }
    std::error_code error;
    const auto bytes = std::filesystem::file_size(loaded.file, error);
    // The choice goes by file size, not playing time. If the size cannot be read, the sound is
    // decoded whole.
    if (!error && bytes >= kStreamBytes) {
        loaded.music = Mix_LoadMUS(loaded.file.c_str());
        const double seconds = loaded.music ? Mix_MusicDuration(loaded.music) : -1;
        if (seconds > 0) {
            loaded.lengthMs = static_cast<int64_t>(std::llround(seconds * 1000));
            return loaded;
        }
        if (loaded.music) Mix_FreeMusic(loaded.music);
        loaded.music = nullptr;  // a stream of unknown length: decoded instead
    }
    decode(sound, loaded);
    return loaded;
}

bool MixerAudio::decode(const std::string& name, Sound& sound) {
    if (sound.chunk || sound.bad) return sound.chunk != nullptr;
    std::string error;
    bool decodedAhead = false;
    // Moving the pointer out leaves sound.ahead empty, so a later stop can start a fresh decode
    // once this chunk has been dropped.
    if (const auto ahead = std::move(sound.ahead)) {
        std::unique_lock lock(ahead->mutex);
        if (ahead->state != Decode::State::Waiting) {
            // Returns at once if the job is done; otherwise it waits for a decode already under
            // way, which is not repeated here.
            ahead->decoded.wait(lock, [&] { return ahead->state == Decode::State::Decoded; });
            sound.chunk = ahead->chunk;
            error = std::move(ahead->error);
            ahead->chunk = nullptr;
            decodedAhead = true;
        }
        ahead->state = Decode::State::Taken;  // not started: quicker decoded here than waited for
    }
    if (!decodedAhead) {
        sound.chunk = SoundLoader::load(sound.file);
        if (!sound.chunk) error = Mix_GetError();
    }
    if (!sound.chunk) {
        log("MixerAudio: cannot load sound \"", name, "\": ", error);
        sound.bad = true;
        return false;
    }
    // A streamed track keeps the length its stream reported. For the others, 44,100 bytes at 4
    // bytes a frame are 11,025 frames, which at 22,050 Hz last 500 ms.
    if (!sound.music && _frequency > 0 && _bytesPerFrame > 0) {
        sound.lengthMs = static_cast<int64_t>(sound.chunk->alen / static_cast<Uint32>(_bytesPerFrame)) * 1000 /
                         _frequency;
    }
    return true;
}

void MixerAudio::decodeAhead(Sound& sound) {
    if (sound.chunk || sound.bad || sound.ahead) return;
    auto decode = std::make_shared<Decode>();
    sound.ahead = decode;
    // The job takes copies of the file name and the shared Decode and never touches the Sound,
    // which the game thread may change meanwhile.
    _runAhead([decode, file = sound.file] {
        {
            std::lock_guard lock(decode->mutex);
            if (decode->state != Decode::State::Waiting) return;
            decode->state = Decode::State::Decoding;
        }
        // Decoded without holding the mutex, so the game thread can still look at the state and
        // wait on the condition.
        Mix_Chunk* chunk = SoundLoader::load(file);
#if defined(__GLIBC__)
        // The file's samples and the conversion's pieces, freed on this thread, stay in the
        // worker's heap, resident, unless handed back.
        malloc_trim(0);
#endif
        {
            std::lock_guard lock(decode->mutex);
            decode->chunk = chunk;
            // SDL keeps its error text per thread, so it has to be picked up here for the game
            // thread to log.
            if (!chunk) decode->error = Mix_GetError();
            decode->state = Decode::State::Decoded;
        }
        decode->decoded.notify_all();
    });
}

AudioDevice::ChannelId MixerAudio::playStream(Sound& source, double volume, int loops) {
    // Mix_PlayMusic takes the number of times to play, unlike Mix_PlayChannel, which takes the
    // repeats after the first: loops of 3 is 3 here and 2 there.
    if (Mix_PlayMusic(source.music, loops < 0 ? -1 : std::max(1, loops)) != 0) return kNoChannel;
    Mix_VolumeMusic(static_cast<int>(std::lround(PlaybackPosition::clampVolume(volume) * MIX_MAX_VOLUME)));
    const ChannelId id = _nextChannel++;
    _streamOwner = id;
    _playing[id] = Playing{kMusicStream, 0, source.lengthMs, loops, now(), nullptr, -1, &source};
    return id;
}

int64_t MixerAudio::soundLength(const std::string& sound) const {
    auto found = _sounds.find(sound);
    return found == _sounds.end() ? 0 : found->second.lengthMs;
}

int MixerAudio::startOnFreeChannel(Mix_Chunk* chunk, int repeats) {
    int channel = Mix_PlayChannel(-1, chunk, repeats);
    // Tried again just once, after growing. The resize keeps the present owners, and new channels
    // start with none.
    if (channel < 0 && _channelOwner.size() < static_cast<std::size_t>(kMostChannels)) {
        const int more = std::min<int>(kMostChannels, static_cast<int>(_channelOwner.size()) * 2);
        _channelOwner.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)), kNoChannel);
        channel = Mix_PlayChannel(-1, chunk, repeats);
    }
    return channel;
}

AudioDevice::ChannelId MixerAudio::play(const std::string& sound, double volume, int64_t startMs, int loops) {
    Sound& source = load(sound);
    if (source.bad) return kNoChannel;
    startMs = std::max<int64_t>(0, startMs);
    // The test on startMs > 0 lets a sound whose length came out as 0 ms still play from its
    // start.
    if (startMs > 0 && startMs >= source.lengthMs) {
        log("MixerAudio: sound \"", sound, "\" is ", source.lengthMs, " ms long, cannot start at ", startMs);
        return kNoChannel;
    }
    // Comes before decode, since releasing a finished play can free this very track's chunk;
    // decode then loads it anew.
    forgetFinished();
    // A stream loops from its start only, and there is one stream.
    if (source.music && startMs == 0 && Mix_PlayingMusic() == 0) {
        // If the stream fails to start, the track is decoded and played on a channel instead.
        if (const ChannelId id = playStream(source, volume, loops); id != kNoChannel) return id;
    }
    if (!decode(sound, source)) return kNoChannel;

    // Playing from a position: a chunk that views the sound's samples from there on, so loops
    // also come back to that position.
    Mix_Chunk* chunk = source.chunk;
    Mix_Chunk* tail = nullptr;
    if (startMs > 0) {
        // Counted in whole frames before turning into bytes, so the view never starts inside a
        // frame: 500 ms at 22,050 Hz is 11,025 frames, or 44,100 bytes at 4 bytes each.
        const Uint32 offset =
            static_cast<Uint32>(startMs * _frequency / 1000) * static_cast<Uint32>(_bytesPerFrame);
        tail = Mix_QuickLoad_RAW(source.chunk->abuf + offset, source.chunk->alen - offset);
        if (!tail) {
            log("MixerAudio: cannot play sound \"", sound, "\": ", Mix_GetError());
            // A track decoded just for this play would otherwise stay in memory with no play left
            // to release it.
            dropUnusedChunk(source);
            return kNoChannel;
        }
        chunk = tail;
    }
    const int repeats = loops < 0 ? -1 : std::max(1, loops) - 1;
    const int channel = startOnFreeChannel(chunk, repeats);
    if (channel < 0) {
        log("MixerAudio: cannot play sound \"", sound, "\": ", Mix_GetError());
        if (tail) Mix_FreeChunk(tail);
        dropUnusedChunk(source);
        return kNoChannel;
    }
    // Counted before the channel's previous play is released: that play may be of the same track,
    // and a count of 0 would free the samples now playing.
    ++source.chunkPlays;
    Mix_Volume(channel,
               static_cast<int>(std::lround(PlaybackPosition::clampVolume(volume) * MIX_MAX_VOLUME)));

    auto& owner = _channelOwner[static_cast<std::size_t>(channel)];
    // The previous play may have ended after forgetFinished looked. An owner of kNoChannel finds
    // nothing, as ids start at 1.
    if (auto previous = _playing.find(owner); previous != _playing.end()) release(previous->second);
    const ChannelId id = _nextChannel++;
    owner = id;
    _playing[id] = Playing{channel, startMs, source.lengthMs, loops, now(), tail, -1, &source};
    return id;
}

bool MixerAudio::stillOwns(ChannelId channel, const Playing& playing) const {
    // Both tests are needed: the owner stays on record after a sound ends by itself, and the mixer
    // may be busy with a later play. kMusicStream is negative too, so it is handled before the
    // check for released plays.
    if (playing.mixerChannel == kMusicStream) return _streamOwner == channel && Mix_PlayingMusic() != 0;
    if (playing.mixerChannel < 0) return false;
    return _channelOwner[static_cast<std::size_t>(playing.mixerChannel)] == channel &&
           Mix_Playing(playing.mixerChannel) != 0;
}

// The channel stays on record (for its position); only its mixer resources go.
void MixerAudio::release(Playing& playing) {
    if (playing.tail) Mix_FreeChunk(playing.tail);  // also halts it if it still plays
    playing.tail = nullptr;
    // Stream plays were not counted in chunkPlays. Setting mixerChannel to -1 afterwards keeps a
    // second release from counting the same play down twice.
    if (playing.mixerChannel >= 0 && playing.source) {
        --playing.source->chunkPlays;
        dropUnusedChunk(*playing.source);
    }
    playing.mixerChannel = -1;
}

// A track's samples (megabytes) are kept only while they play: it streams from its file again.
void MixerAudio::dropUnusedChunk(Sound& sound) {
    // A sound without a stream keeps its chunk until the destructor, ready for the next play.
    if (!sound.music || !sound.chunk || sound.chunkPlays > 0) return;
    Mix_FreeChunk(sound.chunk);
    sound.chunk = nullptr;
}

void MixerAudio::forgetFinished() {
    for (auto it = _playing.begin(); it != _playing.end(); ++it) {
        if (it->second.mixerChannel != -1 && !stillOwns(it->first, it->second)) release(it->second);
    }
    // Ids grow, so the map's order drops the oldest records first. Plays still running are
    // skipped, even if that leaves more than the limit.
    for (auto it = _playing.begin(); it != _playing.end() && _playing.size() > kRememberedPlays;) {
        if (it->second.mixerChannel == -1)
            it = _playing.erase(it);
        else
            ++it;
    }
}

int64_t MixerAudio::position(ChannelId channel) const {
    auto found = _playing.find(channel);
    if (found == _playing.end()) return 0;
    const Playing& playing = found->second;
    if (playing.stoppedAtMs >= 0) return playing.stoppedAtMs;
    // Not stopped, yet no longer on its channel: it ran out by itself, so it reached its end.
    if (!stillOwns(channel, playing)) return playing.lengthMs;
    return PlaybackPosition::after(now() - playing.startedAt, playing.startMs, playing.lengthMs,
                                   playing.loops)
        .positionMs;
}

bool MixerAudio::isPlaying(ChannelId channel) const {
    auto found = _playing.find(channel);
    return found != _playing.end() && stillOwns(channel, found->second);
}

int64_t MixerAudio::stop(ChannelId channel) {
    auto found = _playing.find(channel);
    if (found == _playing.end()) return 0;
    halt(channel, found->second);
    return found->second.stoppedAtMs;
}

void MixerAudio::halt(ChannelId channel, Playing& playing) {
    if (playing.stoppedAtMs >= 0) return;
    // Read while the play still holds its channel; after the halt, position would take it for
    // finished and give the full length. Once set, it also makes a second stop return the same
    // value.
    playing.stoppedAtMs = position(channel);
    const bool wasPlaying = stillOwns(channel, playing);
    if (wasPlaying) {
        if (playing.mixerChannel == kMusicStream) {
            Mix_HaltMusic();
            _streamOwner = kNoChannel;
        } else {
            Mix_HaltChannel(playing.mixerChannel);
        }
    }
    if (playing.mixerChannel >= 0 &&
        _channelOwner[static_cast<std::size_t>(playing.mixerChannel)] == channel) {
        _channelOwner[static_cast<std::size_t>(playing.mixerChannel)] = kNoChannel;
    }
    release(playing);
    // A track stopped midway is played on from there as a chunk (a stream starts at 0 only).
    if (wasPlaying && playing.source && playing.source->music && playing.stoppedAtMs > 0)
        decodeAhead(*playing.source);
}

void MixerAudio::setVolume(ChannelId channel, double volume) {
    auto found = _playing.find(channel);
    // A finished play is ignored, or its old channel number would change the volume of whatever
    // plays there now.
    if (found == _playing.end() || !stillOwns(channel, found->second)) return;
    const int level = static_cast<int>(std::lround(PlaybackPosition::clampVolume(volume) * MIX_MAX_VOLUME));
    if (found->second.mixerChannel == kMusicStream) Mix_VolumeMusic(level);
    else Mix_Volume(found->second.mixerChannel, level);
}

void MixerAudio::stopAll() {
    // halt neither adds nor erases records, so the loop over the map stays valid.
    for (auto& [id, playing] : _playing) halt(id, playing);
}

}  // namespace platform
