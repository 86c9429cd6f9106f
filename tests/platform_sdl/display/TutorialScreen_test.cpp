/*
 * Renders tutorial pages and hint buttons with the game's fonts and art, then judges the frame by
 * its pixels and the texts by their bounds. The setup runs in order: video, renderer, runtime,
 * font metrics, assets, library art, game info. One metrics object serves both the layout and the
 * painter, so text is measured and drawn with the same fonts. For each language the texts must be
 * loaded before the pages are built; a page is then shown, drawn, checked and destroyed before the
 * next is shown. The hint buttons come last, over a plain colour.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/Language_data.h"
#include "core/TimeManager.h"
#include "display/Button.h"
#include "display/Text.h"
#include "hoengine/GemsKeysTutorial.h"
#include "hoengine/HintBtn.h"
#include "hoengine/HintTutorial.h"
#include "hoengine/HoTutorial.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/files/AssetFiles.h"
#include "platform/files/LibraryPixelLoader.h"
#include "platform/render/PngWriter.h"
#include "platform/text/TextPainter.h"
#include "platform/text/TtfFontMetrics.h"
#include "platform_sdl/SdlTestSupport.h"
#include "platform_sdl/support/QueueWait.h"

namespace {

using namespace platform;
namespace pt = platform::testing;

// The three channel differences are summed and the limit is strict: with a limit of 60, colours 20
// apart in each channel still count as the same.
bool differs(pt::Rgb a, pt::Rgb b, int by) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > by;
}

// The tutorial pages in Russian and German (the longest words) and the two hint buttons, spent
// with its "+" and ready, drawn by the real renderer. GLOAMHALL_TUTORIAL_SCREENSHOTS names a
// folder for pictures of them.
TEST(TutorialScreen, PagesShowIconAndWordsAndTheHintButtonsTheirLooks) {
    // Locals go in reverse order, so the video and the renderer, declared first, outlive the
    // runtime.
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
    auto info = std::make_shared<GameInfo>();
    // The test keeps its own handle on the game info, so it can still change the hint count after
    // the pages are done.
    GameManager::instance().setGameInfo(info);
    const char* folder = std::getenv("GLOAMHALL_TUTORIAL_SCREENSHOTS");
    const auto backdrop = runtime.library().pixels("tutorial_bg");
    ASSERT_TRUE(backdrop);

    for (const char* language : {"ru", "de"}) {
        // The texts report through the runtime's queue, which nobody else drains here, so the
        // pages wait for this flag.
        bool ready = false;
        auto texts = make<Language_data>([&ready] { ready = true; }, language);
        ASSERT_TRUE(testing_support::drainUntil(runtime.queue(), [&ready] { return ready; }));
        for (const auto& [file, page] :
             {std::pair<std::string, std::shared_ptr<TutorialPage>>{"ho", make<HoTutorial>(false, true)},
              {"hint", make<HintTutorial>(false, true)},
              {"gems", make<GemsKeysTutorial>(false, true)}}) {
            SCOPED_TRACE(file + " " + language);
            runtime.stage().addChild(page);
            const auto frame = r.frame(runtime.stage());
            ASSERT_TRUE(frame);
            if (folder) writePng(*frame, std::string(folder) + "/" + file + "_" + language + ".png");
            // The icon over the backdrop, at its middle.
            const Point icon{84 + 130, 105 + 130};
            // The icon's middle is at 214, 235 in the frame; the reference colour is read at 214,
            // 319 in the backdrop picture's own coordinates.
            const uint32_t bg = backdrop->getPixel32(int(icon.x), int(icon.y + 84));
            EXPECT_TRUE(differs(pt::rgbAt(*frame, icon.x, icon.y),
                                {int((bg >> 16) & 0xff), int((bg >> 8) & 0xff), int(bg & 0xff)}, 60));
            // The body in dark ink, every line of it inside the page.
            std::shared_ptr<Text> body;
            // The body has no name to look up, so it is known by its y of 150; with several
            // matches the last wins, with none the test stops below.
            for (const auto& child : page->children())
                if (auto t = std::dynamic_pointer_cast<Text>(child); t && t->y() == 150) body = t;
            ASSERT_TRUE(body);
            const Rectangle b = body->getBounds(nullptr);
            EXPECT_LT(b.bottom(), 480);  // above the OK button
            // Every second pixel is sampled in both directions, about a quarter of the area, so
            // more than 200 dark samples mean roughly 800 dark pixels.
            int ink = 0;
            for (double y = b.y; y < b.bottom(); y += 2)
                for (double x = b.x; x < b.right(); x += 2) {
                    const pt::Rgb p = pt::rgbAt(*frame, x, y);
                    // Dark means a channel sum under 150: a grey of 40 gives 120 and counts, a
                    // grey of 60 gives 180 and does not.
                    ink += p.r + p.g + p.b < 150;
                }
            EXPECT_GT(ink, 200);
            page->destroy();
        }
    }

    // The hint buttons as the panel holds them: no single hints left, triple hints ready.
    info->setSingleHint(0);
    auto screen = make<Sprite>();
    screen->addChild(make<Bitmap>(PixelData::create(1024, 600, 0xff204060)));
    runtime.stage().addChild(screen);
    // The hint count was set to zero above, before the buttons are built, so the single one starts
    // out spent.
    auto single = make<HintBtn>(std::dynamic_pointer_cast<MovieClip>(runtime.library().create("hint1_mc")), false);
    auto triple = make<HintBtn>(std::dynamic_pointer_cast<MovieClip>(runtime.library().create("hint2_mc")), true);
    single->setPosition(860, 540);
    triple->setPosition(960, 540);
    screen->addChild(single);
    screen->addChild(triple);
    triple->activeBtn();
    const auto frame = r.frame(runtime.stage());
    ASSERT_TRUE(frame);
    if (folder) writePng(*frame, std::string(folder) + "/hint_buttons.png");
    // The expected colour is read from the middle of the art itself, so a redrawn "+" needs no new
    // number here.
    const auto plus = runtime.library().pixels("addBtn");
    const uint32_t mid = plus->getPixel32(plus->width() / 2, plus->height() / 2);
    // Asking for the bounds finds the "+" wherever the button has placed it.
    const Rectangle shown = single->addHintBtn()->texture()->getBounds(nullptr);
    EXPECT_TRUE(pt::near(*frame, shown.x + shown.width / 2, shown.y + shown.height / 2,
                         {int((mid >> 16) & 0xff), int((mid >> 8) & 0xff), int(mid & 0xff)}, 40));
    single->destroy();
    triple->destroy();
    runtime.stage().removeChildren();  // while the renderer is still there
    // The time manager is reached through a shared instance and not owned by the test, so it is
    // ended by hand while the runtime still exists.
    TimeManager::getInstance()->destroy();
}

}  // namespace
