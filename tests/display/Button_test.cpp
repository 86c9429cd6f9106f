/*
 * Drives a button with simulated taps and stepped time, and checks its press movement, its click
 * sound and its BUTTON_CLICKED post on the shared event manager. A tap plays the sound at once,
 * the button shifts and fades, and the post follows about 200 ms after the tap with the button as
 * its data. The fixture puts one button on the stage and a spy on the event manager before each
 * test body runs. A switch button is checked at the end as the exception: it posts without
 * waiting.
 */
#include "display/Button.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/Sounds.h"
#include "display/SwitchButton.h"
#include "platform/audio/NullAudio.h"
#include "support/EventSpy.h"
#include "support/GameFixture.h"

namespace {

using testing_support::EventSpy;

class ButtonTest : public testing_support::GameFixture {
protected:
    ButtonTest() {
        Sounds::addSoundsToLibrary();
        button = platform::make<Button>(std::make_shared<platform::PixelData>(80, 40));
        button->name = "ok";
        button->setPosition(200, 100);
        h.stage().addChild(button);
    }
    // Counts the plays named click; each comparison adds 1 or 0. The unchecked cast relies on the
    // runtime's audio being a NullAudio.
    std::size_t clicksPlayed() {
        std::size_t n = 0;
        for (const auto& p : static_cast<platform::NullAudio&>(h.runtime().audio()).plays()) n += p.sound == "click";
        return n;
    }
    std::shared_ptr<Button> button;
    EventSpy spy{EventManager::instance(), {CustomEvents::BUTTON_CLICKED}};
};

TEST_F(ButtonTest, ATapPressesSoundsAndPostsAFifthOfASecondLater) {
    h.tap(200, 100);  // the picture is centred on the origin
    EXPECT_EQ(clicksPlayed(), 1u);
    // 100 ms in, the button stands 2 px to the right at 0.8 alpha with nothing posted. The post is
    // there by 200 ms, the rest position by 250 ms.
    h.advance(100);
    EXPECT_NEAR(button->x(), 202, 1e-9);
    EXPECT_NEAR(button->alpha(), 0.8, 1e-9);
    EXPECT_EQ(spy.count(CustomEvents::BUTTON_CLICKED), 0u);
    h.advance(100);
    ASSERT_EQ(spy.count(CustomEvents::BUTTON_CLICKED), 1u);
    // any_cast needs the exact stored type, so the event has to carry a shared_ptr to
    // DisplayObject; one to Button would throw here.
    EXPECT_EQ(std::any_cast<std::shared_ptr<platform::DisplayObject>>(spy.records()[0].data), button);
    h.advance(50);
    EXPECT_NEAR(button->x(), 200, 1e-9);
    EXPECT_NEAR(button->alpha(), 1, 1e-9);
}

TEST_F(ButtonTest, TapsDuringThePressMovementAreIgnoredAndTheButtonEndsAtRest) {
    h.tap(200, 100);
    // The extra taps come 50, 80 and 190 ms after the first. If one restarted the movement from a
    // shifted place, the button could come to rest away from (200, 100).
    h.advance(50);
    h.tap(200, 100);
    h.advance(30);
    h.tap(200, 100);
    h.advance(110);  // 190 ms: the movement still runs
    h.tap(200, 100);
    EXPECT_EQ(clicksPlayed(), 1u);
    h.advance(1000);
    EXPECT_EQ(spy.count(CustomEvents::BUTTON_CLICKED), 1u);
    EXPECT_NEAR(button->x(), 200, 1e-9);
    EXPECT_NEAR(button->y(), 100, 1e-9);
    EXPECT_NEAR(button->alpha(), 1, 1e-9);
    // Once the movement is over the next tap counts again.
    h.tap(200, 100);
    h.advance(300);
    EXPECT_EQ(spy.count(CustomEvents::BUTTON_CLICKED), 2u);
    EXPECT_EQ(clicksPlayed(), 2u);
}

TEST_F(ButtonTest, OneShotSilentAndMuteButtons) {
    button->setRemoveListener(true);
    Constants::IS_SFX = false;
    h.tap(200, 100);
    // 300 ms lets the whole movement end, so the second tap is ignored because of the one-shot
    // setting and not because a press is still running.
    h.advance(300);
    h.tap(200, 100);
    h.advance(300);
    EXPECT_EQ(spy.count(CustomEvents::BUTTON_CLICKED), 1u);
    EXPECT_EQ(clicksPlayed(), 0u);

    auto quiet = platform::make<Button>(std::make_shared<platform::PixelData>(40, 40));
    quiet->setFireClickEvent(false);
    quiet->setPosition(600, 300);
    h.stage().addChild(quiet);
    h.tap(600, 300);
    h.advance(300);
    // Still the one post of the first button; the spy was not cleared, so a post by the quiet
    // button would make it 2.
    EXPECT_EQ(spy.count(CustomEvents::BUTTON_CLICKED), 1u);
}

TEST_F(ButtonTest, TornDownDuringItsPressItPostsNothing) {
    h.tap(200, 100);
    // 150 ms falls between the tap and its post, so the teardown has a pending post to cancel.
    h.advance(150);
    button->destory();
    button->destory();  // twice is harmless
    h.advance(500);
    EXPECT_EQ(spy.count(CustomEvents::BUTTON_CLICKED), 0u);
    EXPECT_EQ(button->parent(), nullptr);
}

TEST_F(ButtonTest, ARemovedButtonStillPostsItsTap) {
    h.tap(200, 100);
    std::weak_ptr<Button> tapped = button;
    button->removeFromParent();  // its window closed on the same tap
    button.reset();              // and nothing else holds it
    ASSERT_FALSE(tapped.expired());
    h.advance(300);
    ASSERT_EQ(spy.count(CustomEvents::BUTTON_CLICKED), 1u);
    auto posted = std::any_cast<std::shared_ptr<platform::DisplayObject>>(spy.records()[0].data);
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->name, "ok");
    // The spy's record and the local pointer both hold the button. Both must let go before the
    // expiry check can tell whether the button itself kept a reference.
    spy.clear();
    posted.reset();
    EXPECT_TRUE(tapped.expired());  // let go once it has posted
}

TEST_F(ButtonTest, ClicksStartWithTheFirstPlacementOnTheStage) {
    auto later = platform::make<Button>(std::make_shared<platform::PixelData>(40, 40), false);
    EXPECT_FALSE(later->takingClicks());
    h.stage().addChild(later);
    EXPECT_TRUE(later->takingClicks());
    h.tap(20, 20);  // not centred: the picture starts at the origin
    h.advance(300);
    EXPECT_EQ(spy.count(CustomEvents::BUTTON_CLICKED), 1u);
}

TEST_F(ButtonTest, ANewTextureKeepsTheButtonsSizeAndNeverTouchesTheLibrarysPixels) {
    auto shared = platform::PixelData::create(100, 100, 0xff00ff00);
    button->setTexture(*shared);
    ASSERT_EQ(button->texture()->pixelData()->width(), 80);
    EXPECT_EQ(button->texture()->pixelData()->getPixel32(5, 5), 0xff00ff00u);
    // Writes straight into the button's pixels; the source keeping its green shows that the two
    // share no buffer.
    const_cast<platform::PixelData&>(*button->texture()->pixelData()).setPixel32(5, 5, 0);
    EXPECT_EQ(shared->getPixel32(5, 5), 0xff00ff00u);
}

TEST_F(ButtonTest, TheMusicSwitchRenamesItselfAndPostsAtOnce) {
    auto sw = platform::make<SwitchButton>(std::make_shared<platform::PixelData>(30, 30),
                                           std::make_shared<platform::PixelData>(30, 30));
    sw->name = "music_btn";
    sw->setPosition(500, 500);
    h.stage().addChild(sw);
    h.tap(510, 510);
    // No time passes between the tap and this check, so a post delayed by a press movement would
    // be missed.
    ASSERT_EQ(spy.count(CustomEvents::BUTTON_CLICKED), 1u);
    EXPECT_EQ(sw->name, "music_off");
    h.tap(510, 510);
    EXPECT_EQ(sw->name, "music_on");
    sw->setUpSwitch(false, true);
    EXPECT_FALSE(sw->upPicture()->visible());
    EXPECT_EQ(sw->name, "music_on");
}

}  // namespace
