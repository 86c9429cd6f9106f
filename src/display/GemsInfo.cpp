/*
 * Supplies the shared counter with the gems held, 0 while there is no game info, and with the
 * number needed for a key.
 */
#include "display/GemsInfo.h"

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"

GemsInfo::GemsInfo(uint32_t textColor)
    : ResourceInfo(textColor, "gemIcon", CustomEvents::CHANGE_GEMS_COUNT) {}

uint32_t GemsInfo::count() const {
    const auto& info = GameManager::instance().gameInfo();
    return info ? info->currentGemCounts() : 0;
}

unsigned GemsInfo::threshold() const {
    return Constants::gemsToKey();
}
