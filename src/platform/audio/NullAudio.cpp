/*
 * Keeps a record of each play and works out from the clock where it would be, without making a
 * sound. play appends to _plays, and the id it returns leads find back to that record. Nothing
 * happens when a sound ends: position and isPlaying compute it anew at each call, until stop fixes
 * the position.
 */
#include "platform/audio/NullAudio.h"

#include "platform/audio/PlaybackPosition.h"

namespace platform {

NullAudio::NullAudio(TimeSource now) : _now(std::move(now)) {}

void NullAudio::setSoundLength(const std::string& sound, int64_t lengthMs) {
    // Lengths are looked up by name at each query, so setting one also affects plays already under
    // way.
    _lengths[sound] = lengthMs;
}

int64_t NullAudio::lengthOf(const std::string& sound) const {
    auto found = _lengths.find(sound);
    return found == _lengths.end() ? 0 : found->second;
}

AudioDevice::ChannelId NullAudio::play(const std::string& sound, double volume, int64_t startMs, int loops) {
    Play entry;
    entry.channel = _nextChannel++;
    entry.sound = sound;
    entry.volume = PlaybackPosition::clampVolume(volume);
    entry.startMs = startMs < 0 ? 0 : startMs;
    entry.loops = loops;
    entry.startedAt = now();
    _plays.push_back(entry);
    return entry.channel;
}

const NullAudio::Play* NullAudio::find(ChannelId channel) const {
    // Channels are handed out in order, one per play.
    if (channel == kNoChannel || channel > _plays.size()) return nullptr;
    return &_plays[channel - 1];
}

NullAudio::Play* NullAudio::findPlay(ChannelId channel) {
    return const_cast<Play*>(find(channel));
}

int64_t NullAudio::position(ChannelId channel) const {
    const Play* entry = find(channel);
    if (!entry) return 0;
    if (entry->stopped) return entry->stoppedAtMs;
    return PlaybackPosition::after(now() - entry->startedAt, entry->startMs, lengthOf(entry->sound),
                                   entry->loops)
        .positionMs;
}

bool NullAudio::isPlaying(ChannelId channel) const {
    const Play* entry = find(channel);
    if (!entry || entry->stopped) return false;
    return !PlaybackPosition::after(now() - entry->startedAt, entry->startMs, lengthOf(entry->sound),
                                    entry->loops)
                .finished;
}

int64_t NullAudio::stop(ChannelId channel) {
    Play* entry = findPlay(channel);
    if (!entry) return 0;
    if (!entry->stopped) {
        // Read before stopped is set, since position returns stoppedAtMs from then on.
        entry->stoppedAtMs = position(channel);
        entry->stopped = true;
    }
    return entry->stoppedAtMs;
}

void NullAudio::setVolume(ChannelId channel, double volume) {
    if (Play* entry = findPlay(channel)) entry->volume = PlaybackPosition::clampVolume(volume);
}

void NullAudio::stopAll() {
    for (auto& entry : _plays) stop(entry.channel);
}

}  // namespace platform
