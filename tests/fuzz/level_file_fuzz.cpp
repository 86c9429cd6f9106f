// The match-three level file ("Json/Scenes.txt") as the data manager loads it: any file ends in
// INITED or LOAD_FAILED, once, and every level of a file the game takes starts a board.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "Games/MatchThree/DataManager.h"
#include "Games/MatchThree/StoryModeScene.h"
#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "fuzz/FuzzSupport.h"
#include "platform/display/Stage.h"
#include "platform/files/AssetFiles.h"
#include "platform_sdl/support/TempFolder.h"
#include "support/HeadlessStage.h"

namespace {

struct World {
    testing_support::TempFolder folder;
    testing_support::HeadlessStage h;
    World() {
        std::filesystem::create_directories(folder.path() / "assets");
        // The pictures the shipped file names, so that its levels load whole.
        for (const char* name : {"Blue", "Green", "Purple", "Red", "Yellow", "arrow", "cross", "bg_match"})
            fuzz_support::writePicture((folder.path() / "assets" / name).string() + ".png");
        auto files = platform::make<platform::AssetFiles>(folder.path() / "assets", h.runtime().queuePtr());
        files->setSynchronous(true);
        h.runtime().setAssets(files);
        h.runtime().library().loadManifest(GLOAMHALL_SOURCE_DIR "/assets/library/manifest.json");
        GameManager::instance().setGameInfo(std::make_shared<GameInfo>());
        Constants::isMatchTutorial = false;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz_support::quietLog();
    static World world;
    const std::string text = fuzz_support::textOf(data, size);
    world.folder.writeFile("assets/" + DataManager::kLevelFile, text);

    // The loader: a file it takes loads whole when it names the shipped pictures.
    auto loader = DataManager::instance();
    int ends = 0;
    auto count = [&ends](platform::Event&) { ++ends; };
    const auto inited = loader->listen(CustomEvents::INITED, count);
    const auto failed = loader->listen(CustomEvents::LOAD_FAILED, count);
    loader->loadSceneJson(DataManager::kLevelFile);
    fuzz_support::drainUntil(
        world.h.runtime().queue(), [&] { return !loader->loading(); }, "loading the level file");
    loader->unlisten(CustomEvents::INITED, inited);
    loader->unlisten(CustomEvents::LOAD_FAILED, failed);
    if (ends != 1) fuzz_support::fault("the level file's load ended " + std::to_string(ends) + " times");
    if (world.h.stage().numChildren() != 0) fuzz_support::fault("the load left its cover on the stage");

    // Every level of a file the game takes, on a board of its own.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || DataManager::checkDocument(document)) return 0;
    const auto& scenes = document["scenes"];
    std::string refused;
    (void)DataManager::pictureList(scenes["scene1"]["deco"], refused);
    for (std::size_t level = 0; level < scenes["toComplete"].size() && level < 4; ++level) {
        auto board =
            platform::make<StoryModeScene>(scenes["toComplete"][level], scenes["timeArr"][level], true);
        world.h.stage().addChild(board);
        world.h.advanceFrames(2);
        board->destroy();
        board->removeFromParent();
    }
    return 0;
}
