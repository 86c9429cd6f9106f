/*
 * Keeps three kinds of advertisement fetched through the mediation service and mirrors their
 * readiness in flags that callers poll. init() checks the identifier, subscribes, starts the
 * service and asks for the first fetches; from then on onNotice() drives the state, finding the
 * flag through flagOf(). _started is set only after a successful start and guards the show calls,
 * so they need no check by the caller.
 */
#include "ads/HeyzapExtensionsManager.h"

#include <algorithm>

#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using platform::AdKind;
using platform::AdNotice;

namespace {
const char* nameOf(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Banner:
            return "banner";
        case AdKind::Video:
            return "video";
        case AdKind::Rewarded:
            return "rewarded video";
    }
    return "?";
}
}  // namespace

std::shared_ptr<HeyzapExtensionsManager> HeyzapExtensionsManager::instance() {
    return platform::Runtime::current().service<HeyzapExtensionsManager>(
        [] { return platform::make<HeyzapExtensionsManager>(); });
}

bool HeyzapExtensionsManager::validPublisherId(const std::string& id) {
    // Ranges are spelled out so that upper-case digits fail; the length test also refuses an empty
    // identifier.
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

void HeyzapExtensionsManager::init() {
    // The identifier is never written out, valid or not.
    const std::string id = Settings::get(PUBLISHER_ID_SETTING);
    if (!validPublisherId(id)) {
        platform::log("HeyzapExtensionsManager: ", id.empty() ? "no" : "an invalid",
                      " publisher identifier in the settings; no advertisements");
        return;
    }
    _service = platform::adMediation();
    auto& service = *_service;
    // Subscribed before anything is asked, so no early answer is missed.
    std::weak_ptr<HeyzapExtensionsManager> self =
        std::static_pointer_cast<HeyzapExtensionsManager>(shared_from_this());
    // The weak pointer keeps the subscription from owning the manager; a notice that arrives after
    // its end is ignored.
    _subscription = service.subscribe([self](const platform::AdEvent& event) {
        if (auto alive = self.lock()) alive->onNotice(event);
    });
    if (!service.start(id, 0)) {
        platform::log("HeyzapExtensionsManager: the advertisement service cannot start; no advertisements");
        // Undoes the subscription while the service is still held, since the local reference may
        // dangle after the reset. Clearing both members also leaves the destructor nothing to
        // unsubscribe.
        service.unsubscribe(_subscription);
        _subscription = 0;
        _service.reset();
        return;
    }
    _started = true;
    service.fetch(AdKind::Interstitial);
    service.fetch(AdKind::Video);
    service.fetch(AdKind::Rewarded);
}

HeyzapExtensionsManager::~HeyzapExtensionsManager() {
    // Zero stands for no subscription, as before init() or after a failed start.
    if (_service && _subscription) _service->unsubscribe(_subscription);
}

void HeyzapExtensionsManager::showRewardedVideo() {
    if (_started) _service->show(AdKind::Rewarded);
}

void HeyzapExtensionsManager::showInterstitial() {
    if (_started) _service->show(AdKind::Interstitial);
}

// Gives the address of the member so that onNotice() can write any kind's flag through one
// pointer; null marks a kind that is not tracked.
bool* HeyzapExtensionsManager::flagOf(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return &_isInterstitial;
        case AdKind::Video:
            return &_isVideo;
        case AdKind::Rewarded:
            return &_isRewardedVideo;
        case AdKind::Banner:
            return nullptr;
    }
    return nullptr;
}

void HeyzapExtensionsManager::onNotice(const platform::AdEvent& event) {
    bool* flag = flagOf(event.kind);
    if (!flag) return;  // banners are never used
    switch (event.notice) {
        case AdNotice::Available:
            *flag = true;
            platform::log("HeyzapExtensionsManager: ", nameOf(event.kind), " available");
            break;
        case AdNotice::FetchFailed:
            *flag = false;
            platform::log("HeyzapExtensionsManager: no ", nameOf(event.kind), " to fetch");
            break;
        // Clears the flag without fetching again, so the kind stays unavailable until an Available
        // notice comes.
        case AdNotice::ShowFailed:
            *flag = false;
            break;
        case AdNotice::Shown:
            // The flag stays as it is until the next fetch answers.
            if (_service) _service->fetch(event.kind);
            break;
        case AdNotice::Completed:
            // Only the rewarded kind announces completion: a plain video or an interstitial
            // watched to the end posts nothing, so it triggers no payment.
            if (event.kind == AdKind::Rewarded)
                EventManager::instance().post(CustomEvents::REWARD_VIDEO_COMPLETE);
            break;
        default:
            break;
    }
}
