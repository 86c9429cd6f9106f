/*
 * Ties game events to rewarded offers and pays out what they promise. Handlers on the event bus
 * tell the ad kit the game's state, load an offer and arm a one-shot signal with the kind of
 * reward. The kit answers through onReport, which shows an offer once it is ready and, on a reward
 * notice, dispatches the signals with the amount. Kind and amount thus meet only at the payout.
 * init must come first, since the handlers use the kit it fetches.
 */
#include "ads/AdsorbExtensionManager.h"

#include <any>
#include <exception>

#include "core/BaseController.h"
#include "core/Constants.h"
#include "core/ControllerManager.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/ClickPayload.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using Notice = platform::IOfferAdKit::Notice;

namespace {
// Looked up afresh on every call, so no reference to an earlier record is kept; there must be a
// game info by then, as the pointer is dereferenced.
GameInfo& record() {
    return *GameManager::instance().gameInfo();
}

const char* const kTapToRetrieve = "Tap to retrieve";

// Gift n is entry n - 1. The order must match the ranges in payGift, or the offer promises one
// thing and pays another.
const char* const kGiftRewards[AdsorbExtensionManager::kGifts] = {"10 free units of energy",
                                                                  "20 free units of energy",
                                                                  "30 free units of energy",
                                                                  "40 free units of energy",
                                                                  "50 free units of energy",
                                                                  "2 free hints",
                                                                  "4 free hints",
                                                                  "2 free triple hints",
                                                                  "4 free triple hints",
                                                                  "4 free time boosters"};
}  // namespace

std::shared_ptr<AdsorbExtensionManager> AdsorbExtensionManager::Instance() {
    return platform::Runtime::current().service<AdsorbExtensionManager>(
        [] { return platform::make<AdsorbExtensionManager>(); });
}

// Gift 6 reads "Watch an offer and get 2 free hints regardless of level score!"; a number outside
// 1 to kGifts gives an empty text.
std::string AdsorbExtensionManager::giftBody(unsigned n) {
    if (n < 1 || n > kGifts) return {};
    return std::string("Watch an offer and get ") + kGiftRewards[n - 1] + " regardless of level score!";
}

// Needs a shared_ptr to own the manager already, because of shared_from_this. The kit's listener
// holds only a weak pointer, so it does not keep the manager alive.
void AdsorbExtensionManager::init() {
    _kit = platform::offerAdKit();
    std::weak_ptr<AdsorbExtensionManager> self =
        std::static_pointer_cast<AdsorbExtensionManager>(shared_from_this());
    _kit->setListener([self](const platform::IOfferAdKit::Report& report) {
        if (auto alive = self.lock()) alive->onReport(report);
    });
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::SCENE_FINISHED, this, &AdsorbExtensionManager::onSceneFinish);
    bus.listen(CustomEvents::TIME_END, this, &AdsorbExtensionManager::onTimeEnd);
    bus.listen(CustomEvents::CONTROLLER_CHANGED, this, &AdsorbExtensionManager::onControllerChanged);
    bus.listen(CustomEvents::START_LEVEL, this, &AdsorbExtensionManager::onStartLevel);
    bus.listen(CustomEvents::SHOW_ADSORB_POPUP, this, &AdsorbExtensionManager::onShowAdsorbPopup);
    bus.listen(CustomEvents::BUTTON_CLICKED, this, &AdsorbExtensionManager::onBtnClicked);
}

template <class F>
void AdsorbExtensionManager::guarded(F&& call) {
    // Only std::exception and its kin are logged and dropped; the caller then goes on, so a reward
    // armed after the call is armed even when loading threw.
    try {
        call();
    } catch (const std::exception& error) {
        platform::log("AdsorbExtensionManager: ", error.what());
    }
}

void AdsorbExtensionManager::addEnergy(int amount) {
    // Added in 64 bits, so that a 32-bit sum cannot wrap before the setter gets it; the three
    // below do the same.
    record().setEnergy(int64_t(record().energy()) + amount);
}
void AdsorbExtensionManager::addTimePack(int amount) {
    record().setTimePack(int64_t(record().timePack()) + amount);
}
void AdsorbExtensionManager::addSingleHint(int amount) {
    record().setSingleHint(int64_t(record().singleHint()) + amount);
}
void AdsorbExtensionManager::addMultiHint(int amount) {
    record().setMultiHint(int64_t(record().multiHint()) + amount);
}

void AdsorbExtensionManager::ShowMoreGames() {
    _kit->showMoreGames();
}

// Pays nothing yet: the callback waits in the signal under the grant's number, and the amount
// comes with the dispatch. If the manager is gone by then, nothing is paid.
void AdsorbExtensionManager::arm(OneShotSignal& signal, RewardGrant grant) {
    std::weak_ptr<AdsorbExtensionManager> self =
        std::static_pointer_cast<AdsorbExtensionManager>(shared_from_this());
    signal.addOnce(int(grant), [self, grant](int amount) {
        auto alive = self.lock();
        if (!alive) return;
        payGrant(*alive, grant, amount);
    });
}

void AdsorbExtensionManager::onSceneFinish(CustomEvents&) {
    _kit->enterGameState("GAMESTATE_LEVEL_END", false);
    ++_levelsCount;
    // The first finished scene only counts; the second, fourth and so on bring an offer.
    if (_levelsCount % 2 != 0) return;
    // The grant is two hints, and so says the offer.
    guarded([&] { _kit->loadLevelEndAd("Level completed", "2 hint", false); });
    arm(_signalHint, RewardGrant::SingleHint);
}

void AdsorbExtensionManager::onTimeEnd(CustomEvents&) {
    guarded([&] {
        _kit->loadShortageAd("Retrieve used energy", "Watch a short message to get your energy back!",
                             std::to_string(Constants::REWARD_ENERGY) + " Energy", kTapToRetrieve, false);
    });
    arm(_signalEnergy, RewardGrant::Energy);
}

void AdsorbExtensionManager::onControllerChanged(CustomEvents&) {
    auto manager = ControllerManager::instance();
    // With no controller manager the state falls back to level select.
    const bool menu = manager && manager->currentControllerName() == "GuiController";
    _kit->enterGameState(menu ? "GAMESTATE_MAIN_MENU" : "GAMESTATE_LEVEL_SELECT", false);
}

void AdsorbExtensionManager::onStartLevel(CustomEvents&) {
    _kit->enterGameState("GAMESTATE_PLAYING", false);
}

void AdsorbExtensionManager::onShowAdsorbPopup(CustomEvents& e) {
    // The pointer form of any_cast gives null instead of throwing, so an event whose data is not
    // exactly a std::string is ignored.
    const auto* what = std::any_cast<std::string>(&e._data());
    if (!what) return;
    if (*what == "notEnoughEnergy") {
        _kit->loadShortageAd("Need more energy?", "Watch a short message to get extra 10 energy!",
                             "10 Energy", kTapToRetrieve, false);
        arm(_signalEnergy, RewardGrant::Energy);
    } else if (*what == "notEnoughTimePack") {
        _kit->loadShortageAd("Need more time boosters?", "Watch a short message and get an extra!",
                             "1 Time booster", kTapToRetrieve, false);
        arm(_signalTimePack, RewardGrant::TimePack);
    }
}

void AdsorbExtensionManager::onBtnClicked(CustomEvents& e) {
    const std::string name = ClickPayload::nameOf(e);
    if (name == "addSingleHint" || name == "addMultiHint") {
        guarded([&] {
            _kit->loadShortageAd("Need more hints?", "Watch a short message and get an extra!", "1 hint",
                                 "Tap to get hints", false);
        });
        // Both buttons load the same offer; the button's name decides which kind of hint is armed.
        arm(_signalHint, name == "addSingleHint" ? RewardGrant::SingleHint : RewardGrant::MultiHint);
    } else if (name == "takeGifts") {
        const int32_t drawn = Constants::getRandom(1, kGifts);
        // Clamped to 1..kGifts, so giftBody has a text for it, and kept until payGift pays the
        // same gift.
        _randomGiftsNumber = unsigned(drawn < 1 ? 1 : drawn > int32_t(kGifts) ? kGifts : drawn);
        _kit->loadGiftAd("Collect gift early", giftBody(_randomGiftsNumber), false);
        // Gifts of energy and time boosters are paid through these two; payGift arms the hint
        // signal itself, once it knows which kind was drawn.
        arm(_signalEnergy, RewardGrant::Energy);
        arm(_signalTimePack, RewardGrant::TimePack);
    }
}

// Gifts 1 to 5 pay ten energy per step, so 3 pays 30. A hint gift arms its grant before the
// dispatch, which would otherwise find no callback for it. A number of 0 pays nothing.
void AdsorbExtensionManager::payGift() {
    const unsigned n = _randomGiftsNumber;
    if (n >= 1 && n <= 5) {
        _signalEnergy.dispatch(int(10 * n));
    } else if (n == 6 || n == 7) {
        arm(_signalHint, RewardGrant::SingleHint);
        _signalHint.dispatch(n == 6 ? 2 : 4);
    } else if (n == 8 || n == 9) {
        arm(_signalHint, RewardGrant::MultiHint);
        _signalHint.dispatch(n == 8 ? 2 : 4);
    } else if (n == 10) {
        _signalTimePack.dispatch(4);
    }
}

void AdsorbExtensionManager::onReport(const platform::IOfferAdKit::Report& report) {
    switch (report.notice) {
        case Notice::LevelEndReady:
            _kit->showLevelEndAd(report.value);
            break;
        case Notice::LevelEndUnavailable:
        // With no level-end offer to show, an interstitial takes its place.
        case Notice::LevelEndFailed:
            _kit->showInterstitial();
            break;
        case Notice::LevelEndReward:
            _signalHint.dispatch(2);
            break;
        case Notice::ShortageReady:
            _isVideoReady = true;
            _kit->showShortageAd(report.value);
            break;
        case Notice::ShortageReward:
            // One notice serves the energy, booster and hint offers alike, so each signal gets its
            // own amount and the armed grants settle what is paid: after "notEnoughTimePack" the
            // booster signal holds the grant and pays 1.
            _signalHint.dispatch(1);
            _signalEnergy.dispatch(10);
            _signalTimePack.dispatch(1);
            break;
        case Notice::GiftReady:
            _kit->showGiftAd(report.value);
            break;
        case Notice::GiftReward:
            payGift();
            break;
        case Notice::LevelEndDismissed:
            platform::log("AdsorbExtensionManager: level-end offer dismissed");
            break;
        default:
            break;
    }
}
