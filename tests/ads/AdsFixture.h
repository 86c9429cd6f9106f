#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/AdvertisingManager.h"
#include "ads/HeyzapExtensionsManager.h"
#include "ads/RewardWindow.h"
#include "core/PopupManager.h"
#include "core/Settings.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "story/StoryWindowsFixture.h"

namespace testing_support {

// The game started as the binary starts it, over the simulated ad network, with the story
// stand-in as the active controller.
class AdsFixture : public StoryWindowsFixture {
protected:
    static constexpr const char* kPublisherId = "0123456789abcdef0123456789abcdef";

    AdsFixture() : network(std::make_shared<platform::SimulatedAdNetwork>(h.clock())) {
        platform::setAdMediation(network);
        Settings::set(HeyzapExtensionsManager::PUBLISHER_ID_SETTING, kPublisherId);
    }
    ~AdsFixture() override { Settings::set(HeyzapExtensionsManager::PUBLISHER_ID_SETTING, ""); }

    // With the network's first answers in.
    void startWith(bool rewarded, bool interstitial = false) {
        network->setFetchAnswer(platform::AdKind::Rewarded, rewarded);
        network->setFetchAnswer(platform::AdKind::Interstitial, interstitial);
        startStory();
        h.advanceFrames(1);
        ASSERT_EQ(ads()->IsRewardedVideoAvailable(), rewarded);
    }
    static std::shared_ptr<AdvertisingManager> ads() { return AdvertisingManager::instance(); }

    // The reward windows open now, in the order opened.
    std::vector<std::shared_ptr<RewardWindow>> offers() const {
        std::vector<std::shared_ptr<RewardWindow>> open;
        for (const auto& window : PopupManager::instance()->windows())
            if (auto offer = std::dynamic_pointer_cast<RewardWindow>(window); offer && offer->onStage())
                open.push_back(offer);
        return open;
    }
    std::shared_ptr<RewardWindow> offer() const {
        auto open = offers();
        return open.empty() ? nullptr : open.back();
    }
    void click(const std::string& buttonName) {
        EventManager::instance().post(CustomEvents::BUTTON_CLICKED, buttonName);
    }
    // A tap on the window's backdrop, outside its picture: an acceptance.
    void accept() {
        h.tap(20, 580);
        h.advanceFrames(1);
    }
    // The video plays to its end and the answers reach the game.
    void watch() { h.advance(50); }

    std::shared_ptr<platform::SimulatedAdNetwork> network;
};

}  // namespace testing_support
