/*
 * Checks a room seen through a torch: how presses move the torch and its cover mask, which taps
 * reach the objects, and how zoom, edge scrolling and hints work with them. The torch's position
 * is in room coordinates while the pointer works in stage coordinates, so the tests convert
 * between the two, and again after each zoom. Torch and mask have to stand at the same point, so a
 * test that places one by hand places the other as well.
 */
#include "hoengine/SpyGlassHoScenes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hoengine/HoSceneFixture.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"

namespace {

using platform::Point;
using testing_support::FixtureSpyGlass;

class SpyGlass : public testing_support::HoSceneFixture {
protected:
    void SetUp() override { glass = open<FixtureSpyGlass>(HoType::IMAGES); }
    Point torchOnStage() const { return glass->localToGlobal({glass->torch()->x(), glass->torch()->y()}); }
    Point torchInRoom() const { return {glass->torch()->x(), glass->torch()->y()}; }
    // The middle of an object's picture on the stage.
    Point middleOf(const BaseItem& item) {
        const auto box = item.getBounds(&h.stage());
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    std::shared_ptr<FixtureSpyGlass> glass;
};

TEST_F(SpyGlass, AFarPressGlidesTheTorchAndALowOrNearOneDragsIt) {
    struct Case {
        Point press;
        bool glides;
    };
    // The torch stands at room (512, 300), stage (512, 216), 260 wide.
    for (const Case& c : {Case{{200, 120}, true}, Case{{560, 240}, false}, Case{{200, 420}, false}}) {
        glass->torch()->setPosition(512, 300);
        glass->coverMask()->setPosition(512, 300);
        const Point target = glass->globalToLocal(c.press);
        h.press(c.press.x, c.press.y);
        h.advance(200);
        if (c.glides) {
            // Halfway through the 400 ms glide the torch is still on its way. It arrives exactly
            // at the pressed point, and the mask with it.
            EXPECT_NE(torchInRoom(), target);
            h.advance(200);
            EXPECT_EQ(torchInRoom(), target);
            EXPECT_EQ(glass->coverMask()->x(), target.x);
            EXPECT_FALSE(glass->following());
        } else {
            EXPECT_EQ(torchInRoom(), (Point{512, 300}));
            EXPECT_TRUE(glass->following());
            // The torch moves by the pointer's offset and doesn't jump to it: (512 + 30, 300 - 20)
            // = (542, 280). The new place shows after a frame has run.
            h.move(c.press.x + 30, c.press.y - 20);
            h.advanceFrames(1);
            EXPECT_EQ(torchInRoom(), (Point{542, 280}));
        }
        h.release(c.press.x, c.press.y);
        EXPECT_FALSE(glass->following());
        EXPECT_FALSE(glass->scrolling());
        h.advance(500);
    }
}

TEST_F(SpyGlass, ATapOnTheDarknessIsAMissAndATapInTheOpeningFinds) {
    auto object = wantedAt(0);
    const Point at = middleOf(*object);
    // The torch away on the other side of the room: the object lies in the darkness.
    const Point away = glass->globalToLocal({at.x < 512 ? at.x + 450 : at.x - 450, at.y});
    glass->torch()->setPosition(away.x, away.y);
    glass->coverMask()->setPosition(away.x, away.y);
    h.tap(at.x, at.y);  // sends the torch there, over the darkness
    EXPECT_FALSE(object->taken());
    EXPECT_EQ(glass->_badClick, 1);
    // Waits out the glide, so the opening lies over the object when the same point is tapped
    // again.
    h.advance(400);
    h.tap(at.x, at.y);
    EXPECT_TRUE(object->taken());
    EXPECT_EQ(glass->_badClick, 0);
}

TEST_F(SpyGlass, ADoubleClickOnTheDarknessDoesNothingAndOneInTheOpeningZooms) {
    h.doubleTap(150, 100);
    h.advance(500);
    EXPECT_EQ(glass->scaleX(), 1);
    EXPECT_EQ(glass->_badClick, 2);  // both taps landed on the cover
    h.advance(4000);

    const Point lens = torchOnStage();
    h.doubleTap(lens.x, lens.y);
    // The lens takes its new scale at once, while the room needs the time advanced below to reach
    // its own.
    EXPECT_EQ(glass->torch()->scaleX(), SpyGlassHoScenes::kZoomedLensScale);
    EXPECT_EQ(glass->coverMask()->scaleX(), SpyGlassHoScenes::kZoomedLensScale);
    h.advance(500);
    EXPECT_EQ(glass->scaleX(), Constants::ZOOM_SCALE_MAX);
    EXPECT_EQ(Constants::CURRENT_ZOOM_SCALE, 1);  // gems still fly as at scale 1
    EXPECT_FALSE(glass->takesPresses());           // the torch does the dragging

    // Read again, because zooming the room has changed where the lens appears on the stage.
    const Point zoomedLens = torchOnStage();
    h.doubleTap(zoomedLens.x, zoomedLens.y);
    EXPECT_EQ(glass->torch()->scaleX(), 1);
    h.advance(500);
    EXPECT_EQ(glass->scaleX(), 1);
    EXPECT_EQ(glass->y(), BaseGameScene::kRoomY);
}

TEST_F(SpyGlass, AHeldPointerNearAnEdgeScrollsTheRoomOnlyWhenZoomed) {
    auto holdAtRightEdge = [&] {
        // Pressing on the lens itself starts a drag and not a glide, so the pointer can then carry
        // the torch to the edge.
        const Point lens = torchOnStage();
        h.press(lens.x, lens.y);
        h.move(1000, lens.y);
        h.advanceFrames(5);
    };
    holdAtRightEdge();
    EXPECT_EQ(glass->x(), 0);
    h.release(1000, 200);
    glass->torch()->setPosition(512, 300);
    glass->coverMask()->setPosition(512, 300);
    h.advance(1000);

    const Point lens = torchOnStage();
    h.doubleTap(lens.x, lens.y);
    h.advance(500);
    const double zoomedX = glass->x();
    holdAtRightEdge();
    EXPECT_LT(glass->x(), zoomedX);
    // The room moves in whole steps, so the distance covered leaves no remainder.
    EXPECT_EQ(std::fmod(zoomedX - glass->x(), SpyGlassHoScenes::kScrollStep), 0);
    EXPECT_NEAR(torchOnStage().x, 1000, 1e-6);  // the torch stays under the pointer
    h.advanceFrames(200);
    EXPECT_GT(glass->x(), -Constants::SCENE_WIDTH / 2);  // never past the room's edge

    // Torn down while held: nothing runs on.
    const auto frameListeners = h.clock().frames().listenerCount();
    scene->destroy();
    EXPECT_LT(h.clock().frames().listenerCount(), frameListeners);
    EXPECT_FALSE(glass->scrolling());
    scene.reset();
    // The release and the frames come after the scene is gone and must not reach anything of it.
    h.release(1000, 200);
    h.advanceFrames(5);
}

TEST_F(SpyGlass, AHintGlidesTheTorchToTheFirstWantedObject) {
    const Point lens = torchOnStage();
    h.doubleTap(lens.x, lens.y);
    h.advance(500);
    glass->onHitClick(1);
    EXPECT_EQ(glass->torch()->scaleX(), 1);
    // Compared in room coordinates, so the room zooming out during the glide doesn't shift the
    // target.
    const Point target = *glass->getItemPos();
    h.advance(400);
    EXPECT_EQ(torchInRoom(), target);
    EXPECT_EQ(Point(glass->coverMask()->x(), glass->coverMask()->y()), target);
    h.advance(200);
    EXPECT_EQ(glass->scaleX(), 1);
}

}  // namespace
