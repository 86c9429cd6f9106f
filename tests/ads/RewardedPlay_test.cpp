// A whole play over the stand-in ad network, through the pointer: in a real room the empty hint
// and time booster buttons offer their videos, which pay; then the level clock runs out, the
// time-out offers the video, the stand-in plays it to its end and the energy the play cost comes
// back.
#include <gtest/gtest.h>

#include "HO/SceneHO_2.h"
#include "HO/SceneHO_2_hide.h"
#include "ads/AdvertisingManager.h"
#include "ads/HeyzapExtensionsManager.h"
#include "ads/RewardWindow.h"
#include "ads/StandInAdScreen.h"
#include "ads/StandInAds.h"
#include "core/Settings.h"
#include "core/TimeManager.h"
#include "hoengine/BaseHO.h"
#include "hoengine/HintBtn.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "story/StoryRoadFixture.h"

namespace {

using namespace testing_support;

class RewardedPlay : public StoryRoadFixture {
protected:
    RewardedPlay() {
        Settings::set(HeyzapExtensionsManager::PUBLISHER_ID_SETTING, "0123456789abcdef0123456789abcdef");
    }
    ~RewardedPlay() override { Settings::set(HeyzapExtensionsManager::PUBLISHER_ID_SETTING, ""); }

    std::shared_ptr<RewardWindow> offer() const {
        for (const auto& window : PopupManager::instance()->windows())
            if (auto offer = std::dynamic_pointer_cast<RewardWindow>(window)) return offer;
        return nullptr;
    }
    std::shared_ptr<StandInAdScreen> video() { return shownOn<StandInAdScreen>(); }
    template <class T>
    std::shared_ptr<T> shownOn() {
        auto shown = onStage<T>(h.stage());
        return shown.empty() ? nullptr : shown.back();
    }
    // The picture of mission 0's map that is room 2, its mode choice open.
    bool openRoomTwo() {
        for (unsigned slot : {1u, 7u, 9u, 11u}) {
            if (!tapPicture(slot)) continue;
            auto modes = popUp<ModeSelectScreen>();
            if (!modes) continue;
            if (story()->gameConf().mode == "ho" && story()->gameConf().currentModeNum == "2") return true;
            tap(*buttonOf(*modes, "onBack"));
        }
        return false;
    }
};

TEST_F(RewardedPlay, ATimeOutOffersTheVideoAndWatchingItGivesTheEnergyBack) {
    static_cast<void>(typeid(SceneHO_2));
    static_cast<void>(typeid(SceneHO_2_hide));
    auto network = StandInAds::install(h.runtime());
    h.runtime().random().seed(6);
    for (unsigned room = 1; room <= 17; ++room)
        if (room != 2) stubs.addRoom(room);
    stubs.addMiniGames();
    playFromMenu();
    info->setSingleHint(0);
    info->setTimePack(0);
    ASSERT_TRUE(AdvertisingManager::instance()->IsRewardedVideoAvailable());
    ASSERT_TRUE(tapMission(0));
    h.tap(950, 300);  // the stars tutorial
    const uint32_t energy = info->energy();
    ASSERT_TRUE(openRoomTwo());
    auto modes = popUp<ModeSelectScreen>();
    ASSERT_TRUE(tap(*modes->modeSelectBtnArr()[0]));
    h.advance(StoryWindows::kCloseDelayMs);
    for (int s = 0; s < 30 && !story()->playing(); ++s) {  // a dialogue first, for some modes
        h.tap(512, 300);
        h.advance(1000);
    }
    ASSERT_NE(std::dynamic_pointer_cast<BaseHO>(story()->currentScene()), nullptr);
    EXPECT_EQ(info->energy(), energy - 10);

    // The room's first tutorials, each closed by its OK.
    for (int i = 0; i < 10; ++i) {
        auto* ok = h.find("tutHide", h.stage().children().back().get());
        if (!ok) break;
        tap(*ok);
    }
    // No hints and no time boosters left: each "+" offers its video, and the video pays.
    for (const auto& [plus, count] : {std::pair<const char*, std::function<uint32_t()>>{
                                          "addSingleHint", [this] { return info->singleHint(); }},
                                      {"addTimePack", [this] { return info->timePack(); }}}) {
        SCOPED_TRACE(plus);
        auto* button = h.find(plus, main.get());
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(tap(*button));
        ASSERT_NE(offer(), nullptr);
        h.tap(60, 560);
        h.advance(100);
        ASSERT_NE(video(), nullptr);
        h.advance(StandInAds::kDefaultSeconds * 1000 + 200);
        EXPECT_EQ(video(), nullptr);
        EXPECT_EQ(count(), 1u);
    }
    auto* bulb = dynamic_cast<HintBtn*>(h.find("hint_click", main.get()));
    ASSERT_NE(bulb, nullptr);
    EXPECT_TRUE(bulb->answersClicks());  // the won hint is ready to use
    EXPECT_FALSE(bulb->addHintBtn()->visible());

    // Nobody plays: the level clock runs out.
    for (int s = 0; s < 400 && !offer(); ++s) h.advance(1000);
    ASSERT_NE(popUp<TimeUpScreen>(), nullptr);
    auto window = offer();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->headerText(), "Retrieve used energy");
    EXPECT_EQ(window->rewardText(), "10 Energy");
    EXPECT_GT(main->getChildIndex(window.get()), main->getChildIndex(popUp<TimeUpScreen>().get()));

    window.reset();
    h.tap(60, 560);  // on the offer, off its close button
    h.advance(100);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(network->showCount(platform::AdKind::Rewarded), 3u);  // the two "+" videos before
    auto playing = video();
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(info->energy(), energy - 10);
    h.advance(StandInAds::kDefaultSeconds * 1000 + 200);
    EXPECT_EQ(video(), nullptr);
    EXPECT_EQ(info->energy(), energy);
    // The time-up window is still there to go on from, and the next video is ready.
    EXPECT_NE(popUp<TimeUpScreen>(), nullptr);
    EXPECT_TRUE(AdvertisingManager::instance()->IsRewardedVideoAvailable());
}

}  // namespace
