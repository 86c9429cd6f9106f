/*
 * Checks two particle effects in stepped time: a picture broken into square tiles that fall and
 * fade, and sparkles that circle a point. The explosion moves its tiles on 20 ms ticks and posts
 * EXPLOSION_FINISHED once when the last has faded; leaving the stage clears it without a post. The
 * ball adds a sparkle every 40 ms while it is on the stage, and each sparkle then runs for 3 s on
 * its own. Destroying a ball therefore stops new sparkles but lets the running ones finish,
 * whereas tearing down the scene must leave no tween or timer behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display/ArtFixture.h"
#include "display/Ball.h"
#include "display/BaseScene.h"
#include "display/BitmapExplosion.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/TweenManager.h"
#include "support/EventSpy.h"

namespace {

using platform::PixelData;
using testing_support::EventSpy;

// A picture whose every pixel tells where it is.
std::shared_ptr<PixelData> numbered(int w, int h) {
    // x goes in from bit 12 up and y below it, so pixels stay distinct and opaque while both are
    // under 4096. Pixel (10, 20) becomes 0xff00a014.
    auto p = PixelData::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p->setPixel32(x, y, 0xff000000u | uint32_t(x << 12) | uint32_t(y));
    return p;
}

// The reference owns nothing, so it must not be used after the tile and its pixels are gone. The
// tile's first child is taken to be a Bitmap without a check.
const PixelData& tilePixels(const BitmapExplosion::Particle& p) {
    return *static_cast<platform::Bitmap*>(p.tile->getChildAt(0))->pixelData();
}

class Explosion : public testing_support::ArtFixture {
protected:
    // The fade given here is the spread on top of a fixed 0.02 a tick: 0.01 allows 0.02 to 0.03,
    // and 0.003 allows 0.02 to 0.023.
    std::shared_ptr<BitmapExplosion> shatter(std::shared_ptr<PixelData> picture, double fade = 0.01) {
        auto e = platform::make<BitmapExplosion>(std::move(picture), 10, 100, fade);
        h.stage().addChild(e);
        return e;
    }
};

TEST_F(Explosion, TilesFollowThePicturesWidth) {
    struct Case {
        int w, h;
        std::size_t tiles;
    };
    // The width alone sets both sides of the grid: 200 x 120 gives 20 x 20 = 400 tiles, and 60 x
    // 200 gives 6 x 6 = 36, leaving out the rows below y 60. A width of 5 holds no whole tile of
    // 10.
    for (const Case& c : std::vector<Case>{{5, 40, 0}, {100, 100, 100}, {200, 120, 400}, {60, 200, 36}}) {
        auto e = shatter(numbered(c.w, c.h));
        EXPECT_EQ(e->particles().size(), c.tiles) << c.w << " x " << c.h;
        EXPECT_EQ(e->numChildren(), static_cast<int>(c.tiles));
    }
    // Too narrow for one tile: nothing runs and nothing is ever posted.
    auto none = shatter(numbered(5, 40));
    EventSpy finished(*none, {BitmapExplosion::EXPLOSION_FINISHED}, &h.clock());
    EXPECT_FALSE(none->running());
    h.advance(2000);
    EXPECT_TRUE(finished.records().empty());
}

TEST_F(Explosion, EachTileCopiesItsSquareAroundTheOrigin) {
    auto picture = numbered(200, 120);  // wider than high: the lower rows are empty
    const auto before = picture->pixels();
    auto e = shatter(picture);
    const auto& tiles = e->particles();
    ASSERT_EQ(tiles.size(), 400u);
    for (int c : {0, 7, 19}) {
        for (int r : {0, 5, 11, 19}) {
            // With 20 tiles to a column, column 7, row 5 is entry 7 * 20 + 5 = 145, which starts
            // at (70 - 100, 50 - 100) = (-30, -50).
            const auto& p = tiles[std::size_t(c * 20 + r)];  // columns outer
            EXPECT_EQ(p.tile->x(), c * 10 - 100);
            EXPECT_EQ(p.tile->y(), r * 10 - 100);  // the width again
            EXPECT_GE(p.tile->rotation(), -180);
            EXPECT_LE(p.tile->rotation(), 179);
            const PixelData& own = tilePixels(p);
            EXPECT_NE(&own, picture.get());
            EXPECT_EQ(own.width(), 10);
            EXPECT_EQ(own.height(), 10);
            // Rows from 12 on begin at or below the picture's foot at 120 and must be fully
            // transparent. Of the rows sampled here, that is row 19.
            const uint32_t corner = r * 10 < 120 ? picture->getPixel32(c * 10, r * 10) : 0u;
            EXPECT_EQ(own.getPixel32(0, 0), corner) << c << ", " << r;
            EXPECT_LE(std::abs(p.speedX), 5);
            EXPECT_GE(p.fade, 0.02);
            EXPECT_LT(p.fade, 0.03);
        }
    }
    EXPECT_EQ(picture->pixels(), before);  // the picture handed in is never written

    // The tile whose offsets from (10, 10) are both cut to 0 only falls.
    const auto& still = tiles[11 * 20 + 11];
    ASSERT_EQ(still.tile->x(), 10);
    EXPECT_EQ(still.speedX, 0);
    EXPECT_EQ(still.speedY, 0);
    // The fall speed grows by 0.2 each tick before it is added to y: 10 + 0.2 = 10.2, then 10.2 +
    // 0.4 = 10.6.
    h.advance(20);
    EXPECT_EQ(still.tile->x(), 10);
    EXPECT_NEAR(still.tile->y(), 10.2, 1e-9);
    h.advance(20);
    EXPECT_NEAR(still.tile->y(), 10.6, 1e-9);
}

TEST_F(Explosion, TilesFadeWithinTheirTicksAndTheEndIsPostedOnce) {
    auto e = shatter(numbered(100, 100), 0.003);
    EventSpy finished(*e, {BitmapExplosion::EXPLOSION_FINISHED}, &h.clock());
    // 1 / 0.023 is about 43.5, so even the fastest tile is still there after 43 ticks, and 1 /
    // 0.02 = 50 bounds the slowest.
    h.advance(43 * 20);
    EXPECT_EQ(e->particles().size(), 100u);  // 0.023 a tick at most: 44 ticks at least
    h.advance(7 * 20);
    EXPECT_TRUE(e->particles().empty());  // 0.02 a tick at least: 50 ticks at most
    EXPECT_EQ(e->numChildren(), 0);
    ASSERT_EQ(finished.records().size(), 1u);
    EXPECT_LE(finished.records()[0].time, 50 * 20);
    EXPECT_GE(finished.records()[0].time, 44 * 20);
    EXPECT_FALSE(e->running());
    h.advance(2000);
    EXPECT_EQ(finished.records().size(), 1u);
}

TEST_F(Explosion, LeavingTheStageClearsIt) {
    auto e = shatter(numbered(100, 80));
    EventSpy finished(*e, {BitmapExplosion::EXPLOSION_FINISHED}, &h.clock());
    // Ten ticks take at most 0.3 off a tile's alpha, so all 100 tiles are still there when the
    // explosion leaves the stage.
    h.advance(200);
    e->removeFromParent();
    EXPECT_EQ(e->numChildren(), 0);
    EXPECT_TRUE(e->particles().empty());
    EXPECT_FALSE(e->running());
    h.advance(2000);
    EXPECT_TRUE(finished.records().empty());
    e->destroy();
}

class Sparkles : public testing_support::ArtFixture {
protected:
    std::shared_ptr<BaseScene> scene = platform::make<BaseScene>();
    const platform::Point centre{300, 200};
};

TEST_F(Sparkles, OnlyOnTheStageOneEvery40Milliseconds) {
    auto ball = platform::make<Ball>(centre, 80, 12);
    scene->addChild(ball);
    // Having a parent is not enough: the scene itself is not on the stage yet, so a whole second
    // brings no sparkle.
    h.advance(1000);
    EXPECT_EQ(ball->numChildren(), 0);
    EXPECT_FALSE(ball->emitting());

    h.stage().addChild(scene);
    h.advance(40);
    ASSERT_EQ(ball->numChildren(), 1);
    auto first = std::dynamic_pointer_cast<platform::Sprite>(ball->childAt(0));
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->scaleX(), 0.5);
    const platform::ColorTransform& colour = first->colorTransform();
    // Offsets of 255 saturate red and green whatever the picture's colours; only blue varies,
    // which gives tints from yellow to white.
    EXPECT_EQ(colour.redOffset, 255);
    EXPECT_EQ(colour.greenOffset, 255);
    EXPECT_GE(colour.blueOffset, 0);
    EXPECT_LE(colour.blueOffset, 255);
    EXPECT_EQ(colour.redMultiplier, 1);
    // The centre's x of 300 plus the radius of 80.
    EXPECT_EQ(first->x(), 380);  // setting off right of the centre
    EXPECT_EQ(first->y(), 200);
    EXPECT_FALSE(ball->mouseEnabled || ball->mouseChildren);
    h.advance(360);
    EXPECT_EQ(ball->numChildren(), 10);
    EXPECT_GT(first->y(), 200);  // clockwise: down first
}

TEST_F(Sparkles, TwoTurnsInThreeSecondsEndingWhereTheyBegan) {
    h.stage().addChild(scene);
    auto ball = platform::make<Ball>(centre, 80);
    scene->addChild(ball);
    h.advance(40);
    // Destroying the ball after its first sparkle leaves exactly one to follow along the circle.
    ball->destroy();
    ASSERT_EQ(ball->numChildren(), 1);
    auto sparkle = ball->childAt(0);
    // Quadratic ease-out: three quarters of the way (540 degrees) at half the time.
    h.advance(1500);
    // 540 degrees is a turn and a half, so the sparkle is opposite its start, at 300 - 80 = 220.
    EXPECT_NEAR(sparkle->x(), 220, 4);
    EXPECT_NEAR(sparkle->y(), 200, 8);
    // 1500 + 1480 = 2980 ms, just short of the 3 s: the sparkle is almost home but still a child.
    // The next 40 ms take it past its end.
    h.advance(1480);
    EXPECT_NEAR(sparkle->x(), 380, 1);
    EXPECT_NEAR(sparkle->y(), 200, 1);
    h.advance(40);
    EXPECT_EQ(ball->numChildren(), 0);
    EXPECT_EQ(ball->parent(), scene.get());  // the ball stays, empty
}

TEST_F(Sparkles, AfterTheTeardownNoneIsAddedAndNoneIsLeft) {
    h.stage().addChild(scene);
    auto ball = platform::make<Ball>(centre, 80);
    scene->addChild(ball);
    // 800 / 40 = 20 sparkles, none of them old enough to have ended.
    h.advance(800);
    ASSERT_EQ(ball->numChildren(), 20);
    ball->destroy();
    ball->destroy();
    EXPECT_FALSE(ball->emitting());
    h.advance(40);
    EXPECT_EQ(ball->numChildren(), 20);
    h.advance(3000);
    EXPECT_EQ(ball->numChildren(), 0);
    EXPECT_EQ(h.runtime().tweens().tweenCount(), 0u);
    // Placed again, a torn-down ball stays dark.
    ball->removeFromParent();
    scene->addChild(ball);
    h.advance(200);
    EXPECT_EQ(ball->numChildren(), 0);
}

TEST_F(Sparkles, ASceneTornDownMidHintLeavesNothingRunning) {
    h.stage().addChild(scene);
    std::weak_ptr<Ball> weak;
    {
        auto ball = platform::make<Ball>(centre, 80);
        scene->addChild(ball);
        weak = ball;
    }
    auto held = platform::make<Ball>(centre, 80);  // one its hint still holds
    scene->addChild(held);
    h.advance(500);
    scene->destroy();
    EXPECT_TRUE(weak.expired());  // the scene held the last reference
    EXPECT_FALSE(held->emitting());
    h.advance(4000);
    EXPECT_EQ(held->numChildren(), 0);
    held->destroy();
    EXPECT_EQ(h.runtime().tweens().tweenCount(), 0u);
    // The timer count is checked as well, since a leftover emission timer would show neither as a
    // child nor as a tween.
    EXPECT_EQ(h.clock().pendingCount(), 0u);
}

}  // namespace
