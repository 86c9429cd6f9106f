/*
 * Checks the way from SDL input events to objects on the stage. Each test queues mouse, finger,
 * text or key events, lets handleEvents deliver them in order, and then looks at what a Target or
 * a text field received. Most expected positions rest on the mapping from window to stage: a 1280
 * by 800 window shows a 1024 by 600 stage, so x is scaled by 0.8 and y by 0.75.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/display/Sprite.h"
#include "platform/display/TextInput.h"
#include "platform/input/MouseEvent.h"
#include "platform_sdl/AppTestSupport.h"

namespace platform {
namespace {

using testing::finger;
using testing::mouseButton;

// A target covering stage (480, 280)..(544, 320), recording where its presses and clicks land.
struct Target {
    // The listeners keep a pointer to this Target, so it must not be copied or moved, and no press
    // or click may be sent to the sprite once it is gone.
    explicit Target(Stage& onStage) {
        sprite = make<Sprite>();
        sprite->graphics.beginFill(0xff0000);
        sprite->graphics.drawRect(0, 0, 64, 40);
        sprite->setPosition(480, 280);
        onStage.addChild(sprite);
        sprite->listen(MouseEvent::kMouseDown, [this](Event&) { ++downs; });
        sprite->listen(MouseEvent::kClick, [this](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            ++clicks;
            this->stage = {m.stageX, m.stageY};
            local = m.local();
        });
    }
    std::shared_ptr<Sprite> sprite;
    int downs = 0, clicks = 0;
    Point stage, local;
};

TEST(AppInput, ATapInAStretchedWindowReachesTheObjectAtStageCoordinates) {
    testing::StartedApp a(1280, 800);
    ASSERT_TRUE(a.started);
    int w = 0, h = 0;
    // The numbers below hold only for exactly this window size, so the test stops here if the
    // system gave another one.
    SDL_GetWindowSize(a.app.window(), &w, &h);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 800);
    Target target(a.runtime.stage());

    // Window (640, 400) is the stage's middle, (512, 300): inside the target.
    a.push(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 400));
    a.push(mouseButton(SDL_MOUSEBUTTONUP, 640, 400));
    a.app.handleEvents();
    ASSERT_EQ(target.clicks, 1);
    EXPECT_DOUBLE_EQ(target.stage.x, 512);
    EXPECT_DOUBLE_EQ(target.stage.y, 300);
    // Local coordinates are the stage point less the sprite's position: 512 - 480 = 32 and 300 -
    // 280 = 20.
    EXPECT_DOUBLE_EQ(target.local.x, 32);
    EXPECT_DOUBLE_EQ(target.local.y, 20);

    // Window (590, 340) would be inside at 1:1, but stretched it is stage (472, 255): a miss.
    a.push(mouseButton(SDL_MOUSEBUTTONDOWN, 590, 340));
    a.push(mouseButton(SDL_MOUSEBUTTONUP, 590, 340));
    a.app.handleEvents();
    EXPECT_EQ(target.clicks, 1);
}

TEST(AppInput, TouchesDriveThePointerOnceWithoutTheirMadeUpMouseEvents) {
    testing::StartedApp a(1280, 800);
    ASSERT_TRUE(a.started);
    Target target(a.runtime.stage());

    // Finger 7 lands first and owns the pointer until it lifts. Finger 8 at (0.1, 0.1) is stage
    // (102.4, 60), outside the target, so if it moved or released the pointer the click would be
    // lost. The mouse events marked SDL_TOUCH_MOUSEID would count the same tap twice if they were
    // not dropped.
    a.push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    a.push(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 400, SDL_TOUCH_MOUSEID));  // what SDL adds for the touch
    a.push(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));                          // a second finger: ignored
    a.push(finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    a.push(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    a.push(mouseButton(SDL_MOUSEBUTTONUP, 640, 400, SDL_TOUCH_MOUSEID));
    a.app.handleEvents();
    EXPECT_EQ(target.downs, 1);
    ASSERT_EQ(target.clicks, 1);
    EXPECT_NEAR(target.stage.x, 512, 1e-3);
    EXPECT_NEAR(target.stage.y, 300, 1e-3);
}

TEST(AppInput, OtherButtonsDoNotPress) {
    testing::StartedApp a;
    ASSERT_TRUE(a.started);
    Target target(a.runtime.stage());
    // At the default size window and stage coordinates agree, so this press lies inside the target
    // and only the button can keep it from counting.
    auto right = mouseButton(SDL_MOUSEBUTTONDOWN, 512, 300);
    right.button.button = SDL_BUTTON_RIGHT;
    a.push(right);
    a.app.handleEvents();
    EXPECT_EQ(target.downs, 0);
}

SDL_Event typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copying one byte less than the buffer holds leaves the last byte of the zeroed event as the
    // terminator; longer text is cut.
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    return e;
}

SDL_Event key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    return e;
}

TEST(AppInput, TypingGoesToTheFocusedFieldWhileEntryIsOn) {
    testing::StartedApp a(1280, 800);
    ASSERT_TRUE(a.started);
    EXPECT_FALSE(SDL_IsTextInputActive());
    auto field = make<TextInput>(200, 40, TextFormat::of("_TimesBd", 20, 0));
    field->setPosition(400, 280);
    a.runtime.stage().addChild(field);

    // This text comes before the click in the queue, when no field has focus, so it must not show
    // up in the result.
    a.push(typed("lost"));
    a.push(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 400));
    a.push(mouseButton(SDL_MOUSEBUTTONUP, 640, 400));
    a.app.handleEvents();
    ASSERT_TRUE(field->hasFocus());
    EXPECT_TRUE(SDL_IsTextInputActive());

    // The last letter takes more than one byte in UTF-8, and backspace has to remove all of it.
    // That leaves "ab", then "c" makes "abc", and return ends entry and gives up the focus.
    a.push(typed("abÅ"));
    a.push(key(SDLK_BACKSPACE));
    a.push(typed("c"));
    a.push(key(SDLK_RETURN));
    a.app.handleEvents();
    EXPECT_EQ(field->text(), "abc");
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace platform
