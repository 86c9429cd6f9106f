/*
 * Taps findable objects, gems, decoys, multi-copy entries and shells in a room and checks what
 * they report and when. A test opens a room, enables what it needs with want(), taps at a point
 * that onStage() converts from the object's space, and moves the clock by hand, so an animation
 * can be checked one millisecond before its end and again at its end. Spies stamp the events they
 * record with the time of that same clock. The score, gem and pearl counts are static members of
 * Constants, so they outlive a room and carry over from one to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display/Ball.h"
#include "display/BitmapExplosion.h"
#include "hoengine/MultiItem.h"
#include "hoengine/Pearl.h"
#include "hoengine/RoomFixture.h"
#include "hoengine/TrashItem.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/TweenManager.h"

namespace {

using platform::Point;
using testing_support::asset;
using testing_support::EventSpy;
using testing_support::kBlade;
using testing_support::kCookie;
using testing_support::kPlate;
using testing_support::roomLayout;

class SceneItems : public testing_support::RoomFixture {
protected:
    // The spy shares the test's clock, so the time of a record can be compared with clock readings
    // taken in the test. It listens for just these two events, so the size of its record list
    // counts clicks and takes together.
    std::unique_ptr<EventSpy> spyOn(platform::EventSource& object) {
        return std::make_unique<EventSpy>(
            object, std::vector<std::string>{CustomEvents::ITEM_CLICKED, CustomEvents::ITEM_TAKEN}, &h.clock());
    }
    // Gives the first glow in the list, or null if there is none. The pointer goes into the
    // object's own filter list, so the tests call this anew after each advance and don't keep the
    // result.
    const platform::GlowFilter* glow(const platform::DisplayObject& object) {
        for (const auto& f : object.filters)
            if (auto* g = std::get_if<platform::GlowFilter>(&f)) return g;
        return nullptr;
    }
};

TEST_F(SceneItems, ATapFindsOnlyAnEnabledObjectThatNothingCovers) {
    struct Case {
        const char* what;
        std::string object;
        bool takesTaps;
        Point local;  // where the tap lands, in the object's space
        bool found;
    };
    for (const Case& c : {Case{"hit square, up and left of the corner", kCookie, true, {-20, -20}, true},
                          Case{"middle of the picture", kCookie, true, {29, 20}, true},
                          Case{"listed but not enabled", kPlate, false, {35, 35}, false},
                          Case{"under a picture lying over it", kBlade, true, {20, 40}, false}}) {
        SCOPED_TRACE(c.what);
        open();
        auto object = room->item(c.object);
        room->want(object, c.takesTaps);
        auto events = spyOn(*object);
        tapAt(onStage(*object, c.local.x, c.local.y));
        EXPECT_EQ(events->count(CustomEvents::ITEM_CLICKED), c.found ? 1u : 0u);
        EXPECT_EQ(object->taken(), c.found);
        // A tap that finds nothing is not lost: it counts as one miss for the room, whether the
        // object was disabled or covered.
        EXPECT_EQ(room->_badClick, c.found ? 0 : 1);
        // The next case opens a room of its own, so this one has to go first.
        room->destroy();
    }
}

TEST_F(SceneItems, AFindPostsClickedAtOnceAndTakenOneSecondLaterOnceEach) {
    open();
    auto cookie = room->item(kCookie);
    room->want(cookie);
    auto events = spyOn(*cookie);
    // Moves the clock on before the tap, so a record stamped with the tap's time can't be confused
    // with one stamped at the start.
    h.advance(1000);
    const int64_t t0 = h.clock().now();
    const Point middle = onStage(*cookie, 29, 20);
    tapAt(middle);
    ASSERT_EQ(events->count(CustomEvents::ITEM_CLICKED), 1u);
    EXPECT_EQ(events->records()[0].time, t0);
    // The pointer form of any_cast gives null unless the stored type matches exactly. The event
    // therefore has to carry a shared_ptr<BaseItem>, not a pointer to the derived class.
    EXPECT_EQ(*std::any_cast<std::shared_ptr<BaseItem>>(&events->records()[0].data), cookie);
    EXPECT_EQ(room->children().back(), cookie);  // drawn over the rest of the room
    // The picture has left the object by now, and the explosion looked for below stands among the
    // object's children.
    EXPECT_EQ(cookie->texture()->parent(), nullptr);
    bool shatters = false;
    for (const auto& child : cookie->children()) shatters |= dynamic_cast<BitmapExplosion*>(child.get()) != nullptr;
    EXPECT_TRUE(shatters);

    tapAt(middle);  // in its found animation it takes no taps: the room gets this one
    EXPECT_EQ(room->_badClick, 1);
    // 999 ms is one short of the full second: the object has shrunk to 0.4 but is not yet reported
    // as taken. The next millisecond posts ITEM_TAKEN and hides it.
    h.advance(999);
    EXPECT_EQ(events->count(CustomEvents::ITEM_TAKEN), 0u);
    EXPECT_DOUBLE_EQ(cookie->scaleX(), 0.4);
    h.advance(1);
    ASSERT_EQ(events->count(CustomEvents::ITEM_TAKEN), 1u);
    EXPECT_EQ(events->records().back().time, t0 + 1000);
    EXPECT_FALSE(cookie->visible());
    // Waits well past the end to show that neither event is repeated: the two records are the
    // click and the take.
    h.advance(3000);
    EXPECT_EQ(events->records().size(), 2u);
}

TEST_F(SceneItems, TheFindTintsTheObjectsOwnCopyOfItsPicture) {
    open();
    // One opaque blue pixel block serves both pictures. If the find tinted it in place, the second
    // picture would change colour too.
    auto shared = platform::PixelData::create(4, 4, 0xff0000ffu);
    auto other = platform::make<platform::Bitmap>(shared);  // the panel's picture of the same symbol
    auto object = platform::make<HoItem>(shared);
    object->setPosition(300, 400);
    room->addChild(object);
    room->want(object);
    tapAt(onStage(*object, 2, 2));
    ASSERT_TRUE(object->taken());
    EXPECT_EQ(shared->getPixel32(1, 1), 0xff0000ffu);
    EXPECT_EQ(other->pixelData()->getPixel32(1, 1), 0xff0000ffu);
    // 60 % of the way from blue to 0xE0611E; the alpha stays.
    EXPECT_EQ(object->texture()->pixelData()->getPixel32(1, 1), 0xff863a78u);
}

TEST_F(SceneItems, AGemScoresWhenItLandsTwoSecondsAfterTheTapAtTheSameStagePointsZoomedOrNot) {
    for (const bool zoomed : {false, true}) {
        SCOPED_TRACE(zoomed ? "zoomed in" : "at zoom 1");
        // The first pass leaves 25 points and one gem in these statics, so they are cleared before
        // each pass.
        Constants::TEMP_SCORE_POINTS = Constants::GEMS_COLLECTED_IN_THIS_SCENE = 0;
        open();
        if (zoomed) {
            doubleTapAt({300, 300});
            // Lets the zoom finish first, so the gem's place on the stage no longer changes when
            // the tap point is worked out.
            h.advance(600);
        }
        auto gem = room->gems.at(0);
        EventSpy bus(EventManager::instance(), {CustomEvents::CHANGE_GEMS_COUNT}, &h.clock());
        const int64_t t0 = h.clock().now();
        // The gem was never passed to want(): gems take taps without being on the wanted list.
        tapAt(onStage(*gem, 18, 18));
        EXPECT_TRUE(gem->taken());
        h.advance(800);
        // The first leg of the flight ends after 800 ms. The point is compared on the stage, since
        // the same spot has other room coordinates once the room is zoomed.
        EXPECT_NEAR(onStage(*gem, 0, 0).x, 512, 1e-6);
        EXPECT_NEAR(onStage(*gem, 0, 0).y, 150, 1e-6);
        // 800 + 1199 = 1999 ms after the tap, the last moment at which nothing may have been
        // scored.
        h.advance(1199);
        EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
        EXPECT_EQ(bus.records().size(), 0u);
        h.advance(1);
        EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 25);
        EXPECT_EQ(Constants::GEMS_COLLECTED_IN_THIS_SCENE, 1);
        ASSERT_EQ(bus.records().size(), 1u);
        EXPECT_EQ(bus.records()[0].time, t0 + 2000);
        EXPECT_NEAR(onStage(*gem, 0, 0).x, 512, 1e-6);
        EXPECT_NEAR(onStage(*gem, 0, 0).y, 5, 1e-6);
        EXPECT_EQ(gem->texture()->parent(), nullptr);
        EXPECT_EQ(room->_badClick, 0);  // a gem is no miss
        room->destroy();
    }
}

TEST_F(SceneItems, AGemInFlightWhenTheRoomIsTornDownAddsNothing) {
    open();
    EventSpy bus(EventManager::instance(), {CustomEvents::CHANGE_GEMS_COUNT}, &h.clock());
    auto gem = room->gems.at(0);
    tapAt(onStage(*gem, 18, 18));
    // 1500 ms into a flight of 2000, so the landing is still 500 ms away when the room goes. The
    // 3000 ms that follow would reach it if a timer or tween had survived.
    h.advance(1500);
    room->destroy();
    h.advance(3000);
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
    EXPECT_EQ(Constants::GEMS_COLLECTED_IN_THIS_SCENE, 0);
    EXPECT_TRUE(bus.records().empty());
    EXPECT_EQ(h.runtime().tweens().tweenCount(gem.get()), 0u);
}

TEST_F(SceneItems, AHintGlowsWithARingForOnePointSixSeconds) {
    open();
    auto cookie = room->item(kCookie);
    room->want(cookie);
    for (const bool magnifier : {false, true}) {
        SCOPED_TRACE(magnifier ? "with the magnifier" : "without");
        // Taken anew in each pass. The hint has to bring the stage back to this number, or the
        // magnifier would be left behind on it.
        const int children = h.stage().numChildren();
        cookie->showHint(magnifier);
        ASSERT_TRUE(cookie->ball);
        EXPECT_EQ(cookie->ball->parent(), room.get());
        EXPECT_EQ(cookie->ball->pos().x, cookie->x() + cookie->width() / 2);  // the hit square counts
        EXPECT_EQ(cookie->ball->radius(), 80);
        EXPECT_EQ(h.stage().numChildren(), children + (magnifier ? 1 : 0));
        if (magnifier) {
            EXPECT_EQ(cookie->lup->parent(), &h.stage());
            EXPECT_EQ(cookie->lup->scaleX(), 2);
        }
        // The object lets go of its ring when the glow peaks, so a reference is kept here to see
        // that the ring has stopped emitting.
        auto ring = cookie->ball;
        // 800 ms is the peak: the glow and tint have risen to full and need another 800 ms to
        // fade, which makes the 1.6 s.
        h.advance(800);
        ASSERT_TRUE(glow(*cookie));
        EXPECT_DOUBLE_EQ(glow(*cookie)->alpha, 1);
        EXPECT_DOUBLE_EQ(glow(*cookie)->strength, 12);
        EXPECT_EQ(glow(*cookie)->color, 0xFF9933u);
        EXPECT_DOUBLE_EQ(cookie->tintAmount(), 0.6);
        EXPECT_FALSE(ring->emitting());
        EXPECT_FALSE(cookie->ball);
        h.advance(800);
        // The faded glow is still in the filter list, with alpha 0, so glow() gives a pointer here
        // too.
        EXPECT_DOUBLE_EQ(glow(*cookie)->alpha, 0);
        EXPECT_DOUBLE_EQ(cookie->tintAmount(), 0);
        EXPECT_EQ(cookie->highlightCount(), 0u);
        EXPECT_EQ(h.stage().numChildren(), children);
    }
}

TEST_F(SceneItems, AFindDropsAGlowThatIsStillRising) {
    open();
    auto cookie = room->item(kCookie);
    room->want(cookie);
    cookie->showHint(false);
    auto ring = cookie->ball;
    // Halfway up the 800 ms rise, so the glow's tween is still running when the find comes.
    h.advance(400);
    tapAt(onStage(*cookie, 29, 20));
    ASSERT_TRUE(cookie->taken());
    EXPECT_TRUE(cookie->filters.empty());
    EXPECT_EQ(cookie->tintAmount(), 0);
    EXPECT_FALSE(ring->emitting());
    // Longer than the 1200 ms the hint had left, so a tween that was still alive would have put
    // the glow or tint back.
    h.advance(2000);
    EXPECT_TRUE(cookie->filters.empty());
    EXPECT_EQ(cookie->tintAmount(), 0);
}

TEST_F(SceneItems, TheLayoutsOtherKindsCentredPicturesDecoysMultiCopiesAndShells) {
    const std::string multi = R"(<asset type="itmulti" name="cups" active="0">)"
                              R"(<multi name="Fortune_cookie_item_9" pX="100" pY="500" sX="1" sY="1" alpha="1" rot="0"/>)"
                              R"(<multi name="Fortune_cookie_item_9" pX="300" pY="500" sX="1" sY="1" alpha="1" rot="0"/>)"
                              "</asset>";
    open(roomLayout(R"(<asset type="bdf" name="Clothespin_item_9" pX="600" pY="150" sX="2" sY="1" alpha="0.5" rot="0"/>)" +
                    asset("trash", "Razor_blade_item_5", 900, 150) + multi +
                    asset("prl", "", 50, 200, R"(planLayer="1")")));

    // A centred picture: its corner half its unscaled size (53 x 53) up and left of the point.
    const platform::DisplayObject* centred = nullptr;
    // The scale of 2 from the layout tells this picture from others of the same name.
    for (const auto& child : room->children())
        if (child->name == "Clothespin_item_9" && child->scaleX() == 2) centred = child.get();
    ASSERT_TRUE(centred);
    EXPECT_EQ(centred->x(), 600 - 26.5);
    EXPECT_EQ(centred->y(), 150 - 26.5);
    EXPECT_EQ(centred->alpha(), 0.5);

    // A decoy: tapped, it is a miss, and it fades and grows away in 0.7 s.
    std::shared_ptr<TrashItem> trash;
    for (const auto& child : room->children())
        if (auto t = std::dynamic_pointer_cast<TrashItem>(child)) trash = t;
    ASSERT_TRUE(trash);
    tapAt(onStage(*trash, 0, 0));
    EXPECT_EQ(room->_badClick, 1);
    h.advance(700);
    // The decoy has left the room, but the local shared pointer keeps it alive, so its final scale
    // can still be read.
    EXPECT_EQ(trash->parent(), nullptr);
    EXPECT_EQ(trash->scaleX(), 1.2);

    // A multi-copy entry: one ITEM_CLICKED per copy on the entry, ITEM_TAKEN once after the last.
    auto entry = std::dynamic_pointer_cast<MultiItem>(room->_itemArr.back());
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->copies().size(), 2u);
    EXPECT_EQ(entry->getPanelText(), "cups x 2");
    auto events = spyOn(*entry);
    // The layout lists the entry with active="0", so its copies have to be switched on before they
    // take taps.
    entry->setItemsActive(true);
    const auto first = entry->copies()[0], second = entry->copies()[1];
    tapAt(onStage(*first, 20, 20));
    EXPECT_EQ(entry->getPanelText(), "cups x 1");
    EXPECT_EQ(entry->getItem(), second);
    // Enough for the first copy's own find to end. The entry stays silent, because one copy is
    // still to be found.
    h.advance(1000);
    EXPECT_EQ(events->count(CustomEvents::ITEM_TAKEN), 0u);
    tapAt(onStage(*second, 20, 20));
    h.advance(1000);
    EXPECT_EQ(events->types(), (std::vector<std::string>{CustomEvents::ITEM_CLICKED, CustomEvents::ITEM_CLICKED,
                                                         CustomEvents::ITEM_TAKEN}));
    EXPECT_EQ(*std::any_cast<std::shared_ptr<BaseItem>>(&events->records()[0].data), first);
    EXPECT_TRUE(entry->taken());
    EXPECT_EQ(room->_badClick, 1);  // the copies are findable objects

    // A shell, in the second plan: it sinks in 4 s; it closes in 0.7 s, stays closed 25 s in
    // mission 0, and takes 0.7 s to open.
    ASSERT_EQ(room->_plan2->numChildren(), 1);
    auto shell = std::dynamic_pointer_cast<Pearl>(room->_plan2->childAt(0));
    ASSERT_TRUE(shell);
    // Goes to 26399 ms on the clock, whatever the steps above have used. The cycle is 700 + 25000
    // + 700 = 26400 ms, so the shell opens on the next millisecond. The 4 s of sinking are not
    // added, since they run alongside it.
    h.advance(26399 - h.clock().now());
    EXPECT_EQ(shell->y(), 200);
    EXPECT_FALSE(shell->isOpen());
    h.advance(1);
    EXPECT_TRUE(shell->isOpen());
}

TEST_F(SceneItems, APearlCountsUpToThreeAndAlwaysTellsTheBus) {
    auto shell = platform::make<Pearl>(10, 20);
    EventSpy bus(EventManager::instance(), {CustomEvents::PEARL_TAKED}, &h.clock());
    // The count goes up by one a click and stops at 3. The third click changes nothing but is
    // still announced, hence three records for two steps.
    for (int32_t expected : {2, 3, 3}) {
        platform::MouseEvent click(platform::MouseEvent::kClick, {0, 0});
        // Posted straight to the pearl, because this shell was never put on a stage that could
        // route a tap to it.
        shell->pearl()->post(click);
        EXPECT_EQ(Constants::PEARLS_COUNT, expected);
    }
    EXPECT_EQ(bus.records().size(), 3u);
    Constants::PEARLS_COUNT = -1;  // below zero it keeps counting from there
    platform::MouseEvent click(platform::MouseEvent::kClick, {0, 0});
    shell->pearl()->post(click);
    EXPECT_EQ(Constants::PEARLS_COUNT, 0);
    shell->destroy();
    // These totals cover the whole runtime and clock, so a tween or timer left by the shell would
    // show up here.
    EXPECT_EQ(h.runtime().tweens().tweenCount(), 0u);
    EXPECT_EQ(h.clock().pendingCount(), 0u);
}

}  // namespace
