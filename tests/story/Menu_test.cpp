/*
 * Starts the game through to its main menu and checks what the player sees there: pictures, button
 * places, labels in each language, the counters strip, the line about saves and the rain. Tests
 * set up fonts, stored records and language first, because the menu is built during startInMenu();
 * after that they look parts up by name in the scene's dictionary and measure them in stage
 * coordinates. The parameterised suites repeat the same checks for each language, as text widths
 * differ. Saves are made to fail through the in-memory record store, and the menu's line is
 * expected to follow.
 */
#include "story/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "display/Rain.h"
#include "display/RainManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/DynamicText.h"
#include "display/GemsInfo.h"
#include "display/KeysInfo.h"
#include "display/ResourceInfo.h"
#include "display/ShopPanel.h"
#include "display/Text.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include <nlohmann/json.hpp>
#include "platform/display/Bitmap.h"
#include "platform/text/TtfFontMetrics.h"
#include "story/CreditsScene.h"
#include "story/MenuFixture.h"
#include "support/LogCapture.h"

namespace {

using namespace testing_support;

class MainMenu : public MenuFixture {};

// Shared edges count as inside, so a rectangle is inside itself and a picture exactly as large as
// the stage passes.
bool inside(const platform::Rectangle& inner, const platform::Rectangle& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

TEST_F(MainMenu, EveryPictureIsThereAndTheButtonsFitTheStage) {
    // Capturing begins before the game starts, so that messages logged while the menu is being
    // built are caught as well.
    LogCapture log;
    startInMenu();
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.find("symbol"), std::string::npos) << line;
    }
    auto m = menu();
    const platform::Rectangle stage{0, 0, 1024, 600};
    for (const char* picture : {"menu_bg_1", "menu_bg_2", "menu_bg_3"}) {
        ASSERT_TRUE(m->_graphDic.count(picture)) << picture;
        // The arguments are the other way round from the checks below: the stage has to lie within
        // the background, which may reach past it on any side.
        EXPECT_TRUE(inside(stage, h.stageBounds(*m->_graphDic[picture])))
            << picture << " leaves the stage bare";
    }
    ASSERT_TRUE(m->_graphDic.count("fotoMenu"));
    EXPECT_TRUE(inside(h.stageBounds(*m->_graphDic["fotoMenu"]), stage));

    struct Case {
        const char* name;
        double x, y;
    };
    for (const Case& c : {Case{"0", 62, 274}, Case{"2", 62, 447}, Case{"4", 62, 510},
                          Case{"toDuskmoor", 446, 456}, Case{"duskmoor", 579, 456}}) {
        SCOPED_TRACE(c.name);
        auto button = menuButton(c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->name, c.name);
        const auto bounds = h.stageBounds(*button);
        EXPECT_EQ(bounds.x, c.x);  // top-left corners at their places
        EXPECT_EQ(bounds.y, c.y);
        EXPECT_TRUE(inside(bounds, stage));
        EXPECT_FALSE(button->windowToDestroy());
        // Nothing lies over a button: a tap in its middle reaches it.
        EXPECT_TRUE(h.tapPointFor(*button).has_value());
    }
    // The titled plate lies over everything the layout built; only falling drops come later.
    int top = m->numChildren() - 1;
    while (top >= 0 && dynamic_cast<Rain*>(m->getChildAt(top))) --top;
    EXPECT_EQ(m->childAt(top), menuButton("duskmoor"));
    // Between the buttons, nothing answers a tap.
    EXPECT_EQ(dynamic_cast<Button*>(h.hitTest(300, 200)), nullptr);
}

// The expected labels of one language. The first three are in capitals, while the call on the
// plate is compared in mixed case.
struct Labels {
    const char* language;
    const char* play;
    const char* credits;
    const char* quit;
    const char* call;
};

class MenuLabels : public MenuFixture, public ::testing::WithParamInterface<Labels> {};

// Button labels in the player's language, in its capitals; the promotion plate keeps its case.
TEST_P(MenuLabels, InThePlayersLanguage) {
    const Labels& c = GetParam();
    startInMenu(c.language);
    EXPECT_EQ(menuButton("0")->text()->text(), c.play);
    EXPECT_EQ(menuButton("2")->text()->text(), c.credits);
    EXPECT_EQ(menuButton("4")->text()->text(), c.quit);
    auto plate = menuButton("duskmoor");
    EXPECT_EQ(plate->getTextByName("duskmoor1")->text(), "Duskmoor");
    EXPECT_EQ(plate->getTextByName("duskmoor2")->text(), c.call);
}

// The Turkish row guards the two letters i: a dotted one keeps its dot as a capital, as in
// JENERİK, and a dotless one has none, as in ÇIKIŞ. Capitals made by the English rule would fail
// it. The last argument names each case by its language code instead of a number.
INSTANTIATE_TEST_SUITE_P(Languages, MenuLabels,
                         ::testing::Values(Labels{"en", "PLAY", "CREDITS", "QUIT", "Take a look"},
                                           Labels{"ru", "ИГРАТЬ", "АВТОРЫ", "ВЫХОД", "Смотреть"},
                                           Labels{"tr", "OYNA", "JENERİK", "ÇIKIŞ", "Göz at"}),
                         [](const auto& info) { return std::string(info.param.language); });

class MenuLabelFit : public MenuFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Measured as the game measures them on screen.
    MenuLabelFit() { h.runtime().setFontMetrics(platform::TtfFontMetrics::forAssets(GLOAMHALL_ASSETS_DIR)); }

    // Each label on one line, within the picture of its button (not the button's bounds, which
    // take in the label itself).
    void expectLabelsFit(const Button& button, const std::string& screen) {
        // A failed assertion in a helper leaves only the helper. The calling test goes on with the
        // next button, which is why the screen's name is part of each message.
        ASSERT_NE(button.texture(), nullptr) << screen;
        const auto picture = h.stageBounds(*button.texture());
        for (const auto& label : button.textsArr()) {
            SCOPED_TRACE(screen + " \"" + button.name + "\": " + label->text());
            EXPECT_EQ(label->numLines(), 1);
            EXPECT_LE(label->textWidth(), label->width());
            EXPECT_TRUE(inside(h.stageBounds(*label), picture))
                << h.stageBounds(*label).x << "," << h.stageBounds(*label).y << " "
                << h.stageBounds(*label).width << "x" << h.stageBounds(*label).height;
        }
    }
};

// Every button label of the front end's screens, in every language of the texts.
TEST_P(MenuLabelFit, EveryLabelStaysOnItsButton) {
    startInMenu(GetParam());
    for (const char* name : {"0", "2", "4", "duskmoor"}) expectLabelsFit(*menuButton(name), "menu");
    ASSERT_TRUE(tap(*menuButton("2")));
    auto credits = gui()->credits();
    ASSERT_NE(credits, nullptr);
    expectLabelsFit(*std::dynamic_pointer_cast<Button>(credits->_graphDic.at("")), "credits");
    // The panel is built and added directly, without opening the door window, because only its own
    // button is measured here.
    auto panel = platform::make<ShopPanel>();
    main->addChild(panel);
    expectLabelsFit(*std::dynamic_pointer_cast<Button>(panel->_graphDic.at("onPanelBack")), "counters panel");
}

// The counters strip of the door window, with counts of three digits: each label on one line, apart
// from its icon and its count, and BACK and the six columns (energy, the two hints, time, gems,
// keys) apart from one another and on the stage.
TEST_P(MenuLabelFit, TheCountersStripKeepsItsColumnsApart) {
    startInMenu(GetParam());
    // The counts are set after the start, when the record exists, and before the panel is made, so
    // that it is built with its widest numbers.
    auto& info = *GameManager::instance().gameInfo();
    info.setEnergy(200);
    info.setSingleHint(999);
    info.setMultiHint(999);
    info.setTimePack(999);
    info.setCurrentGemCounts(1);  // so many that the gems would make keys
    auto panel = platform::make<ShopPanel>();
    panel->setY(520);
    main->addChild(panel);
    // What a text draws: its line, not its field.
    auto drawn = [this](const Text& text) {
        const auto field = h.stageBounds(text);
        const double w = text.textWidth();
        double x = field.x + 2;
        if (text.defaultFormat().align == platform::TextAlign::Right) x = field.right() - 2 - w;
        if (text.defaultFormat().align == platform::TextAlign::Center) x = field.x + (field.width - w) / 2;
        return platform::Rectangle{x, field.y + 2, w, text.textHeight()};
    };
    auto unite = [](const platform::Rectangle& a, const platform::Rectangle& b) {
        // Lets an empty rectangle be the start of a sum. Without this a box begun at 0,0 would
        // stretch from the stage's corner to the first part and collide with the other columns.
        if (a.isEmpty()) return b;
        const double l = std::min(a.x, b.x), t = std::min(a.y, b.y);
        return platform::Rectangle{l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
    };
    auto apart = [](const platform::Rectangle& a, const platform::Rectangle& b) { return a.intersection(b).isEmpty(); };
    std::vector<std::pair<std::string, platform::Rectangle>> columns;
    columns.emplace_back("BACK", h.stageBounds(*panel->_graphDic.at("onPanelBack")));
    // Paired by position with the panel's labels, so the order here has to match theirs. The size
    // check below keeps the indexing in range but cannot notice two swapped entries.
    const std::vector<std::pair<const char*, std::shared_ptr<DynamicText>>> counted = {
        {"energyIcon", panel->energyTxt()},
        {"hintIcon", panel->hintsTxt()},
        {"hintIcon2", panel->hints2Text()},
        {"timeIcon", panel->timePackTxt()}};
    ASSERT_EQ(panel->labels().size(), counted.size());
    for (std::size_t i = 0; i < counted.size(); ++i) {
        const auto& label = *panel->labels()[i];
        SCOPED_TRACE(label.text());
        EXPECT_EQ(label.numLines(), 1);
        const auto icon = h.stageBounds(*panel->_graphDic.at(counted[i].first));
        const auto count = drawn(*counted[i].second);
        EXPECT_TRUE(apart(drawn(label), icon));
        EXPECT_TRUE(apart(drawn(label), count));
        EXPECT_TRUE(apart(icon, count));
        // A column is the box around icon, label and count together, so a neighbour may not reach
        // into the gaps between them either.
        columns.emplace_back(label.text(), unite(unite(icon, drawn(label)), count));
    }
    for (const auto& [name, widget] : {std::pair<const char*, ResourceInfo*>{"gems", panel->gemsInfo().get()},
                                       {"keys", panel->keysInfo().get()}}) {
        platform::Rectangle box;
        // Text parts count by their drawn line and other parts by their full bounds, for the same
        // reason as in the labelled columns.
        for (const auto& part : widget->children()) {
            if (auto* text = dynamic_cast<const Text*>(part.get())) box = unite(box, drawn(*text));
            else box = unite(box, h.stageBounds(*part));
        }
        columns.emplace_back(name, box);
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto& [name, box] = columns[i];
        EXPECT_GE(box.x, 0) << name;
        EXPECT_LE(box.right(), 1024) << name;
        // Starting at i + 1 compares each pair once: seven columns make 21 comparisons.
        for (std::size_t j = i + 1; j < columns.size(); ++j)
            EXPECT_TRUE(apart(box, columns[j].second)) << name << " and " << columns[j].first;
    }
}

// Without a name function the cases are numbered from 0 in this order, so a failure ending in /9
// is the Russian one. New languages are best added at the end, which keeps the other numbers.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, MenuLabelFit,
                         ::testing::Values("en", "fr", "de", "nl", "es", "pt", "it", "sv", "pl", "ru", "tr"));

// While saves are off the menu says so, and why, in one quiet line on the stage; else it is hidden.
class SavesOffOnTheMenu : public MenuFixture, public ::testing::WithParamInterface<const char*> {
protected:
    SavesOffOnTheMenu() { h.runtime().setFontMetrics(platform::TtfFontMetrics::forAssets(GLOAMHALL_ASSETS_DIR)); }
    platform::MemoryRecordStore& store() { return static_cast<platform::MemoryRecordStore&>(h.runtime().records()); }
    // Looked up afresh on each call from the menu now shown; at() throws if the menu has no such
    // line.
    std::shared_ptr<Text> line() { return std::dynamic_pointer_cast<Text>(menu()->_graphDic.at("savesOffLine")); }
};

TEST_P(SavesOffOnTheMenu, OneLineSaysWhy) {
    // A valid record of a fresh game, changed only in its version number, so that the version
    // alone can be the cause of the message.
    nlohmann::json j = nlohmann::json::parse(SaveData::toText(GameInfo()));
    j["version"] = SaveData::kFormatVersion + 1;
    const std::string newer = j.dump();
    // Stored before the start, because the game reads its record while starting.
    store().put("Gloamhall31", newer);
    startInMenu(GetParam());
    ASSERT_NE(line(), nullptr);
    EXPECT_TRUE(line()->visible());
    EXPECT_EQ(line()->text(), Text::lookUp("saves_off_newer"));
    // Rules out a text missing from the language's table that shows up as its own key; the
    // comparison above would pass in that case, as both sides would be the key.
    EXPECT_NE(line()->text(), "saves_off_newer");
    EXPECT_EQ(line()->numLines(), 1);
    EXPECT_LE(line()->textWidth(), line()->width());
    EXPECT_TRUE(inside(h.stageBounds(*line()), platform::Rectangle{0, 0, 1024, 600}));
    EXPECT_FALSE(line()->mouseEnabled);
    // The record of the newer format must still be there unchanged, character for character:
    // starting the game may not overwrite it.
    EXPECT_EQ(store().read("Gloamhall31"), newer);
}

// Every reason, in one line on the stage, as the saves go off and come back on.
TEST_P(SavesOffOnTheMenu, EveryReasonFitsInOneLine) {
    using platform::WriteProblem;
    startInMenu(GetParam());
    const std::pair<WriteProblem, const char*> reasons[] = {{WriteProblem::AnotherGame, "saves_off_another_game"},
                                                            {WriteProblem::ReadOnly, "saves_off_read_only"},
                                                            {WriteProblem::NoRoom, "saves_off_full"},
                                                            {WriteProblem::Failed, "saves_off_failed"}};
    for (const auto& [problem, text] : reasons) {
        SCOPED_TRACE(text);
        store().failWrites = true;
        store().failsWith = problem;
        // The failed save is what brings the reason to the line; setting the switches alone
        // changes nothing on the screen.
        EXPECT_FALSE(SaveData::saveData(*GameManager::instance().gameInfo()));
        EXPECT_TRUE(line()->visible());
        EXPECT_EQ(line()->text(), Text::lookUp(text));
        EXPECT_NE(line()->text(), text);
        EXPECT_EQ(line()->numLines(), 1);
        EXPECT_LE(line()->textWidth(), line()->width());
        EXPECT_TRUE(inside(h.stageBounds(*line()), platform::Rectangle{0, 0, 1024, 600}));
        store().failWrites = false;
        // A save that succeeds hides the line again, so each reason in the list starts from
        // working saves.
        EXPECT_TRUE(SaveData::saveData(*GameManager::instance().gameInfo()));
        EXPECT_FALSE(line()->visible());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, SavesOffOnTheMenu,
                         ::testing::Values("en", "fr", "de", "nl", "es", "pt", "it", "sv", "pl", "ru", "tr"));

TEST_F(MainMenu, SavesThatWorkShowNoLine) {
    startInMenu();
    auto line = menu()->_graphDic.at("savesOffLine");
    EXPECT_FALSE(line->visible());
}

}  // namespace

namespace {

TEST_F(MainMenu, RainFallsOverTheMenuUntilItLeaves) {
    startInMenu();
    // A weak pointer, so the test does not itself keep the menu alive. In the removal below, the
    // temporary from lock() holds the menu until the call has returned.
    std::weak_ptr<Menu> shown = menu();
    // Gives the rain time to let some drops fall; their number is left open and only has to be
    // above zero.
    h.advance(200);
    int drops = 0;
    for (const auto& child : shown.lock()->children()) drops += dynamic_cast<Rain*>(child.get()) != nullptr;
    EXPECT_GT(drops, 0);
    EXPECT_TRUE(RainManager::instance()->raining());
    shown.lock()->removeFromParent();
    EXPECT_FALSE(RainManager::instance()->raining());
}

}  // namespace
