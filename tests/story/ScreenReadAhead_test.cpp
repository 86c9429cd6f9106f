/*
 * Guards the lists of pictures read ahead against drifting from what the screens really show. Each
 * case builds a screen, walks its display tree for large bitmaps and looks up every source name in
 * the list belonging to the step before that screen. A failure names the screen and the picture
 * that is not in the list.
 */
#include "story/ScreenReadAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/display/Bitmap.h"
#include "story/GiftsWindow.h"
#include "story/MapaQuest.h"
#include "story/ModeSelectScreen.h"
#include "story/PauseScreen.h"
#include "story/PointSummary.h"
#include "story/StarsTutorial.h"
#include "story/StoryBigMap.h"
#include "story/StoryWindowsFixture.h"

namespace {

using namespace testing_support;

// A picture this large costs a long frame to decode when its screen opens.
constexpr int64_t kLargePixels = 250'000;

// Adds to out without clearing it, visiting an object first and then its children in depth.
// Bitmaps without pixel data are passed over. The width is widened before multiplying so the
// product cannot overflow an int, and the limit is inclusive: 500 by 500 is exactly 250000 and
// counts.
void largePictures(const platform::DisplayObject& object, std::vector<std::string>& out) {
    if (auto* bitmap = dynamic_cast<const platform::Bitmap*>(&object); bitmap && bitmap->pixelData()) {
        const auto& picture = *bitmap->pixelData();
        if (int64_t(picture.width()) * picture.height() >= kLargePixels) out.push_back(picture.source);
    }
    if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children()) largePictures(*child, out);
}

class ScreenReadAheadTest : public StoryWindowsFixture {
protected:
    void SetUp() override { startStory(); }
};

// Every large picture of each screen is in what the screen before it reads ahead: a screen that
// gains one (or a renamed picture) would decode it as it opens.
TEST_F(ScreenReadAheadTest, EachScreensLargePicturesAreReadAheadForIt) {
    struct Case {
        const char* screen;
        std::function<std::shared_ptr<BaseDisplayObject>()> make;
        std::vector<std::string> readAhead;
    };
    // The screens are made by functions rather than up front, so that only one exists at a time
    // and each is built after the story has started. The pause, gift and result windows share the
    // play list.
    const std::vector<Case> cases = {
        {"big map", [] { return platform::make<StoryBigMap>(); }, ScreenReadAhead::bigMapPictures()},
        {"mission map", [] { return platform::make<MapaQuest>(); }, ScreenReadAhead::missionMapPictures()},
        {"stars tutorial", [] { return platform::make<StarsTutorial>(); },
         ScreenReadAhead::missionMapFromBigMap()},
        {"mode choice",
         [this] { return platform::make<ModeSelectScreen>(h.runtime().library().pixels("picture"), "ho"); },
         ScreenReadAhead::missionMapAhead({})},
        {"pause window", [] { return platform::make<PauseScreen>(); }, ScreenReadAhead::playPictures()},
        {"gift window", [] { return platform::make<GiftsWindow>(); }, ScreenReadAhead::playPictures()},
        {"result window",
         [this] { return platform::make<PointSummary>(story()->gameConf().currentSceneNum, 10, 20); },
         ScreenReadAhead::playPictures()},
    };
    for (const Case& c : cases) {
        auto screen = c.make();
        main->addChild(screen);
        std::vector<std::string> large;
        largePictures(*screen, large);
        // Without a large picture the loop below would have nothing to check and the case would
        // pass without proving anything.
        EXPECT_FALSE(large.empty()) << c.screen;
        for (const auto& picture : large)
            EXPECT_TRUE(std::find(c.readAhead.begin(), c.readAhead.end(), picture) != c.readAhead.end())
                << c.screen << " decodes " << picture << " as it opens";
        screen->destroy();
    }
}

}  // namespace
