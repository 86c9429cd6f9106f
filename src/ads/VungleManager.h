#pragma once
#include <memory>
#include <string>

#include "platform/ads/VideoAdKit.h"
#include "platform/core/Object.h"

// An adapter for a video-ad network that nothing in the game creates. Started with the
// application identifier of the settings (never logged); an ad viewed posts REWARD_VIDEO_COMPLETE.
class VungleManager : public platform::Object {
public:
    static inline const std::string APP_ID_SETTING = "VUNGLE_APP_ID";
    static inline const std::string USER_TAG = "tagtest01";

    static std::shared_ptr<VungleManager> instance();
    void init() override;

    void showAd();
    void showIncentivizedAd();
    bool IsAdAvailable() const;
    bool started() const { return _started; }

private:
    std::shared_ptr<platform::IVideoAdKit> _kit;
    bool _started = false;
};
