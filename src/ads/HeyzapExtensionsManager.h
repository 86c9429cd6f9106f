#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdMediation.h"
#include "platform/core/Object.h"

// The game's one link to the advertisement-mediation service of the run (platform::adMediation()).
// It starts the service with the publisher identifier of the settings, keeps an interstitial, a
// plain video and a rewarded video fetched, follows from the service's notices whether each is
// ready, and turns a rewarded video watched to the end into REWARD_VIDEO_COMPLETE on the bus.
// Without a valid identifier, or when the service cannot start, nothing is ever ready and the
// show operations do nothing.
class HeyzapExtensionsManager : public platform::Object {
public:
    static inline const std::string PUBLISHER_ID_SETTING = "adMediationPublisherId";

    static std::shared_ptr<HeyzapExtensionsManager> instance();
    void init() override;
    ~HeyzapExtensionsManager() override;

    void showRewardedVideo();
    void showInterstitial();

    bool isInterstitial() const { return _isInterstitial; }
    bool isVideo() const { return _isVideo; }
    bool isRewardedVideo() const { return _isRewardedVideo; }
    bool started() const { return _started; }

    // 32 lower-case hexadecimal digits.
    static bool validPublisherId(const std::string& id);

private:
    void onNotice(const platform::AdEvent& event);
    bool* flagOf(platform::AdKind kind);

    // The service it started, held for its life.
    std::shared_ptr<platform::IAdMediation> _service;
    bool _started = false;
    int _subscription = 0;
    bool _isInterstitial = false;
    bool _isVideo = false;
    bool _isRewardedVideo = false;
};
