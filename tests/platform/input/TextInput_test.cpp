/*
 * Follows text entry from a tap to the edited text: a tap or setFocus gives a TextInput the
 * keyboard focus, KeyboardInput passes typed text and keys to the focused field, and the field
 * posts focus and change events. The entry hook is told when entry starts, with the field's area
 * on the stage, and when it ends, and the fixture records these calls. Losing the focus by any of
 * the tested ways, a tap elsewhere, Enter, removal or becoming read-only, ends the entry.
 */
#include "platform/display/TextInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/input/KeyboardInput.h"
#include "support/EventSpy.h"
#include "support/HeadlessStage.h"

namespace {

using namespace platform;
using testing_support::EventSpy;
using testing_support::HeadlessStage;

const std::vector<std::string> kFieldEvents = {TextInput::kFocusIn, TextInput::kFocusOut, TextInput::kChange};

class TextInputTest : public ::testing::Test {
protected:
    HeadlessStage h;
    std::shared_ptr<TextInput> field = make<TextInput>(300, 50, TextFormat::of("_sans", 20, 0));
    KeyboardInput& keys = h.runtime().keyboard();
    struct Entry {
        bool on;
        Rectangle area;
    };
    std::vector<Entry> entries;

    void SetUp() override {
        field->setPosition(100, 200);
        h.stage().addChild(field);
        keys.setEntryHook([this](bool on, Rectangle area) { entries.push_back({on, area}); });
    }
    // The hook captures the fixture, and entries is destroyed before field and h, so the hook is
    // cleared while all of them still exist.
    void TearDown() override { keys.setEntryHook({}); }
};

TEST_F(TextInputTest, ATapTakesTheFocusTypingEditsAndATapElsewhereEndsIt) {
    EventSpy spy(*field, kFieldEvents);
    keys.typeText("lost");  // no field has the focus yet
    EXPECT_EQ(field->text(), "");

    h.tap(150, 220);
    EXPECT_TRUE(field->hasFocus());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].on);
    EXPECT_EQ(entries[0].area, (Rectangle{100, 200, 300, 50}));  // the soft keyboard keeps it in view

    keys.typeText("ab");
    keys.typeText("\xc3\xa9");  // one code point, two bytes
    // Removes the whole two-byte character, not its last byte, which leaves "ab".
    keys.pressKey(KeyboardInput::Key::Backspace);
    keys.typeText("c");
    EXPECT_EQ(field->text(), "abc");
    // The caret is part of the drawn text only; text() never includes it.
    EXPECT_EQ(field->field().text(), "abc|");  // the caret while focused

    h.tap(150, 220);  // on the field again: it keeps the focus
    EXPECT_TRUE(field->hasFocus());
    h.tap(10, 10);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(entries.back().on);
    EXPECT_EQ(field->field().text(), "abc");
    // One change for each typeText or key that edited the field, four in all. Typing "ab" counts
    // once, and "lost" not at all.
    EXPECT_EQ(spy.types(),
              (std::vector<std::string>{"focusIn", "change", "change", "change", "change", "focusOut"}));
}

TEST_F(TextInputTest, OnlyOneLineOfPrintableTextUpToTheLimitIsTaken) {
    field->setMaxChars(5);
    field->setFocus();
    // The cases build on each other: the second starts from "abc" with room for two more
    // characters, so "de" fits and the rest is cut.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\nb\tc\x7f", "abc"},      // line breaks and control characters are left out
        {"de\xd0\xb6xyz", "abcde"},  // full: the rest is dropped
    };
    for (const auto& [typed, after] : cases) {
        keys.typeText(typed);
        EXPECT_EQ(field->text(), after) << typed;
    }
    // The limit holds for text set by code as well as for typed text.
    field->setText(std::string(10000, 'x'));
    EXPECT_EQ(field->text(), "xxxxx");
}

TEST_F(TextInputTest, AReadOnlyFieldTakesNoFocusAndKeepsItsText) {
    field->setFocus();
    field->setText("done");
    // Turning editing off also takes away the focus the field holds at this point.
    field->setEditable(false);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(keys.focused(), nullptr);
    h.tap(150, 220);
    keys.typeText("x");
    keys.pressKey(KeyboardInput::Key::Backspace);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(field->text(), "done");
}

TEST_F(TextInputTest, EnterOrLeavingTheStageEndsTheEntry) {
    field->setFocus();
    keys.pressKey(KeyboardInput::Key::Enter);
    EXPECT_FALSE(field->hasFocus());
    field->setFocus();
    field->removeFromParent();
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(keys.focused(), nullptr);
    // Removal from the stage reaches the hook too, so a soft keyboard would not stay open for a
    // field that is gone.
    EXPECT_FALSE(entries.back().on);
}

TEST_F(TextInputTest, ALineTooWideIsDrawnSmallerToFit) {
    field->setText("short");
    EXPECT_EQ(field->field().defaultFormat().size, 20);
    // Far wider than the 300-px field at size 20, so the format's size is lowered, though not
    // below 10, half of what was asked for.
    field->setText(std::string(80, 'w'));
    EXPECT_LT(field->field().defaultFormat().size, 20);
    EXPECT_GE(field->field().defaultFormat().size, 10);
}

}  // namespace
