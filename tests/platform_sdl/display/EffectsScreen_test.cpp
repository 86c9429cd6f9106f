#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/BaseDisplayObject.h"
#include "display/BitmapExplosion.h"
#include "display/Rain.h"
#include "display/RainManager.h"
#include "display/ShopPanel.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/files/AssetFiles.h"
#include "platform/files/LibraryPixelLoader.h"
#include "platform/render/PngWriter.h"
#include "platform_sdl/SdlTestSupport.h"

namespace {

using namespace platform;
namespace pt = platform::testing;

constexpr uint32_t kBackdrop = 0xff2050a0;

bool differs(pt::Rgb a, pt::Rgb b, int by) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > by;
}

// A screen in the game's own art: a plain backdrop, the counters panel along the bottom, a picture
// shattering in the middle and the rain over all of it, drawn by the real renderer.
TEST(EffectsScreen, RainAPanelAndAShatteringPictureShow) {
    pt::SdlVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    pt::TestRenderer r(pt::TestRenderer::Backend::Gles2);
    ASSERT_TRUE(r.renderer) << SDL_GetError();
    Runtime runtime;
    auto assets = make<AssetFiles>(GLOAMHALL_ASSETS_DIR, runtime.queuePtr());
    runtime.setAssets(assets);
    ASSERT_TRUE(useDefaultArt(runtime, assets));
    Constants::resetRunValues();
    GameManager::instance().setGameInfo(std::make_shared<GameInfo>());

    auto screen = make<BaseDisplayObject>();
    screen->addChild(make<Bitmap>(PixelData::create(1024, 600, kBackdrop)));
    auto panel = make<ShopPanel>();
    panel->setPosition(0, 510);
    screen->addChild(panel);
    runtime.stage().addChild(screen);
    RainManager::instance()->initRain(screen);
    runtime.advance(1000);
    auto shatter = make<BitmapExplosion>(PixelData::create(100, 100, 0xffff0000));
    shatter->setPosition(500, 250);
    screen->addChild(shatter);
    runtime.advance(200);  // ten steps out, three quarters opaque

    const auto frame = r.frame(runtime.stage());
    ASSERT_TRUE(frame);
    const auto& drops = RainManager::instance()->rainArr();
    auto underRain = [&](Point p) {
        for (const auto& drop : drops) {
            Rectangle b = drop->getBounds(nullptr);
            b = {b.x - 2, b.y - 2, b.width + 4, b.height + 4};
            if (b.contains(p)) return true;
        }
        return false;
    };
    const pt::Rgb backdrop{0x20, 0x50, 0xa0};

    // The rain: drops over the bare backdrop show at their middle.
    Rectangle shattered = shatter->getBounds(nullptr);
    shattered = {shattered.x - 10, shattered.y - 10, shattered.width + 20, shattered.height + 20};
    int dropsOnBackdrop = 0, dropsSeen = 0;
    for (const auto& drop : drops) {
        const Rectangle b = drop->getBounds(nullptr);
        const Point mid{b.x + b.width / 2, b.y + b.height / 2};
        if (mid.x < 5 || mid.x > 1019 || mid.y < 5 || mid.y > 500 || shattered.contains(mid)) continue;
        ++dropsOnBackdrop;
        dropsSeen += differs(pt::rgbAt(*frame, mid.x, mid.y), backdrop, 40);
    }
    ASSERT_GT(dropsOnBackdrop, 20);
    EXPECT_GE(dropsSeen * 10, dropsOnBackdrop * 8);

    // The panel: its picture where neither rain nor its parts cover it.
    const auto panelPicture = runtime.library().pixels("panelBg");
    int panelPoints = 0;
    for (double x = 260; x < 340 && panelPoints < 5; x += 7) {
        const Point p{x, 515};
        if (underRain(p)) continue;
        ++panelPoints;
        const uint32_t want = panelPicture->getPixel32(int(x), 5);
        EXPECT_TRUE(pt::near(*frame, x, p.y,
                             {int((want >> 16) & 0xff), int((want >> 8) & 0xff), int(want & 0xff)}, 8));
    }
    EXPECT_GT(panelPoints, 0);

    // The shattering picture: its tiles, still nearly opaque, show red at their middles.
    int tilesChecked = 0, tilesRed = 0;
    for (const auto& particle : shatter->particles()) {
        const Rectangle b = particle.tile->getBounds(nullptr);
        const Point mid{b.x + b.width / 2, b.y + b.height / 2};
        if (underRain(mid)) continue;
        ++tilesChecked;
        const pt::Rgb got = pt::rgbAt(*frame, mid.x, mid.y);
        tilesRed += got.r > 150 && got.g < 120 && got.b < 140;
    }
    ASSERT_GT(tilesChecked, 30);
    EXPECT_GE(tilesRed * 10, tilesChecked * 8);

    if (const char* path = std::getenv("GLOAMHALL_EFFECTS_SCREENSHOT")) writePng(*frame, path);
    runtime.stage().removeChildren();  // while the renderer is still there
}

}  // namespace
