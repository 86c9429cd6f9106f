#include "display/RainManager.h"

#include <gtest/gtest.h>

#include "display/ArtFixture.h"
#include "display/BaseDisplayObject.h"
#include "display/Button.h"
#include "display/Rain.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenManager.h"

namespace {

using platform::DisplayObject;

class RainTest : public testing_support::ArtFixture {
protected:
    RainTest() { h.stage().addChild(screen); }
    RainManager& rain() { return *RainManager::instance(); }
    int drops(const platform::DisplayObjectContainer& in) const {
        int n = 0;
        for (const auto& child : in.children()) n += dynamic_cast<Rain*>(child.get()) != nullptr;
        return n;
    }

    std::shared_ptr<platform::Sprite> screen = platform::make<platform::Sprite>();
};

TEST_F(RainTest, TwoDropsEvery20MillisecondsOnTopOfTheScreen) {
    screen->addChild(platform::make<platform::Sprite>());  // what the screen held before
    rain().initRain(screen);
    h.advance(19);
    EXPECT_EQ(screen->numChildren(), 1);
    h.advance(1);
    ASSERT_EQ(rain().rainArr().size(), 2u);
    EXPECT_EQ(screen->numChildren(), 3);
    for (const auto& drop : rain().rainArr()) {
        EXPECT_GE(screen->getChildIndex(drop.get()), 1);
        EXPECT_EQ(drop->y(), -60);
        EXPECT_GE(drop->x(), 50);
        EXPECT_LE(drop->x(), 1074);
        EXPECT_EQ(drop->rotation(), 7);
        EXPECT_FALSE(drop->mouseEnabled || drop->mouseChildren);
        EXPECT_GE(drop->speed(), 0.5);
        EXPECT_LT(drop->speed(), 1.9);
        EXPECT_EQ(drop->numChildren(), 1);  // one of the three pictures
    }
    h.advance(80);
    EXPECT_EQ(rain().rainArr().size(), 10u);
    EXPECT_EQ(drops(*screen), 10);
}

TEST_F(RainTest, ADropFallsSlantingToTheBottomAndGoes) {
    // The first drop: "rain1", a 1.2 s fall, x 562, drifting 90 px to the left.
    random().script({0.0, 0.5, 0.5, 0.5});
    rain().initRain(screen);
    h.advance(20);
    const std::shared_ptr<Rain> drop = rain().rainArr().front();
    ASSERT_DOUBLE_EQ(drop->speed(), 1.2);
    ASSERT_EQ(drop->x(), 562);
    const double bottom = 600 + drop->height();
    EXPECT_GT(bottom, 626);  // the picture is 26 px high, a little more when tilted

    h.advance(600);
    EXPECT_NEAR(drop->y(), (-60 + bottom) / 2, 12);
    EXPECT_NEAR(drop->x(), 562 - 45, 2);
    h.advance(560);
    EXPECT_NEAR(drop->y(), bottom, 40);
    EXPECT_EQ(drop->parent(), screen.get());
    h.advance(60);
    EXPECT_EQ(drop->parent(), nullptr);
    for (const auto& d : rain().rainArr()) EXPECT_NE(d, drop);
    // Falls of 0.5 to 1.9 s at two drops per 20 ms: never more than about 190 at once.
    h.advance(5000);
    EXPECT_LE(rain().rainArr().size(), 190u);
    EXPECT_GE(rain().rainArr().size(), 100u);
    EXPECT_EQ(drops(*screen), static_cast<int>(rain().rainArr().size()));
}

TEST_F(RainTest, TapsThroughTheDropsReachTheButtonsBeneath) {
    auto pixels = h.runtime().library().pixels("panelBg");  // 1024 x 90
    auto button = platform::make<Button>(pixels, false);
    button->name = "under_the_rain";
    button->setPosition(0, 300);
    screen->addChild(button);
    rain().initRain(screen);
    h.advance(1000);

    int over = 0;
    platform::Point spot{};
    const platform::Rectangle target = h.stageBounds(*button);
    for (const auto& drop : rain().rainArr()) {
        const platform::Rectangle r = h.stageBounds(*drop);
        const platform::Point centre{r.x + r.width / 2, r.y + r.height / 2};
        if (!target.contains(centre)) continue;
        ++over;
        spot = centre;
        EXPECT_EQ(h.hitTest(centre.x, centre.y), button.get());
    }
    ASSERT_GT(over, 0);
    h.tap(spot.x, spot.y);
    h.advance(250);
    ASSERT_EQ(bus.count(CustomEvents::BUTTON_CLICKED), 1u);
}

TEST_F(RainTest, NothingIsLeftOnceTheScreenLeavesTheStage) {
    auto menu = platform::make<BaseDisplayObject>();
    h.stage().addChild(menu);
    rain().initRain(menu);
    h.advance(500);
    ASSERT_GT(drops(*menu), 40);

    menu->removeFromParent();  // as a screen's teardown does
    EXPECT_EQ(menu->numChildren(), 0);
    EXPECT_TRUE(rain().rainArr().empty());
    EXPECT_FALSE(rain().raining());
    h.advance(3000);
    EXPECT_EQ(menu->numChildren(), 0);
    EXPECT_EQ(h.runtime().tweens().tweenCount(), 0u);

    // Back on the stage it stays dry until the rain is started again; a teardown mid-rain is the same.
    h.stage().addChild(menu);
    h.advance(100);
    EXPECT_EQ(menu->numChildren(), 0);
    rain().initRain(menu);
    h.advance(100);
    menu->destroy();
    h.advance(3000);
    EXPECT_EQ(menu->numChildren(), 0);
    EXPECT_TRUE(rain().rainArr().empty());
    EXPECT_EQ(h.runtime().tweens().tweenCount(), 0u);
}

TEST_F(RainTest, StartingAgainGivesOneRain) {
    rain().initRain(screen);
    rain().initRain(screen);
    h.advance(20);
    EXPECT_EQ(rain().rainArr().size(), 2u);

    // Over another screen: the first one dries at once and is no longer watched.
    auto other = platform::make<platform::Sprite>();
    h.stage().addChild(other);
    rain().initRain(other);
    EXPECT_EQ(drops(*screen), 0);
    h.advance(20);
    EXPECT_EQ(drops(*other), 2);
    screen->removeFromParent();
    h.advance(20);
    EXPECT_EQ(drops(*other), 4);

    // A screen that goes without ever leaving the stage ends its rain too.
    auto offStage = platform::make<platform::Sprite>();
    rain().initRain(offStage);
    h.advance(40);
    offStage.reset();
    h.advance(20);
    EXPECT_FALSE(rain().raining());
    EXPECT_TRUE(rain().rainArr().empty());
}

}  // namespace
