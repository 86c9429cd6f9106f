/*
 * Checks the story's spoken lines, first as part of starting a scene and then one by one. The
 * first test goes through the mode choice and the controller, where the dialogue holds the play
 * back until continue is pressed. The second drives the cut scene directly, in the order it needs:
 * put it on stage, set the dialogue number, show, then play.
 */
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "story/BaseCutScene.h"
#include "story/StoryWindowsFixture.h"
#include "support/EventSpy.h"

namespace {

using namespace testing_support;

class Dialogues : public StoryWindowsFixture {};

// Frenzy on picture 5: its dialogue over everything, then one continue starts the play.
TEST_F(Dialogues, AFrenzyPlayOnPictureFiveShowsItsLineThenStarts) {
    startStory();
    info->sceneInfo[6][4].modeSelectArr = {{"Frenzy", int64_t(HoType::FRENZY), 0}, {"Word", int64_t(2), 0},
                                           {"Shape", int64_t(1), 0}};
    auto window = openModes(6, 4, "ho", "5");
    ASSERT_TRUE(h.tapObject(*window->modeSelectBtnArr()[0]));
    h.advance(1000);
    EXPECT_EQ(story()->dialogues, std::vector<int>{2});
    auto cs = story()->cutScene();
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(cs->parent(), &h.stage());
    EXPECT_EQ(h.stage().getChildIndex(cs.get()), int(h.stage().numChildren()) - 1);  // over the root container
    EXPECT_EQ(cs->tf_1()->text(), english("mes_41"));
    // If the lookup merely returned its key, the comparison above could pass with no real text on
    // screen.
    EXPECT_NE(english("mes_41"), "mes_41");
    EXPECT_TRUE(story()->plays.empty());

    std::weak_ptr<BaseCutScene> gone = cs;
    auto next = buttonOf(*cs, "onCutSceneClick");
    EXPECT_EQ(next->text()->text(), Text::capitalise(english("continue_btn")));
    // The test gives up its own reference so that the weak pointer can show whether the controller
    // really released the scene. The button is held separately, because it is still needed for the
    // tap.
    cs.reset();
    ASSERT_TRUE(tap(*next));  // the controller tears it down while it is telling
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(story()->plays, std::vector<std::string>{"ho:5"});
}

TEST_F(Dialogues, EachDialogueHasItsLineAndEndsAtTheFirstContinue) {
    startStory("ru");
    // The position in this list is the dialogue number: number 2 is the Frenzy line, mes_41, and
    // number 6 is mes_38.
    const std::vector<const char*> lines = {"mes_40", "mes_44", "mes_41", "mes_43", "mes_42", "mes_45", "mes_38"};
    ASSERT_EQ(BaseCutScene::dialogsArr().size(), lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        SCOPED_TRACE(n);
        // The constructor's flag alternates from one dialogue to the next and must come back
        // unchanged as the data of the finish event.
        auto cs = platform::make<BaseCutScene>(n % 2 == 0);
        h.stage().addChild(cs);
        cs->setCurrentDialog(int(n));
        cs->showDialogScene();
        cs->playDialog();
        EXPECT_EQ(cs->tf_1()->text(), english(lines[n]));
        EventSpy ends(*cs, {CustomEvents::CUTSCENE_FINISHED});
        ASSERT_TRUE(tap(*buttonOf(*cs, "onCutSceneClick")));
        ASSERT_EQ(ends.count(CustomEvents::CUTSCENE_FINISHED), 1u);
        EXPECT_EQ(std::any_cast<bool>(ends.records()[0].data), n % 2 == 0);
        EXPECT_EQ(cs->dialogStep(), 0u);
        cs->destroy();
    }
}

}  // namespace
