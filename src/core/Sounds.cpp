/*
 * Fills the sound registry from a fixed table and keeps one music track going in step with the
 * game. The track's name is held in state shared through the runtime: a controller change picks
 * it, a pause silences it and a resume plays it again. addSoundsToLibrary must run first, since it
 * sets the registry and subscribes the three handlers.
 */
#include "core/Sounds.h"

#include <utility>

#include "core/Constants.h"
#include "core/ControllerManager.h"
#include "core/EventManager.h"
#include "platform/core/Runtime.h"

namespace {
// Library symbol and registry name, in registration order.
const std::pair<const char*, const char*> kSounds[] = {
    {"muza", "muza"},         {"muzaMenu", "muzaMenu"},       {"strzal", "takeitem"},
    {"comboItemTaken", "comboItemTaken"}, {"zamiana", "zamiana"}, {"zamiana_no", "zamiana_no"},
    {"gwiazdka", "gwiazdka"}, {"bonus", "bonus"},             {"puzz", "puzz"},
    {"hintAppear", "hintAppear"}, {"click", "click"},         {"lock", "lock"},
    {"trybHo", "trybHo"},     {"comboDown", "comboDown"},     {"bad", "bad"},
};
}  // namespace

Sounds& Sounds::state() {
    return *platform::Runtime::current().service<Sounds>([] { return platform::make<Sounds>(); });
}

std::shared_ptr<SoundManager> Sounds::_sound() { return state()._registry; }

std::string Sounds::_currentMuza() { return state()._muza; }

void Sounds::addSoundsToLibrary() {
    Sounds& s = state();
    s._registry = SoundManager::getInstance();
    // Callers play a sound by the second name, so "takeitem" is what plays the symbol "strzal". A
    // name already registered is refused and keeps its entry as it was.
    for (const auto& [symbol, name] : kSounds) s._registry->addLibrarySound(symbol, name);
    // A newly registered entry counts as paused, so this matters only when the registry was
    // already playing the track.
    s._registry->stopSound("muza");
    s._registry->playSound("muzaMenu", kMusicVolume, 0, 9999);
    s._muza = "muzaMenu";
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::GAME_PAUSING, &s, &Sounds::onPausing);
    bus.listen(CustomEvents::GAME_RESUMED, &s, &Sounds::onResumed);
    bus.listen(CustomEvents::CONTROLLER_CHANGED, &s, &Sounds::onControllerChanged);
}

void Sounds::stopSounds() {
    auto registry = state()._registry;
    if (!registry) return;
    for (const char* name : {"muza", "muzaMenu", "takeitem"}) registry->stopSound(name);
}

void Sounds::onControllerChanged(CustomEvents&) {
    // Stopping comes before the choice of track: it records where the old one was, and if the same
    // track is chosen again it goes on from there instead of starting a second playback over the
    // first.
    stopSounds();
    if (!Constants::IS_SOUND) return;
    _muza = ControllerManager::instance()->currentControllerName() == "GuiController" ? "muzaMenu" : "muza";
    _registry->playSound(_muza, kMusicVolume, 0, 99999);
}

void Sounds::onPausing(CustomEvents&) { stopSounds(); }

void Sounds::onResumed(CustomEvents&) {
    // The pause has left the track stopped, so it goes on from its recorded position and the start
    // time of 0 is not used.
    if (Constants::IS_SOUND && _registry) _registry->playSound(_muza, kMusicVolume, 0, 99999);
}
