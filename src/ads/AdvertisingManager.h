#pragma once
#include <memory>
#include <string>

#include "ads/OneShotSignal.h"
#include "ads/RewardGrant.h"
#include "core/CustomEvents.h"
#include "platform/core/Object.h"

class HeyzapExtensionsManager;

// The reward manager: turns moments of play into offers of a rewarded video (every third scene
// won, a time-out, an empty hint button's "+", too little energy for a mode, the time booster
// with none left, the gift zone over the level clock) and pays what an offer promised when the
// next rewarded video is watched to the end. One per run, made at start-up after the open-window
// registry and before any controller; it starts the advertisement mediation.
class AdvertisingManager : public platform::Object {
public:
    // What a completed video pays per armed grant.
    static constexpr int kEnergyGrant = 10;
    static constexpr int kTimePackGrant = 1;

    static std::shared_ptr<AdvertisingManager> instance();
    void init() override;

    void addEnergy(int amount);
    void addTimePack(int amount);
    void addSingleHint(int amount);
    void addMultiHint(int amount);

    bool IsRewardedVideoAvailable() const;
    bool isInterstitialAvailable() const;
    void showInterstitialAd();

    const std::shared_ptr<HeyzapExtensionsManager>& heyzapManager() const { return _heyzapManager; }
    const OneShotSignal& signalHint() const { return _signalHint; }
    const OneShotSignal& signalEnergy() const { return _signalEnergy; }
    const OneShotSignal& signalTimePack() const { return _signalTimePack; }
    unsigned levelsCount() const { return _levelsCount; }
    unsigned randomGiftsNumber() const { return _randomGiftsNumber; }

private:

    void onSceneFinish(CustomEvents& e);
    void onTimeEnd(CustomEvents& e);
    void onBtnClicked(CustomEvents& e);
    void onShowAdsorbPopup(CustomEvents& e);
    void onRewardVideoAccepted(CustomEvents& e);
    void onRewardVideoComplete(CustomEvents& e);

    void arm(OneShotSignal& signal, RewardGrant grant);
    void offer(const std::string& header, const std::string& info, const std::string& reward);
    void explainNoEnergy();

    std::shared_ptr<HeyzapExtensionsManager> _heyzapManager;
    OneShotSignal _signalHint, _signalEnergy, _signalTimePack;
    unsigned _hintsToAdd = 1;
    unsigned _randomGiftsNumber = 0;
    unsigned _levelsCount = 0;
};
