/*
 * Drives the carousel of advertised games with taps and drags on a headless stage, and checks
 * which games its columns hold as the strip moves. Games sit two to a column, and at most four
 * column objects exist; a longer list is shown by moving an object from one end to the other and
 * refilling it. The play buttons follow the connection state of the shared catalogue and pass
 * addresses to an opener that only records them. The last test destroys the whole screen while
 * answers are still outstanding.
 */
#include "ads/admorvane/AdvertisementScreen.h"

#include <gtest/gtest.h>

#include "ads/AdMorvaneFixture.h"
#include "ads/admorvane/AdMorvaneSlotsContainerX4.h"
#include "platform/display/Stage.h"

namespace {

using testing_support::AdMorvaneFixture;
using testing_support::pngBytes;
using Response = testing_support::TestHttpServer::Response;

// The values are positional and nearly all strings, so reordering the fields of AdMorvaneData
// could mix them up here without a compile error. Titles count from 1.
std::vector<AdMorvaneData> games(int count) {
    std::vector<AdMorvaneData> out;
    for (int i = 1; i <= count; ++i)
        out.push_back({"Google", true, "Game " + std::to_string(i), "puzzle", "g1.png", "play.png",
                       "https://store.example.com/g" + std::to_string(i)});
    return out;
}

// The games a column object shows, by title.
std::vector<std::string> shownBy(const AdMorvaneSlotsLayer& layer) {
    std::vector<std::string> titles;
    // An odd number of games leaves a slot without content in the last column, so content is
    // tested before it is read.
    for (const auto& slot : layer.slots())
        if (slot->content()) titles.push_back(slot->content()->gameTitle);
    return titles;
}

class Carousel : public AdMorvaneFixture {
protected:
    std::shared_ptr<AdMorvaneSlotsContainerX4> show(
        std::vector<AdMorvaneData> data, std::vector<AdMorvaneSlotsContainerX4::Handler> handlers = {}) {
        AdMorvane::start();
        // The opener stores the address and reports success, so a tap has a visible result without
        // any browser being started.
        auto carousel = platform::make<AdMorvaneSlotsContainerX4>(
            std::move(data), std::move(handlers), platform::UrlOpener([this](const std::string& url) {
                opened.push_back(url);
                return true;
            }));
        // Position and scale are the screen's own, so the stage coordinates used for drags in
        // these tests meet the layout a player would see.
        carousel->setPosition(AdvertisementScreen::CAROUSEL_X, AdvertisementScreen::CAROUSEL_Y);
        carousel->setScale(AdvertisementScreen::CAROUSEL_SCALE);
        h.stage().addChild(carousel);
        h.advanceFrames(2);  // the arrows' pictures
        return carousel;
    }
    // A failed ASSERT in here leaves only this helper; the calling test carries on.
    void press(AdMorvaneSlotsContainerX4& carousel, bool right) {
        auto& arrow = right ? carousel.rightArrow() : carousel.leftArrow();
        ASSERT_NE(arrow, nullptr);
        ASSERT_TRUE(h.tapObject(*arrow));
    }
    std::vector<std::string> opened;
};

TEST_F(Carousel, ColumnsArrowsAndDraggingByTheNumberOfGames) {
    struct Case {
        int games;
        std::size_t layers;
        bool right;
        bool drag;
    };
    // Columns are games / 2 rounded up, and layers stop at four: 9 games need 5 columns but get 4
    // layers, showing 8 games. Two columns fit in view, so arrows and dragging start at the fifth
    // game.
    for (const auto& c : {Case{0, 0, false, false}, Case{1, 1, false, false}, Case{2, 1, false, false},
                          Case{3, 2, false, false}, Case{4, 2, false, false}, Case{5, 3, true, true},
                          Case{9, 4, true, true}}) {
        auto carousel = show(games(c.games));
        EXPECT_EQ(carousel->layers().size(), c.layers) << c.games;
        ASSERT_NE(carousel->leftArrow(), nullptr) << c.games;
        EXPECT_FALSE(carousel->leftArrow()->visible()) << c.games;
        EXPECT_EQ(carousel->rightArrow()->visible(), c.right) << c.games;
        EXPECT_EQ(carousel->dragAllowed(), c.drag) << c.games;
        EXPECT_GE(carousel->maxOffset(), 0) << c.games;
        std::size_t shown = 0;
        for (const auto& layer : carousel->layers()) shown += shownBy(*layer).size();
        EXPECT_EQ(shown, std::min<std::size_t>(c.games, 8)) << c.games;
        h.drag({600, 300}, {300, 300}, 200);
        EXPECT_EQ(carousel->currentValue() < 0, c.drag) << c.games;
        // All cases share one stage, so the old carousel has to go or it would stay there beside
        // the next.
        carousel->destroy();
        carousel->removeFromParent();
    }
}

TEST_F(Carousel, ThePagesRefillAsTheStripMoves) {
    auto carousel = show(games(9));
    auto first = carousel->layers().front();
    press(*carousel, true);
    // If this press counted as well, the strip would end at -870 and not at -435.
    press(*carousel, true);  // during the move: ignored
    h.advance(AdMorvaneSlotsContainerX4::ANIMATION_TIME_MS + 50);
    EXPECT_EQ(carousel->currentValue(), -435);
    // Nine games make columns 0 to 4. One step right takes column 0 out of view, so its object
    // moves to the back and is refilled as column 4, which holds only Game 9.
    EXPECT_EQ(carousel->layers().back(), first);
    EXPECT_EQ(shownBy(*first), std::vector<std::string>{"Game 9"});
    EXPECT_TRUE(carousel->leftArrow()->visible());
    EXPECT_TRUE(carousel->rightArrow()->visible()) << "five columns: three more to go";
    press(*carousel, false);
    h.advance(AdMorvaneSlotsContainerX4::ANIMATION_TIME_MS + 50);
    EXPECT_EQ(carousel->currentValue(), 0);
    EXPECT_EQ(carousel->layers().front(), first);
    EXPECT_EQ(shownBy(*first), (std::vector<std::string>{"Game 1", "Game 2"}));
}

TEST_F(Carousel, ADragThenTheArrowsSnapToColumns) {
    auto carousel = show(games(12));
    h.drag({600, 300}, {500, 300}, 100);
    EXPECT_DOUBLE_EQ(carousel->currentValue(), -100) << "the pointer's own distance, unscaled";
    // From -100 the arrow goes to the next column edge at -435, not a full step further to -535.
    press(*carousel, true);
    h.advance(AdMorvaneSlotsContainerX4::ANIMATION_TIME_MS + 50);
    EXPECT_DOUBLE_EQ(carousel->currentValue(), -435);
    press(*carousel, false);
    h.advance(AdMorvaneSlotsContainerX4::ANIMATION_TIME_MS + 50);
    EXPECT_DOUBLE_EQ(carousel->currentValue(), 0);
    // One fast drag across two column boundaries refills twice.
    h.drag({700, 300}, {-200, 300}, 17);
    // 700 to -200 is 900 to the left, and 900 / 435 is a little over 2, so two columns have
    // passed. The four objects must now hold columns 2 to 5, the last of the six that 12 games
    // fill.
    EXPECT_DOUBLE_EQ(carousel->currentValue(), -900);
    EXPECT_EQ(carousel->currentIndex(), 2);
    std::vector<int> columns;
    for (const auto& layer : carousel->layers()) columns.push_back(layer->column());
    EXPECT_EQ(columns, (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(Carousel, PlayButtonsFollowTheConnectionAndOpenOnlyStorePages) {
    server.route("/AdMorvane/", Response::reply(200, ""));
    server.route("/AdMorvane/Google/g1.png", Response::reply(200, pngBytes()));
    server.route("/AdMorvane/Resources/play.png", Response::reply(200, pngBytes()));
    auto ads = startOnline();
    auto data = games(3);
    data[1].gameUrl = "javascript:alert(1)//http://store.example.com";
    data[2].gameUrl = "kgame";
    int ownGames = 0;
    // Handlers match games by position: the two nulls belong to the first two games and the
    // function to the third, whose address is a plain word.
    auto carousel = show(data, {nullptr, nullptr, [&] { ++ownGames; }});
    std::vector<std::shared_ptr<AdMorvaneSlot>> slots;
    for (const auto& layer : carousel->layers())
        for (const auto& slot : layer->slots())
            if (slot->content()) slots.push_back(slot);
    ASSERT_EQ(slots.size(), 3u);
    ASSERT_TRUE(pumpUntil([&] { return slots[0]->built() && slots[1]->built() && slots[2]->built(); }));
    for (const auto& slot : slots) {
        EXPECT_TRUE(slot->playButton()->enabled());
        ASSERT_TRUE(h.tapObject(*slot->playButton()));
    }
    // The second game's address counts as external but is not a whole https address, so its tap
    // neither opens a page nor calls a handler.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/g1"});
    EXPECT_EQ(ownGames, 1);

    server.route("/AdMorvane/", Response::reply(503, ""));
    h.advance(AdMorvaneConstants::MONITOR_INTERVAL_MS);
    ASSERT_TRUE(pumpUntil([&] { return !ads->internetConnectionAvailable(); }));
    EXPECT_FALSE(slots[0]->playButton()->enabled());
    EXPECT_FALSE(slots[0]->playButton()->filters.empty()) << "grey";
    // True only says that the tap landed on the button; the unchanged count below shows that the
    // disabled button did nothing.
    ASSERT_TRUE(h.tapObject(*slots[0]->playButton()));
    EXPECT_EQ(opened.size(), 1u);
    server.route("/AdMorvane/", Response::reply(200, ""));
    h.advance(AdMorvaneConstants::MONITOR_INTERVAL_MS);
    ASSERT_TRUE(pumpUntil([&] { return ads->internetConnectionAvailable(); }));
    // The same slots recover by themselves, with no new carousel.
    EXPECT_TRUE(slots[0]->playButton()->enabled());
    EXPECT_TRUE(slots[0]->playButton()->filters.empty());
}

TEST_F(AdMorvaneFixture, ClosingTheWindowBeforeTheCatalogueOrItsPicturesArriveIsHarmless) {
    server.route("/AdMorvane/", Response::reply(200, ""));
    server.route("/AdMorvane/Google/g1.png", Response::hanging());
    server.route("/AdMorvane/Google/g2.png", Response::reply(200, pngBytes()));
    // The first round closes the screen with the catalogue still outstanding, the second with the
    // catalogue in but g1.png never answered.
    for (const bool catalogueIn : {false, true}) {
        server.route("/AdMorvane/AdMorvaneConfiguration.json",
                     catalogueIn ? Response::reply(200, testing_support::catalogueJson("Server ", 2))
                                 : Response::hanging());
        auto ads = startOnline();
        auto screen = platform::make<AdvertisementScreen>();
        h.stage().addChild(screen);
        if (catalogueIn) {
            ASSERT_TRUE(pumpUntil([&] { return screen->carousel() != nullptr; }));
            ASSERT_TRUE(server.waitForRequests(server.requests().size()));
        }
        screen->destroy();
        // A listener left behind would let the catalogue call into a destroyed screen. The frames
        // run next give any late callback the chance to show itself.
        EXPECT_EQ(ads->listenerCount(), 0u) << catalogueIn;
        for (int i = 0; i < 10; ++i) h.advanceFrames(1);
        h.runtime().slot<AdMorvane, std::shared_ptr<AdMorvane>>().reset();
    }
}

}  // namespace
