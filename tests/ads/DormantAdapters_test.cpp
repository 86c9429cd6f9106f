// The adapters for other ad networks that nothing in the game creates, over stand-in kits: what
// starts them, what they pay or post, and that their identifiers never reach a log.
#include <gtest/gtest.h>

#include "ads/AdsorbExtensionManager.h"
#include "ads/ChartboostManager.h"
#include "ads/VungleManager.h"
#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/Settings.h"
#include "platform/ads/InterstitialAdKit.h"
#include "platform/ads/OfferAdKit.h"
#include "platform/ads/VideoAdKit.h"
#include "support/EventSpy.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace {

using namespace testing_support;
using Kit = platform::IInterstitialAdKit;

// The two values are 24 and 40 lower-case hex digits long. The first test spoils one at a time to
// show that length and letter case both count.
constexpr const char* kAppId = "0123456789abcdef01234567";
constexpr const char* kSignature = "89abcdef0123456789abcdef0123456789abcdef";

class DormantAdapters : public GameFixture {
protected:
    // These values are static and outlive a test. Clearing them in the destructor also covers a
    // test that an ASSERT ended early.
    ~DormantAdapters() override {
        Constants::ANDROID_APP_ID.clear();
        Constants::ANDROID_APP_SIGNATURE.clear();
        Settings::set(VungleManager::APP_ID_SETTING, "");
    }
};

TEST_F(DormantAdapters, TheInterstitialNetworkStartsOnlyWithAValidIdAndSignature) {
    // In turn: no id, no signature, a signature of 39 characters, an id of 25 characters, and an
    // id of the right length in capitals.
    for (const auto& [id, signature] : {std::pair<std::string, std::string>{"", kSignature},
                                        {kAppId, ""},
                                        {kAppId, std::string(kSignature).substr(1)},
                                        {std::string(kAppId) + "0", kSignature},
                                        {"0123456789ABCDEF01234567", kSignature}}) {
        SCOPED_TRACE(id + " / " + signature);
        // A new stage for each round keeps the manager made in one round from answering for the
        // next. Kit and identifiers must be in place before instance() is first called, since that
        // call decides whether the network starts.
        HeadlessStage fresh;
        auto kit = std::make_shared<platform::StandInInterstitialAdKit>();
        platform::setInterstitialAdKit(kit);
        Constants::ANDROID_APP_ID = id;
        Constants::ANDROID_APP_SIGNATURE = signature;
        EXPECT_FALSE(ChartboostManager::instance()->started());
        // A request made to a manager that has not started must stop there and never reach the
        // kit.
        ChartboostManager::instance()->showRewardedVideo();
        EXPECT_TRUE(kit->calls.empty());
    }
}

TEST_F(DormantAdapters, TheInterstitialNetworkFollowsItsCacheAndPostsACompletionAndLogsNoSecret) {
    LogCapture logs;
    EventSpy spy(EventManager::instance(), {CustomEvents::REWARD_VIDEO_COMPLETE});
    auto kit = std::make_shared<platform::StandInInterstitialAdKit>();
    platform::setInterstitialAdKit(kit);
    Constants::ANDROID_APP_ID = kAppId;
    Constants::ANDROID_APP_SIGNATURE = kSignature;
    auto ads = ChartboostManager::instance();
    ASSERT_TRUE(ads->started());
    // The whole list is compared, so both the order and any extra call matter: the kit is started
    // before anything is cached.
    EXPECT_EQ(kit->calls, (std::vector<std::string>{"start", "auto cache", "first session",
                                                    "cache rewarded Default", "cache interstitial Default"}));
    struct Step {
        Kit::Kind kind;
        Kit::Event event;
        bool interstitial, rewarded;
    };
    // Each row gives the two flags expected after its event. Cached raises the flag of its own
    // kind and FailedToLoad lowers it, while a MoreApps failure touches neither. Shown and
    // Completed leave the rewarded flag up until the failure in the last row.
    for (const Step& s : {Step{Kit::Kind::Interstitial, Kit::Event::Cached, true, false},
                          Step{Kit::Kind::RewardedVideo, Kit::Event::Cached, true, true},
                          Step{Kit::Kind::MoreApps, Kit::Event::FailedToLoad, true, true},
                          Step{Kit::Kind::RewardedVideo, Kit::Event::Shown, true, true},
                          Step{Kit::Kind::Interstitial, Kit::Event::FailedToLoad, false, true},
                          Step{Kit::Kind::RewardedVideo, Kit::Event::Completed, false, true},
                          Step{Kit::Kind::RewardedVideo, Kit::Event::FailedToLoad, false, false}}) {
        // A network that echoes what it was started with: it still never reaches a log.
        kit->report(
            {s.kind, s.event, Kit::kDefaultLocation, std::string("started as ") + kAppId + "/" + kSignature});
        EXPECT_EQ(ads->isInterstitial(), s.interstitial);
        EXPECT_EQ(ads->isRewardedVideo(), s.rewarded);
    }
    // Seven reports, one completion: only the Completed step posts the event.
    EXPECT_EQ(spy.count(CustomEvents::REWARD_VIDEO_COMPLETE), 1u);
    ChartboostManager::log(std::string("key ") + kSignature);
    // Eight matches one line for each of the seven reports plus the direct call above. It also
    // keeps the search below from passing merely because nothing was logged.
    EXPECT_EQ(logs.lines.size(), 8u);
    // Both the game's log and what the kit was given to log are searched, as the identifiers could
    // leak through either.
    for (const auto& lines : {logs.lines, kit->logged})
        for (const auto& line : lines) {
            EXPECT_EQ(line.find(kSignature), std::string::npos) << line;
            EXPECT_EQ(line.find(kAppId), std::string::npos) << line;
        }
}

TEST_F(DormantAdapters, TheVideoNetworkStartsWithItsIdAndAViewedAdPostsACompletion) {
    EventSpy spy(EventManager::instance(), {CustomEvents::REWARD_VIDEO_COMPLETE});
    // Two ways not to start: no id at all, and a valid id with a kit that refuses. Either way the
    // manager must not listen to the kit or pass a show request on.
    for (const auto& [id, fails] : {std::pair<const char*, bool>{"", false}, {"app-1", true}}) {
        HeadlessStage fresh;
        auto kit = std::make_shared<platform::StandInVideoAdKit>();
        kit->failsToStart = fails;
        platform::setVideoAdKit(kit);
        Settings::set(VungleManager::APP_ID_SETTING, id);
        auto ads = VungleManager::instance();
        EXPECT_FALSE(ads->started());
        EXPECT_FALSE(kit->listening());
        ads->showIncentivizedAd();
        EXPECT_TRUE(kit->calls.empty());
    }
    auto kit = std::make_shared<platform::StandInVideoAdKit>();
    platform::setVideoAdKit(kit);
    // Set before the instance() call below, which reads the id when it starts the network.
    Settings::set(VungleManager::APP_ID_SETTING, "app-1");
    auto ads = VungleManager::instance();
    ASSERT_TRUE(ads->started());
    ads->showAd();
    ads->showIncentivizedAd();
    EXPECT_EQ(kit->calls, (std::vector<std::string>{"ad turning", "incentivized tagtest01"}));
    EXPECT_FALSE(ads->IsAdAvailable());
    for (auto n : {platform::IVideoAdKit::Notice::Started, platform::IVideoAdKit::Notice::Finished,
                   platform::IVideoAdKit::Notice::Viewed})
        kit->report(n);
    // Three notices arrive but only one completion is posted, so starting or finishing an ad must
    // not pay in addition to viewing it.
    EXPECT_EQ(spy.count(CustomEvents::REWARD_VIDEO_COMPLETE), 1u);
}

// Each gift number pays its own grant when the kit reports the gift granted.
TEST_F(DormantAdapters, TheOfferKitsGiftPaysByItsNumber) {
    struct Case {
        unsigned n;
        int64_t energy, single, multi, time;
    };
    // Energy gifts pay ten times their number, with 1 and 5 checking the two ends: 10 and 50.
    // Numbers 6 and 7 pay 2 and 4 single hints, 8 and 9 pay 2 and 4 multi hints, and 10 pays 4
    // time packs.
    for (const Case& c :
         {Case{1, 10, 0, 0, 0}, Case{5, 50, 0, 0, 0}, Case{6, 0, 2, 0, 0}, Case{7, 0, 4, 0, 0},
          Case{8, 0, 0, 2, 0}, Case{9, 0, 0, 4, 0}, Case{10, 0, 0, 0, 4}}) {
        SCOPED_TRACE(c.n);
        HeadlessStage fresh;
        auto record = std::make_shared<GameInfo>();
        GameManager::instance().setGameInfo(record);
        auto kit = std::make_shared<platform::StandInOfferAdKit>();
        platform::setOfferAdKit(kit);
        auto ads = AdsorbExtensionManager::Instance();
        // The scripted draw is the middle of the n-th tenth: 0.05 for gift 1, 0.95 for gift 10.
        // Staying off the edges keeps rounding from picking a neighbour. It has to be set before
        // the click that draws the number.
        fresh.runtime().random().script({(c.n - 0.5) / 10});
        // A copy, not a second pointer, so the payment does not change the values it is measured
        // against.
        const GameInfo before = *record;
        EventManager::instance().post(CustomEvents::BUTTON_CLICKED, std::string("takeGifts"));
        ASSERT_EQ(ads->randomGiftsNumber(), c.n);
        EXPECT_EQ(kit->calls.back(), "gift Collect gift early | " + AdsorbExtensionManager::giftBody(c.n));
        // The 7 is the kit's own id for the gift and is handed back when it is shown. It has no
        // bearing on the payment, which still follows c.n.
        kit->report(platform::IOfferAdKit::Notice::GiftReady, 7);
        EXPECT_EQ(kit->calls.back(), "show gift 7");
        kit->report(platform::IOfferAdKit::Notice::GiftReward);
        // Signed 64-bit arithmetic shows a loss as a negative number where unsigned would wrap.
        // All four counters are compared, so a gift that also paid something else would fail.
        EXPECT_EQ(int64_t(record->energy()) - before.energy(), c.energy);
        EXPECT_EQ(int64_t(record->singleHint()) - before.singleHint(), c.single);
        EXPECT_EQ(int64_t(record->multiHint()) - before.multiHint(), c.multi);
        EXPECT_EQ(int64_t(record->timePack()) - before.timePack(), c.time);
    }
}

TEST_F(DormantAdapters, TheOfferKitOffersAtEverySecondSceneAndPaysTheHintsItNames) {
    auto kit = std::make_shared<platform::StandInOfferAdKit>();
    platform::setOfferAdKit(kit);
    auto ads = AdsorbExtensionManager::Instance();
    const uint32_t hints = info->singleHint();
    std::vector<std::string> offers;
    for (int won = 1; won <= 4; ++won) {
        EventManager::instance().post(CustomEvents::SCENE_FINISHED, std::string("success"));
        // Only the latest call is examined. An odd win must therefore not leave the previous offer
        // as the last call, or win 3 would be counted for the offer made at win 2.
        if (kit->calls.back().rfind("level end", 0) == 0) offers.push_back(std::to_string(won));
    }
    EXPECT_EQ(offers, (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(kit->calls.back(), "level end Level completed | 2 hint");
    kit->report(platform::IOfferAdKit::Notice::LevelEndUnavailable);
    // When the kit has no level-end offer to show, an interstitial takes its place.
    EXPECT_EQ(kit->calls.back(), "show interstitial");
    kit->report(platform::IOfferAdKit::Notice::LevelEndReward);
    // The payment equals the "2 hint" named in the offer text, so the wording and the amount have
    // to change together.
    EXPECT_EQ(info->singleHint(), hints + 2);
}

}  // namespace
