// The story's dead ends of old, met through the pointer in a real room drawn by the real renderer
// over the stand-in ad network: each one opens its offer, whose words fit the window in every
// language, and the offer's video plays. GLOAMHALL_REWARD_SCREENSHOTS names a folder for
// pictures of them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "HO/SceneHO_2.h"
#include "HO/SceneHO_2_hide.h"
#include "ads/AdvertisingManager.h"
#include "ads/HeyzapExtensionsManager.h"
#include "ads/NoVideoWindow.h"
#include "ads/RewardWindow.h"
#include "ads/StandInAdScreen.h"
#include "ads/StandInAds.h"
#include "core/Settings.h"
#include "core/TimeManager.h"
#include "display/Text.h"
#include "hoengine/BaseHO.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/files/LibraryPixelLoader.h"
#include "platform/render/PngWriter.h"
#include "platform/text/TextPainter.h"
#include "platform/text/TtfFontMetrics.h"
#include "platform_sdl/SdlTestSupport.h"
#include "story/GiftsWindow.h"
#include "story/StoryRoadFixture.h"

namespace {

using namespace testing_support;
namespace pt = platform::testing;

class RewardScreens : public StoryRoadFixture, public ::testing::WithParamInterface<const char*> {
protected:
    RewardScreens() : renderer(pt::TestRenderer::Backend::Gles2) {
        Settings::set(HeyzapExtensionsManager::PUBLISHER_ID_SETTING, "0123456789abcdef0123456789abcdef");
        auto metrics = platform::TtfFontMetrics::forAssets({});
        h.runtime().setFontMetrics(metrics);
        if (renderer.renderer)
            renderer.renderer->addPainter(std::make_shared<platform::TextPainter>(metrics->fonts()));
        EXPECT_TRUE(platform::useDefaultArt(h.runtime(), h.runtime().assets()));
        network = StandInAds::install(h.runtime());
    }
    ~RewardScreens() override {
        Settings::set(HeyzapExtensionsManager::PUBLISHER_ID_SETTING, "");
        h.stage().removeChildren();  // while the renderer is still there
    }

    template <class T>
    std::shared_ptr<T> window() const {
        for (const auto& w : PopupManager::instance()->windows())
            if (auto found = std::dynamic_pointer_cast<T>(w)) return found;
        return nullptr;
    }
    // A picture of the stage; each text of the window inside its own width and the window.
    void look(const std::string& file, const platform::DisplayObjectContainer& shown) {
        SCOPED_TRACE(file);
        const auto frame = renderer.frame(h.stage());
        ASSERT_TRUE(frame);
        if (const char* folder = std::getenv("GLOAMHALL_REWARD_SCREENSHOTS"))
            platform::writePng(*frame, std::string(folder) + "/" + file + "_" + GetParam() + ".png");
        for (const auto& child : shown.children()) {
            auto text = std::dynamic_pointer_cast<Text>(child);
            if (!text || text->text().empty()) continue;
            SCOPED_TRACE(text->text());
            EXPECT_LE(text->textWidth(), text->width() + 1);
            const platform::Rectangle b = text->getBounds(nullptr);
            EXPECT_GE(b.x, 0);
            EXPECT_LE(b.right(), 1024);
            EXPECT_LE(b.bottom(), 600);
        }
    }
    // The offer open now names `header`; its close button takes it away unanswered.
    void offerAndClose(const std::string& file, const std::string& header) {
        auto offer = window<RewardWindow>();
        ASSERT_NE(offer, nullptr) << file;
        EXPECT_EQ(offer->headerText(), header);
        look(file, *offer);
        EXPECT_LE(offer->naglowek()->numLines(), 1) << file;
        EXPECT_LE(offer->reward()->numLines(), 1) << file;  // over "Tap to retrieve" otherwise
        ASSERT_TRUE(tap(*buttonOf(*offer, "helperDismissed")));
        EXPECT_EQ(window<RewardWindow>(), nullptr);
    }
    bool openRoomTwo() {
        for (unsigned slot : {1u, 7u, 9u, 11u}) {
            if (!tapPicture(slot)) continue;
            auto modes = popUp<ModeSelectScreen>();
            if (!modes) continue;
            roomTwoSlot = slot;
            if (story()->gameConf().mode == "ho" && story()->gameConf().currentModeNum == "2") return true;
            tap(*buttonOf(*modes, "onBack"));
        }
        return false;
    }
    // The room's first tutorials, each closed by its OK.
    void closeTutorials() {
        for (int i = 0; i < 10; ++i) {
            auto* ok = h.find("tutHide", h.stage().children().back().get());
            if (!ok) return;
            tap(*ok);
        }
    }

    unsigned roomTwoSlot = 0;
    pt::SdlVideo video;
    pt::TestRenderer renderer;
    std::shared_ptr<platform::SimulatedAdNetwork> network;
};

TEST_P(RewardScreens, EveryShortageOfARoomOpensItsOfferAndTheVideoPlays) {
    ASSERT_TRUE(video.ok) << SDL_GetError();
    ASSERT_TRUE(renderer.renderer) << SDL_GetError();
    // Made by name: linked in by these references.
    [[maybe_unused]] const std::type_info* volatile rooms[] = {&typeid(SceneHO_2), &typeid(SceneHO_2_hide)};
    [[maybe_unused]] auto* volatile manager = &AdvertisingManager::instance;
    h.runtime().random().seed(6);
    for (unsigned room = 1; room <= 17; ++room)
        if (room != 2) stubs.addRoom(room);
    stubs.addMiniGames();
    playFromMenu(GetParam());
    info->setSingleHint(0);
    info->setMultiHint(0);
    info->setTimePack(0);
    ASSERT_TRUE(tapMission(0));
    h.tap(950, 300);  // the stars tutorial

    // Too little energy for a mode: the offer, and without a video a word of why.
    info->setEnergy(9);
    ASSERT_TRUE(openRoomTwo());
    auto modes = popUp<ModeSelectScreen>();
    ASSERT_TRUE(tap(*modes->modeSelectBtnArr()[0]));
    offerAndClose("energy", "Need more energy?");
    network->emit(platform::AdKind::Rewarded, platform::AdNotice::FetchFailed);
    h.advance(20);
    ASSERT_TRUE(tap(*modes->modeSelectBtnArr()[0]));
    auto why = window<NoVideoWindow>();
    ASSERT_NE(why, nullptr);
    look("energy_no_video", *why);
    h.tap(512, 560);
    EXPECT_FALSE(why->onStage());
    network->emit(platform::AdKind::Rewarded, platform::AdNotice::Available);
    h.advance(20);

    info->setEnergy(50);
    ASSERT_TRUE(tap(*modes->modeSelectBtnArr()[0]));
    h.advance(StoryWindows::kCloseDelayMs);
    for (int s = 0; s < 30 && !story()->playing(); ++s) {  // a dialogue first, for some modes
        h.tap(512, 300);
        h.advance(1000);
    }
    ASSERT_NE(std::dynamic_pointer_cast<BaseHO>(story()->currentScene()), nullptr);
    closeTutorials();

    // The "+" of each empty hint button, the time booster with none left, the gift zone.
    for (const auto& [name, header] :
         {std::pair<const char*, const char*>{"addSingleHint", "Need more hints?"},
          {"addMultiHint", "Need more hints?"},
          {"addTimePack", "Need more time boosters?"},
          {"takeGifts", "gift_11"}}) {
        auto* button = h.find(name, main.get());
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(tap(*button)) << name;
        offerAndClose(name, header);
    }

    // The time-out, and the video, watched to its end.
    for (int s = 0; s < 400 && !window<RewardWindow>(); ++s) h.advance(1000);
    auto offer = window<RewardWindow>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->headerText(), "Retrieve used energy");
    look("time_out", *offer);
    const uint32_t energy = info->energy();
    h.tap(512, 400);
    h.advance(100);
    auto ad = onStage<StandInAdScreen>(h.stage());
    ASSERT_EQ(ad.size(), 1u);
    h.advance(2000);
    look("video", *ad.front());
    const auto& skip = ad.front()->skipButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_LE(skip->text()->textWidth(), skip->texture()->width() - 8);
    h.advance(StandInAds::kDefaultSeconds * 1000);
    EXPECT_EQ(info->energy(), energy + 10);

    // Back on the map, three plays won: the third offers its video over the point summary.
    ASSERT_TRUE(tap(*buttonOf(*popUp<TimeUpScreen>(), "onLevelMenu")));
    info->setEnergy(200);
    int won = 0;
    for (unsigned slot : {1u, 7u, 9u, 11u}) {
        for (std::size_t i = 0; i < 3 && won < 3 && slot != roomTwoSlot; ++i) {
            if (!choose(slot, i)) continue;
            auto stub = screen<StubPlay>();
            if (!stub) continue;  // no such game yet: back on the map
            stub->win(120, 30);
            if (++won == 3) break;
            EXPECT_EQ(window<RewardWindow>(), nullptr);
            if (auto gift = window<GiftsWindow>()) tap(*buttonOf(*gift, "okBtn"));
            ASSERT_TRUE(tap(*buttonOf(*popUp<PointSummary>(), "onLevelMenu")));
        }
    }
    ASSERT_EQ(won, 3);
    ASSERT_NE(popUp<PointSummary>(), nullptr);
    offerAndClose("third_scene", "level completed");
}

INSTANTIATE_TEST_SUITE_P(InEveryLanguage, RewardScreens,
                         ::testing::Values("en", "fr", "de", "nl", "es", "pt", "it", "sv", "pl", "ru", "tr"));

}  // namespace
