/*
 * Wraps the platform's video-ad kit as one service per runtime. init() must find an identifier and
 * start the kit before the other calls have any effect; until then _kit is null, showing does
 * nothing and no ad is available.
 */
#include "ads/VungleManager.h"

#include <stdexcept>

#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

std::shared_ptr<VungleManager> VungleManager::instance() {
    return platform::Runtime::current().service<VungleManager>(
        [] { return platform::make<VungleManager>(); });
}

void VungleManager::init() {
    const std::string appId = Settings::get(APP_ID_SETTING);
    if (appId.empty()) return;  // no identifier: the network stays off
    _kit = platform::videoAdKit();
    // A kit that throws while starting is dropped, which leaves the manager in the same state as
    // having no identifier.
    try {
        _kit->init({appId});
    } catch (const std::exception& error) {
        platform::log("VungleManager: ", error.what());
        _kit.reset();
        return;
    }
    _started = true;
    _kit->setListener([](platform::IVideoAdKit::Notice notice) {
        if (notice == platform::IVideoAdKit::Notice::Viewed)
            EventManager::instance().post(CustomEvents::REWARD_VIDEO_COMPLETE);
    });
}

void VungleManager::showAd() {
    if (_kit) _kit->displayAd(true, true);
}

void VungleManager::showIncentivizedAd() {
    if (_kit) _kit->displayIncentivizedAd(USER_TAG, true, false);
}

bool VungleManager::IsAdAvailable() const {
    return _kit && _kit->isAdAvailable();
}
