// The mediation adapter over the simulated network: when it starts, what it fetches, how each
// notice moves its flags, and the one bus event it posts.
#include <gtest/gtest.h>

#include "ads/HeyzapExtensionsManager.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/Settings.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "support/EventSpy.h"
#include "support/HeadlessStage.h"
#include "support/LogCapture.h"

namespace {

using platform::AdKind;
using platform::AdNotice;
using platform::SimulatedAdNetwork;
using testing_support::EventSpy;
using testing_support::HeadlessStage;

// Thirty-two lowercase hexadecimal digits, the form the adapter accepts. The bad identifiers
// tested further down each break one part of that form.
constexpr const char* kId = "0123456789abcdef0123456789abcdef";

class MediationAdapter : public ::testing::Test {
protected:
    // The network is installed and the identifier set before a test body first calls adapter(),
    // because the tests expect that call to start the service and make the first fetches.
    MediationAdapter() : network(std::make_shared<SimulatedAdNetwork>(h.clock())) {
        platform::setAdMediation(network);
        Settings::set(HeyzapExtensionsManager::PUBLISHER_ID_SETTING, kId);
    }
    // Settings outlive the fixture, so the identifier is cleared here to keep it from reaching
    // later tests in the same process.
    ~MediationAdapter() override { Settings::set(HeyzapExtensionsManager::PUBLISHER_ID_SETTING, ""); }
    std::shared_ptr<HeyzapExtensionsManager> adapter() { return HeyzapExtensionsManager::instance(); }
    // Delivers what is due at the present time without moving the clock; h.advance() moves the
    // clock and drives the installed network as well.
    void pump() { network->pump(h.clock().now()); }

    // Must stay above network: members are built in declaration order, and the initializer of
    // network calls h.clock().
    HeadlessStage h;
    std::shared_ptr<SimulatedAdNetwork> network;
};

TEST_F(MediationAdapter, StartsWithTheSettingAndFetchesOneOfEachKindItShows) {
    testing_support::LogCapture logs;
    auto ads = adapter();
    EXPECT_TRUE(ads->started());
    EXPECT_EQ(network->startedWithId(), kId);
    EXPECT_EQ(network->startedWithOptions(), 0);
    for (AdKind kind : {AdKind::Interstitial, AdKind::Video, AdKind::Rewarded})
        EXPECT_EQ(network->fetchCount(kind), 1u);
    EXPECT_EQ(network->fetchCount(AdKind::Banner), 0u);
    // Nothing is ready before the answers come, and they come only from the pump.
    EXPECT_FALSE(ads->isInterstitial() || ads->isVideo() || ads->isRewardedVideo());
    pump();
    EXPECT_TRUE(ads->isInterstitial() && ads->isVideo() && ads->isRewardedVideo());
    // Without this check the loop below would pass on an empty log and prove nothing about the
    // identifier staying out of it.
    EXPECT_FALSE(logs.lines.empty());
    for (const auto& line : logs.lines) EXPECT_EQ(line.find(kId), std::string::npos) << line;
}

// Without a valid identifier the service is never started: nothing is ready, shows do nothing.
TEST_F(MediationAdapter, AnInvalidOrMissingIdentifierOrAServiceThatCannotStartServesNothing) {
    struct Case {
        const char* id;
        bool startSucceeds;
    };
    // In order: empty, capital letters, 31 digits, 33 digits, a "g" among the digits, and last a
    // valid identifier with a service that refuses to start.
    for (const Case& c :
         {Case{"", true}, Case{"0123456789ABCDEF0123456789ABCDEF", true},
          Case{"0123456789abcdef0123456789abcde", true}, Case{"0123456789abcdef0123456789abcdef0", true},
          Case{"0123456789abcdeg0123456789abcdef", true}, Case{kId, false}}) {
        SCOPED_TRACE(std::string(c.id) + (c.startSucceeds ? "" : " (no start)"));
        testing_support::LogCapture logs;
        // Every case gets its own stage and network in place of the fixture's, and the network,
        // its start result and the setting are all ready before instance() is called.
        HeadlessStage fresh;
        auto net = std::make_shared<SimulatedAdNetwork>(fresh.clock());
        platform::setAdMediation(net);
        net->setStartSucceeds(c.startSucceeds);
        Settings::set(HeyzapExtensionsManager::PUBLISHER_ID_SETTING, c.id);
        auto ads = HeyzapExtensionsManager::instance();
        // A notice that an ad is available must not raise the flag while the service is not
        // started.
        net->emit(AdKind::Rewarded, AdNotice::Available);
        fresh.advance(100);
        EXPECT_FALSE(ads->started());
        EXPECT_FALSE(net->started());
        EXPECT_EQ(net->fetchCount(AdKind::Rewarded), 0u);
        EXPECT_FALSE(ads->isRewardedVideo() || ads->isInterstitial());
        ads->showRewardedVideo();
        ads->showInterstitial();
        EXPECT_EQ(net->showCount(AdKind::Rewarded) + net->showCount(AdKind::Interstitial), 0u);
        // The empty identifier is skipped because find("") matches at position 0 and would fail
        // the check on any line.
        for (const auto& line : logs.lines)
            if (*c.id) EXPECT_EQ(line.find(c.id), std::string::npos) << line;  // not even a wrong one
    }
}

TEST_F(MediationAdapter, EachNoticeMovesTheFlagOfItsKind) {
    struct Step {
        AdNotice notice;
        bool flagAfter;
        unsigned fetchesAfter;
    };
    // The rows run in order on one adapter, and fetchesAfter is a running total that begins at 1
    // for the fetch made at the start. Shown raises it to 2 and no other row adds to it, so a
    // failed fetch or show clears the flag without asking again.
    const std::vector<Step> steps = {
        {AdNotice::Available, true, 1}, {AdNotice::Shown, true, 2},        {AdNotice::Clicked, true, 2},
        {AdNotice::Hidden, true, 2},    {AdNotice::AudioStarted, true, 2}, {AdNotice::FetchFailed, false, 2},
        {AdNotice::Available, true, 2}, {AdNotice::ShowFailed, false, 2},  {AdNotice::Incomplete, false, 2},
        {AdNotice::Available, true, 2},
    };
    // Set before adapter(), which makes the first fetches. With these refused, each flag starts
    // out false and the first Available row really shows it rising.
    network->setFetchAnswer(AdKind::Interstitial, false);
    network->setFetchAnswer(AdKind::Video, false);
    network->setFetchAnswer(AdKind::Rewarded, false);
    auto ads = adapter();
    pump();  // the three first fetches fail; the next ones find an ad
    // The fetch that follows Shown has to find an ad, or the flag would not be true in that row.
    for (AdKind kind : {AdKind::Interstitial, AdKind::Video, AdKind::Rewarded})
        network->setFetchAnswer(kind, true);
    for (AdKind kind : {AdKind::Interstitial, AdKind::Video, AdKind::Rewarded}) {
        auto flag = [&] {
            return kind == AdKind::Interstitial ? ads->isInterstitial()
                   : kind == AdKind::Video      ? ads->isVideo()
                                                : ads->isRewardedVideo();
        };
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(std::to_string(int(kind)) + "/" + std::to_string(i));
            // emit() alone changes nothing the adapter can see; the notice arrives with the pump,
            // so flag and count are read after it.
            network->emit(kind, steps[i].notice);
            pump();
            EXPECT_EQ(flag(), steps[i].flagAfter);
            EXPECT_EQ(network->fetchCount(kind), steps[i].fetchesAfter);
        }
    }
    // Banner noise moves nothing.
    for (AdNotice n :
         {AdNotice::BannerLoaded, AdNotice::BannerClicked, AdNotice::BannerError, AdNotice::Available})
        network->emit(AdKind::Banner, n);
    pump();
    EXPECT_EQ(network->fetchCount(AdKind::Banner), 0u);
}

TEST_F(MediationAdapter, OnlyARewardedVideoWatchedToTheEndPostsItsCompletionOnce) {
    // The failure event is watched too, to show at the end that not even the video left early
    // posted it.
    EventSpy spy(EventManager::instance(),
                 {CustomEvents::REWARD_VIDEO_COMPLETE, CustomEvents::REWARD_VIDEO_FAIL});
    auto ads = adapter();
    pump();
    network->setShowOutcome(AdKind::Rewarded, SimulatedAdNetwork::Outcome::Incomplete);
    ads->showRewardedVideo();
    h.advance(100);
    EXPECT_EQ(spy.count(CustomEvents::REWARD_VIDEO_COMPLETE), 0u);
    EXPECT_TRUE(ads->isRewardedVideo());  // the next one was fetched at once

    network->setShowOutcome(AdKind::Rewarded, SimulatedAdNetwork::Outcome::Completed);
    ads->showRewardedVideo();
    h.advance(100);
    EXPECT_EQ(spy.count(CustomEvents::REWARD_VIDEO_COMPLETE), 1u);
    // Completion of other kinds is no reward.
    network->emit(AdKind::Interstitial, AdNotice::Completed);
    // The count stays at the 1 earned by the rewarded video, so the adapter must look at the kind
    // of a completion and not only at the notice.
    network->emit(AdKind::Video, AdNotice::Completed);
    h.advance(100);
    EXPECT_EQ(spy.count(CustomEvents::REWARD_VIDEO_COMPLETE), 1u);
    EXPECT_EQ(spy.count(CustomEvents::REWARD_VIDEO_FAIL), 0u);
    EXPECT_EQ(network->showCount(AdKind::Rewarded), 2u);
}

// The network never answers from inside a call: a listener sees nothing until the next pump.
TEST_F(MediationAdapter, TheSimulatedNetworkAnswersOnlyFromItsPumpAfterItsLatency) {
    // Has to come before adapter(), so that the very first fetches already wait the 500 ms.
    network->setLatency(500);
    auto ads = adapter();
    pump();
    EXPECT_FALSE(ads->isRewardedVideo());
    // The answer is due at 500 ms: after 400 it is still out, and the next step of 200 reaches 600
    // and brings it.
    h.advance(400);
    EXPECT_FALSE(ads->isRewardedVideo());
    h.advance(200);
    EXPECT_TRUE(ads->isRewardedVideo());
    // A held show waits for its viewer.
    network->setShowOutcome(AdKind::Rewarded, SimulatedAdNetwork::Outcome::Hold);
    ads->showRewardedVideo();
    EXPECT_TRUE(network->isShowing());
    EventSpy spy(EventManager::instance(), {CustomEvents::REWARD_VIDEO_COMPLETE});
    h.advance(5000);
    EXPECT_EQ(spy.count(CustomEvents::REWARD_VIDEO_COMPLETE), 0u);
    // Ends the held show as watched to the end, yet the event count is still 0 on the next line,
    // since the notice waits for a pump.
    network->finishShow(true);
    EXPECT_EQ(spy.count(CustomEvents::REWARD_VIDEO_COMPLETE), 0u);
    // 20 ms are enough although the latency is 500: the end of a show is not held back as a fetch
    // is.
    h.advance(20);
    EXPECT_EQ(spy.count(CustomEvents::REWARD_VIDEO_COMPLETE), 1u);
    EXPECT_FALSE(network->isShowing());
}

}  // namespace
