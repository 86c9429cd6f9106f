#pragma once
#include <memory>
#include <string>

#include "ads/OneShotSignal.h"
#include "ads/RewardGrant.h"
#include "core/CustomEvents.h"
#include "platform/ads/OfferAdKit.h"
#include "platform/core/Object.h"

// A reward manager of its own over a rewarded-offer ad kit, which nothing in the game creates:
// the kit shows its own dialogs for shortages, level ends (every second scene won) and gifts, and
// the manager pays what the kit reports granted. Its armed grants are never cleared.
class AdsorbExtensionManager : public platform::Object {
public:
    static constexpr unsigned kGifts = 10;

    static std::shared_ptr<AdsorbExtensionManager> Instance();
    void init() override;

    void addEnergy(int amount);
    void addTimePack(int amount);
    void addSingleHint(int amount);
    void addMultiHint(int amount);
    void ShowMoreGames();

    unsigned levelsCount() const { return _levelsCount; }
    unsigned randomGiftsNumber() const { return _randomGiftsNumber; }
    // The words of gift N (1 to 10) in the kit's offer.
    static std::string giftBody(unsigned n);

private:

    void onSceneFinish(CustomEvents& e);
    void onTimeEnd(CustomEvents& e);
    void onControllerChanged(CustomEvents& e);
    void onStartLevel(CustomEvents& e);
    void onShowAdsorbPopup(CustomEvents& e);
    void onBtnClicked(CustomEvents& e);
    void onReport(const platform::IOfferAdKit::Report& report);
    void payGift();
    void arm(OneShotSignal& signal, RewardGrant grant);
    // Runs a call of the kit; an error it raises goes to the debug output.
    template <class F>
    void guarded(F&& call);

    std::shared_ptr<platform::IOfferAdKit> _kit;
    OneShotSignal _signalHint, _signalEnergy, _signalTimePack;
    unsigned _levelsCount = 0;
    unsigned _randomGiftsNumber = 0;
    bool _isVideoReady = false;
};
