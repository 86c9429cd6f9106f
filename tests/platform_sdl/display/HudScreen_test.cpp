#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/HoType.h"
#include "core/TimeManager.h"
#include "display/Text.h"
#include "hoengine/HoTopPanel.h"
#include "hoengine/MaskAndItem.h"
#include "hoengine/PanelEntries.h"
#include "hoengine/PanelHo.h"
#include "hoengine/SlotItem.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/files/AssetFiles.h"
#include "platform/files/LibraryPixelLoader.h"
#include "platform/render/PngWriter.h"
#include "platform/text/TextPainter.h"
#include "platform/text/TtfFontMetrics.h"
#include "platform_sdl/SdlTestSupport.h"

namespace {

using namespace platform;
namespace pt = platform::testing;

// The game's art and fonts on the real renderer, with a fresh record at mission 5.
struct HudArt {
    HudArt() {
        metrics = TtfFontMetrics::forAssets({});
        runtime.setFontMetrics(metrics);
        if (r.renderer) r.renderer->addPainter(std::make_shared<TextPainter>(metrics->fonts()));
        auto assets = make<AssetFiles>(GLOAMHALL_ASSETS_DIR, runtime.queuePtr());
        runtime.setAssets(assets);
        artLoaded = useDefaultArt(runtime, assets);
        Constants::resetRunValues();
        Constants::LANGUAGE = "en-US";
        info = std::make_shared<GameInfo>();
        GameManager::instance().setGameInfo(info);
        info->setCurrentMission(5);
        Constants::GAME_TIME = static_cast<int>(Constants::getLevelTime());
    }
    ~HudArt() { runtime.stage().removeChildren(); }  // while the renderer is still there

    pt::SdlVideo video;
    pt::TestRenderer r{pt::TestRenderer::Backend::Gles2};
    Runtime runtime;
    std::shared_ptr<TtfFontMetrics> metrics;
    bool artLoaded = false;
    std::shared_ptr<GameInfo> info;
};

// The two panels of a hidden-object scene in the game's art, drawn by the real renderer: one slot
// behind blinds and the level clock in its red state.
TEST(HudScreen, BlindsShowInStripsAndTheClockTurnsRed) {
    HudArt hud;
    ASSERT_TRUE(hud.video.ok) << SDL_GetError();
    ASSERT_TRUE(hud.r.renderer) << SDL_GetError();
    ASSERT_TRUE(hud.artLoaded);
    auto& runtime = hud.runtime;
    auto& r = hud.r;

    auto& art = runtime.library();
    auto entries = std::make_shared<PanelHo::EntryList>();
    entries->push_back(PanelEntries::forMode(HoType::IMAGES, "clothespin", art.pixels("Clothespin_item_17_hud")));
    auto blinds = make<MaskAndItem>(make<Bitmap>(PixelData::create(80, 60, 0xffff00ff)));
    entries->push_back(blinds);
    entries->push_back(PanelEntries::forMode(HoType::MIRROR_A, "door handle", nullptr));
    entries->push_back(PanelEntries::forMode(HoType::WORDS, "plate armour", nullptr));
    auto screen = make<Sprite>();
    screen->addChild(make<Bitmap>(PixelData::create(1024, 600, 0xff204060)));
    runtime.stage().addChild(screen);
    auto panel = make<PanelHo>(HoType::IMAGES, entries);
    screen->addChild(panel);
    auto top = make<HoTopPanel>();
    screen->addChild(top);
    for (int t = 0; t < 30; ++t) runtime.advance(1000);
    ASSERT_TRUE(top->progress_bar()->isRed());
    runtime.advance(100);  // the red overlay has only begun to blink

    const auto frame = r.frame(runtime.stage());
    ASSERT_TRUE(frame);
    if (const char* path = std::getenv("GLOAMHALL_HUD_SCREENSHOT")) writePng(*frame, path);

    // Blinds: magenta through the strips, none in the gaps between them.
    const Rectangle b = blinds->bm()->getBounds(nullptr);
    const double y = b.y + b.height / 2;
    for (double strip : {0.0, 20.0, 40.0, 60.0}) {
        EXPECT_TRUE(pt::near(*frame, b.x + strip + 5, y, {255, 0, 255}, 30)) << strip;
        const pt::Rgb gap = pt::rgbAt(*frame, b.x + strip + 15, y);
        EXPECT_FALSE(gap.r > 200 && gap.b > 200 && gap.g < 60) << strip;
    }
    // The clock: the red overlay lies over its fill.
    const Rectangle clockBar = top->progress_bar()->progressBar()->getBounds(nullptr);
    const pt::Rgb red = pt::rgbAt(*frame, clockBar.x + 40, clockBar.y + clockBar.height / 2);
    EXPECT_GT(red.r, red.g + 60);
    runtime.stage().removeChildren();  // while the renderer is still there
    panel->destroy();
    top->destroy();
    TimeManager::getInstance()->destroy();
}

// Every kind of slot entry stays inside the light card drawn behind its slot, for pictures as
// large as the panel pictures are (84 x 84, and as tall or as wide), for a spinning one in any
// turn and for a long name on two lines: the entries' pixels (the frame with them less the frame
// without them) lie inside the cards' insides.
TEST(HudScreen, EveryEntryStaysInsideItsCard) {
    HudArt hud;
    ASSERT_TRUE(hud.video.ok) << SDL_GetError();
    ASSERT_TRUE(hud.r.renderer) << SDL_GetError();
    ASSERT_TRUE(hud.artLoaded);
    auto& runtime = hud.runtime;
    const std::shared_ptr<const PixelData> pictures[] = {PixelData::create(84, 84, 0xffc02080),
                                                         PixelData::create(40, 84, 0xff2080c0),
                                                         PixelData::create(84, 40, 0xff208040)};
    const char* const label = "antique cannon ball";
    for (unsigned mode : {HoType::IMAGES, HoType::SHAPES, HoType::PINWHEEL, HoType::BLINDS,
                          HoType::DISAPPEARING_IMAGE, HoType::DISAPPEARING_SHAPE, HoType::WORDS,
                          HoType::MIRROR_A, HoType::MIRROR_B, HoType::PROMPT}) {
        auto entries = std::make_shared<PanelHo::EntryList>();
        for (const auto& picture : pictures) entries->push_back(PanelEntries::forMode(mode, label, picture));
        auto panel = make<PanelHo>(mode, entries);
        runtime.stage().addChild(panel);
        runtime.advance(SlotItem::kSlideMs + 100);
        // A few frames in a row: the spinning entries in several turns.
        for (int frame = 0; frame < 4; ++frame) {
            runtime.advanceFrame();
            const auto with = hud.r.frame(runtime.stage());
            for (const auto& slot : panel->slotsVec()) slot->item()->setVisible(false);
            const auto without = hud.r.frame(runtime.stage());
            for (const auto& slot : panel->slotsVec()) slot->item()->setVisible(true);
            ASSERT_TRUE(with && without);
            for (unsigned i = 0; i < PanelHo::kSlots; ++i) {
                // The card's inside, from the panel's art.
                const int left = 237 + 180 * static_cast<int>(i), right = left + 164, top = 514, bottom = 594;
                int inside = 0, outside = 0;
                for (int y = 503; y < 600; ++y) {
                    for (int x = left - 20; x < right + 10; ++x) {
                        const bool changed = with->getPixel32(x, y) != without->getPixel32(x, y);
                        (x >= left && x < right && y >= top && y < bottom ? inside : outside) += changed;
                    }
                }
                EXPECT_GT(inside, 100) << "mode " << mode << ", slot " << i;  // the entry shows
                EXPECT_EQ(outside, 0) << "mode " << mode << ", slot " << i << ", frame " << frame;
            }
        }
        runtime.stage().removeChildren();
        panel->destroy();
    }
    TimeManager::getInstance()->destroy();
}

// The frenzy line, short or long (one that fits no line even shrunk goes over its count), lies
// inside the middle card, its count too.
TEST(HudScreen, TheFrenzyLineStaysInsideTheMiddleCard) {
    HudArt hud;
    ASSERT_TRUE(hud.video.ok) << SDL_GetError();
    ASSERT_TRUE(hud.r.renderer) << SDL_GetError();
    ASSERT_TRUE(hud.artLoaded);
    auto& runtime = hud.runtime;
    Constants::NUMBER_HO_ITEMS = 35;
    for (const char* name : {"Book", "Boxing glove", "Macchina fotografica antica", "Antika fotoğraf makinesi",
                             "Máquina fotográfica antiga"}) {
        Constants::FRENZY_TEXT = name;
        auto panel = make<PanelHo>(HoType::FRENZY, std::make_shared<PanelHo::EntryList>());
        runtime.stage().addChild(panel);
        runtime.advance(100);
        ASSERT_TRUE(panel->textFrenzy() && panel->textFrenzyRest());
        const auto with = hud.r.frame(runtime.stage());
        panel->textFrenzy()->setVisible(false);
        panel->textFrenzyRest()->setVisible(false);
        const auto without = hud.r.frame(runtime.stage());
        ASSERT_TRUE(with && without);
        const int left = 237 + 180, right = left + 164, top = 514, bottom = 594;
        int inside = 0, outside = 0;
        for (int y = 500; y < 600; ++y)
            for (int x = 200; x < 800; ++x) {
                const bool changed = with->getPixel32(x, y) != without->getPixel32(x, y);
                (x >= left && x < right && y >= top && y < bottom ? inside : outside) += changed;
            }
        EXPECT_GT(inside, 100) << name;
        EXPECT_EQ(outside, 0) << name;
        runtime.stage().removeChildren();
        panel->destroy();
    }
    TimeManager::getInstance()->destroy();
}

}  // namespace
