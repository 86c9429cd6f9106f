/*
 * Covers the table of translated texts: how a device language selects one column of the XML file,
 * how identifiers are looked up, and what happens when the file is unusable. A table is built with
 * a callback, and the tests drain the runtime's queue until that callback has run before they read
 * it. The chosen column is also written to Constants::LANGUAGE, which is shared by the whole run.
 * The last tests leave the made-up files and check the shipped one, both directly with pugixml and
 * through Language_data.
 */
#include "core/Language_data.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <set>

#include "core/Constants.h"
#include "platform/core/Unicode.h"
#include "platform/files/AssetFiles.h"
#include "platform_sdl/support/QueueWait.h"
#include "platform_sdl/support/TempFolder.h"
#include "support/GameFixture.h"
#include "support/HeadlessStage.h"
#include "support/LogCapture.h"

namespace {

// These names serve twice: as the columns of the made-up file and as the exact set each shipped
// item must have.
const std::vector<std::string> kColumns = {"en-US", "fr-FR", "de-DE", "nl-NL", "es-ES", "pt-PT",
                                           "it-IT", "sv-SE", "pl-PL", "ru-RU", "tr-TR"};

std::string document(const std::string& items) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LocalisedText>\n" + items + "</LocalisedText>\n";
}

// The start-up's view of the table: made with a callback, read once the callback has run.
class Localisation : public ::testing::Test {
protected:
    // Building a table changes Constants::LANGUAGE, so the run values are reset here and again in
    // the destructor. Otherwise the language of one test would still be set in the next.
    Localisation() {
        Constants::resetRunValues();
        std::filesystem::create_directories(temp / "assets");
        h.runtime().setAssets(platform::make<platform::AssetFiles>(temp / "assets", h.runtime().queuePtr()));
    }
    ~Localisation() override { Constants::resetRunValues(); }

    void writeItems(const std::string& text) { temp.writeFile("assets/" + Language_data::FILE, text); }

    // Makes a table and returns it once its callback has run. A test that calls this a second time
    // must first set callbacks back to 0, because the count is checked before and after. The extra
    // 100 of stage time gives a wrongly repeated callback the chance to show.
    std::shared_ptr<Language_data> start(const std::string& deviceLanguage) {
        auto table = platform::make<Language_data>([this] { ++callbacks; }, deviceLanguage);
        EXPECT_EQ(callbacks, 0);  // the file is read first
        EXPECT_TRUE(testing_support::drainUntil(h.runtime().queue(), [&] { return callbacks > 0; }));
        h.advance(100);
        EXPECT_EQ(callbacks, 1);
        return table;
    }

    // Members are destroyed in reverse order, so the stage, which holds the asset reader, goes
    // before the folder it reads from.
    testing_support::TempFolder temp;
    testing_support::HeadlessStage h;
    int callbacks = 0;
};

// Every item's text in each column is the column's name, so a lookup shows which column was read.
TEST_F(Localisation, TheDeviceLanguageChoosesTheColumn) {
    std::string item = "<textItem identifier=\"which\">";
    for (const auto& column : kColumns) item += "<" + column + "><![CDATA[" + column + "]]></" + column + ">";
    writeItems(document(item + "</textItem>\n"));

    struct Case {
        const char* device;
        const char* column;
    };
    // Case and region are ignored, so "DE_at" gives de-DE and "pt-BR" gives pt-PT. Swedish falls
    // to en-US although the file has an sv-SE column, just like unknown, empty or one-letter
    // codes.
    for (const Case& c : {Case{"nl", "nl-NL"}, Case{"fr", "fr-FR"}, Case{"de", "de-DE"}, Case{"es", "es-ES"},
                          Case{"pt", "pt-PT"}, Case{"it", "it-IT"}, Case{"pl", "pl-PL"}, Case{"ru", "ru-RU"},
                          Case{"tr", "tr-TR"}, Case{"en", "en-US"}, Case{"sv", "en-US"}, Case{"ja", "en-US"},
                          Case{"", "en-US"}, Case{"pt-BR", "pt-PT"}, Case{"DE_at", "de-DE"},
                          Case{"svenska", "en-US"}, Case{"d", "en-US"}}) {
        SCOPED_TRACE(c.device);
        callbacks = 0;
        // The static function must agree with what a real table then picks, stores in Constants
        // and reads from.
        EXPECT_EQ(Language_data::columnFor(c.device), c.column);
        auto table = start(c.device);
        EXPECT_EQ(Constants::LANGUAGE, c.column);
        EXPECT_EQ(table->getCorrectLanguageText("which"), std::string(c.column));
    }
}

TEST_F(Localisation, TheDeviceLanguageToldAtLaunchIsUsedAndTheLastTableIsTheInstance) {
    writeItems(
        document("<textItem identifier=\"play\"><en-US>Play</en-US><it-IT>Gioca</it-IT></textItem>\n"));
    // A table left over from an earlier test must not still count as the instance.
    EXPECT_EQ(Language_data::instance(), nullptr);
    // The language has to be told before the table is made, since the constructor below gets only
    // a callback.
    Language_data::setDeviceLanguage("it");
    auto table = platform::make<Language_data>([this] {
        ++callbacks;
        // The start-up goes on from here: the table must already answer.
        EXPECT_EQ(Language_data::instance()->getCorrectLanguageText("play"), "Gioca");
    });
    // The new table is the instance as soon as it is built, before its file has been reported as
    // loaded.
    EXPECT_EQ(Language_data::instance(), table);
    ASSERT_TRUE(testing_support::drainUntil(h.runtime().queue(), [&] { return callbacks > 0; }));
    EXPECT_EQ(table->column(), "it-IT");
    EXPECT_TRUE(table->isReady());
}

TEST_F(Localisation, LookupIgnoresCaseAndTheLaterItemWins) {
    // Six items fold into four entries, because "Play" and "play" share one key, as do "Pause" and
    // "pause". The entry for "pause" still counts towards the size although its winning text is
    // empty.
    writeItems(document(R"(<textItem identifier="Play"><de-DE><![CDATA[Erstes]]></de-DE></textItem>
<textItem identifier="play"><de-DE><![CDATA[Spielen]]></de-DE></textItem>
<textItem identifier="Pause"><de-DE><![CDATA[Pause]]></de-DE></textItem>
<textItem identifier="pause"><de-DE><![CDATA[]]></de-DE></textItem>
<textItem identifier="Time:"><de-DE><![CDATA[Zeit:]]></de-DE><tr-TR><![CDATA[Süre:]]></tr-TR></textItem>
<textItem identifier="ÉNERGIE"><de-DE><![CDATA[Energie]]></de-DE></textItem>
)"));
    auto table = start("de");
    for (const char* id : {"play", "PLAY", "Play", "pLaY"})
        EXPECT_EQ(table->getCorrectLanguageText(id), "Spielen") << id;
    // Folding must cover letters outside ASCII: the file has a capital É and is asked with both
    // forms.
    EXPECT_EQ(table->getCorrectLanguageText("énergie"), "Energie");
    EXPECT_EQ(table->getCorrectLanguageText("Énergie"), "Energie");
    EXPECT_EQ(table->getCorrectLanguageText("pause"), std::nullopt);  // the later, empty item wins
    EXPECT_EQ(table->size(), 4u);

    // Identifiers are not words of the player's language: a Turkish device still finds "TIME:".
    callbacks = 0;
    auto turkish = start("tr");
    EXPECT_EQ(turkish->getCorrectLanguageText("TIME:"), "Süre:");
    EXPECT_EQ(turkish->getCorrectLanguageText("time:"), "Süre:");
}

TEST_F(Localisation, EmptyOrAbsentTextIsMissing) {
    // An item without usable Dutch text counts as missing and does not fall back to its English
    // text, as "empty" and "absent" show. Text split between CDATA and plain characters is joined,
    // and the item with no identifier is skipped with a log line.
    writeItems(document(
        R"(<textItem identifier="empty"><en-US><![CDATA[Play]]></en-US><nl-NL><![CDATA[]]></nl-NL></textItem>
<textItem identifier="blank"><nl-NL/></textItem>
<textItem identifier="absent"><en-US><![CDATA[Quit]]></en-US></textItem>
<textItem identifier="swedish"><sv-SE><![CDATA[Spela]]></sv-SE></textItem>
<textItem identifier="split"><nl-NL><![CDATA[Meer ]]>spellen</nl-NL></textItem>
<textItem><nl-NL><![CDATA[Zonder naam]]></nl-NL></textItem>
)"));
    // The capture must exist before the table is made, because the warning is logged while the
    // file is read.
    testing_support::LogCapture log;
    auto table = start("nl");
    for (const char* id : {"empty", "blank", "absent", "swedish", "unknown", ""}) {
        EXPECT_EQ(table->getCorrectLanguageText(id), std::nullopt) << id;
    }
    EXPECT_EQ(table->getCorrectLanguageText("split"), "Meer spellen");
    EXPECT_TRUE(log.contains("without an identifier"));

    callbacks = 0;
    // A Swedish device reads the en-US column, and this item has only sv-SE, so nothing is found.
    EXPECT_EQ(start("sv")->getCorrectLanguageText("swedish"), std::nullopt);  // Swedish shows English
}

// The game must start even with a broken file: the table is empty and every text shows its identifier.
TEST_F(Localisation, AnUnreadableOrMalformedFileStillStartsTheGame) {
    struct Case {
        const char* what;
        // No value means that no file is written at all, which differs from the empty file of a
        // later case.
        std::optional<std::string> file;
    };
    // The explicit length of 5 keeps the zero bytes in the string; without it the text would end
    // at the first one.
    for (const Case& c :
         {Case{"missing", std::nullopt}, Case{"malformed", "<LocalisedText><textItem identifier=\"play\">"},
          Case{"empty", ""}, Case{"not UTF-8 text", std::string("\xff\xfe\x00<\x00", 5)},
          Case{"another root",
               "<Texts><textItem identifier=\"play\"><en-US>Play</en-US></textItem></Texts>"}}) {
        SCOPED_TRACE(c.what);
        // The file of the previous case has to go, or a case that writes none would read it.
        std::filesystem::remove(temp / ("assets/" + Language_data::FILE));
        if (c.file) writeItems(*c.file);
        callbacks = 0;
        testing_support::LogCapture log;
        auto table = start("en");
        EXPECT_TRUE(table->isReady());
        EXPECT_EQ(table->size(), 0u);
        EXPECT_EQ(table->getCorrectLanguageText("play"), std::nullopt);
        EXPECT_TRUE(log.contains("Language_data: "));
    }

    // With no asset reader there is nothing to read from, yet start() still requires the callback
    // to arrive exactly once.
    h.runtime().setAssets(nullptr);  // no assets folder at all
    callbacks = 0;
    EXPECT_EQ(start("en")->size(), 0u);
}

// The shipped file: well formed, tidy, and every item in every language.
class ShippedTexts : public testing_support::GameFixture {};

TEST_F(ShippedTexts, EveryItemHasAllElevenLanguagesInSortedOrder) {
    pugi::xml_document xml;
    // By default pugixml drops the XML declaration, so the extra flag is needed for the check on
    // the first child. Comments stay dropped, which lets the loop below demand that each child is
    // an element.
    const auto parsed = xml.load_file((std::string(GLOAMHALL_ASSETS_DIR) + "/" + Language_data::FILE).c_str(),
                                      pugi::parse_default | pugi::parse_declaration);
    ASSERT_TRUE(parsed) << parsed.description();
    const pugi::xml_node root = xml.document_element();
    ASSERT_STREQ(root.name(), "LocalisedText");
    EXPECT_EQ(xml.first_child().type(), pugi::node_declaration);

    std::vector<std::string> keys;
    for (const pugi::xml_node& item : root.children()) {
        ASSERT_EQ(item.type(), pugi::node_element);
        ASSERT_STREQ(item.name(), "textItem");
        const std::string id = item.attribute("identifier").value();
        SCOPED_TRACE(id);
        ASSERT_FALSE(id.empty());
        // Keys are compared in lower case because lookups are. Two items that differ only in case
        // would otherwise pass here while the later one hid the earlier.
        keys.push_back(platform::unicode::toLower(id));
        std::set<std::string> columns;
        for (const pugi::xml_node& text : item.children()) {
            EXPECT_TRUE(columns.insert(text.name()).second) << "twice: " << text.name();
            EXPECT_EQ(text.first_child().type(), pugi::node_cdata) << text.name();
            // Empty text would be treated as missing by the table, so a column that is merely
            // present is not enough.
            EXPECT_STRNE(text.child_value(), "") << text.name();
        }
        // Comparing whole sets catches a missing language as well as a misspelt or extra one.
        EXPECT_EQ(columns, std::set<std::string>(kColumns.begin(), kColumns.end()));
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // Looking at neighbours finds repeated keys only because the list is sorted, which the line
    // above checks.
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "an identifier is there twice";
}

TEST_F(ShippedTexts, TheGameLoadsThemAtStartUp) {
    int callbacks = 0;
    auto table = platform::make<Language_data>([&] { ++callbacks; }, "de");
    ASSERT_TRUE(testing_support::drainUntil(h.runtime().queue(), [&] { return callbacks > 0; }));
    for (const char* id : {"play", "credits", "quit", "more_games", "mes_109", "gwe1", "gift_1", "Pause",
                           "Energy:", "Hints:", "Time:", "BACK", "OK"}) {
        EXPECT_TRUE(table->getCorrectLanguageText(id)) << id;
    }
    // The capitals differ from the file's "play" on purpose, so the shipped texts also go through
    // the folding of identifiers.
    EXPECT_EQ(table->getCorrectLanguageText("PLAY"), "Spielen");
    EXPECT_EQ(table->getCorrectLanguageText("back"), "Zurück");
}

}  // namespace
