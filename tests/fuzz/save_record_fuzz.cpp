// The save record as the game reads it at start-up: whatever the file holds, reading never
// crashes, a record the game takes in writes out as a text that reads back as itself, and the
// mission map shows it.
#include <memory>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/display/Stage.h"
#include "platform/files/AssetFiles.h"
#include "platform/storage/RecordStore.h"
#include "story/MapaQuest.h"
#include "support/HeadlessStage.h"

namespace {

// The game's art and files, made once: reading the manifest takes far longer than one input.
struct World {
    testing_support::HeadlessStage h;
    World() {
        h.runtime().setAssets(
            platform::make<platform::AssetFiles>(GLOAMHALL_SOURCE_DIR "/assets", h.runtime().queuePtr()));
        h.runtime().assets()->setSynchronous(true);
        h.runtime().library().loadManifest(GLOAMHALL_SOURCE_DIR "/assets/library/manifest.json");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz_support::quietLog();
    static World world;
    const std::string text = fuzz_support::textOf(data, size);
    Constants::resetRunValues();

    // The text as the record in storage, as the game meets it at start-up.
    auto store = std::make_shared<platform::MemoryRecordStore>();
    store->put(SaveData::recordName(), text);
    world.h.runtime().setRecords(store);
    auto loaded = SaveData::loadData();

    // Load, write, load again: the second text is the first.
    if (auto info = SaveData::fromText(text)) {
        const std::string written = SaveData::toText(*info);
        auto again = SaveData::fromText(written);
        if (!again) fuzz_support::fault("a record the game took in does not read back: " + written);
        const std::string rewritten = SaveData::toText(*again);
        if (rewritten != written)
            fuzz_support::fault("a record reads back changed:\n" + written + "\n" + rewritten);
    }
    if (!loaded) return 0;

    // The mission map of the record's mission, as the story shows it.
    GameManager::instance().setGameInfo(loaded);
    auto map = platform::make<MapaQuest>(7);
    map->setY(-84);
    world.h.stage().addChild(map);
    world.h.advanceFrames(2);
    map->destroy();
    map->removeFromParent();
    GameManager::instance().setGameInfo(nullptr);
    Constants::resetRunValues();
    return 0;
}
