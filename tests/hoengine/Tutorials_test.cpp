/*
 * Checks the tutorial pages of the first scene: when they appear, in what order they close, how
 * they hold the game clock, and what they show. The fixture loads the Russian texts before a test
 * starts. FirstSceneTutorials::show() then stacks three pages on the stage, and taps take them off
 * from the top. Constants::isHoTutorial is the shared flag that lets this happen once.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/Language_data.h"
#include "display/ArtFixture.h"
#include "display/Text.h"
#include "hoengine/FirstSceneTutorials.h"
#include "hoengine/GemsKeysTutorial.h"
#include "hoengine/HintTutorial.h"
#include "hoengine/HoTutorial.h"
#include "platform/display/Stage.h"
#include "platform_sdl/support/QueueWait.h"

namespace {

using testing_support::EventSpy;

// The pages in Russian, where no title reads like its identifier.
class Tutorials : public testing_support::ArtFixture {
protected:
    Tutorials() {
        bool ready = false;
        texts = platform::make<Language_data>([&ready] { ready = true; }, "ru");
        // The loaded callback arrives through the queue, so the queue is drained until it has run.
        // The callback writes to a local of this constructor, which must therefore not return
        // earlier. EXPECT is used because ASSERT can't return from a constructor.
        EXPECT_TRUE(testing_support::drainUntil(h.runtime().queue(), [&ready] { return ready; }));
    }
    // The pages on the stage, topmost first.
    std::vector<std::string> pages() {
        std::vector<std::string> open;
        // Later children are drawn over earlier ones, so walking backwards gives the topmost page
        // first.
        for (auto it = h.stage().children().rbegin(); it != h.stage().children().rend(); ++it)
            if (dynamic_cast<TutorialPage*>(it->get())) open.push_back((*it)->name);
        return open;
    }

    std::shared_ptr<Language_data> texts;
};

TEST_F(Tutorials, TheFirstSceneOfMissionZeroShowsThreePagesInOrderOnceAndTheFirstClosedLetsTheClockRun) {
    info->setCurrentMission(1);
    EXPECT_FALSE(FirstSceneTutorials::show());
    EXPECT_TRUE(pages().empty());
    // A refused call leaves the flag set, so the pages can still come in mission 0.
    EXPECT_TRUE(Constants::isHoTutorial);

    info->setCurrentMission(0);
    clock()->startTime();
    ASSERT_TRUE(FirstSceneTutorials::show());
    EXPECT_FALSE(Constants::isHoTutorial);
    EXPECT_EQ(pages(), (std::vector<std::string>{"HoTutorial", "HintTutorial", "GemsKeysTutorial"}));
    EXPECT_TRUE(clock()->isPause());
    EXPECT_FALSE(FirstSceneTutorials::show());  // once per run
    EXPECT_EQ(pages().size(), 3u);

    EventSpy ticks(*clock(), {CustomEvents::TIME_TICK}, &h.clock());
    // A running clock ticks once a second, as seen below, so two seconds of silence show that it
    // is held.
    h.advance(2000);
    EXPECT_EQ(ticks.records().size(), 0u);
    h.tap(900, 50);  // anywhere closes the top page
    EXPECT_EQ(pages(), (std::vector<std::string>{"HintTutorial", "GemsKeysTutorial"}));
    EXPECT_FALSE(clock()->isPause());
    h.advance(1000);
    EXPECT_EQ(ticks.records().size(), 1u);  // running behind the two still open
    h.tap(900, 50);
    h.tap(900, 50);
    EXPECT_TRUE(pages().empty());
    EXPECT_FALSE(clock()->isPause());
}

TEST_F(Tutorials, OkClosesOnlyItsOwnPage) {
    ASSERT_TRUE(FirstSceneTutorials::show());
    // The search starts at the last child, the topmost page, so it can't pick a button of a page
    // underneath.
    auto* ok = h.find("tutHide", h.stage().children().back().get());
    ASSERT_TRUE(ok);
    ASSERT_TRUE(h.tapObject(*ok));
    h.advance(500);  // the button's late click finds no page to close
    EXPECT_EQ(pages(), (std::vector<std::string>{"HintTutorial", "GemsKeysTutorial"}));
}

TEST_F(Tutorials, EachPageShowsItsTitleBodyAndIconInThePlayersLanguage) {
    struct Case {
        std::shared_ptr<TutorialPage> page;
        const char *title, *body, *icon;
    };
    for (const Case& c : {Case{platform::make<HoTutorial>(false, true), "Hidden Object", "mes_27", "tutHoIcon"},
                          Case{platform::make<HintTutorial>(false, true), "Hints", "mes_32", "tut_hintsIco"},
                          Case{platform::make<GemsKeysTutorial>(false, true), "Gems and Keys", "tut_gems_keys",
                               "tut_gemsKeysIco"}}) {
        SCOPED_TRACE(c.page->name);
        // Gathers the words of the page's direct children. A set is enough, as the order of the
        // lines doesn't matter.
        std::set<std::string> shown;
        for (const auto& child : c.page->children())
            if (auto* text = dynamic_cast<Text*>(child.get())) shown.insert(text->text());
        for (const std::string id : {"Tutorial", c.title, c.body}) {
            const auto words = texts->getCorrectLanguageText(id);
            // Stops at an identifier that has no text, before the result is dereferenced.
            ASSERT_TRUE(words) << id;
            EXPECT_TRUE(shown.count(*words)) << id;
        }
        EXPECT_TRUE(c.page->_graphDic.count(c.icon));
        // The name in the page's dictionary is not enough: the library must also have pixels for
        // it.
        EXPECT_TRUE(h.runtime().library().pixels(c.icon));
        c.page->destroy();
    }
}

}  // namespace
