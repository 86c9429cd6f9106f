/*
 * Plays and stops sounds by registered name through the runtime's audio device. Each entry
 * remembers its latest channel, its other live playbacks and a position; stopSound writes that
 * position and the next playSound starts from it. The paused flag joins the two: it decides where
 * a play begins and makes a second stop do nothing.
 */
#include "core/SoundManager.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

std::shared_ptr<SoundManager> SoundManager::getInstance() {
    return platform::Runtime::current().service<SoundManager>([] {
        // The constructor throws unless this flag is up, so it is raised just for the one make
        // call.
        _allowInstance = true;
        auto made = platform::make<SoundManager>();
        _allowInstance = false;
        return made;
    });
}

SoundManager::SoundManager() {
    if (!_allowInstance) {
        const char* message = "Error: Use SoundManager.getInstance() instead of the new keyword.";
        platform::logLine(message);
        throw std::logic_error(message);
    }
}

bool SoundManager::addLibrarySound(const std::string& symbol, const std::string& name) {
    if (find(name)) return false;
    Entry e;
    e.name = name;
    e.sound = symbol;
    _entries.push_back(e);
    return true;
}

// The pointer reaches into the vector, so it must not be kept across addLibrarySound, whose
// push_back may move the entries.
SoundManager::Entry* SoundManager::find(const std::string& name) {
    for (auto& e : _entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

const SoundManager::Entry* SoundManager::entry(const std::string& name) const {
    return const_cast<SoundManager*>(this)->find(name);
}

void SoundManager::playSound(const std::string& name, double volume, int64_t startTime, int loops) {
    Entry* e = find(name);
    if (!e) {
        platform::log("SoundManager: no sound named '", name, "'");
        return;
    }
    auto& audio = platform::Runtime::current().audio();
    // Drops the channels that have ended, so an effect played over and over does not grow the list
    // without end.
    std::erase_if(e->playbacks, [&audio](auto channel) { return !audio.isPlaying(channel); });
    e->volume = volume;
    e->startTime = startTime;
    e->loops = loops;
    const int64_t from = e->paused ? e->position : startTime;
    e->channel = audio.play(e->sound, volume, from, loops);
    if (e->channel != platform::AudioDevice::kNoChannel) e->playbacks.push_back(e->channel);
    e->paused = false;
}

void SoundManager::stopSound(const std::string& name) {
    Entry* e = find(name);
    if (!e || e->paused) return;  // a stopped entry keeps the position it has
    e->paused = true;
    auto& audio = platform::Runtime::current().audio();
    if (e->channel != platform::AudioDevice::kNoChannel) {
        // Asked before the stop below, after which a playback that ran out could not be told from
        // one cut off.
        const bool finished = !audio.isPlaying(e->channel);
        const int64_t reached = audio.stop(e->channel);
        // A looping track can report more than one pass: 150000 ms reached in a 60000 ms sound
        // gives position 30000. A length of 0 skips the remainder, which would divide by zero.
        const int64_t length = audio.soundLength(e->sound);
        // A finished effect reports its end; a looping track is somewhere within the sound.
        e->position = finished ? 0 : length > 0 ? reached % length : reached;
    }
    // Ends the earlier, overlapping playbacks too; their positions are not kept, as only the
    // latest one sets where the entry goes on.
    for (auto channel : e->playbacks) audio.stop(channel);
    e->playbacks.clear();
}
