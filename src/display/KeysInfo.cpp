/*
 * Supplies the shared counter with the keys held, 0 while there is no game info, and with the
 * number needed next.
 */
#include "display/KeysInfo.h"

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"

KeysInfo::KeysInfo(uint32_t textColor)
    : ResourceInfo(textColor, "keyIcon", CustomEvents::CHANGE_KEYS_COUNT) {}

uint32_t KeysInfo::count() const {
    const auto& info = GameManager::instance().gameInfo();
    return info ? info->currentKeyCount() : 0;
}

unsigned KeysInfo::threshold() const {
    return Constants::keysToNext();
}
