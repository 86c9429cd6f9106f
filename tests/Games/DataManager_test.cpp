/*
 * Checks what DataManager hands out once the level file is loaded, how the cover comes and goes
 * during a load, and how a load that fails ends. The tests go through the one shared instance, and
 * scenes() reads the parsed file back from it. A load is still running when loadSceneJson returns,
 * so the tests that start one themselves advance frames before they look at the outcome. The check
 * of picture addresses needs no fixture, as assetPath is static.
 */
#include "Games/MatchThree/DataManager.h"

#include <gtest/gtest.h>

#include <map>

#include "Games/MatchThreeFixture.h"
#include "platform/files/AssetFiles.h"
#include "platform_sdl/support/TempFolder.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;
using testing_support::MatchThreeFixture;
using testing_support::TempFolder;

class LevelFile : public MatchThreeFixture {
protected:
    // Looked up afresh on each call, so a check made after a reload reads what DataManager holds
    // by then.
    const nlohmann::json& scenes() { return DataManager::instance()->sceneJson()["scenes"]; }
};

TEST_F(LevelFile, TheShippedFileGivesItsPicturesAndTwentyThreeLevels) {
    auto data = DataManager::instance();
    // Filled in iteration order and compared with alphabetical lists, so both containers have to
    // iterate sorted by type.
    std::vector<std::string> gems, specials;
    for (const auto& [type, gem] : data->gemsGraphics()) {
        gems.push_back(type);
        EXPECT_EQ(gem.type, type);
        ASSERT_NE(gem.graph, nullptr) << type;
    }
    for (const auto& [type, special] : data->specialGraph()) {
        specials.push_back(type);
        ASSERT_NE(special.graph, nullptr) << type;
    }
    EXPECT_EQ(gems, (std::vector<std::string>{"blue", "green", "purple", "red", "yellow"}));
    EXPECT_EQ(specials, (std::vector<std::string>{"arrow", "cross"}));
    EXPECT_EQ(scenes()["scene1"]["deco"][0]["url"], "assets/bg_match.png");

    // ASSERT rather than EXPECT, because the rows below index both lists up to 22.
    ASSERT_EQ(scenes()["timeArr"].size(), 23u);
    ASSERT_EQ(scenes()["toComplete"].size(), 23u);
    struct Row {
        unsigned level;
        std::vector<unsigned> time;
        // Kept as JSON because a goal mixes numbers with a colour name; the whole list is then
        // compared in one step, order included.
        nlohmann::json goals;
    };
    // Levels count from 0, so 22 is the last of the twenty-three. Level 13 must come through as
    // written, 21 after 20, neither sorted nor corrected.
    for (const Row& row : {
             Row{0, {90, 80, 70}, R"([[15,0,"red"],[20,0,"green"],[30,0,"yellow"]])"_json},
             Row{9, {15, 13, 11}, R"([[3,0,"red"],[3,0,"green"],[3,0,"yellow"],[3,0,"purple"],[3,0,"blue"]])"_json},
             Row{13, {20, 21, 18}, R"([[15,0,"red"],[30,0,"green"],[45,0,"yellow"]])"_json},  // 2 stars above its time
             Row{22, {90, 80, 70}, R"([[30,0,"green"],[40,0,"yellow"],[50,0,"blue"]])"_json},
         }) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(scenes()["timeArr"][row.level].get<std::vector<unsigned>>(), row.time);
        EXPECT_EQ(scenes()["toComplete"][row.level], row.goals);
    }
}

TEST_F(LevelFile, TheCoverHidesTheStageUntilTheListenersOfInitedHaveReturned) {
    auto data = DataManager::instance();
    auto& stage = h.stage();
    bool coveredInListener = false;
    auto id = data->listen(CustomEvents::INITED, [&](platform::Event&) {
        // The last child is drawn on top. Seen from inside the listener, it must still span 1024
        // by 600 and take a hit at its centre, which shows that the cover outlasts the post of
        // INITED.
        const auto& top = stage.children().back();
        const auto bounds = top->getBounds(nullptr);
        coveredInListener = bounds.width == 1024 && bounds.height == 600 && top->hitTestPoint(512, 300, true);
    });
    const auto before = stage.numChildren();
    data->loadSceneJson(DataManager::kLevelFile);
    EXPECT_EQ(stage.numChildren(), before + 1);  // the cover, on top at once
    EXPECT_TRUE(data->loading());
    // Bounded at 40 frames, so a load that never ends fails the checks below instead of hanging
    // the run.
    for (int i = 0; i < 40 && data->loading(); ++i) h.advanceFrames(1);
    // The listener holds references to locals of this test, so it is removed before they go out of
    // scope.
    data->unlisten(CustomEvents::INITED, id);
    EXPECT_TRUE(coveredInListener);
    EXPECT_EQ(stage.numChildren(), before);
}

TEST_F(LevelFile, RandomGemsAreUniformOverTheFiveColours) {
    std::map<std::string, int> seen;
    for (int i = 0; i < 5000; ++i) ++seen[DataManager::instance()->getRandomGem().type];
    // A colour that was never drawn has no entry in the map, so the loop below could not notice
    // it.
    ASSERT_EQ(seen.size(), 5u);
    // With 5000 draws at one in five the mean is 1000 and the standard deviation about 28, so 120
    // leaves more than four deviations for chance.
    for (const auto& [type, n] : seen) EXPECT_NEAR(n, 1000, 120) << type;
}

TEST_F(LevelFile, ThereIsOneDataManagerARun) {
    auto data = DataManager::instance();
    EXPECT_EQ(DataManager::instance(), data);
    // Caught by hand because the message is compared too; reaching FAIL means that the constructor
    // did not throw.
    try {
        DataManager second;
        FAIL() << "a second data manager was made";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "Singleton! can`t create another");
    }
}

TEST(LevelFileAddresses, OnlyPicturesInsideTheAssetsFolderAreTaken) {
    struct Case {
        std::string url;
        std::optional<std::string> path;
    };
    // The leading "assets/" is cut off and the rest must be a non-empty relative path.
    // "assets//etc/x.png" would leave "/etc/x.png", which is absolute, "assets/C:/x.png" would
    // leave a drive path, and "assets/" would leave nothing.
    for (const Case& c : {Case{"assets/Blue.png", "Blue.png"}, Case{"assets/gems/Red.png", "gems/Red.png"},
                          Case{"Blue.png", std::nullopt}, Case{"/etc/passwd", std::nullopt},
                          Case{"assets/../settings.json", std::nullopt}, Case{"assets//etc/x.png", std::nullopt},
                          Case{"assets/a/../../b.png", std::nullopt}, Case{"assets/C:/x.png", std::nullopt},
                          Case{"assets/", std::nullopt}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(DataManager::assetPath(c.url), c.path);
    }
}

// A file that cannot be read or played posts LOAD_FAILED with one line, and the cover goes.
TEST_F(LevelFile, ABadFileEndsTheLoadWithoutAHang) {
    // The smallest file the cases start from: two gems, one special, one level. Each edited case
    // changes one spot in it, so the logged line can be tied to that change.
    const std::string good = R"({"scenes":{"common":{"gems":[{"url":"assets/Blue.png","type":"blue"},
        {"url":"assets/Red.png","type":"red"}],"specialGraph":[{"url":"assets/arrow.png","type":"arrow"}]},
        "scene1":{"deco":[{"url":"assets/bg_match.png","xPos":0,"yPos":0,"type":"bg"}]},
        "timeArr":[[10,8,6]],"toComplete":[[[4,0,"red"]]]}})";
    struct Case {
        std::string name;
        std::optional<std::string> text;  // nothing: no file
        std::string logged;
    };
    // Replaces the first occurrence only. The text in from must occur in good, otherwise find
    // gives npos and replace throws std::out_of_range.
    auto edit = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    for (const Case& c : {
             Case{"missing", std::nullopt, "cannot read"},
             Case{"not JSON", "{\"scenes\": [", "cannot read"},
             Case{"no levels", edit(R"("timeArr":[[10,8,6]],)", ""), "no levels"},
             Case{"lists of two lengths", edit("[[10,8,6]]", "[[10,8,6],[5,4,3]]"), "differ in length"},
             Case{"an unknown colour", edit(R"([4,0,"red"])", R"([4,0,"pink"])"), "unknown colour"},
             Case{"a colour twice", edit(R"([4,0,"red"])", R"([4,0,"red"],[2,0,"red"])"), "twice"},
             Case{"a picture outside", edit("assets/Red.png", "assets/../../Red.png"), "outside the assets"},
             Case{"a picture not there", edit("assets/Red.png", "assets/Nothing.png"), "cannot read"},
             Case{"a file that is no picture", edit("assets/Red.png", "assets/Json/Scenes.txt"), "no picture"},
         }) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::filesystem::copy(std::string(GLOAMHALL_ASSETS_DIR) + "/Blue.png", folder / "Blue.png");
        std::filesystem::copy(std::string(GLOAMHALL_ASSETS_DIR) + "/Red.png", folder / "Red.png");
        std::filesystem::copy(std::string(GLOAMHALL_ASSETS_DIR) + "/arrow.png", folder / "arrow.png");
        // With no text the file is left out, which is the "missing" case. In the last case this
        // same file also stands in for Red's picture: it can be read, but it holds JSON and not an
        // image.
        if (c.text) folder.writeFile("Json/Scenes.txt", *c.text);
        auto files = platform::make<platform::AssetFiles>(folder.path(), h.runtime().queuePtr());
        files->setSynchronous(true);
        // Set before loadSceneJson, so that the load reads from the temporary folder.
        h.runtime().setAssets(files);

        auto data = DataManager::instance();
        testing_support::EventSpy spy(*data, {CustomEvents::INITED, CustomEvents::LOAD_FAILED});
        LogCapture log;
        const auto before = h.stage().numChildren();
        data->loadSceneJson(DataManager::kLevelFile);
        // A fixed number of frames instead of a wait on loading(), so an event posted late would
        // still reach the spy.
        h.advanceFrames(40);
        // Comparing the whole list shows that LOAD_FAILED came exactly once and INITED not at all.
        EXPECT_EQ(spy.types(), std::vector<std::string>{CustomEvents::LOAD_FAILED});
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines.empty() ? "" : log.lines.back());
        EXPECT_EQ(h.stage().numChildren(), before);
        EXPECT_FALSE(data->loading());
    }
}

TEST_F(LevelFile, AReloadGivesTheFileAsItIs) {
    // Must succeed first, or the checks below would say nothing about the reload.
    ASSERT_TRUE(loadLevelFile());
    EXPECT_EQ(scenes()["toComplete"][0][0], R"([15,0,"red"])"_json);
    EXPECT_EQ(scenes()["timeArr"][4], R"([10,8,6])"_json);
}

}  // namespace
