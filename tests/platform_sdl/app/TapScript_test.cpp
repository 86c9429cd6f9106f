/*
 * Checks that TapScript::parse turns text into timed steps, or gives nothing and an error that
 * starts with the line at fault, and that play carries out the steps that have come due. A step
 * taps through the runtime's pointer or runs an action registered with addAction. play returns the
 * labels of the steps it carried out, and the script keeps its place between calls, so each call
 * goes on where the last one ended.
 */
#include "platform/app/TapScript.h"

#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"
#include "support/EventSpy.h"
#include "support/HeadlessStage.h"

namespace platform {
namespace {

using testing_support::EventSpy;
using testing_support::HeadlessStage;

// A filled 100 by 50 rectangle with its top left corner at x, y, so its middle lies at x + 50, y +
// 25.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y) {
    auto s = make<Sprite>();
    s->name = name;
    s->graphics.beginFill(0xffffff);
    s->graphics.drawRect(0, 0, 100, 50);
    s->setPosition(x, y);
    return s;
}

TEST(TapScript, ReadsStepsAndRefusesLinesThatDoNotRead) {
    std::string error;
    auto script = TapScript::parse("# a session\n\n1.5 tap play   # PLAY\n2 tap 10 20\n3 doubletap 5 5\n4 deactivate\n"
                                   "4 autoplay\n",
                                   &error);
    ASSERT_TRUE(script) << error;
    // The comment line and the blank line make no step. Text after # on a step's line becomes its
    // label; without one the command itself does.
    ASSERT_EQ(script->steps().size(), 5u);
    // The script counts in seconds, the steps in milliseconds: 1.5 becomes 1500.
    EXPECT_EQ(script->steps()[0].atMs, 1500);
    EXPECT_EQ(script->steps()[0].label, "PLAY");
    EXPECT_EQ(script->steps()[1].label, "tap 10 20");
    EXPECT_EQ(script->steps()[1].args, (std::vector<std::string>{"10", "20"}));

    const std::pair<const char*, const char*> bad[] = {
        {"soon tap play", "line 1"}, {"-1 tap play", "line 1"}, {"1\n", "line 1"},
        {"1 tap\n", "line 1"},       {"1 tap 1 2 3", "line 1"},  {"1 doubletap play", "line 1"},
        {"2 tap a\n1 tap b", "line 2"},
    };
    for (const auto& [text, where] : bad) {
        EXPECT_FALSE(TapScript::parse(text, &error)) << text;
        // Searching back from position 0 can only match at the very start, so 0 means the error
        // begins with the line.
        EXPECT_EQ(error.rfind(where, 0), 0u) << text << ": " << error;
    }
}

TEST(TapScript, PlaysItsDueStepsThroughThePointerOnTheTopmostShownObject) {
    HeadlessStage h;
    // All three share a name, so the tap has to choose: hidden was added last but is not visible,
    // which leaves over ahead of under.
    auto under = box("play", 0, 0), over = box("play", 200, 100), hidden = box("play", 400, 0);
    hidden->setVisible(false);
    h.stage().addChild(under);
    h.stage().addChild(over);
    h.stage().addChild(hidden);
    EventSpy overSpy(*over, {MouseEvent::kClick}), underSpy(*under, {MouseEvent::kClick});
    int played = 0;
    auto script = TapScript::parse("1 tap play\n2 tap 10 10 # the one under\n2 missing\n3 tap gone\n4 cheer\n");
    ASSERT_TRUE(script);
    script->addAction("cheer", [&] { ++played; });

    EXPECT_TRUE(script->play(h.runtime(), 999).empty());
    EXPECT_EQ(script->play(h.runtime(), 1000), std::vector<std::string>{"tap play"});
    EXPECT_EQ(overSpy.types().size(), 1u);
    EXPECT_TRUE(underSpy.types().empty());
    // Unknown steps and objects not shown are skipped, not played.
    EXPECT_EQ(script->play(h.runtime(), 3500), std::vector<std::string>{"the one under"});
    EXPECT_EQ(underSpy.types().size(), 1u);
    // The steps for missing and gone are behind it, but cheer is due only at 4000.
    EXPECT_FALSE(script->done());
    EXPECT_EQ(script->play(h.runtime(), 4000), std::vector<std::string>{"cheer"});
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(script->done());
    // The middle of over: 200 + 100 / 2.
    EXPECT_EQ(TapScript::pointOf(h.stage(), "play")->x, 250);
}

}  // namespace
}  // namespace platform
