/*
 * Starts an interstitial kit once both credentials have the right form, then turns its reports
 * into two ready flags and a bus event. init() sets the listener, and each report goes through
 * onReport(), which logs it and then updates the state. A null _kit means not started: the show
 * calls then do nothing, and log() writes to the debug output alone.
 */
#include "ads/ChartboostManager.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using Kit = platform::IInterstitialAdKit;

namespace {
bool lowerHex(const std::string& text, std::size_t digits) {
    // Length is checked first, then each character; upper case is refused, so with three digits
    // "0af" passes and "0aF" does not.
    return text.size() == digits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

const char* kindName(Kit::Kind kind) {
    switch (kind) {
        case Kit::Kind::Interstitial:
            return "interstitial";
        case Kit::Kind::MoreApps:
            return "more apps";
        case Kit::Kind::RewardedVideo:
            return "rewarded video";
    }
    // Reached only by a value outside the enumerators, since each listed case returns.
    return "?";
}

const char* eventName(Kit::Event event) {
    switch (event) {
        case Kit::Event::FailedToLoad:
            return "failed to load";
        case Kit::Event::Clicked:
            return "clicked";
        case Kit::Event::Closed:
            return "closed";
        case Kit::Event::Dismissed:
            return "dismissed";
        case Kit::Event::Cached:
            return "cached";
        case Kit::Event::Shown:
            return "shown";
        case Kit::Event::Completed:
            return "completed";
        case Kit::Event::WillDisplay:
            return "will display";
    }
    return "?";
}

// Every occurrence of a secret, blanked.
void blank(std::string& text, const std::string& secret) {
    // An empty string is found at every position, so without this return the loop below would
    // never end.
    if (secret.empty()) return;
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
        text.replace(at, secret.size(), "***");
}
}  // namespace

std::shared_ptr<ChartboostManager> ChartboostManager::instance() {
    return platform::Runtime::current().service<ChartboostManager>(
        [] { return platform::make<ChartboostManager>(); });
}

bool ChartboostManager::validAppId(const std::string& id) {
    return lowerHex(id, 24);
}
bool ChartboostManager::validAppSignature(const std::string& signature) {
    return lowerHex(signature, 40);
}

void ChartboostManager::init() {
    // Leaves before _kit is set, so started() stays false and later show calls are ignored.
    if (!validAppId(Constants::ANDROID_APP_ID) || !validAppSignature(Constants::ANDROID_APP_SIGNATURE))
        return;
    _kit = platform::interstitialAdKit();
    _kit->start(Constants::ANDROID_APP_ID, Constants::ANDROID_APP_SIGNATURE);
    _kit->setAutoCache(true);
    _kit->requestInterstitialsInFirstSession(true);
    // The listener holds the manager weakly: the kit can keep it without keeping the manager
    // alive, and a report that comes after the manager is gone is dropped.
    std::weak_ptr<ChartboostManager> self = std::static_pointer_cast<ChartboostManager>(shared_from_this());
    _kit->setListener([self](const Kit::Report& report) {
        if (auto alive = self.lock()) alive->onReport(report);
    });
    // Asked for after the listener is in place, so the answers to these two requests reach
    // onReport() and can set the flags.
    _kit->cacheRewardedVideo(Kit::kDefaultLocation);
    _kit->cacheInterstitial(Kit::kDefaultLocation);
}

void ChartboostManager::showRewardedVideo() {
    if (_kit) _kit->showRewardedVideo(Kit::kDefaultLocation);
}

void ChartboostManager::showInterstitial() {
    if (_kit) _kit->showInterstitial(Kit::kDefaultLocation);
}

void ChartboostManager::log(const std::string& txt) {
    std::string line = txt;
    // The 40-digit signature goes before the 24-digit identifier: were the identifier part of it,
    // blanking that first would break the match and leave the other 16 digits readable.
    blank(line, Constants::ANDROID_APP_SIGNATURE);
    blank(line, Constants::ANDROID_APP_ID);
    // Looked up rather than made, and tested for null, so this static call also works when no
    // manager exists.
    if (auto instance = platform::Runtime::current().findService<ChartboostManager>();
        instance && instance->_kit)
        instance->_kit->nativeLog(line);
    platform::log(line);
}

void ChartboostManager::onReport(const Kit::Report& report) {
    std::string line = std::string("ChartboostManager: ") + kindName(report.kind) + " " +
                       eventName(report.event) + " at " + report.location;
    if (!report.detail.empty()) line += ": " + report.detail;
    log(line);
    // Only Cached and FailedToLoad move a flag; Shown or Closed leave it as it was. Reports on
    // more apps are logged and change nothing.
    if (report.kind == Kit::Kind::Interstitial) {
        if (report.event == Kit::Event::Cached) _isInterstitial = true;
        if (report.event == Kit::Event::FailedToLoad) _isInterstitial = false;
    } else if (report.kind == Kit::Kind::RewardedVideo) {
        if (report.event == Kit::Event::Cached) _isRewardedVideo = true;
        if (report.event == Kit::Event::FailedToLoad) _isRewardedVideo = false;
        if (report.event == Kit::Event::Completed)
            EventManager::instance().post(CustomEvents::REWARD_VIDEO_COMPLETE);
    }
}
