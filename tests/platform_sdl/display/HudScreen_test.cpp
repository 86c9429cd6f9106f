#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/HoType.h"
#include "core/TimeManager.h"
#include "hoengine/HoTopPanel.h"
#include "hoengine/MaskAndItem.h"
#include "hoengine/PanelEntries.h"
#include "hoengine/PanelHo.h"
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

// The two panels of a hidden-object scene in the game's art, drawn by the real renderer: one slot
// behind blinds and the level clock in its red state.
TEST(HudScreen, BlindsShowInStripsAndTheClockTurnsRed) {
    pt::SdlVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    pt::TestRenderer r(pt::TestRenderer::Backend::Gles2);
    ASSERT_TRUE(r.renderer) << SDL_GetError();
    Runtime runtime;
    auto metrics = TtfFontMetrics::forAssets({});
    runtime.setFontMetrics(metrics);
    r.renderer->addPainter(std::make_shared<TextPainter>(metrics->fonts()));
    auto assets = make<AssetFiles>(GLOAMHALL_ASSETS_DIR, runtime.queuePtr());
    runtime.setAssets(assets);
    ASSERT_TRUE(useDefaultArt(runtime, assets));
    Constants::resetRunValues();
    Constants::LANGUAGE = "en-US";
    auto info = std::make_shared<GameInfo>();
    GameManager::instance().setGameInfo(info);
    info->setCurrentMission(5);
    Constants::GAME_TIME = static_cast<int>(Constants::getLevelTime());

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

}  // namespace
