#pragma once
#include <memory>
#include <string>

#include "platform/ads/InterstitialAdKit.h"
#include "platform/core/Object.h"

// An adapter for an interstitial and rewarded-video network that nothing in the game creates.
// Started with the application identifier and signature of the settings, which are never
// logged: log() blanks them out of anything it writes. A completed rewarded video posts
// REWARD_VIDEO_COMPLETE.
class ChartboostManager : public platform::Object {
public:
    static std::shared_ptr<ChartboostManager> instance();
    void init() override;

    void showRewardedVideo();
    void showInterstitial();

    bool isInterstitial() const { return _isInterstitial; }
    void setIsInterstitial(bool value) { _isInterstitial = value; }
    bool isRewardedVideo() const { return _isRewardedVideo; }
    void setIsRewardedVideo(bool value) { _isRewardedVideo = value; }
    bool started() const { return _kit != nullptr; }

    // To the network's own log and the debug output.
    static void log(const std::string& txt);
    // 24 and 40 lower-case hexadecimal digits.
    static bool validAppId(const std::string& id);
    static bool validAppSignature(const std::string& signature);

private:
    void onReport(const platform::IInterstitialAdKit::Report& report);

    std::shared_ptr<platform::IInterstitialAdKit> _kit;
    bool _isInterstitial = false;
    bool _isRewardedVideo = false;
};
