/*
 * Drives a headless stage with scripted presses, moves and releases, and checks which objects hear
 * which mouse events, how a dragged sprite moves, and which symbol a button shows. The fixture
 * places two 100-px boxes, a at the origin and b at x 200, so (50, 50) is over a, (250, 50) is
 * over b, and far points such as (600, 500) are over neither. The pointer's position and button
 * state carry over from one call to the next, so the order of steps within a test matters.
 */
#include "platform/input/PointerInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"
#include "support/EventSpy.h"
#include "support/HeadlessStage.h"

namespace {

using namespace platform;
using testing_support::EventSpy;
using testing_support::HeadlessStage;

// Moves and rolls are left out, so the expected sequences hold only what pressing and releasing
// cause.
const std::vector<std::string> kPointerTypes = {MouseEvent::kMouseDown, MouseEvent::kMouseUp, MouseEvent::kClick,
                                                MouseEvent::kDoubleClick};

// The square is drawn from the sprite's own origin, so its position is its top-left corner.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double size = 100) {
    auto s = make<Sprite>();
    s->name = name;
    s->graphics.beginFill(0xffffff);
    s->graphics.drawRect(0, 0, size, size);
    s->setPosition(x, y);
    return s;
}

class PointerInputTest : public ::testing::Test {
protected:
    HeadlessStage h;
    // The fixture shares ownership with the stage: taking a box off the stage does not free it
    // unless the pointer here is reset too.
    std::shared_ptr<Sprite> a = box("a", 0, 0);
    std::shared_ptr<Sprite> b = box("b", 200, 0);
    void SetUp() override {
        h.stage().addChild(a);
        h.stage().addChild(b);
    }
};

TEST_F(PointerInputTest, AClickNeedsPressAndReleaseOnTheSameTarget) {
    EventSpy spyA(*a, kPointerTypes), spyB(*b, kPointerTypes);
    h.press(50, 50);
    // The press began on a and ends on b, so each hears its own half and neither gets a click.
    h.release(250, 50);
    EXPECT_EQ(spyA.types(), std::vector<std::string>{"mouseDown"});
    EXPECT_EQ(spyB.types(), std::vector<std::string>{"mouseUp"});
    spyA.clear();
    h.tap(50, 50);
    EXPECT_EQ(spyA.types(), (std::vector<std::string>{"mouseDown", "mouseUp", "click"}));
}

TEST_F(PointerInputTest, DoubleClickReplacesTheSecondClickOnlyWhereAccepted) {
    a->doubleClickEnabled = true;
    EventSpy spyA(*a, kPointerTypes), spyB(*b, kPointerTypes);
    h.doubleTap(50, 50);
    h.doubleTap(250, 50);
    // The second release gives "doubleClick" in place of "click", not after it. b has not enabled
    // double clicks and gets two plain clicks.
    EXPECT_EQ(spyA.types(), (std::vector<std::string>{"mouseDown", "mouseUp", "click", "mouseDown", "mouseUp",
                                                      "doubleClick"}));
    EXPECT_EQ(spyB.count("click"), 2u);
    EXPECT_EQ(spyB.count("doubleClick"), 0u);

    // Too slow, too far, or on another target: two clicks.
    spyA.clear();
    // Separates these taps from the double taps above, so the first one cannot pair with an
    // earlier click.
    h.advance(1000);
    h.tap(50, 50);
    h.advance(PointerInput::kDoubleClickMs + 1);
    h.tap(50, 50);
    h.advance(100);
    // This tap is 40 px from the last one on both axes, too far to pair with it. Three clicks in
    // total mean that no two taps were joined.
    h.tap(90, 90);
    EXPECT_EQ(spyA.count("click"), 3u);
    EXPECT_EQ(spyA.count("doubleClick"), 0u);
}

TEST_F(PointerInputTest, EventsBubbleToTheStageWithTargetAndCurrentTarget) {
    // The bitmap covers (10, 10) to (20, 20) on the stage, so the tap at (15, 15) lands on it. Its
    // parent sprite is reported as the target, since the bitmap itself does not take the pointer.
    auto inner = make<Bitmap>(std::make_shared<PixelData>(10, 10));
    auto child = box("child", 10, 10, 20);
    a->addChild(child);
    child->addChild(inner);
    std::vector<std::string> seen;
    for (DisplayObject* node : std::vector<DisplayObject*>{child.get(), a.get(), &h.stage()}) {
        node->listen(MouseEvent::kClick, [&seen](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            // The target stays the same along the way up, while the current object is the node
            // whose listener is running.
            seen.push_back(m.targetObject()->name + ">" + m.currentObject()->name);
        });
    }
    h.tap(15, 15);
    EXPECT_EQ(seen, (std::vector<std::string>{"child>child", "child>a", "child>stage"}));
}

TEST_F(PointerInputTest, TheStageHearsEveryReleaseAndMove) {
    EventSpy stage(h.stage(), {MouseEvent::kMouseUp, MouseEvent::kMouseMove});
    h.press(50, 50);
    h.move(600, 500);
    h.release(600, 500);  // over nothing: the stage is the target
    h.move(250, 50);
    // The first entry is the explicit move: the press at (50, 50) reports no mouseMove of its own.
    ASSERT_EQ(stage.types(), (std::vector<std::string>{"mouseMove", "mouseUp", "mouseMove"}));
    EXPECT_EQ(stage.records()[1].target, &h.stage());
    EXPECT_EQ(stage.records()[2].target, b.get());
}

TEST_F(PointerInputTest, RollOutWhenThePointerLeaves) {
    EventSpy spy(*a, {MouseEvent::kRollOver, MouseEvent::kRollOut});
    h.move(50, 50);
    // A move within the same object brings no second rollOver.
    h.move(60, 60);
    h.move(500, 500);
    EXPECT_EQ(spy.types(), (std::vector<std::string>{"rollOver", "rollOut"}));
}

TEST_F(PointerInputTest, DragKeepsThePointerOffsetAndItsBounds) {
    h.press(30, 40);
    a->startDrag();
    h.move(130, 60);
    // The press held a 30 px right and 40 px below its corner, so the pointer at (130, 60) puts
    // the corner at (100, 20).
    EXPECT_EQ(a->x(), 100);
    EXPECT_EQ(a->y(), 20);
    a->stopDrag();
    h.release(130, 60);
    h.move(500, 500);
    EXPECT_EQ(a->x(), 100);

    h.press(150, 40);
    // The bounds limit the sprite's position, not its edges: x stops at 300 although its right
    // side then reaches 400.
    a->startDrag(false, Rectangle{0, 0, 300, 50});
    h.drag({150, 40}, {900, 900}, 200);
    EXPECT_EQ(a->x(), 300);
    EXPECT_EQ(a->y(), 50);
    a->stopDrag();
    EXPECT_FALSE(a->dragging());
}

TEST_F(PointerInputTest, DragInAScaledParentMovesInParentCoordinates) {
    auto zoomed = make<Sprite>();
    zoomed->setScale(2);
    h.stage().addChild(zoomed);
    auto item = box("item", 10, 10, 10);
    zoomed->addChild(item);
    h.press(25, 25);
    item->startDrag();
    h.move(45, 25);
    // The pointer moves 20 px on the stage, which is 10 units inside the parent scaled by 2, so x
    // goes from 10 to 20.
    EXPECT_EQ(item->x(), 20);
}

TEST_F(PointerInputTest, TapPointForStepsAroundCovers) {
    auto cover = make<Bitmap>(std::make_shared<PixelData>(60, 100));
    h.stage().addChild(cover);  // covers the left 60 px of a
    // The middle of a, (50, 50), lies under the cover, so the search has to find a point further
    // right.
    auto p = h.tapPointFor(*a);
    ASSERT_TRUE(p.has_value());
    EXPECT_GE(p->x, 60);
    EventSpy spy(*a, {MouseEvent::kClick});
    EXPECT_TRUE(h.tapObject(*a));
    EXPECT_EQ(spy.count("click"), 1u);
    // The cover is now 120 px wide, more than a's 100, so no point of a is left to tap.
    cover->setScaleX(2);  // all of it now
    EXPECT_FALSE(h.tapPointFor(*a).has_value());
}

// A roll-out handler may close what the pointer works with: the panel it leaves, or the object
// about to be pressed. Nothing else holds them here.
TEST_F(PointerInputTest, RollOutHandlersMayRemoveWhatThePointerWorksWith) {
    auto panel = make<Sprite>();
    panel->addChild(box("inner", 0, 0, 50));
    panel->setPosition(400, 0);
    h.stage().addChild(panel);
    h.move(420, 20);
    // Captures a raw pointer, because a shared one would keep the panel alive through its own
    // child's listener.
    panel->getChildAt(0)->listen(MouseEvent::kRollOut,
                                 [this, closing = panel.get()](Event&) { h.stage().removeChild(closing); });
    // From here the stage holds the last reference, so the handler frees the panel, and the inner
    // box it runs for, in the middle of the roll-out. The tap on a must still end in a click.
    panel.reset();
    EventSpy spyA(*a, kPointerTypes);
    h.tap(50, 50);
    EXPECT_EQ(spyA.count("click"), 1u);

    // Here the roll-out from a removes b just as the pointer arrives to press it, and with b reset
    // below, that removal drops its last owner.
    a->listen(MouseEvent::kRollOut, [this, pressed = b.get()](Event&) { h.stage().removeChild(pressed); });
    b.reset();
    h.tap(250, 50);
    // Panel and b are gone, which leaves a.
    EXPECT_EQ(h.stage().numChildren(), 1);
}

TEST_F(PointerInputTest, StopDragWorksOffTheStage) {
    h.press(30, 40);
    a->startDrag();
    // Taken off the stage in mid-drag, so stopDrag has to end the drag without a stage to reach it
    // through. The later move, after a is added again, must not shift it.
    a->removeFromParent();
    a->stopDrag();
    EXPECT_FALSE(a->dragging());
    h.stage().addChild(a);
    h.move(300, 300);
    EXPECT_EQ(a->x(), 0);
}

TEST_F(PointerInputTest, ButtonSymbolsFollowThePointer) {
    auto button = make<SimpleButton>(box("up", 0, 0), box("over", 0, 0), box("down", 0, 0));
    button->setPosition(400, 0);
    h.stage().addChild(button);
    using State = SimpleButton::State;
    // Used directly for what the stage helper's calls above do not express: the pointer leaving
    // altogether, and touch as the kind of pointer.
    auto& input = h.runtime().input();
    struct Step {
        std::function<void()> act;
        State expected;
    };
    // The steps form one sequence, each starting from the state the previous one left. The button
    // spans x 400 to 500, so (450, 50) is inside and (700, 300) outside. Down needs both a press
    // begun on the button and the pointer over it: leaving while held shows Up and returning shows
    // Down again, but a press begun outside stays Up over the button until it is released.
    const std::vector<Step> steps = {
        {[&] { h.move(450, 50); }, State::Over},
        {[&] { h.press(450, 50); }, State::Down},
        {[&] { h.move(700, 300); }, State::Up},  // held outside
        {[&] { h.move(450, 50); }, State::Down},
        {[&] { h.release(450, 50); }, State::Over},
        {[&] { h.move(700, 300); }, State::Up},
        {[&] { h.press(700, 300); }, State::Up},
        {[&] { h.move(450, 50); }, State::Up},  // pressed elsewhere
        {[&] { h.release(450, 50); }, State::Over},
        {[&] { input.leave(); }, State::Up},
        {[&] { input.press({450, 50}, PointerInput::Kind::Touch); }, State::Down},
        {[&] { input.release({450, 50}, PointerInput::Kind::Touch); }, State::Up},  // no hover on touch
        {[&] { h.move(451, 50); }, State::Over},
        {[&] { button->enabled = false, h.move(452, 50); }, State::Up},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        EXPECT_EQ(button->state(), steps[i].expected) << "step " << i;
    }
}

}  // namespace
