/*
 * Checks the panel that lists what the player must find, in the kinds a scene can ask for. For
 * slot kinds the first three entries of a shared list are shown and the rest queue behind them; a
 * find scores the slot, drops the entry from the list and refills the slot while the queue lasts.
 * Frenzy and memory have no slots and just count down with a fixed score. Clock ticks lower slot
 * scores and take letters from words, so teardown must release the clock from shown and queued
 * entries alike.
 */
#include "hoengine/PanelHo.h"

#include <gtest/gtest.h>

#include "core/GameInfo.h"
#include "core/HoType.h"
#include "core/TimeManager.h"
#include "display/BaseTimeBar.h"
#include "display/DynamicText.h"
#include "display/TimerTextField.h"
#include "hoengine/DisappearingImage.h"
#include "hoengine/HintBtn.h"
#include "hoengine/HudFixture.h"
#include "hoengine/PromptLetter.h"
#include "platform/display/MovieClip.h"

namespace {

class ItemPanel : public testing_support::HudFixture {
protected:
    // A missing text field reads as "(none)", so a wrong expectation fails as a text mismatch and
    // not on a null pointer.
    static std::string shown(const std::shared_ptr<Text>& text) { return text ? text->text() : "(none)"; }
    std::string wordIn(const PanelHo& p, unsigned slot) const {
        // The slot still owns the entry. An entry that is a picture and not a Text gives "(none)"
        // as well.
        auto* word = dynamic_cast<Text*>(p.slotsVec()[slot]->item().get());
        return word ? word->text() : "(none)";
    }
};

TEST_F(ItemPanel, SlotScoresFallOnTheClockAndARefillStartsAgainAtNineAndGreen) {
    auto p = panel(HoType::IMAGES, pictures(12));
    ASSERT_EQ(p->slotsVec().size(), 3u);
    EXPECT_EQ(shown(p->itemsTextField()), "12");
    // Each tick: the score of slot 0 after it.
    const int expected[] = {9, 7, 7, 5, 5, 3, 3, 3};
    // The score drops by two on every second tick: 9 after the first, 7 after the second, 5 after
    // the fourth, 3 after the sixth, and it stays there.
    for (int score : expected) {
        ticks(1);
        ASSERT_EQ(p->getBonusTime(0), score);
    }
    const auto& bar = *p->slotsVec()[1]->timeProgressBar();
    EXPECT_DOUBLE_EQ(bar.redOffset(), 75);
    EXPECT_DOUBLE_EQ(bar.greenOffset(), -75);
    EXPECT_NEAR(bar.progressBar()->scaleX(), 3.0 / 9, 1e-9);
    EXPECT_FALSE(bar.listening());  // 3 is the floor

    // Entries 0 to 2 fill the slots, so index 3 is the next in the queue. It is kept here because
    // the find below changes the list.
    const auto fourth = (*p->sharedHoItemArr())[3];
    Constants::TEMP_SCORE_POINTS = 0;
    // The find pays the score the slot had at that moment, here the floor of 3, and only then does
    // the new entry start at 9.
    p->setPanelItemOff(1);
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 3);
    EXPECT_EQ(p->slotsVec()[1]->item(), fourth);
    EXPECT_EQ(p->hoItemArr()[1], fourth);
    EXPECT_EQ(p->getBonusTime(1), 9);
    EXPECT_TRUE(p->slotsVec()[1]->timeProgressBar()->progressBar()->colorTransform().isIdentity());
    EXPECT_EQ(p->getBonusTime(0), 3);  // the others keep theirs
    // The refilled slot counts its own two ticks from the refill, while its neighbour is already
    // at the floor.
    ticks(2);
    EXPECT_EQ(p->getBonusTime(1), 7);
    EXPECT_EQ(p->getBonusTime(0), 3);
}

TEST_F(ItemPanel, TheCountRunsFromTwelveToNoneAndTheLastFindsLeaveTheirSlotsEmpty) {
    auto list = pictures(12);
    auto p = panel(HoType::SHAPES, list);
    for (int find = 1; find <= 12; ++find) {
        // The slots take turns 1, 2, 0, so each is found four times. Nine of the twelve entries
        // wait in the queue at first, so finds 1 to 9 refill their slot and finds 10 to 12 leave
        // it empty.
        const unsigned slot = find % 3;
        p->setPanelItemOff(slot);
        ASSERT_EQ(shown(p->itemsTextField()), std::to_string(12 - find));
        EXPECT_EQ(list->size(), static_cast<size_t>(12 - find));  // the scene's own list
        h.advance(500);  // the leave and the slide are over
        EXPECT_EQ(p->slotsVec()[slot]->showing(), find < 10) << find;
    }
    // A slot with nothing in it scores 0, not the floor of 3.
    for (const auto& slot : p->slotsVec()) EXPECT_EQ(slot->getItemScore(), 0);
}

TEST_F(ItemPanel, FrenzyAndMemoryHaveNoSlotsAndScoreFiveAndNine) {
    // The list passed in is empty in these modes; the count and the word come from the constants,
    // which must be set before the panel is made.
    Constants::NUMBER_HO_ITEMS = 10;
    Constants::FRENZY_TEXT = "mirror";
    auto frenzy = panel(HoType::FRENZY, std::make_shared<PanelHo::EntryList>());
    EXPECT_TRUE(frenzy->slotsVec().empty());
    EXPECT_EQ(shown(frenzy->textFrenzy()), "mirror");
    EXPECT_EQ(shown(frenzy->textFrenzyRest()), " x 10");
    Constants::TEMP_SCORE_POINTS = 0;
    for (int left = 9; left >= 0; --left) {
        // With no slots to ask, the bonus is 1 whatever index is passed.
        EXPECT_EQ(frenzy->getBonusTime(0), 1);
        frenzy->setPanelItemOff(0);
        EXPECT_EQ(shown(frenzy->textFrenzyRest()), " x " + std::to_string(left));
        EXPECT_EQ(shown(frenzy->itemsTextField()), std::to_string(left));
    }
    // Ten finds at 5 points each.
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 50);
    frenzy->destroy();

    Constants::NUMBER_HO_ITEMS = 6;
    auto memory = panel(HoType::MEMORY, std::make_shared<PanelHo::EntryList>());
    ASSERT_TRUE(memory->memoryPrompt());
    EXPECT_EQ(shown(memory->memoryPrompt()), "mes_39");
    EXPECT_NEAR(memory->memoryPrompt()->x() + memory->memoryPrompt()->width() / 2, 512, 1);
    EXPECT_TRUE(memory->slotsVec().empty());
    Constants::TEMP_SCORE_POINTS = 0;
    memory->setMemoryPanelItemOff();
    memory->setMemoryPanelItemOff();
    // Two finds at 9 points each, and 6 - 2 = 4 objects left.
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 18);
    EXPECT_EQ(shown(memory->itemsTextField()), "4");
    EXPECT_EQ(memory->getBonusTime(2), 1);
}

TEST_F(ItemPanel, TheCardGameGetsTheBottomClockOutsideCasualAndNoHintButtons) {
    playing("mem");
    auto p = panel(HoType::IMAGES, pictures(3));
    ASSERT_TRUE(p->levelTimeBar());
    ASSERT_TRUE(p->timerTextField());
    EXPECT_EQ(p->levelTimeBar()->start(), 120);
    EXPECT_NEAR(p->levelTimeBar()->x() + p->levelTimeBar()->width() / 2, 512, 1e-9);
    EXPECT_FALSE(p->hint1Btn());
    EXPECT_FALSE(p->singleHintText());
    // No call in this test starts the clock; it has to be running once the panel is up.
    EXPECT_FALSE(clock()->isStop());
    ticks(2);
    // After the same two ticks the text stands at 119 seconds and the bar at 118, so the text
    // trails the bar by one.
    EXPECT_EQ(p->timerTextField()->tf()->text(), "01:59");
    EXPECT_EQ(p->levelTimeBar()->currentStart(), 118);
    p->destroy();
    EXPECT_TRUE(clock()->isStop());  // the clock text's teardown stops the level clock

    // The mode is still "mem", so the difficulty alone takes the bar and the clock text away.
    Constants::DIFFICULT_LEVEL = DifficultLevel::CASUAL;
    auto casual = panel(HoType::IMAGES, pictures(3));
    EXPECT_FALSE(casual->levelTimeBar());
    EXPECT_FALSE(casual->timerTextField());
}

TEST_F(ItemPanel, HintCountersFollowTheRecordAndARewardArmsAnEmptyButton) {
    playing("ho");
    // The record is filled before the panel is built, so the first counters come from it; later
    // changes arrive as the record is set.
    info->setSingleHint(3);
    info->setMultiHint(0);
    auto p = panel(HoType::IMAGES, pictures(12));
    ASSERT_TRUE(p->hint1Btn() && p->hint2Btn());
    EXPECT_EQ(p->hint1Btn()->x(), 860);
    EXPECT_EQ(p->hint2Btn()->x(), 960);
    EXPECT_EQ(shown(p->singleHintText()), "x3");
    EXPECT_EQ(shown(p->multiHintText()), "x0");
    auto* tripleButton = dynamic_cast<HintBtn*>(p->hint2Btn().get());
    ASSERT_TRUE(tripleButton);
    const auto& triple = tripleButton->mc();
    EXPECT_EQ(triple->currentFrame(), HintBtn::kSpentFrame);  // not armed with none left
    info->setSingleHint(2);               // spent elsewhere, or given back
    EXPECT_EQ(shown(p->singleHintText()), "x2");
    info->setMultiHint(1);
    EXPECT_EQ(shown(p->multiHintText()), "x1");
    // One hint given to a spent button takes its clip from the spent frame to the last one.
    EXPECT_EQ(triple->currentFrame(), triple->totalFrames());
    // setHint() does not spend a hint: the counter stays as the record has it.
    p->setHint();
    EXPECT_EQ(shown(p->singleHintText()), "x2");

    // The card game's panel has no buttons: the same events change nothing there.
    playing("mem");
    auto cards = panel(HoType::IMAGES, pictures(3));
    info->setSingleHint(4);
    EXPECT_FALSE(cards->hint1Btn());
}

TEST_F(ItemPanel, LetterLossKeepsTheFirstAndLastTwoLettersAndSkipsShortWordsAndEmptySlots) {
    auto list = words({"lamp", "key", "candle", "extra"});
    auto p = panel(HoType::DISAPPEARING, list);
    ticks(200);
    // Lost letters become spaces, so the word keeps its length: "lamp" has one letter between the
    // first and the last two, and "candle" loses "a", "n" and "d".
    EXPECT_EQ(wordIn(*p, 0), "l mp");  // a four-letter word loses its second letter only
    EXPECT_EQ(wordIn(*p, 1), "key");   // too short to lose any
    EXPECT_EQ(wordIn(*p, 2), "c   le");
    h.advance(2000);  // every floating letter is gone
    EXPECT_EQ(p->slotsVec()[0]->numChildren(), 2);  // the word and its bar

    // A slot that was emptied keeps a note of its word, which loses nothing more.
    p->setPanelItemOff(2);  // refilled from the queue: "extra"
    p->setPanelItemOff(2);  // now empty for good
    h.advance(500);
    auto* kept = dynamic_cast<Text*>(p->slotsVec()[2]->item().get());
    ASSERT_TRUE(kept);
    const std::string before = kept->text();
    ticks(100);
    // "extra" has inner letters to lose, so a slot that went on working after it was emptied would
    // show up here.
    EXPECT_EQ(kept->text(), before);
    EXPECT_EQ(p->slotsVec()[2]->numChildren(), 0);
}

TEST_F(ItemPanel, TeardownLetsGoOfTheClockEverywhere) {
    auto list = std::make_shared<PanelHo::EntryList>();
    // Three of these fill the slots; the fourth and the vanishing picture stay in the queue, so
    // teardown has to reach entries that were never shown.
    for (int i = 0; i < 4; ++i) list->push_back(platform::make<PromptLetter>("word", "_Call421", 24, 140));
    auto vanishing = platform::make<DisappearingImage>(platform::make<platform::Bitmap>(platform::PixelData::create(50, 50)));
    list->push_back(vanishing);
    auto waiting = std::dynamic_pointer_cast<PromptLetter>((*list)[3]);
    auto p = panel(HoType::PROMPT, list);
    ticks(1);
    auto timeClock = clock();
    EXPECT_GT(timeClock->listenerCount(), 0u);
    p->destroy();
    EXPECT_EQ(timeClock->listenerCount(), 0u);
    EXPECT_FALSE(waiting->following());
    EXPECT_FALSE(vanishing->following());
    EXPECT_EQ(p->parent(), nullptr);
    p->destroy();  // twice is harmless
}

}  // namespace
