#include "display/BaseTimeBar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Sounds.h"
#include "core/TimeManager.h"
#include "display/ArtFixture.h"
#include "display/Text.h"
#include "platform/audio/NullAudio.h"
#include "platform/display/Shape.h"
#include "support/LogCapture.h"

namespace {

using platform::PixelData;
using testing_support::EventSpy;

class TimeBar : public testing_support::ArtFixture {
protected:
    struct Options {
        int start = 10;
        unsigned frequency = 1;
        bool picture = true;
        bool hourFormat = false;
        bool combo = false;
    };
    std::shared_ptr<BaseTimeBar> bar(Options o) {
        auto made = std::make_shared<BaseTimeBar>(PixelData::create(200, 30), o.start, 0xFF0000, 12, 8, 150,
                                                  14, PixelData::create(210, 34), o.frequency, 1, 0, 0, true,
                                                  o.picture ? PixelData::create(180, 20) : nullptr,
                                                  o.hourFormat, o.combo);
        h.stage().addChild(made);
        return made;
    }
    std::string shown(const BaseTimeBar& b) const { return b.timeTxt()->text(); }
    // Starts the bar half a second before the clock's next tick, so that each tick() below
    // holds one tick and the whole 0.4 s mask tween after it.
    void run(BaseTimeBar& b) {
        b.init();
        h.advance(500);
    }
    void tick() { h.advance(1000); }
};

TEST_F(TimeBar, CountsDownInStepsOfItsFrequencyAndEndsOnce) {
    for (unsigned frequency : {1u, 2u}) {
        auto b = bar({.frequency = frequency});
        EventSpy ends(*b, {CustomEvents::TIME_END}, &h.clock());
        EXPECT_EQ(shown(*b), "10");
        run(*b);
        EXPECT_FALSE(clock()->isStop());
        const int ticksToEnd = 10 * static_cast<int>(frequency);
        for (int t = 1; t <= ticksToEnd; ++t) {
            tick();
            const int left = 10 - t / static_cast<int>(frequency);
            ASSERT_EQ(shown(*b), std::to_string(left)) << "frequency " << frequency << ", tick " << t;
            EXPECT_NEAR(b->progressMask()->scaleX(), left / 10.0, 1e-9);
            EXPECT_EQ(ends.count(CustomEvents::TIME_END), t == ticksToEnd ? 1u : 0u) << t;
        }
        EXPECT_EQ(bus.count(CustomEvents::TIME_END), 0u);  // on the bar only
        // Neither more ticks nor a stray resume bring a second end.
        b->resumeTime();
        b->init();
        for (int t = 0; t < 3; ++t) tick();
        EXPECT_EQ(ends.count(CustomEvents::TIME_END), 1u);
        EXPECT_EQ(b->currentStart(), 0);
        EXPECT_FALSE(b->listening());
        b->destroy();
        clock()->destroy();  // the next bar starts a fresh clock
    }
}

TEST_F(TimeBar, CurrentStartRedrawsAtOnceAndTheNextTickDecides) {
    auto b = bar({.frequency = 2});
    b->init();
    b->setCurrentStart(15);
    h.advance(450);
    EXPECT_NEAR(b->progressMask()->scaleX(), 1.5, 1e-9);  // overfull until the next step
    EXPECT_EQ(shown(*b), "10");                           // the text waits for the step
    tick();                                               // tick 1: no step
    EXPECT_NEAR(b->progressMask()->scaleX(), 1.5, 1e-9);
    tick();  // tick 2: a step, drawn at most full
    EXPECT_EQ(shown(*b), "14");
    EXPECT_NEAR(b->progressMask()->scaleX(), 1, 1e-9);

    // Down to the end: the next tick ends the bar, though it is no step.
    EventSpy ends(*b, {CustomEvents::TIME_END}, &h.clock());
    b->setCurrentStart(0);
    tick();
    EXPECT_EQ(ends.count(CustomEvents::TIME_END), 1u);
    EXPECT_EQ(b->currentStart(), 0);

    // redrawTimeBar shows a value at once and leaves the count alone.
    auto progress = bar({.start = 40});
    progress->redrawTimeBar(10);
    EXPECT_DOUBLE_EQ(progress->progressMask()->scaleX(), 0.25);
    progress->redrawTimeBar(60);
    EXPECT_DOUBLE_EQ(progress->progressMask()->scaleX(), 1.5);
    EXPECT_EQ(progress->currentStart(), 40);
    progress->setCurrentTime(7);
    EXPECT_EQ(progress->currentTime(), 7);
}

TEST_F(TimeBar, PausingAndResumingFollowsTheClockOnce) {
    auto b = bar({});
    b->init();
    b->pauseTime();
    tick();
    tick();
    EXPECT_EQ(b->currentStart(), 10);
    EXPECT_FALSE(clock()->isStop());  // the clock runs on
    b->resumeTime();
    b->resumeTime();
    tick();
    EXPECT_EQ(b->currentStart(), 9);

    // The level clock replaced: pausing is safe, resuming follows the new clock.
    clock()->destroy();
    b->pauseTime();
    b->resumeTime();
    clock()->startTime();
    tick();
    EXPECT_EQ(b->currentStart(), 8);
}

TEST_F(TimeBar, PartsMaskAndText) {
    // With a progress picture: background 210 wide sets the width; each part is centred across
    // it, the mask stays 20 px in from the picture's first place and is 40 px narrower.
    auto b = bar({});
    auto progress = b->progressBar();
    EXPECT_EQ(b->getChildIndex(progress.get()), 2);  // background, mask, fill, frame, text
    EXPECT_EQ(progress->mask(), b->progressMask());
    EXPECT_EQ(progress->x(), 15);
    EXPECT_EQ(b->getChildAt(0)->x(), 0);
    EXPECT_EQ(b->getChildAt(3)->x(), 5);
    EXPECT_EQ(b->progressMask()->x(), 20);
    EXPECT_EQ(b->progressMask()->width(), 140);
    EXPECT_EQ(b->timeTxt()->x(), -18);
    EXPECT_EQ(b->timeTxt()->y(), 50);
    EXPECT_EQ(b->timeTxt()->defaultFormat().size, 28);
    EXPECT_EQ(b->timeTxt()->defaultFormat().color, 0x84684Fu);

    // Without one: a plain fill from (0, -4), centred too, that keeps its full width.
    auto plain = bar({.picture = false});
    run(*plain);
    auto fill = std::dynamic_pointer_cast<platform::Shape>(plain->progressBar());
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->mask(), nullptr);
    EXPECT_EQ(fill->graphics.bounds().y, -4);
    EXPECT_EQ(fill->x(), 30);
    EXPECT_EQ(fill->y(), 8);
    tick();
    tick();
    EXPECT_EQ(fill->width(), 150);
    EXPECT_NEAR(plain->progressMask()->scaleX(), 0.8, 1e-9);

    // The m:ss form.
    EXPECT_EQ(shown(*bar({.start = 75, .hourFormat = true})), "1:15");
    EXPECT_EQ(BaseTimeBar::countText(5, true), "0:05");
    EXPECT_EQ(BaseTimeBar::countText(5, false), "5");
}

TEST_F(TimeBar, AComboBarSoundsEachStepWhenEffectsAreOn) {
    Sounds::addSoundsToLibrary();
    auto& audio = static_cast<platform::NullAudio&>(h.runtime().audio());
    auto b = bar({.combo = true});
    b->init();
    tick();
    ASSERT_EQ(audio.plays().back().sound, "comboDown");
    EXPECT_DOUBLE_EQ(audio.plays().back().volume, 0.4);
    Constants::IS_SFX = false;
    const auto before = audio.plays().size();
    tick();
    EXPECT_EQ(audio.plays().size(), before);
}

TEST_F(TimeBar, BadStartsAndTeardown) {
    testing_support::LogCapture log;
    auto empty = bar({.start = 0, .frequency = 0});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"BaseTimeBar: a bar of 0 units shows empty",
                                                   "BaseTimeBar: a frequency of 0 steps on every tick"}));
    // A frequency of 0 counts down as 1 does, one step a tick.
    auto everyTick = bar({.start = 3, .frequency = 0});
    run(*everyTick);
    tick();
    EXPECT_EQ(shown(*everyTick), "2");
    tick();
    EXPECT_EQ(shown(*everyTick), "1");
    everyTick->destroy();
    EventSpy ends(*empty, {CustomEvents::TIME_END}, &h.clock());
    run(*empty);
    tick();
    EXPECT_EQ(empty->progressMask()->scaleX(), 0);
    EXPECT_FALSE(std::isnan(empty->progressMask()->scaleX()));
    EXPECT_EQ(ends.count(CustomEvents::TIME_END), 1u);

    // Torn down mid-tween: nothing moves or posts afterwards, and twice is once.
    auto b = bar({});
    EventSpy bEnds(*b, {CustomEvents::TIME_END}, &h.clock());
    b->init();
    h.advance(1100);
    b->destroy();
    b->destroy();
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(b->numChildren(), 0);
    const double scale = b->progressMask()->scaleX();
    for (int t = 0; t < 12; ++t) tick();
    EXPECT_EQ(b->progressMask()->scaleX(), scale);
    EXPECT_EQ(b->currentStart(), 9);
    EXPECT_EQ(bEnds.count(CustomEvents::TIME_END), 0u);
    b->init();
    b->resumeTime();
    EXPECT_FALSE(b->listening());
}

}  // namespace
