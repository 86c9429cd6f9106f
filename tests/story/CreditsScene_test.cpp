#include "story/CreditsScene.h"

#include <gtest/gtest.h>

#include <sstream>

#include "display/Text.h"
#include "story/MenuFixture.h"

namespace {

using namespace testing_support;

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

    // A heading, its names, an empty line, the next heading and its names.
    const auto l = linesOf(left->text()), r = linesOf(right->text());
    ASSERT_EQ(l.size(), 7u);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(l[0], GetParam().programmer);
    EXPECT_EQ(r[3], GetParam().graphics);
    EXPECT_EQ(l[3], "");
    EXPECT_EQ(r[2], "");
    for (const auto* lines : {&l, &r}) {
        for (const auto& line : *lines) {
            if (line.empty() || line.back() == ':') continue;
            EXPECT_NE(line.find("PLACEHOLDER"), std::string::npos) << line;  // nobody real
        }
    }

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
    const auto menuButton = h.stageBounds(*credits->_graphDic.at(""));
    for (const auto& column : {credits->leftColumn(), credits->rightColumn()}) {
        const auto b = h.stageBounds(*column);
        EXPECT_GE(b.x, paper.x);
        EXPECT_LE(b.right(), paper.right());
        EXPECT_LE(b.bottom(), menuButton.y) << column->text();
    }
    EXPECT_LE(h.stageBounds(*credits->leftColumn()).bottom(), logo.y) << credits->leftColumn()->text();
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, CreditsLayout,
                         ::testing::Values("en", "fr", "de", "nl", "es", "pt", "it", "sv", "pl", "ru", "tr"));

}  // namespace
