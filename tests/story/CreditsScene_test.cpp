/*
 * Opens the credits from the main menu in a chosen language and checks the two text columns. The
 * first suite pins exact positions, the order of lines and the required credits for three
 * languages whose headings are known. The second asks only that the columns keep clear of their
 * surroundings, so it can run over more languages without knowing their wording.
 */
#include "story/CreditsScene.h"

#include <gtest/gtest.h>

#include <sstream>

#include "display/Text.h"
#include "story/MenuFixture.h"

namespace {

using namespace testing_support;

// Empty lines inside the text are kept, as the row checks need: "a", a blank and "b" give three
// entries. A newline at the very end adds none.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct Headings {
    const char* language;
    const char* programmer;
    const char* graphics;
};

class Credits : public MenuFixture, public ::testing::WithParamInterface<Headings> {
protected:
    std::shared_ptr<CreditsScene> open() {
        startInMenu(GetParam().language);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed tap is only
        // noted here and the caller checks the scene for null.
        EXPECT_TRUE(tap(*menuButton("2")));
        return gui()->credits();
    }
};

TEST_P(Credits, TwoColumnsOfRolesAndNamesOnThePaper) {
    auto credits = open();
    ASSERT_NE(credits, nullptr);
    auto left = credits->leftColumn(), right = credits->rightColumn();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->x(), 200);
    EXPECT_EQ(left->y(), 135);
    EXPECT_EQ(left->width(), 306);
    EXPECT_EQ(right->x(), 450);
    EXPECT_EQ(right->y(), 135);
    EXPECT_EQ(right->width(), 434);

    // A heading, its credits, an empty line, the next heading and its credits.
    const auto l = linesOf(left->text()), r = linesOf(right->text());
    // The sizes are asserted, not just expected, because the fixed indexes below would otherwise
    // read past the end.
    ASSERT_EQ(l.size(), 5u);
    ASSERT_EQ(r.size(), 11u);
    EXPECT_EQ(l[0], GetParam().programmer);
    EXPECT_EQ(r[4], GetParam().graphics);
    EXPECT_EQ(l[2], "");
    // The left column ends at 200 + 306 = 506, past the right one's start at 450, so the two share
    // 56 pixels. The right column must be blank in the row where the left one has its second
    // heading.
    EXPECT_EQ(r[3], "");  // where the left column's long second heading reaches across
    // The real sources of the pictures and fonts, each with its licence; nobody made up.
    const std::string all = left->text() + "\n" + right->text();
    for (const char* credit : {"TWEMOJI", "CC BY 4.0", "GAME-ICONS.NET", "CC BY 3.0", "NOTO EMOJI", "APACHE 2.0",
                               "OPENMOJI", "CC BY-SA 4.0", "LIBERATION SERIF",
                               "COMIC NEUE", "SIL OFL 1.1"})
        EXPECT_NE(all.find(credit), std::string::npos) << credit;
    EXPECT_EQ(all.find("PLACEHOLDER"), std::string::npos);

    // The stage is 1024 by 600, so this is its last pixel.
    EXPECT_TRUE(h.stageBounds(*credits).contains({1023, 599}));  // the backdrop covers the stage
}

INSTANTIATE_TEST_SUITE_P(Languages, Credits,
                         ::testing::Values(Headings{"en", "PROGRAMMER, IDEAS:", "GRAPHICS:"},
                                           Headings{"ru", "ПРОГРАММИСТ, ИДЕИ:", "ГРАФИКА:"},
                                           Headings{"tr", "PROGRAMCI, FİKİRLER:", "GRAFİKLER:"}),
                         [](const auto& info) { return std::string(info.param.language); });

class CreditsLayout : public MenuFixture, public ::testing::WithParamInterface<const char*> {};

// However long a language's headings, the columns stay on the paper, above the logo and clear of
// MENU.
TEST_P(CreditsLayout, ColumnsClearOfTheLogoAndTheButton) {
    startInMenu(GetParam());
    ASSERT_TRUE(tap(*menuButton("2")));
    auto credits = gui()->credits();
    const auto paper = h.stageBounds(*credits->_graphDic.at("paper"));
    const auto logo = h.stageBounds(*credits->_graphDic.at("morvane"));
    // From here on this name hides the fixture's menuButton function used above.
    const auto menuButton = h.stageBounds(*credits->_graphDic.at(""));
    for (const auto& column : {credits->leftColumn(), credits->rightColumn()}) {
        const auto b = h.stageBounds(*column);
        EXPECT_GE(b.x, paper.x);
        EXPECT_LE(b.right(), paper.right());
        EXPECT_LE(b.bottom(), menuButton.y) << column->text();
    }
    // Only the left column is held above the logo; the loop has already held both above the
    // button.
    EXPECT_LE(h.stageBounds(*credits->leftColumn()).bottom(), logo.y) << credits->leftColumn()->text();
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, CreditsLayout,
                         ::testing::Values("en", "fr", "de", "nl", "es", "pt", "it", "sv", "pl", "ru", "tr"));

}  // namespace
