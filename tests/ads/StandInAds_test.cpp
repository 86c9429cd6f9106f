// The stand-in ad network as a player meets it: its "video" screen, its Skip, and the settings
// that make its videos end well, early or not at all.
#include "ads/StandInAds.h"

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/StandInAdScreen.h"
#include "core/TimeManager.h"

namespace {

using namespace testing_support;

class StandInAdsTest : public AdsFixture {
protected:
    ~StandInAdsTest() override {
        for (const auto* key : {StandInAds::OUTCOME_SETTING.c_str(), StandInAds::SECONDS_SETTING.c_str()})
            Settings::set(key, "");
    }
    std::shared_ptr<StandInAdScreen> screen() {
        auto all = shown<StandInAdScreen>(h.stage());
        return all.empty() ? nullptr : all.back();
    }
    // The time-out offer accepted over the installed stand-in.
    void acceptTimeOutOffer() {
        network = StandInAds::install(h.runtime());
        startWith(true);
        EventManager::instance().post(CustomEvents::TIME_END);
        ASSERT_NE(offer(), nullptr);
        accept();
        h.advance(20);
    }
};

TEST_F(StandInAdsTest, TheVideoCountsDownOverEverythingAndPaysAtItsEnd) {
    Settings::set(StandInAds::SECONDS_SETTING, "3");
    acceptTimeOutOffer();
    auto video = screen();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(h.stage().children().back(), video);
    EXPECT_EQ(video->secondsLeft(), 3u);
    const uint32_t energy = info->energy();
    h.tap(512, 300);  // taps on the video reach nothing beneath
    h.advance(2000);
    EXPECT_EQ(video->secondsLeft(), 1u);
    EXPECT_EQ(info->energy(), energy);
    h.advance(1100);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(info->energy(), energy + 10);
}

// A video asked for mid-play holds the level clock, as the phone's own player would.
TEST_F(StandInAdsTest, AVideoMidPlayHoldsTheLevelClockUntilItEnds) {
    network = StandInAds::install(h.runtime());
    startWith(true);
    auto clock = TimeManager::getInstance();
    clock->startTime();
    EventManager::instance().post(CustomEvents::BUTTON_CLICKED, std::string("addSingleHint"));
    EXPECT_TRUE(clock->isPause());  // under the offer
    accept();
    h.advance(20);
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(clock->isPause());
    h.advance(StandInAds::kDefaultSeconds * 1000 + 100);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_FALSE(clock->isPause());
    EXPECT_FALSE(clock->isStop());

    // Sent to the background during the next one: the clock stays held after it, for the pause.
    EventManager::instance().post(CustomEvents::BUTTON_CLICKED, std::string("addMultiHint"));
    accept();
    h.advance(20);
    ASSERT_NE(screen(), nullptr);
    EventManager::instance().post(CustomEvents::GAME_PAUSING);
    h.advance(StandInAds::kDefaultSeconds * 1000 + 100);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_TRUE(clock->isPause());
}

class StandInOutcomes : public StandInAdsTest, public ::testing::WithParamInterface<const char*> {};

// Left early by Skip, cut short by the setting or refused by it: nothing paid, the grant armed.
TEST_P(StandInOutcomes, AVideoNotWatchedToItsEndPaysNothing) {
    const std::string outcome = GetParam();
    if (outcome != "skip") Settings::set(StandInAds::OUTCOME_SETTING, outcome);
    acceptTimeOutOffer();
    const uint32_t energy = info->energy();
    if (outcome == "failed") {
        EXPECT_EQ(screen(), nullptr);
        EXPECT_FALSE(ads()->IsRewardedVideoAvailable());  // until the service finds another
    } else {
        ASSERT_NE(screen(), nullptr);
        if (outcome == "skip") {
            ASSERT_NE(screen()->skipButton(), nullptr);
            ASSERT_TRUE(h.tapObject(*screen()->skipButton()));
            EXPECT_EQ(screen(), nullptr);
        }
    }
    h.advance(StandInAds::kDefaultSeconds * 1000 + 100);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(info->energy(), energy);
    EXPECT_EQ(ads()->signalEnergy().numListeners(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, StandInOutcomes, ::testing::Values("skip", "incomplete", "failed"));

TEST(StandInAdsSettings, AVideoLastsTheSecondsOfItsSettingFromOneToThirty) {
    for (const auto& [text, seconds] : {std::pair<const char*, unsigned>{"", 5},
                                        {"1", 1},
                                        {"30", 30},
                                        {"0", 5},
                                        {"31", 5},
                                        {"7s", 5},
                                        {"-3", 5},
                                        {"abc", 5}})
        EXPECT_EQ(StandInAds::secondsFrom(text), seconds) << text;
}

}  // namespace
