#pragma once
#include <memory>
#include <string>

#include "core/CustomEvents.h"
#include "core/SoundManager.h"
#include "platform/core/Object.h"

// The game's fifteen sounds and its music: the menu track under the menu controller, the game
// track under any other, silence while paused, and each track going on where it stopped.
class Sounds : public platform::Object {
public:
    // Registers the sounds, starts the menu music and follows pause, resume and controller changes.
    static void addSoundsToLibrary();
    // Stops the two music tracks and the item sound.
    static void stopSounds();
    // The registry effects are played through (nullptr before registration).
    static std::shared_ptr<SoundManager> _sound();
    // The music that should be playing.
    static std::string _currentMuza();

    static constexpr double kMusicVolume = 0.3;

private:
    static Sounds& state();
    void onControllerChanged(CustomEvents& e);
    void onPausing(CustomEvents& e);
    void onResumed(CustomEvents& e);

    std::shared_ptr<SoundManager> _registry;
    std::string _muza = "muzaMenu";
};
