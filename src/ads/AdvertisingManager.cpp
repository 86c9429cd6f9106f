/*
 * Listens on the event bus, opens reward windows and keeps the promised payments in three one-shot
 * signals until a rewarded video completes. Most offers follow one path: a handler finds a
 * rewarded video ready, opens the window through offer() and arms a grant; acceptance shows the
 * advertisement, and completion dispatches the signals, whose callbacks pay through payGrant.
 * Window and payment are joined only by those signals, so a completion pays whatever is armed,
 * whichever offer armed it. init() must run before the availability and show calls, which use
 * _heyzapManager unchecked.
 */
#include "ads/AdvertisingManager.h"

#include <any>

#include "ads/FlurryManager.h"
#include "ads/HeyzapExtensionsManager.h"
#include "ads/NoVideoWindow.h"
#include "ads/RewardWindow.h"
#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "display/ClickPayload.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Runtime.h"

namespace {
// The game manager makes the reward manager by name at start-up.
const bool registered = [] {
    // The factory returns the shared instance() rather than a fresh object, so a lookup by name
    // and a direct call reach the same manager and the same armed grants.
    platform::ClassRegistry::instance().add(
        "AdvertisingManager",
        std::function<std::shared_ptr<platform::Object>()>([] { return AdvertisingManager::instance(); }));
    return true;
}();

GameInfo& record() {
    return *GameManager::instance().gameInfo();
}

std::string payloadText(const CustomEvents& e) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so such an event reads as empty text and matches no shortage.
    if (const auto* text = std::any_cast<std::string>(&e._data())) return *text;
    return {};
}
}  // namespace

std::shared_ptr<AdvertisingManager> AdvertisingManager::instance() {
    (void)registered;
    return platform::Runtime::current().service<AdvertisingManager>(
        [] { return platform::make<AdvertisingManager>(); });
}

void AdvertisingManager::init() {
    // Set before the bus is listened to, because the handlers dereference it as soon as an event
    // arrives.
    _heyzapManager = HeyzapExtensionsManager::instance();
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::SCENE_FINISHED, this, &AdvertisingManager::onSceneFinish);
    bus.listen(CustomEvents::TIME_END, this, &AdvertisingManager::onTimeEnd);
    bus.listen(CustomEvents::BUTTON_CLICKED, this, &AdvertisingManager::onBtnClicked);
    bus.listen(CustomEvents::SHOW_ADSORB_POPUP, this, &AdvertisingManager::onShowAdsorbPopup);
    bus.listen(CustomEvents::REWARD_VIDEO_ACCEPT_BY_USER, this, &AdvertisingManager::onRewardVideoAccepted);
    bus.listen(CustomEvents::REWARD_VIDEO_COMPLETE, this, &AdvertisingManager::onRewardVideoComplete);
}

// No cap: a grant may lift energy past 100.
void AdvertisingManager::addEnergy(int amount) {
    // Widened to 64 bits before adding, so the sum itself cannot overflow an int.
    record().setEnergy(int64_t(record().energy()) + amount);
}
void AdvertisingManager::addTimePack(int amount) {
    record().setTimePack(int64_t(record().timePack()) + amount);
}
void AdvertisingManager::addSingleHint(int amount) {
    record().setSingleHint(int64_t(record().singleHint()) + amount);
}
void AdvertisingManager::addMultiHint(int amount) {
    record().setMultiHint(int64_t(record().multiHint()) + amount);
}

bool AdvertisingManager::IsRewardedVideoAvailable() const {
    return _heyzapManager->isRewardedVideo();
}
bool AdvertisingManager::isInterstitialAvailable() const {
    return _heyzapManager->isInterstitial();
}

void AdvertisingManager::showInterstitialAd() {
    if (_heyzapManager->isInterstitial()) _heyzapManager->showInterstitial();
}

// The grant's number is the signal's key, and addOnce ignores a key already armed: two time-outs
// before a video leave one Energy grant, paid once. SingleHint and MultiHint have different keys,
// so both can wait in _signalHint together. Needs the manager to be owned by a shared_ptr, for
// shared_from_this().
void AdvertisingManager::arm(OneShotSignal& signal, RewardGrant grant) {
    // Held weakly: a grant never keeps the manager, and one outliving it pays nothing.
    std::weak_ptr<AdvertisingManager> self = std::static_pointer_cast<AdvertisingManager>(shared_from_this());
    auto pay = [self, grant](int amount) {
        auto alive = self.lock();
        if (!alive) return;
        payGrant(*alive, grant, amount);
    };
    signal.addOnce(int(grant), pay);
}

void AdvertisingManager::offer(const std::string& header, const std::string& info,
                               const std::string& reward) {
    PopupManager::instance()->addWindow(platform::make<RewardWindow>(false, true, header, info, reward));
}

void AdvertisingManager::onSceneFinish(CustomEvents&) {
    _hintsToAdd = 1;
    ++_levelsCount;
    // Passes on counts 3, 6, 9 and so on; other wins return here with neither an offer nor a level
    // report.
    if (_levelsCount % 3 != 0) return;
    if (IsRewardedVideoAvailable()) {
        offer("level completed", "mes_109", "1 hint");
        arm(_signalHint, RewardGrant::SingleHint);
    }
    const GameInfo& info = record();
    FlurryManager::log_level_complete(int(info.currentMission()), int(info.energy()), int(info.singleHint()),
                                      int(info.timePack()));
}

void AdvertisingManager::onTimeEnd(CustomEvents&) {
    if (IsRewardedVideoAvailable()) {
        offer("Retrieve used energy", "mes_106", std::to_string(Constants::REWARD_ENERGY) + " Energy");
        arm(_signalEnergy, RewardGrant::Energy);
    } else {
        showInterstitialAd();
    }
    FlurryManager::log_level_fail(int(record().currentMission()));
}

void AdvertisingManager::onBtnClicked(CustomEvents& e) {
    const std::string name = ClickPayload::nameOf(e);
    if (name == "addSingleHint" || name == "addMultiHint") {
        _hintsToAdd = 1;
        if (!IsRewardedVideoAvailable()) return;
        offer("Need more hints?", "mes_107", "1 hint");
        arm(_signalHint, name == "addSingleHint" ? RewardGrant::SingleHint : RewardGrant::MultiHint);
    } else if (name == "takeGifts") {
        const int32_t drawn = Constants::getRandom(1, 10);
        // Keeps the number within the gift texts, gift_1 to gift_10: a draw of 0 becomes 1 and one
        // of 11 becomes 10. It picks only the words; the grants armed below are the same for every
        // gift.
        _randomGiftsNumber = unsigned(drawn < 1 ? 1 : drawn > 10 ? 10 : drawn);
        // Armed with or without a window: a later video pays them.
        arm(_signalEnergy, RewardGrant::Energy);
        arm(_signalTimePack, RewardGrant::TimePack);
        if (IsRewardedVideoAvailable()) offer("gift_11", "gift_" + std::to_string(_randomGiftsNumber), "");
    } else if (name == "helperDismissed") {
        // Clears all three signals, not just the one behind the dismissed offer, so a gift grant
        // still waiting from earlier is dropped as well.
        _signalHint.removeAll();
        _signalEnergy.removeAll();
        _signalTimePack.removeAll();
        FlurryManager::logEvent(FlurryManager::DO_NOT_ACCEPT_REWARDED_VIDEO);
    }
}

void AdvertisingManager::onShowAdsorbPopup(CustomEvents& e) {
    const std::string what = payloadText(e);
    if (what != "notEnoughEnergy" && what != "notEnoughTimePack") return;
    if (!IsRewardedVideoAvailable()) {
        // The mode does not start: the player is told why instead of seeing nothing happen.
        if (what == "notEnoughEnergy") explainNoEnergy();
        return;
    }
    if (what == "notEnoughEnergy") {
        offer("Need more energy?", "mes_108", "10 Energy");
        arm(_signalEnergy, RewardGrant::Energy);
    } else {
        offer("Need more time boosters?", "mes_107", "1 Time booster");
        arm(_signalTimePack, RewardGrant::TimePack);
    }
}

void AdvertisingManager::explainNoEnergy() {
    PopupManager::instance()->addWindow(
        platform::make<NoVideoWindow>("Need more energy?", "noEnergyNoVideo"));
}

void AdvertisingManager::onRewardVideoAccepted(CustomEvents&) {
    // Readiness is asked again here because it may have changed while the window was open; an
    // interstitial is the second choice.
    if (_heyzapManager->isRewardedVideo()) {
        _heyzapManager->showRewardedVideo();
    } else if (_heyzapManager->isInterstitial()) {
        _heyzapManager->showInterstitial();  // pays nothing: the grants stay armed
    } else {
        FlurryManager::logEvent(FlurryManager::ACCEPT_REWARDED_VIDEO);
    }
}

void AdvertisingManager::onRewardVideoComplete(CustomEvents&) {
    // The amount is settled at dispatch, not when arming. With Energy and TimePack armed by a
    // gift, one completion pays 10 and 1, while a signal with nothing armed does nothing. Dispatch
    // also disarms, so a second completion pays nothing until something is armed again.
    _signalHint.dispatch(int(_hintsToAdd));
    _signalEnergy.dispatch(kEnergyGrant);
    _signalTimePack.dispatch(kTimePackGrant);
}
