// The committed art manifest: it loads whole, and every symbol that the code names is in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/library/Library.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using platform::SymbolKind;

// Taken from a macro set at build time, so the paths do not depend on the directory the test runs
// in. It must stay above kManifest, which is built from it.
const fs::path kSource = GLOAMHALL_SOURCE_DIR;
const std::string kManifest = (kSource / "assets/library/manifest.json").string();

// Reads the bytes as they are, with no newline conversion. A file that cannot be opened gives an
// empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DefaultManifest, LoadsWithNoEntryLeftOut) {
    platform::Runtime rt;
    // Created before the load so that it catches whatever the loader logs; one line is enough to
    // fail the test.
    testing_support::LogCapture log;
    ASSERT_TRUE(rt.library().loadManifest(kManifest));
    // front() is evaluated only when the check fails, and then the list has at least one line.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_GT(rt.library().size(), 1500u);
}

TEST(DefaultManifest, HoldsEveryKindWithRealisticSizes) {
    platform::Runtime rt;
    auto& lib = rt.library();
    ASSERT_TRUE(lib.loadManifest(kManifest));
    struct Case {
        const char* name;
        SymbolKind kind;
    };
    const Case cases[] = {{"deco_1_0", SymbolKind::Picture},
                          {"apple_item_1", SymbolKind::Picture},
                          {"apple_item_1_hud", SymbolKind::Picture},
                          {"gemsy_2", SymbolKind::Picture},
                          {"book_item_1_jednaki_10", SymbolKind::Picture},
                          {"blik_m", SymbolKind::Clip},
                          {"panel_deco", SymbolKind::Container},
                          {"btn_common_menu", SymbolKind::Button},
                          {"muzaMenu", SymbolKind::Sound},
                          {"_TimesBd", SymbolKind::Font},
                          {"_Komix", SymbolKind::Font},
                          {"Clothespin_item_17", SymbolKind::Picture}};
    for (const auto& c : cases) {
        const auto* symbol = lib.getDefinition(c.name);
        // ASSERT and not EXPECT, because the next line dereferences the pointer.
        ASSERT_NE(symbol, nullptr) << c.name;
        EXPECT_EQ(symbol->kind, c.kind) << c.name;
    }
    // Lookup is case-exact: no two names differ only in case.
    std::set<std::string> folded;
    // insert() reports false when the lowercase form is already there, so "Abc" next to "abc"
    // would fail.
    for (const auto& name : lib.names()) {
        std::string lower = name;
        // The cast to unsigned char is needed because tolower() is undefined for negative values,
        // which a plain char can hold.
        for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(folded.insert(lower).second) << name;
    }
    int items = 0;
    for (const auto& name : lib.names()) {
        const auto* s = lib.getDefinition(name);
        // The suffix includes its underscore: "deco_1_0" is held to the full 1024 by 768, while a
        // name ending in "_10" is not.
        if (name.starts_with("deco_") && name.ends_with("_0")) {
            EXPECT_EQ(s->width, 1024) << name;
            EXPECT_EQ(s->height, 768) << name;
        }
        // The shorter side must be at least 40 and the longer at most 110: 40 by 110 passes, 39 by
        // 80 does not. The "_hud" pictures are exempt.
        if (name.find("_item_") != std::string::npos && !name.ends_with("_hud")) {
            ++items;
            EXPECT_GE(std::min(s->width, s->height), 40) << name;
            EXPECT_LE(std::max(s->width, s->height), 110) << name;
        }
    }
    // Guards the size checks above, which would pass unnoticed if the name pattern matched few
    // symbols or none.
    EXPECT_GE(items, 700);
    // Ten look-alikes of a frenzy layout look alike, down to their size.
    const auto* first = lib.getDefinition("photo_item_11_jednaki_1");
    const auto* last = lib.getDefinition("photo_item_11_jednaki_10");
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->width, last->width);
    EXPECT_EQ(first->height, last->height);
}

// Every symbol that an inline layout document or a symbol constant of the game names.
TEST(DefaultManifest, HoldsEverySymbolTheCodeNames) {
    platform::Runtime rt;
    auto& lib = rt.library();
    ASSERT_TRUE(lib.loadManifest(kManifest));
    // [^>] also matches line breaks, so a tag spread over several lines is found whole.
    const std::regex asset(R"(<asset\b[^>]*>)");
    // The optional backslash before each quote lets one pattern read both raw strings and ordinary
    // literals with escaped quotes. Group 2 is the symbol; empty values do not match.
    const std::regex attribute(R"re(\b(name|up|down)\s*=\s*\\?"([^"\\]+)\\?")re");
    const std::regex type(R"re(\btype\s*=\s*\\?"([^"\\]+)\\?")re");
    int named = 0;
    for (const char* folder :
         {"src/core", "src/display", "src/hoengine", "src/HO", "src/story", "src/Games", "src/ads"}) {
        // The directory iterator throws on a folder that does not exist, so such a folder is
        // passed over first.
        if (!fs::exists(kSource / folder)) continue;
        for (const auto& file : fs::recursive_directory_iterator(kSource / folder)) {
            const auto ext = file.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            // Kept in a named variable because the regex iterators point into it; the same holds
            // for tag below.
            const std::string text = readFile(file.path());
            for (auto a = std::sregex_iterator(text.begin(), text.end(), asset); a != std::sregex_iterator();
                 ++a) {
                const std::string tag = a->str();
                std::smatch t;
                // A tag without a type gives an empty kind and is checked like any art.
                const std::string kind = std::regex_search(tag, t, type) ? t[1].str() : "";
                if (kind == "txt" || kind == "text") continue;  // names of texts, not of art
                // One tag can name several symbols: a button with name, up and down adds three to
                // the count, and each is looked up.
                for (auto m = std::sregex_iterator(tag.begin(), tag.end(), attribute);
                     m != std::sregex_iterator(); ++m) {
                    ++named;
                    EXPECT_TRUE(lib.has((*m)[2].str()))
                        << (*m)[2] << " (" << file.path().filename().string() << ") is not in the manifest";
                }
            }
        }
    }
    // The total goes into the test report for information and decides nothing.
    RecordProperty("symbols_named_by_code", named);
}

}  // namespace
