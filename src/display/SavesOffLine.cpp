/*
 * Shows the reason saves are off by asking SaveData for the current state at each refresh. The
 * change event serves only as a signal; its contents are ignored.
 */
#include "display/SavesOffLine.h"

#include "core/EventManager.h"
#include "core/SaveData.h"

namespace {
platform::DropShadowFilter lineShadow() {
    return platform::DropShadowFilter::of(1, 3, 2);
}
}  // namespace

SavesOffLine::SavesOffLine(unsigned width)
    : Text("", kKomix, kSize, width, kColour, "center", false, false, platform::FilterList{lineShadow()},
           false) {
    name = "savesOffLine";
}

void SavesOffLine::init() {
    Text::init();
    mouseEnabled = false;
    // Shows the state already in force, since the event reports only later changes.
    refresh();
    EventManager::instance().listen(CustomEvents::SAVES_OFF_CHANGED, this, &SavesOffLine::onChange);
}

void SavesOffLine::refresh() {
    const SaveData::SavesOff why = SaveData::savesOff();
    setVisible(why != SaveData::SavesOff::No);
    // The text is cleared as well as hidden, so no old reason lingers once saves work.
    updateText(why == SaveData::SavesOff::No ? std::string() : lookUp(SaveData::savesOffText(why)));
}

void SavesOffLine::onChange(CustomEvents&) {
    refresh();
}

void SavesOffLine::destroy() {
    EventManager::instance().unlisten(CustomEvents::SAVES_OFF_CHANGED, this, &SavesOffLine::onChange);
    Text::destroy();
}
