#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Object.h"

// The registry of the game's sounds: library sounds by name, each keeping its playbacks and, once
// stopped, the position its last one reached, so music goes on from where it was cut off.
class SoundManager : public platform::Object {
public:
    struct Entry {
        std::string name;
        std::string sound;  // the library symbol
        platform::AudioDevice::ChannelId channel = platform::AudioDevice::kNoChannel;  // the latest playback
        std::vector<platform::AudioDevice::ChannelId> playbacks;  // every one not known to have ended
        int64_t position = 0;  // ms, where it was last stopped
        bool paused = true;    // registered and not played yet, or stopped
        double volume = 1;
        int64_t startTime = 0;
        int loops = 0;
    };

    static std::shared_ptr<SoundManager> getInstance();
    // Only getInstance() may build one.
    SoundManager();

    // False, and nothing changes, when the name is taken.
    bool addLibrarySound(const std::string& symbol, const std::string& name);
    // A stopped entry plays from its recorded position; a playing one starts a further playback
    // from startTime, leaving the earlier one to run to its end.
    void playSound(const std::string& name, double volume = 1, int64_t startTime = 0, int loops = 0);
    // Ends every playback of the entry. The next play starts where the latest one was, within
    // the sound; one that had already finished starts again from the beginning.
    void stopSound(const std::string& name);

    const Entry* entry(const std::string& name) const;
    const std::vector<Entry>& entries() const { return _entries; }

private:
    Entry* find(const std::string& name);

    static inline bool _allowInstance = false;
    std::vector<Entry> _entries;  // in registration order
};
