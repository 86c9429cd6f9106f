/*
 * Takes the single and the triple hint button through arming, use, recharge, running out and
 * teardown, then checks the glows a hint puts on the room's objects. The hint count sits in the
 * shared game info; a button is made on it, activeBtn() arms it, and a tap spends one hint and
 * posts BUTTON_CLICKED, which a spy records and a room may answer. The glow tests skip the button
 * and call the HintManager singleton directly. The pearl count is global, so those tests compare
 * it with a value taken beforehand.
 */
#include <gtest/gtest.h>

#include "core/GameInfo.h"
#include "display/Button.h"
#include "display/ClickPayload.h"
#include "hoengine/HintBtn.h"
#include "hoengine/HintManager.h"
#include "hoengine/RoomFixture.h"
#include "support/Leftovers.h"

namespace {

using platform::Point;
using testing_support::kBlade;
using testing_support::kCookie;
using testing_support::kPlate;

// The button's kinds: the clip each is made on, the record count it spends, its "+".
struct Kind {
    const char* clip;
    bool multi;
    // A use takes one hint from the stored count whatever this says: the triple button goes from 2
    // to 1, while 3 is how many objects may glow.
    unsigned showCount;
    const char* plusName;
};
constexpr Kind kSingle{"hint1_mc", false, 1, "addSingleHint"};
constexpr Kind kTriple{"hint2_mc", true, 3, "addMultiHint"};

class Hints : public testing_support::RoomFixture {
protected:
    static constexpr Point kAt{600, 300};  // where the button stands
    static constexpr Point kOnClip{620, 320};  // over the clip, clear of the "+"

    // The count is stored before the button is made, because a button made at 0 is expected to
    // show its "+" with no further call. With hints in stock it still starts spent and ignores
    // taps until activeBtn().
    std::shared_ptr<HintBtn> button(const Kind& kind, uint32_t hints) {
        setCount(kind, hints);
        auto clip = std::dynamic_pointer_cast<platform::MovieClip>(h.runtime().library().create(kind.clip));
        EXPECT_TRUE(clip) << kind.clip;
        auto made = platform::make<HintBtn>(clip, kind.multi);
        made->setPosition(kAt.x, kAt.y);
        root->addChild(made);
        return made;
    }
    void setCount(const Kind& kind, uint32_t n) { kind.multi ? info->setMultiHint(n) : info->setSingleHint(n); }
    uint32_t count(const Kind& kind) const { return kind.multi ? info->multiHint() : info->singleHint(); }
    // The "+" posts the same event type under its own name, so the name has to be checked to count
    // uses of the hint itself.
    std::size_t uses() {
        std::size_t n = 0;
        for (const auto& r : bus.records()) n += r.type == CustomEvents::BUTTON_CLICKED && nameOf(r) == "hint_click";
        return n;
    }
    static std::string nameOf(const testing_support::EventSpy::Record& r) {
        const auto* object = std::any_cast<std::shared_ptr<platform::DisplayObject>>(&r.data);
        return object && *object ? (*object)->name : "";
    }
    void tap(Point p) { h.tap(p.x, p.y); }
};

TEST_F(Hints, AUseSpendsOnePostsAtOnceAndRechargesForOnePointFourSecondsThenShowsThePlus) {
    for (const Kind& kind : {kSingle, kTriple}) {
        SCOPED_TRACE(kind.clip);
        bus.clear();
        auto hint = button(kind, 2);
        EXPECT_EQ(hint->name, "hint_click");
        EXPECT_EQ(hint->showCount(), kind.showCount);
        EXPECT_EQ(hint->addHintBtn()->name, kind.plusName);
        const int last = hint->mc()->totalFrames();
        // Spent and deaf until it is armed.
        EXPECT_EQ(hint->mc()->currentFrame(), HintBtn::kSpentFrame);
        tap(kOnClip);
        EXPECT_EQ(count(kind), 2u);
        hint->activeBtn();
        EXPECT_EQ(hint->mc()->currentFrame(), last);
        EXPECT_FALSE(hint->addHintBtn()->visible());

        const int64_t used = h.clock().now();
        tap(kOnClip);
        EXPECT_EQ(count(kind), 1u);
        ASSERT_EQ(uses(), 1u);
        EXPECT_EQ(bus.records().back().time, used);  // no press movement first
        EXPECT_EQ(std::any_cast<std::shared_ptr<platform::DisplayObject>>(bus.records().back().data), hint);
        EXPECT_EQ(hint->mc()->currentFrame(), HintBtn::kSpentFrame);
        EXPECT_FALSE(hint->addHintBtn()->visible());

        h.advance(400);
        EXPECT_EQ(hint->mc()->currentFrame(), HintBtn::kSpentFrame);  // at rest for 0.4 s
        // Now 1399 ms after the use. The next millisecond answers clicks again, though the clip
        // still has 18 frames to go, from last - 19 to last - 1.
        h.advance(999);
        tap(kOnClip);  // still recharging: spends nothing
        EXPECT_EQ(count(kind), 1u);
        EXPECT_FALSE(hint->answersClicks());
        h.advance(1);
        EXPECT_EQ(hint->mc()->currentFrame(), last - 19);
        EXPECT_TRUE(hint->answersClicks());
        // A recharge ends one frame short of the last, where activeBtn() goes to the last frame
        // itself; the tap below shows that the button works from there too.
        h.advance(500);
        EXPECT_EQ(hint->mc()->currentFrame(), last - 1);
        EXPECT_FALSE(hint->recharging());

        tap(kOnClip);
        EXPECT_EQ(count(kind), 0u);
        EXPECT_EQ(uses(), 2u);
        EXPECT_EQ(hint->mc()->currentFrame(), HintBtn::kSpentFrame);
        EXPECT_TRUE(hint->addHintBtn()->visible());
        h.advance(3000);
        EXPECT_EQ(hint->mc()->currentFrame(), HintBtn::kSpentFrame);  // no recharge
        tap(kOnClip);
        EXPECT_EQ(uses(), 2u);
        hint->destroy();
    }
}

TEST_F(Hints, AtZeroThePlusAsksForAVideoOverTheWholeButtonAndAHintAddedMakesItReadyAtOnce) {
    for (const Kind& kind : {kSingle, kTriple}) {
        SCOPED_TRACE(kind.clip);
        bus.clear();
        auto hint = button(kind, 0);
        ASSERT_TRUE(hint->addHintBtn()->visible());
        EXPECT_EQ(hint->mc()->currentFrame(), HintBtn::kSpentFrame);
        // The "+" is small, its clear square reaches over the picture of the button.
        const Point overButton{kAt.x - 30, kAt.y - 30};
        EXPECT_FALSE(h.stageBounds(*hint->addHintBtn()->texture()).contains(overButton));
        tap(overButton);
        // Gives the "+" time for its press movement, which a hint does without. Exactly one record
        // also shows that the tap did not count as a use of the hint beneath.
        h.advance(200);
        ASSERT_EQ(bus.records().size(), 1u);
        EXPECT_EQ(nameOf(bus.records().back()), kind.plusName);
        EXPECT_EQ(count(kind), 0u);
        // The reward comes; whoever shows the count arms the button.
        setCount(kind, 1);
        hint->activeBtn();
        EXPECT_EQ(hint->mc()->currentFrame(), hint->mc()->totalFrames());
        EXPECT_FALSE(hint->addHintBtn()->visible());
        tap(kOnClip);
        EXPECT_EQ(count(kind), 0u);
        EXPECT_EQ(uses(), 1u);
        hint->destroy();
    }
}

TEST_F(Hints, AHintAddedDuringTheRechargeLeavesTheButtonReady) {
    auto hint = button(kSingle, 2);
    hint->activeBtn();
    tap(kOnClip);
    h.advance(600);
    info->setSingleHint(5);
    hint->activeBtn();
    // The recharge begun by the tap would have ended 1900 ms after it, on last - 1. Standing on
    // the last frame after 2600 ms shows that activeBtn() stopped it for good.
    h.advance(2000);
    EXPECT_EQ(hint->mc()->currentFrame(), hint->mc()->totalFrames());
    EXPECT_TRUE(hint->answersClicks());
    hint->destroy();
}

// The room gives back a hint it had nothing to show for: the button then recharges instead of
// showing the "+", and the player can use the hint again.
TEST_F(Hints, TheLastHintGivenBackByTheRoomRechargesTheButton) {
    open();
    auto hint = button(kSingle, 1);
    auto answer = EventManager::instance().listen(CustomEvents::BUTTON_CLICKED, [&](platform::Event& e) {
        if (auto* b = dynamic_cast<HintBtn*>(ClickPayload::objectOf(e).get())) room->onHitClick(b->showCount());
    });
    hint->activeBtn();
    // The count goes from 1 to 0 and back to 1 within this tap, as the listener runs inside the
    // post. What the button shows must follow the count after the post, not the one before it.
    tap(kOnClip);
    EXPECT_EQ(info->singleHint(), 1u);
    EXPECT_FALSE(hint->addHintBtn()->visible());
    h.advance(1400);
    EXPECT_TRUE(hint->answersClicks());
    // The event manager is a shared instance and the listener reaches into this fixture, so it is
    // removed before the test ends.
    EventManager::instance().unlisten(CustomEvents::BUTTON_CLICKED, answer);
    hint->destroy();
}

TEST_F(Hints, TheDisplayHighlightsTheFirstWantedObjectsAsManyAsThereAre) {
    open();
    auto cookie = room->item(kCookie), blade = room->item(kBlade), plate = room->item(kPlate);
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<HoItem>> wanted;
        unsigned showCount;
        std::vector<std::size_t> glows;  // cookie, blade, plate
    };
    for (const Case& c : {Case{"single", {cookie, blade, plate}, 1, {1, 0, 0}},
                          Case{"triple with two left", {blade, plate}, 3, {0, 1, 1}},
                          Case{"triple of three", {plate, cookie, blade}, 3, {1, 1, 1}}}) {
        SCOPED_TRACE(c.what);
        HintManager::List list(c.wanted.begin(), c.wanted.end());
        const int32_t pearls = Constants::PEARLS_COUNT;
        HintManager::getInstance()->showMultiple(list, c.showCount);
        // The price is one pearl a call, not one for each glowing object.
        EXPECT_EQ(Constants::PEARLS_COUNT, pearls - 1);
        EXPECT_EQ((std::vector<std::size_t>{cookie->highlightCount(), blade->highlightCount(), plate->highlightCount()}),
                  c.glows);
        // The last object made to glow is remembered. With 3 asked for and 2 wanted, min(3, 2) - 1
        // = 1 picks the plate.
        EXPECT_EQ(HintManager::getInstance()->lastHint(), c.wanted[std::min<std::size_t>(c.showCount, c.wanted.size()) - 1]);
        h.advance(2000);  // every glow over
    }
    // A single hint at once followed by a triple: two glows on the first object, each with its ring.
    HintManager::List all{cookie, blade, plate};
    HintManager::getInstance()->showMultiple(all, 1);
    auto firstRing = cookie->ball;
    // No time has passed since the first call, so its glow is still running and the cookie now has
    // two.
    HintManager::getInstance()->showMultiple(all, 3);
    EXPECT_EQ(cookie->highlightCount(), 2u);
    EXPECT_NE(cookie->ball, firstRing);
}

TEST_F(Hints, TheBasicHintShowsTheFirstEntryAndAnEmptyListChangesNothing) {
    open();
    auto cookie = room->item(kCookie), blade = room->item(kBlade);
    const int32_t pearls = Constants::PEARLS_COUNT;
    HintManager::getInstance()->showBasicHint({});
    EXPECT_EQ(Constants::PEARLS_COUNT, pearls);
    EXPECT_FALSE(HintManager::getInstance()->lastHint());

    cookie->setIsHide(true);
    HintManager::getInstance()->showBasicHint({cookie, blade});
    EXPECT_EQ(Constants::PEARLS_COUNT, pearls - 1);
    EXPECT_EQ(cookie->highlightCount(), 1u);
    EXPECT_TRUE(cookie->lup);  // the magnifier, on a hidden object only
    EXPECT_EQ(blade->highlightCount(), 0u);
}

TEST_F(Hints, AButtonTornDownMidRechargeLeavesNothingBehind) {
    // Taken before the button exists, so the comparison at the end covers whatever the button and
    // its recharge set up.
    const auto before = testing_support::Leftovers::of(h.runtime(), EventManager::instance());
    std::weak_ptr<HintBtn> weak;
    {
        auto hint = button(kSingle, 3);
        weak = hint;
        hint->activeBtn();
        tap(kOnClip);
        h.advance(500);
        ASSERT_TRUE(hint->recharging());
        hint->destroy();
        // destroy() may be called twice; the second call must change nothing.
        hint->destroy();
        EXPECT_FALSE(hint->parent());
    }
    // Runs well past the end of the recharge, so that a timer left behind would have had its turn.
    h.advance(2000);
    bus.clear();  // the post held the button
    EXPECT_EQ(testing_support::Leftovers::of(h.runtime(), EventManager::instance()), before);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(info->singleHint(), 2u);
}

}  // namespace
