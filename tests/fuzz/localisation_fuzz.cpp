// "localisation/Items.xml" as the game reads it at start-up, in one of its languages (picked by
// the input's length): any file gives a table, and the start-up goes on once, whatever it holds.
#include <array>
#include <filesystem>
#include <memory>

#include "core/Language_data.h"
#include "display/Text.h"
#include "fuzz/FuzzSupport.h"
#include "platform/files/AssetFiles.h"
#include "platform_sdl/support/TempFolder.h"
#include "support/HeadlessStage.h"

namespace {

struct World {
    testing_support::TempFolder folder;
    testing_support::HeadlessStage h;
    World() {
        std::filesystem::create_directories(folder.path() / "assets");
        auto files = platform::make<platform::AssetFiles>(folder.path() / "assets", h.runtime().queuePtr());
        files->setSynchronous(true);
        h.runtime().setAssets(files);
    }
};

constexpr std::array<const char*, 5> kLanguages = {"en", "de", "tr", "ru", "pt-BR"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz_support::quietLog();
    static World world;
    world.folder.writeFile("assets/" + Language_data::FILE, fuzz_support::textOf(data, size));
    int started = 0;
    auto table =
        platform::make<Language_data>([&started] { ++started; }, kLanguages[size % kLanguages.size()]);
    fuzz_support::drainUntil(
        world.h.runtime().queue(), [&] { return table->isReady(); }, "reading the texts");
    if (started != 1) fuzz_support::fault("the start-up went on " + std::to_string(started) + " times");
    // Texts are shown as the game shows them: looked up, capitalised, laid out in a wrapped field.
    for (const char* identifier : {"1 hint", "Accuracy:", "acorn", "Time:"}) {
        if (auto text = table->getCorrectLanguageText(identifier)) {
            (void)Text::capitalise(*text);
            auto field = platform::make<Text>(identifier, Text::kKomix, 20, 300);
            (void)field->numLines();
            field->destroy();
        }
    }
    return 0;
}
