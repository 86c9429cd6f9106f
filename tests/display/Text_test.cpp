/*
 * Checks the game's text fields from plain lookup and layout up to button labels, event-fed
 * counters and the countdown, by building the objects on a headless stage and comparing what they
 * show. Expected strings are Turkish, so the lookups depend on the language table the fixture
 * provides. Counters and buttons are observed through the event bus and its recorder, while the
 * countdown is driven tick by tick through the shared clock. That clock has to be started before
 * ticks count, and the cases that reuse the recorder clear it first.
 */
#include "display/Text.h"

#include <gtest/gtest.h>

#include "display/Button.h"
#include "display/DisplayFixture.h"
#include "display/DynamicText.h"
#include "display/TimerTextField.h"

namespace {

using platform::PixelData;

class Texts : public testing_support::DisplayFixture {
protected:
    // The width of 1 leaves the field self-sizing, so the tests can measure how it grows and
    // shrinks. With `languageText` left on, the string is treated as an identifier first and shown
    // as it stands when the table has no match.
    std::shared_ptr<Text> text(const std::string& t, bool languageText = true) {
        return platform::make<Text>(t, "_FrizQuadrata", 12, 1, 0, "center", false, false,
                                    platform::FilterList{}, languageText);
    }
    // Takes x as the left edge, so the result is in the parent's coordinates: button space for a
    // label.
    static double centreX(const platform::DisplayObject& o) { return o.x() + o.width() / 2; }
    static double centreY(const platform::DisplayObject& o) { return o.y() + o.height() / 2; }
};

TEST_F(Texts, LookupIsOnWhenMadeAndOffWhenUpdated) {
    EXPECT_EQ(text("Pause")->text(), "Duraklatıldı");
    EXPECT_EQ(text("pause")->text(), "Duraklatıldı");  // identifiers match in any case
    EXPECT_EQ(text("Pause", false)->text(), "Pause");
    EXPECT_EQ(text("no_such_text")->text(), "no_such_text");

    auto t = text("x");
    // An update shows its string literally unless the second argument asks for a lookup, the
    // opposite of the default used at construction above.
    t->updateText("Pause");
    EXPECT_EQ(t->text(), "Pause");
    t->updateText("Pause", true);
    EXPECT_EQ(t->text(), "Duraklatıldı");
}

TEST_F(Texts, FormatFontsWidthAndMarkup) {
    // Each pair is the font asked for and the font drawn. Matching is exact, so "_komix" in lower
    // case falls back to "_TimesBd" just as an empty name does.
    for (const auto& [asked, drawn] :
         std::vector<std::pair<std::string, std::string>>{{"_Komix", "_Komix"},
                                                          {"_FrizQuadrata", "_TimesBd"},
                                                          {"BelweLt", "_TimesBd"},
                                                          {"", "_TimesBd"},
                                                          {"_komix", "_TimesBd"}}) {
        auto t = platform::make<Text>("a", asked, 17, 1, 0x123456, "right", true, true);
        EXPECT_EQ(t->defaultFormat().font, drawn) << asked;
        EXPECT_EQ(t->defaultFormat().size, 17);
        EXPECT_EQ(t->defaultFormat().color, 0x123456u);
        EXPECT_TRUE(t->defaultFormat().bold && t->defaultFormat().italic);
        EXPECT_EQ(t->defaultFormat().align, platform::TextAlign::Right);
    }

    // Self-sizing around the centre, unless a width above 1 fixes the box and wraps.
    auto free = text("a fairly long line of words");
    // Measured before the update because the shorter text narrows the field. To keep the centre, x
    // must move by half the lost width: 100 wide shrinking to 40 moves x right by 30.
    const double centre = centreX(*free);
    free->updateText("short");
    EXPECT_NEAR(centreX(*free), centre, 1e-9);
    auto wrapped = platform::make<Text>("a fairly long line of words", "", 12, 60);
    EXPECT_EQ(wrapped->width(), 60);
    EXPECT_GT(wrapped->numLines(), 1);

    // Markup is read; a new colour sets the text again as plain text.
    auto marked = text("<b>Big</b> deal", false);
    EXPECT_EQ(marked->text(), "Big deal");
    EXPECT_TRUE(marked->lines().front().runs.front().format.bold);
    // The bold run checked above does not survive this call, which is why the markup read back
    // below equals the bare words.
    marked->setTextColor(0xFF0000);
    EXPECT_EQ(marked->text(), "Big deal");
    EXPECT_EQ(marked->htmlText(), "Big deal");
    EXPECT_EQ(marked->defaultFormat().color, 0xFF0000u);
}

TEST_F(Texts, ButtonLabelsTurnToCapitalsFromTheirFirstPlacement) {
    auto button = platform::make<Button>(std::make_shared<PixelData>(120, 40));
    auto label = button->addText("Pause");
    EXPECT_EQ(label->text(), "Duraklatıldı");  // not on the stage yet
    h.stage().addChild(button);
    EXPECT_EQ(label->text(), "DURAKLATILDI");  // Turkish: dotless i
    // Only the text is capitalised, never tags or entities.
    label->updateText("emeği <b>geçen</b> &amp; i &lt;3 <font color=\"#ff0000\">r</font>");
    EXPECT_EQ(label->htmlText(), "EMEĞİ <b>GEÇEN</b> &amp; İ &lt;3 <font color=\"#ff0000\">R</font>");
    EXPECT_EQ(label->text(), "EMEĞİ GEÇEN & İ <3 R");

    auto plain = platform::make<Button>(std::make_shared<PixelData>(120, 40));
    // Labels are capitalised when they reach the stage, so the flag has to be down before
    // `addChild`. It also governs later updates, as "tamam" shows.
    plain->_textToChangeInLanguageData = false;  // cleared before its labels reach the stage
    auto kept = plain->addText("Pause");
    h.stage().addChild(plain);
    EXPECT_EQ(kept->text(), "Duraklatıldı");
    kept->updateText("tamam");
    EXPECT_EQ(kept->text(), "tamam");

    auto loose = text("tamam");  // not a label
    h.stage().addChild(loose);
    EXPECT_EQ(loose->text(), "tamam");
}

TEST_F(Texts, LabelsArePlacedByTheButtonsCentringAndTheirOffsets) {
    struct Case {
        const char* what;
        bool picture, adjustPos;
        double px, py;
        // A value of -1 marks an axis that is not centred; there the label's own x or y must equal
        // the offset given. With `adjustPos` the 120 by 40 picture is centred on the origin, so
        // the label's centre is 0, 0 and the offsets 30, 15 have no effect. Without it the
        // picture's centre is 60, 20, and an offset of 0 means "centre on this axis".
        double centreX, centreY;  // of the label, in button space
    };
    for (const Case& c : {Case{"centred button", true, true, 30, 15, 0, 0},
                          Case{"offsets of 0 centre", true, false, 0, 0, 60, 20},
                          Case{"py 15, centred across", true, false, 0, 15, 60, -1},
                          Case{"px 10, centred down", true, false, 10, 0, -1, 20},
                          Case{"no picture: the origin", false, false, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.what);
        auto button = c.picture ? platform::make<Button>(std::make_shared<PixelData>(120, 40), c.adjustPos)
                                : platform::make<Button>();
        auto label = button->addText("OK", "lbl", 12, 0xFFFFFF, 1, 0, "BelweLt", "center", c.px, c.py);
        if (c.centreX >= 0)
            EXPECT_NEAR(centreX(*label), c.centreX, 1e-6);
        else
            EXPECT_EQ(label->x(), c.px);
        if (c.centreY >= 0)
            EXPECT_NEAR(centreY(*label), c.centreY, 1e-6);
        else
            EXPECT_EQ(label->y(), c.py);
    }

    // Later labels centre within the bounds so far; the last is `text`, lookup by name finds the first.
    auto button = platform::make<Button>(std::make_shared<PixelData>(120, 40), false);
    auto first = button->addText("OK", "a");
    // Both labels share the name "a" on purpose, to tell lookup by name from `text()`. The py of
    // 50 puts this one below the 40-high picture, while px 0 still centres it across at 60.
    auto second = button->addText("wide second label", "a", 12, 0xFFFFFF, 1, 0, "BelweLt", "center", 0, 50);
    EXPECT_NEAR(centreX(*second), 60, 1e-6);
    EXPECT_EQ(button->text(), second);
    EXPECT_EQ(button->getTextByName("a"), first);
    EXPECT_EQ(button->getTextByName("b"), nullptr);
    EXPECT_EQ(button->textsArr(), (std::vector<std::shared_ptr<Text>>{first, second}));
}

TEST_F(Texts, AButtonWithoutPictureIsTappedOnlyOnItsLabel) {
    auto button = platform::make<Button>();
    button->name = "bare";
    auto label = button->addText("Pause", "textBtn", 20);
    button->setPosition(500, 300);
    h.stage().addChild(button);
    // The label is centred on the button's origin, so y 300 runs through its middle; the miss
    // comes purely from landing 20 beyond its right edge.
    h.tap(500 + label->x() + label->width() + 20, 300);
    h.advance(300);
    EXPECT_EQ(bus.count(CustomEvents::BUTTON_CLICKED), 0u);
    ASSERT_TRUE(h.tapObject(*label));
    h.advance(300);
    EXPECT_EQ(bus.count(CustomEvents::BUTTON_CLICKED), 1u);
}

TEST_F(Texts, CountersShowThePrefixAndThePayload) {
    // No event is named here, so the counter listens to `CHANGE_ENERGY_TEXT`, with "x" as its
    // prefix. The one below has an empty prefix and its own event, which shows that neither reacts
    // to the other's posts.
    auto energy =
        platform::make<DynamicText>("x5", "", 12, 1, 0, "center", false, false, platform::FilterList{}, "x");
    auto hints =
        platform::make<DynamicText>("x5", "", 12, 1, 0, "center", false, false, platform::FilterList{}, "",
                                    CustomEvents::CHANGE_SINGLE_HINT_TEXT);
    EventManager::instance().post(CustomEvents::CHANGE_ENERGY_TEXT, std::string("87"));
    EventManager::instance().post(CustomEvents::CHANGE_SINGLE_HINT_TEXT, 4);
    EXPECT_EQ(energy->text(), "x87");
    EXPECT_EQ(hints->text(), "4");
    EventManager::instance().post(CustomEvents::CHANGE_ENERGY_TEXT, std::string("Pause"));  // no lookup
    EXPECT_EQ(energy->text(), "xPause");
    EXPECT_EQ(DynamicText::payloadText(2.5), "2.5");
    EXPECT_EQ(DynamicText::payloadText(12.0), "12");

    h.stage().addChild(hints);
    hints->destroy();
    EventManager::instance().post(CustomEvents::CHANGE_SINGLE_HINT_TEXT, 3);
    EXPECT_EQ(hints->text(), "4");
    EXPECT_EQ(hints->parent(), nullptr);

    // A counter dropped with its screen, never torn down itself, is skipped by the bus.
    auto screen = platform::make<platform::Sprite>();
    screen->addChild(energy);
    // Once `energy` is reset the screen holds the last strong reference, so expiry after the
    // screen goes proves that the bus does not keep its listeners alive.
    std::weak_ptr<DynamicText> gone = energy;
    energy.reset();
    screen.reset();
    EXPECT_TRUE(gone.expired());
    EventManager::instance().post(CustomEvents::CHANGE_ENERGY_TEXT,
                                  std::string("1"));  // reaches no freed text
}

TEST_F(Texts, TheCountdownShowsMinutesAndSecondsAndRunsOutOnce) {
    struct Case {
        double seconds;
        // Each tick shows the remaining time and then lowers it. From 60, tick 1 shows "01:00" and
        // leaves `sTime` at 59, tick 61 shows "00:00", and tick 62 posts `TIME_END` and stops the
        // clock. Fractions are cut off, so 125.9 counts from 125.
        int tick;  // first tick of "00:00"
        std::string firstShown;
    };
    for (const Case& c : {Case{60, 61, "01:00"}, Case{0, 1, "00:00"}, Case{125.9, 126, "02:05"}}) {
        SCOPED_TRACE(c.seconds);
        // The recorder outlives each case, so an earlier `TIME_END` would otherwise be counted
        // again.
        bus.clear();
        auto timer = platform::make<TimerTextField>(c.seconds);
        EXPECT_EQ(timer->tf()->text(), "");
        clock()->startTime();
        ticks(1);
        EXPECT_EQ(timer->tf()->text(), c.firstShown);
        EXPECT_EQ(timer->sTime() + 1, static_cast<int>(c.seconds));
        // One tick is already spent, hence the minus one; for 0 seconds no further tick runs.
        ticks(c.tick - 1);
        EXPECT_EQ(timer->tf()->text(), "00:00");
        EXPECT_EQ(bus.count(CustomEvents::TIME_END), 0u);
        EXPECT_FALSE(clock()->isStop());
        ticks(1);
        EXPECT_EQ(bus.count(CustomEvents::TIME_END), 1u);
        EXPECT_TRUE(clock()->isStop());
        clock()->startTime();  // a later run of the clock is none of its business
        ticks(3);
        EXPECT_EQ(bus.count(CustomEvents::TIME_END), 1u);
        // The timer did not stop this later run, so the test does, leaving the clock stopped for
        // the next case.
        clock()->stopTime();
    }
    // 3599 is 59 * 60 + 59. At 3600 the 60 minutes wrap to 0, so a longer countdown would not show
    // its hours.
    EXPECT_EQ(TimerTextField::format(3599), "59:59");
    EXPECT_EQ(TimerTextField::format(3600), "00:00");  // minutes wrap at the hour
}

TEST_F(Texts, TheCountdownStandsStillWhilePausedAndItsTeardownStopsTheClock) {
    auto timer = platform::make<TimerTextField>(30);
    h.stage().addChild(timer);
    clock()->startTime();
    ticks(2);
    EXPECT_EQ(timer->tf()->text(), "00:29");
    clock()->pauseTime();
    // Ticks during a pause are lost rather than caught up: the first one after resuming shows
    // "00:28", not a time five seconds lower.
    ticks(5);
    EXPECT_EQ(timer->tf()->text(), "00:29");
    clock()->resumeTime();
    ticks(1);
    EXPECT_EQ(timer->tf()->text(), "00:28");

    timer->destroy();
    EXPECT_TRUE(clock()->isStop());
    EXPECT_EQ(timer->parent(), nullptr);
    // The clock must be running again here, or a second stop by `destroy` could not be noticed.
    clock()->startTime();
    timer->destroy();  // twice: no second stop
    EXPECT_FALSE(clock()->isStop());
    // Forty ticks are more than the time that was left, so a timer still listening would have
    // changed its text and posted `TIME_END`.
    ticks(40);
    EXPECT_EQ(timer->tf()->text(), "00:28");
    EXPECT_EQ(bus.count(CustomEvents::TIME_END), 0u);
}

}  // namespace
