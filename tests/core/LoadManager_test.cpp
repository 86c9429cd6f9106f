/*
 * Tests the loader that reads XML, JSON and lists of pictures from the assets folder and reports
 * by event. A load call returns at once; its result comes later through the runtime's queue as one
 * loaded event or one LOAD_FAILED with the path. The tests therefore start a load, drain the queue
 * with settle() until an event is seen, and then inspect its type and payload. XML and JSON share
 * one place for the load in progress, while picture lists run beside it. Results must not reach a
 * loader that has been destroyed or released.
 */
#include "core/LoadManager.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/CustomEvents.h"
#include "platform/display/PixelData.h"
#include "platform/files/AssetFiles.h"
#include "platform_sdl/support/QueueWait.h"
#include "platform_sdl/support/TempFolder.h"
#include "support/EventSpy.h"
#include "support/HeadlessStage.h"
#include "support/LogCapture.h"

namespace {

using testing_support::EventSpy;
using Pictures = LoadManager::Pictures;

// Spying on the four outcomes together lets a test compare the whole list of events, so an
// unwanted extra one makes it fail.
const std::vector<std::string> kLoaderEvents = {CustomEvents::XML_LOADED, CustomEvents::JSON_LOADED,
                                                CustomEvents::IMGS_LOADED, CustomEvents::LOAD_FAILED};

// An assets folder in a temporary folder, with a secret beside it, and a loader reading from it.
class Loading : public ::testing::Test {
protected:
    // Each picture's width equals its number, so a list of widths shows which pictures came and in
    // which order. The width 9 file lies outside the assets folder and must not be reachable.
    Loading() {
        temp.writeFile("secret.svg", svg(9));
        for (int width = 1; width <= 5; ++width)
            temp.writeFile("assets/pics/p" + std::to_string(width) + ".svg", svg(width));
        temp.writeFile("assets/notes.txt", "not a picture");
        temp.writeFile("assets/data/level.json", R"({"rows": [1, 2, 3], "name": "deco"})");
        temp.writeFile("assets/data/layout.xml", R"(<?xml version="1.0"?><layout><bd name="a"/></layout>)");
        temp.writeFile("assets/data/broken.json", R"({"rows": [1, 2)");
        temp.writeFile("assets/data/broken.xml", "<layout><bd></layout>");
        h.runtime().setAssets(platform::make<platform::AssetFiles>(temp / "assets", h.runtime().queuePtr()));
        loader = platform::make<LoadManager>();
    }

    static std::string svg(int width) {
        const std::string w = std::to_string(width);
        return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + w + R"(" height="2"><rect width=")" +
               w + R"(" height="2" fill="#ff0000"/></svg>)";
    }

    // Builds records as the loader takes them. It needs the url; type and xPos are extra fields
    // that must not disturb it.
    static nlohmann::json list(std::initializer_list<std::string> urls) {
        nlohmann::json records = nlohmann::json::array();
        for (const auto& url : urls) records.push_back({{"url", url}, {"type", "gem"}, {"xPos", 3}});
        return records;
    }

    // Runs completions as the file reads post them until `done` holds.
    bool settle(const std::function<bool()>& done) {
        return testing_support::drainUntil(h.runtime().queue(), done);
    }

    // A picture that could not be decoded is a null pointer in the list and shows here as -1.
    static std::vector<int> widths(const Pictures& pictures) {
        std::vector<int> result;
        for (const auto& picture : pictures) result.push_back(picture ? picture->width() : -1);
        return result;
    }

    // Destruction runs from the last member to the first: the loader goes, then the stage with its
    // queue, and the folder last.
    testing_support::TempFolder temp;
    testing_support::HeadlessStage h;
    std::shared_ptr<LoadManager> loader;
};

TEST_F(Loading, FivePicturesArriveInListOrderOnALaterStep) {
    EventSpy spy(*loader, kLoaderEvents);
    // The order is mixed so that sorting by name or width could not give the expected 3, 1, 5, 2,
    // 4.
    loader->loadImgsVector(list({"pics/p3.svg", "pics/p1.svg", "pics/p5.svg", "pics/p2.svg", "pics/p4.svg"}));
    EXPECT_TRUE(spy.records().empty());  // never inside the call
    ASSERT_TRUE(settle([&] { return !spy.records().empty(); }));
    ASSERT_EQ(spy.types(), std::vector<std::string>{CustomEvents::IMGS_LOADED});
    // The pointer form of any_cast gives null for a wrong payload type, which the next line turns
    // into a plain test failure instead of an exception.
    const auto* pictures = std::any_cast<Pictures>(&spy.records()[0].data);
    ASSERT_TRUE(pictures);
    EXPECT_EQ(widths(*pictures), (std::vector<int>{3, 1, 5, 2, 4}));
    EXPECT_EQ((*pictures)[0]->source, "pics/p3.svg");
}

TEST_F(Loading, AFileThatIsNotAPictureTakesItsPlaceAsNothing) {
    EventSpy spy(*loader, kLoaderEvents);
    // The text file exists and can be read, but holds no picture. It keeps its place as null, so
    // positions still match the records, whereas a file that is missing fails the whole list.
    loader->loadImgsVector(list({"pics/p2.svg", "notes.txt", "pics/p4.svg"}));
    ASSERT_TRUE(settle([&] { return !spy.records().empty(); }));
    ASSERT_EQ(spy.types(), std::vector<std::string>{CustomEvents::IMGS_LOADED});
    EXPECT_EQ(widths(std::any_cast<Pictures>(spy.records()[0].data)), (std::vector<int>{2, -1, 4}));
}

TEST_F(Loading, ASecondListYieldsOnlyItsOwnPictures) {
    // As the level data does: the next list is asked for from the handler of the first.
    std::vector<std::vector<int>> received;
    // The handler starts a new load while the first event is still being sent. The loader must
    // have let go of its first list by then, or the second result would mix widths 1, 2, 3 with 5,
    // 4. The size check keeps the handler from asking again after later lists.
    loader->listen(CustomEvents::IMGS_LOADED, [&](platform::Event& e) {
        received.push_back(widths(*e.dataAs<Pictures>()));
        if (received.size() == 1) loader->loadImgsVector(list({"pics/p5.svg", "pics/p4.svg"}));
    });
    loader->loadImgsVector(list({"pics/p1.svg", "pics/p2.svg", "pics/p3.svg"}));
    ASSERT_TRUE(settle([&] { return received.size() == 2; }));
    loader->loadImgsVector(list({"pics/p1.svg"}));
    ASSERT_TRUE(settle([&] { return received.size() == 3; }));
    EXPECT_EQ(received, (std::vector<std::vector<int>>{{1, 2, 3}, {5, 4}, {1}}));
}

TEST_F(Loading, AnEmptyListArrivesEmpty) {
    EventSpy spy(*loader, kLoaderEvents);
    // No file read can finish for an empty list, so its event must be posted separately, or the
    // caller would wait forever.
    loader->loadImgsVector(nlohmann::json::array());
    EXPECT_TRUE(spy.records().empty());
    ASSERT_TRUE(settle([&] { return !spy.records().empty(); }));
    ASSERT_EQ(spy.types(), std::vector<std::string>{CustomEvents::IMGS_LOADED});
    EXPECT_TRUE(std::any_cast<Pictures>(spy.records()[0].data).empty());
}

// Whatever goes wrong, the caller hears one failure with the path, and nothing else.
TEST_F(Loading, FailuresArePostedOnceWithThePath) {
    struct Case {
        const char* what;
        std::function<void(LoadManager&)> load;
        // The expected payload is the path exactly as it was given, not a resolved one; it is
        // empty where no path is known.
        std::string path;
    };
    const std::string outside = (temp / "secret.svg").string();
    // The cases differ in where the load stops: the path is refused, the file is absent, or it is
    // read but cannot be parsed. "notes.txt" as XML belongs to the last kind, since it can be read
    // but has no element.
    const std::vector<Case> cases = {
        {"missing XML", [](LoadManager& l) { l.loadXml("data/missing.xml"); }, "data/missing.xml"},
        {"XML outside", [](LoadManager& l) { l.loadXml("../secret.svg"); }, "../secret.svg"},
        {"malformed XML", [](LoadManager& l) { l.loadXml("data/broken.xml"); }, "data/broken.xml"},
        {"XML with no element", [](LoadManager& l) { l.loadXml("notes.txt"); }, "notes.txt"},
        {"missing JSON", [](LoadManager& l) { l.loadJson("data/missing.json"); }, "data/missing.json"},
        {"JSON by absolute path", [&](LoadManager& l) { l.loadJson(outside); }, outside},
        {"malformed JSON", [](LoadManager& l) { l.loadJson("data/broken.json"); }, "data/broken.json"},
        {"missing picture", [](LoadManager& l) { l.loadImgsVector(list({"pics/p9.svg"})); }, "pics/p9.svg"},
        {"picture outside", [](LoadManager& l) { l.loadImgsVector(list({"pics/../../secret.svg"})); },
         "pics/../../secret.svg"},
        {"picture by scheme", [](LoadManager& l) { l.loadImgsVector(list({"file:pics/p1.svg"})); },
         "file:pics/p1.svg"},
        {"third of five missing",
         [](LoadManager& l) {
             // Four of the five files are fine, yet the list yields one failure that names the
             // third and no IMGS_LOADED.
             l.loadImgsVector(
                 list({"pics/p1.svg", "pics/p2.svg", "pics/gone.svg", "pics/p4.svg", "pics/p5.svg"}));
         },
         "pics/gone.svg"},
        {"record without url",
         [](LoadManager& l) {
             // The first record is valid, so this shows that one record without a url is enough to
             // fail the list.
             l.loadImgsVector(nlohmann::json::array({{{"url", "pics/p1.svg"}}, {{"type", 1}}}));
         },
         ""},
        {"list that is not a list", [](LoadManager& l) { l.loadImgsVector(nlohmann::json::object()); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A loader of its own for each case keeps the events of one case out of the next spy.
        auto fresh = platform::make<LoadManager>();
        EventSpy spy(*fresh, kLoaderEvents);
        testing_support::LogCapture log;
        c.load(*fresh);
        // Even a failure that could be known at once, such as a list of the wrong type, must not
        // be sent inside the call, because the caller may not be ready for it yet.
        EXPECT_TRUE(spy.records().empty());
        ASSERT_TRUE(settle([&] { return !spy.records().empty(); }));
        h.advance(100);  // anything more would show by now
        ASSERT_EQ(spy.types(), std::vector<std::string>{CustomEvents::LOAD_FAILED});
        EXPECT_EQ(std::any_cast<std::string>(spy.records()[0].data), c.path);
        EXPECT_TRUE(log.contains("LoadManager: "));
    }
}

TEST_F(Loading, ALoaderThatFailedLoadsAgain) {
    EventSpy spy(*loader, kLoaderEvents);
    testing_support::LogCapture log;
    loader->loadImgsVector(list({"pics/p1.svg", "pics/gone.svg", "pics/p3.svg"}));
    ASSERT_TRUE(settle([&] { return spy.count(CustomEvents::LOAD_FAILED) == 1; }));
    // Pictures that arrived for the failed list must be forgotten. If p1 or p3 had been kept, the
    // widths would not be exactly 2 and 3.
    loader->loadImgsVector(list({"pics/p2.svg", "pics/p3.svg"}));
    ASSERT_TRUE(settle([&] { return spy.count(CustomEvents::IMGS_LOADED) == 1; }));
    // Record 0 is the earlier failure, so the pictures are in record 1.
    EXPECT_EQ(widths(std::any_cast<Pictures>(spy.records()[1].data)), (std::vector<int>{2, 3}));
}

TEST_F(Loading, JsonAndXmlArriveParsed) {
    EventSpy spy(*loader, kLoaderEvents);
    loader->loadJson("data/level.json");
    // The JSON result has to arrive before the XML load starts, because a new text load replaces
    // one that is still in progress.
    ASSERT_TRUE(settle([&] { return !spy.records().empty(); }));
    loader->loadXml("data/layout.xml");
    ASSERT_TRUE(settle([&] { return spy.records().size() == 2; }));
    ASSERT_EQ(spy.types(), (std::vector<std::string>{CustomEvents::JSON_LOADED, CustomEvents::XML_LOADED}));

    const auto& json = std::any_cast<const nlohmann::json&>(spy.records()[0].data);
    EXPECT_EQ(json, (nlohmann::json{{"rows", {1, 2, 3}}, {"name", "deco"}}));
    // The document travels behind a shared pointer, since pugixml documents cannot be copied and
    // std::any needs a copyable value.
    const auto& xml = std::any_cast<const std::shared_ptr<pugi::xml_document>&>(spy.records()[1].data);
    ASSERT_TRUE(xml);
    EXPECT_STREQ(xml->document_element().name(), "layout");
    EXPECT_STREQ(xml->document_element().child("bd").attribute("name").value(), "a");
}

TEST_F(Loading, ANewTextLoadReplacesTheOneInProgress) {
    EventSpy spy(*loader, kLoaderEvents);
    // The file is broken on purpose: if the replaced load were still heard, it would show as
    // LOAD_FAILED beside the XML event.
    loader->loadJson("data/broken.json");
    loader->loadXml("data/layout.xml");
    ASSERT_TRUE(settle([&] { return !spy.records().empty(); }));
    h.advance(100);
    EXPECT_EQ(spy.types(), std::vector<std::string>{CustomEvents::XML_LOADED});
}

TEST_F(Loading, NothingComesBackToADestroyedOrDroppedLoader) {
    EventSpy spy(*loader, kLoaderEvents);
    loader->loadJson("data/level.json");
    loader->loadImgsVector(list({"pics/p1.svg", "pics/p2.svg"}));
    // Both reads are still under way here, and neither may reach the spy once the loader is
    // destroyed.
    loader->destroy();
    {
        testing_support::LogCapture log;
        // Asking a destroyed loader is allowed: it logs the call and sends no event, not even a
        // failure.
        loader->loadXml("data/layout.xml");
        EXPECT_TRUE(log.contains("destroyed loader"));
    }

    // The handlers count into a local variable, which can still be read after the loader itself is
    // gone.
    int heard = 0;
    auto dropped = platform::make<LoadManager>();
    dropped->listen(CustomEvents::JSON_LOADED, [&](platform::Event&) { ++heard; });
    dropped->listen(CustomEvents::IMGS_LOADED, [&](platform::Event&) { ++heard; });
    dropped->loadJson("data/level.json");
    dropped->loadImgsVector(list({"pics/p1.svg"}));
    // This gives up the test's only pointer while reads are pending, so their completions have to
    // cope with a loader that no longer exists.
    dropped.reset();

    // A live loader's read, queued behind the others, shows when they would have arrived.
    auto witness = platform::make<LoadManager>();
    EventSpy witnessSpy(*witness, kLoaderEvents);
    witness->loadJson("data/level.json");
    // Silence alone proves little, as the reads might just be slow. Once the witness has its
    // answer, the earlier reads have had their turn too.
    ASSERT_TRUE(settle([&] { return !witnessSpy.records().empty(); }));
    h.advance(100);
    EXPECT_TRUE(spy.records().empty());
    EXPECT_EQ(heard, 0);
}

TEST_F(Loading, WithoutAnAssetsFolderEveryLoadFails) {
    h.runtime().setAssets(nullptr);
    auto bare = platform::make<LoadManager>();
    EventSpy spy(*bare, kLoaderEvents);
    testing_support::LogCapture log;
    bare->loadXml("data/layout.xml");
    // The picture load does not replace the XML load, so two failures are expected, one from each.
    bare->loadImgsVector(list({"pics/p1.svg"}));
    EXPECT_TRUE(spy.records().empty());
    // Without a folder no file read has to finish, so running what is already posted is enough and
    // no time needs to pass.
    h.advance(0);
    EXPECT_EQ(spy.types(), (std::vector<std::string>{CustomEvents::LOAD_FAILED, CustomEvents::LOAD_FAILED}));
}

}  // namespace
