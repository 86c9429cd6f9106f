#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/Constants.h"
#include "core/Language_data.h"
#include "display/Text.h"
#include "hoengine/PanelEntries.h"
#include "platform/core/Runtime.h"
#include "platform/files/AssetFiles.h"
#include "platform/text/TtfFontMetrics.h"
#include "platform_sdl/support/QueueWait.h"

namespace {

using namespace platform;

// Every object's name, in every language of the texts, fits the inside of its card in the word
// modes with the game's own font: no word cut between lines, no line wider than the card, no
// more lines than the card is tall.
TEST(PanelWordsFit, EveryObjectsNameFitsItsCardInEveryLanguage) {
    Runtime runtime;
    auto metrics = TtfFontMetrics::forAssets({});
    runtime.setFontMetrics(metrics);
    runtime.setAssets(make<AssetFiles>(GLOAMHALL_ASSETS_DIR, runtime.queuePtr()));
    std::ifstream in(std::string(GLOAMHALL_ASSETS_DIR) + "/library/manifest.json");
    const auto manifest = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(manifest.is_discarded());
    std::set<std::string> labels;
    for (const auto& s : manifest["symbols"])
        if (s.value("art", "") == "item") labels.insert(s.value("label", ""));
    ASSERT_GT(labels.size(), 300u);

    constexpr double kCardWidth = 164, kCardHeight = 80;  // the light inside of a card
    for (const char* language : {"en", "fr", "de", "nl", "es", "pt", "it", "sv", "pl", "ru", "tr"}) {
        bool ready = false;
        auto texts = make<Language_data>([&ready] { ready = true; }, language);
        ASSERT_TRUE(testing_support::drainUntil(runtime.queue(), [&ready] { return ready; }));
        for (const auto& label : labels) {
            const auto shown = PanelEntries::word(label);
            EXPECT_LE(shown->textWidth(), kCardWidth) << language << " \"" << shown->text() << "\"";
            EXPECT_LE(shown->textHeight(), kCardHeight) << language << " \"" << shown->text() << "\"";
        }
    }
    Constants::LANGUAGE = "en-US";
}

}  // namespace
