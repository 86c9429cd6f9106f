// The reward manager's offers, as a player meets them over the started game: which moments open
// which window, what a watched video pays, and what a refusal or a missing video leaves.
#include <gtest/gtest.h>

#include <functional>

#include "ads/AdsFixture.h"
#include "ads/NoVideoWindow.h"
#include "core/TimeManager.h"
#include "support/EventSpy.h"

namespace {

using namespace testing_support;
using platform::AdKind;
using platform::AdNotice;

struct Counts {
    int64_t energy, single, multi, time;
    bool operator==(const Counts&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "{energy " << c.energy << ", single " << c.single << ", multi " << c.multi << ", time "
               << c.time << "}";
}

struct Trigger {
    const char* name;
    std::function<void(AdsFixture&)> fire;
    const char* header;
    const char* info;  // nullptr: one of gift_1 to gift_10
    const char* reward;
    Counts paid;              // what the watched video adds
    Counts paidWithoutVideo;  // what a later video pays when no window could open
};

void PrintTo(const Trigger& t, std::ostream* out) {
    *out << t.name;
}

void post(const std::string& type, std::any data = {}) {
    EventManager::instance().post(type, std::move(data));
}
void buttonClick(const std::string& name) {
    post(CustomEvents::BUTTON_CLICKED, name);
}

const Trigger kTriggers[] = {
    {"third scene won",
     [](AdsFixture&) {
         for (int i = 0; i < 3; ++i) post(CustomEvents::SCENE_FINISHED, std::string("success"));
     },
     "level completed",
     "mes_109",
     "1 hint",
     {0, 1, 0, 0},
     {0, 0, 0, 0}},
    {"time-out",
     [](AdsFixture&) { post(CustomEvents::TIME_END); },
     "Retrieve used energy",
     "mes_106",
     "10 Energy",
     {10, 0, 0, 0},
     {0, 0, 0, 0}},
    {"single hint +",
     [](AdsFixture&) { buttonClick("addSingleHint"); },
     "Need more hints?",
     "mes_107",
     "1 hint",
     {0, 1, 0, 0},
     {0, 0, 0, 0}},
    {"triple hint +",
     [](AdsFixture&) { buttonClick("addMultiHint"); },
     "Need more hints?",
     "mes_107",
     "1 hint",
     {0, 0, 1, 0},
     {0, 0, 0, 0}},
    {"too little energy",
     [](AdsFixture&) { post(CustomEvents::SHOW_ADSORB_POPUP, std::string("notEnoughEnergy")); },
     "Need more energy?",
     "mes_108",
     "10 Energy",
     {10, 0, 0, 0},
     {0, 0, 0, 0}},
    {"no time booster",
     [](AdsFixture&) { post(CustomEvents::SHOW_ADSORB_POPUP, std::string("notEnoughTimePack")); },
     "Need more time boosters?",
     "mes_107",
     "1 Time booster",
     {0, 0, 0, 1},
     {0, 0, 0, 0}},
    // Armed with or without a window.
    {"gift zone",
     [](AdsFixture&) { buttonClick("takeGifts"); },
     "gift_11",
     nullptr,
     "",
     {10, 0, 0, 1},
     {10, 0, 0, 1}},
};

class RewardOffers : public AdsFixture, public ::testing::WithParamInterface<Trigger> {
protected:
    Counts counts() const {
        return {int64_t(info->energy()), int64_t(info->singleHint()), int64_t(info->multiHint()),
                int64_t(info->timePack())};
    }
    static Counts plus(Counts a, const Counts& b) {
        a.energy += b.energy, a.single += b.single, a.multi += b.multi, a.time += b.time;
        return a;
    }
    // A completion the service reports on its own, whatever was shown.
    void completionFromNowhere() {
        network->emit(AdKind::Rewarded, AdNotice::Completed);
        h.advanceFrames(1);
    }
};

TEST_P(RewardOffers, WithAVideoTheWindowNamesTheRewardAndTheWatchedVideoPaysItOnce) {
    const Trigger& t = GetParam();
    network->setShowOutcome(AdKind::Rewarded, platform::SimulatedAdNetwork::Outcome::Hold);
    startWith(true);
    const Counts before = counts();
    t.fire(*this);
    auto window = offer();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(offers().size(), 1u);
    EXPECT_EQ(window->headerText(), t.header);
    EXPECT_EQ(window->rewardText(), t.reward);
    if (t.info) {
        EXPECT_EQ(window->infoText(), t.info);
    } else {
        const unsigned n = ads()->randomGiftsNumber();
        EXPECT_TRUE(n >= 1 && n <= 10) << n;
        EXPECT_EQ(window->infoText(), "gift_" + std::to_string(n));
    }
    // Shown as the texts file words them, or as they stand.
    EXPECT_EQ(window->naglowek()->text(), english(t.header));
    EXPECT_EQ(window->infoTxt()->text(), english(window->infoText()));
    EXPECT_EQ(window->reward()->text(), english(t.reward));
    EXPECT_EQ(TimeManager::getInstance()->isPause(), !TimeManager::getInstance()->isStop());

    accept();
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(network->showCount(AdKind::Rewarded), 1u);
    EXPECT_TRUE(network->isShowing());
    h.advance(1000);
    EXPECT_EQ(counts(), before);  // nothing before the end of the video
    network->finishShow(true);
    watch();
    EXPECT_EQ(counts(), plus(before, t.paid));
    completionFromNowhere();
    EXPECT_EQ(counts(), plus(before, t.paid));
}

TEST_P(RewardOffers, WithoutAVideoNoOfferOpens) {
    const Trigger& t = GetParam();
    startWith(false);
    const Counts before = counts();
    t.fire(*this);
    EXPECT_TRUE(offers().empty());
    EXPECT_EQ(network->showCount(AdKind::Rewarded) + network->showCount(AdKind::Interstitial), 0u);
    completionFromNowhere();
    EXPECT_EQ(counts(), plus(before, t.paidWithoutVideo));
}

INSTANTIATE_TEST_SUITE_P(EveryTrigger, RewardOffers, ::testing::ValuesIn(kTriggers), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

using RewardGrants = RewardOffers;

// The close button takes the window away at the tap; its own click comes 0.2 s later, from a
// button whose window is gone, and disarms every pending grant, also those of earlier offers.
TEST_F(RewardGrants, TheCloseButtonDisarmsEveryPendingGrantAndShowsNothing) {
    startWith(true);
    EventSpy clicks(EventManager::instance(), {CustomEvents::BUTTON_CLICKED});
    buttonClick("takeGifts");
    offer()->destroy();  // an earlier offer, left without an answer: its grants stay armed
    buttonClick("addSingleHint");
    auto window = offer();
    ASSERT_NE(window, nullptr);
    auto close = buttonOf(*window, "helperDismissed");
    ASSERT_NE(close, nullptr);
    std::weak_ptr<RewardWindow> gone = window;
    const Counts before = counts();
    ASSERT_TRUE(h.tapObject(*close));
    window.reset();
    close.reset();
    EXPECT_TRUE(gone.expired());  // nothing holds the window once it is closed
    EXPECT_EQ(ads()->signalHint().numListeners(), 1u);
    h.advance(Button::kPressMs * 3);
    ASSERT_FALSE(clicks.records().empty());
    EXPECT_EQ(ClickPayload::nameOf(CustomEvents(CustomEvents::BUTTON_CLICKED, clicks.records().back().data)),
              "helperDismissed");
    EXPECT_EQ(ads()->signalHint().numListeners() + ads()->signalEnergy().numListeners() +
                  ads()->signalTimePack().numListeners(),
              0u);
    completionFromNowhere();
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(network->showCount(AdKind::Rewarded), 0u);
}

// Any tap closes the window; only one off every button (a button's label included) accepts.
TEST_F(RewardGrants, ATapAcceptsOnTheWindowsTextsAndPictureButNotOnAButton) {
    startWith(true);
    EventSpy accepted(EventManager::instance(), {CustomEvents::REWARD_VIDEO_ACCEPT_BY_USER});
    buttonClick("addSingleHint");
    auto labelled = platform::make<Button>(h.runtime().library().pixels("butt_small"), false);
    auto label = labelled->addText("OK", "textBtn", 40, 0, 1, 0, "_FrizQuadrataBold");
    labelled->setPosition(600, 480);
    offer()->addChild(labelled);
    ASSERT_TRUE(h.tapObject(*label));
    EXPECT_EQ(offer(), nullptr);
    using Part = std::function<std::shared_ptr<platform::DisplayObject>(RewardWindow&)>;
    for (const Part& on : {Part([](RewardWindow& w) { return w.reward(); }),
                           Part([](RewardWindow& w) { return w.naglowek(); }),
                           Part([](RewardWindow& w) { return w._graphDic.at("rewardBg"); })}) {
        buttonClick("addSingleHint");
        const platform::Rectangle at = h.stageBounds(*on(*offer()));
        h.tap(at.x + at.width / 2, at.y + at.height / 2);
        EXPECT_EQ(offer(), nullptr);
    }
    h.advance(Button::kPressMs * 3);
    EXPECT_EQ(accepted.records().size(), 3u);
}

// Grants wait for a completed video: an interstitial, a video left early or a refused show pay
// nothing and leave them armed, and the next completion pays everything armed since, once each.
TEST_F(RewardGrants, PendingGrantsWaitForTheNextCompletedVideoAndArmOnceEach) {
    startWith(true, true);
    info->setEnergy(95);
    const Counts before = counts();
    buttonClick("takeGifts");
    offer()->destroy();
    buttonClick("takeGifts");  // armed once however often
    offer()->destroy();
    buttonClick("addSingleHint");
    offer()->destroy();
    buttonClick("addMultiHint");
    // The video is gone by the time of the tap: the interstitial takes its place.
    network->emit(AdKind::Rewarded, AdNotice::FetchFailed);
    h.advanceFrames(1);
    accept();
    EXPECT_EQ(network->showCount(AdKind::Interstitial), 1u);
    EXPECT_EQ(network->showCount(AdKind::Rewarded), 0u);
    watch();
    EXPECT_EQ(counts(), before);
    // A video left early pays nothing either.
    network->emit(AdKind::Rewarded, AdNotice::Available);
    network->setShowOutcome(AdKind::Rewarded, platform::SimulatedAdNetwork::Outcome::Incomplete);
    h.advanceFrames(1);
    post(CustomEvents::SHOW_ADSORB_POPUP, std::string("notEnoughTimePack"));
    accept();
    watch();
    EXPECT_EQ(counts(), before);
    // The next whole video pays each armed grant once; energy may pass 100.
    network->setShowOutcome(AdKind::Rewarded, platform::SimulatedAdNetwork::Outcome::Completed);
    post(CustomEvents::TIME_END);
    accept();
    watch();
    EXPECT_EQ(counts(), plus(before, {10, 1, 1, 1}));
    EXPECT_EQ(info->energy(), 105u);
}

TEST_F(RewardGrants, EveryThirdSceneWonOffersItsVideoWhateverTheKindOfScene) {
    startWith(true);
    std::vector<std::size_t> open;
    for (int won = 1; won <= 7; ++won) {
        post(CustomEvents::SCENE_FINISHED, won % 2 ? std::any(std::string("success")) : std::any());
        open.push_back(offers().size());
    }
    EXPECT_EQ(open, (std::vector<std::size_t>{0, 0, 1, 1, 1, 2, 2}));
    EXPECT_EQ(ads()->levelsCount(), 7u);
}

// A time-out without a rewarded video plays an interstitial when there is one (without either,
// see WithoutAVideoNoOfferOpens), and arms nothing.
TEST_F(RewardGrants, ATimeOutWithoutAVideoShowsAnInterstitialOrNothing) {
    startWith(false, true);
    post(CustomEvents::TIME_END);
    EXPECT_TRUE(offers().empty());
    EXPECT_EQ(network->showCount(AdKind::Interstitial), 1u);
    EXPECT_EQ(ads()->signalEnergy().numListeners(), 0u);
}

// With too little energy for a mode and no video to make it up, the player is told why.
TEST_F(RewardGrants, TooLittleEnergyWithoutAVideoSaysWhyNothingStarts) {
    startWith(false);
    post(CustomEvents::SHOW_ADSORB_POPUP, std::string("notEnoughEnergy"));
    std::shared_ptr<NoVideoWindow> why;
    for (const auto& window : PopupManager::instance()->windows())
        if (auto w = std::dynamic_pointer_cast<NoVideoWindow>(window)) why = w;
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(why->info()->text(), english("noEnergyNoVideo"));
    EXPECT_NE(why->info()->text(), "noEnergyNoVideo");  // worded in the texts file
    h.tap(20, 580);
    EXPECT_FALSE(why->onStage());
    post(CustomEvents::SHOW_ADSORB_POPUP, std::string("notEnoughTimePack"));  // a booster simply stays unused
    EXPECT_TRUE(PopupManager::instance()->windows().empty());
}

}  // namespace
