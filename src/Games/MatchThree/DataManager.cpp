/*
 * Loads the level file in a fixed chain: the JSON, then the gem pictures, then the special
 * pictures, each handler starting the next step on the same LoadManager. The document is checked
 * before it is kept, so the later steps index straight into it. Each step can leave the chain
 * through fail(), which, like the successful end, drops the listeners and clears _loading before
 * it posts the outcome. The cover belongs to the manager and not to a single load, so overlapping
 * loads share it.
 */
#include "Games/MatchThree/DataManager.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/Constants.h"
#include "core/LoadManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/files/AssetFiles.h"

using nlohmann::json;

namespace {
const std::string kAppAssets = "assets/";

// The slot belongs to the current runtime and holds a plain pointer that owns nothing; the
// constructor fills it and the destructor empties it.
const DataManager*& made() { return platform::Runtime::current().slot<DataManager, const DataManager*>(); }

bool isPictureList(const json& list) {
    if (!list.is_array() || list.empty()) return false;
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("url") || !entry["url"].is_string()) return false;
        // The type is optional here because decoration pictures need none; checkDocument() asks
        // for it on gems separately.
        if (entry.contains("type") && !entry["type"].is_string()) return false;
    }
    return true;
}

// Gives null for a missing key and for a value that is no object, so lookups can be chained
// without throwing.
const json* at(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

DataManager::DataManager() {
    if (made()) throw std::logic_error(kSingletonError);
    made() = this;
}

DataManager::~DataManager() {
    // The manager may outlive its runtime, and then there is no slot left to clear.
    if (platform::Runtime::hasCurrent() && made() == this) made() = nullptr;
}

std::shared_ptr<DataManager> DataManager::instance() {
    return platform::Runtime::current().service<DataManager>([] { return platform::make<DataManager>(); });
}

// The lookups run first and leave null wherever the path breaks off, so each test below needs only
// a null check. The first problem found is returned, and the order matters: the goals are compared
// with the colours gathered from the gem list.
std::optional<std::string> DataManager::checkDocument(const json& document) {
    const json* scenes = at(document, "scenes");
    const json* common = scenes ? at(*scenes, "common") : nullptr;
    const json* gems = common ? at(*common, "gems") : nullptr;
    const json* specials = common ? at(*common, "specialGraph") : nullptr;
    const json* scene1 = scenes ? at(*scenes, "scene1") : nullptr;
    const json* deco = scene1 ? at(*scene1, "deco") : nullptr;
    const json* times = scenes ? at(*scenes, "timeArr") : nullptr;
    const json* goals = scenes ? at(*scenes, "toComplete") : nullptr;
    if (!gems || !isPictureList(*gems)) return "no list of gem pictures";
    if (!specials || !isPictureList(*specials)) return "no list of special pictures";
    if (!deco || !isPictureList(*deco)) return "no list of decoration pictures";
    std::set<std::string> colours;
    for (const auto& gem : *gems) {
        if (!gem.contains("type")) return "a gem picture without its colour";
        colours.insert(gem["type"].get<std::string>());
    }
    if (!times || !goals || !times->is_array() || !goals->is_array() || times->empty())
        return "no levels";
    // Row i of the times and list i of the goals describe the same level.
    if (times->size() != goals->size()) return "the time rows and the goal lists differ in length";
    for (const auto& row : *times) {
        if (!row.is_array() || row.size() != 3) return "a time row is not three numbers";
        for (const auto& value : row) {
            if (!value.is_number() || value.get<double>() < 0) return "a time row is not three numbers";
        }
    }
    for (const auto& list : *goals) {
        if (!list.is_array() || list.empty()) return "a level without goals";
        std::set<std::string> named;
        for (const auto& goal : list) {
            if (!goal.is_array() || goal.size() != 3 || !goal[0].is_number_unsigned() || !goal[1].is_number() ||
                !goal[2].is_string())
                return "a goal is not [count, progress, colour]";
            const auto colour = goal[2].get<std::string>();
            // Random gems come from the gem list alone, so they could never meet a goal in a
            // colour outside it.
            if (!colours.count(colour)) return "a goal of an unknown colour '" + colour + "'";
            // insert() reports false in its second member when the colour is already in the set.
            if (!named.insert(colour).second) return "a level names the colour '" + colour + "' twice";
        }
    }
    return std::nullopt;
}

std::optional<std::string> DataManager::assetPath(const std::string& url) {
    // The prefix must match exactly: "images/Blue.png" gives nothing, and what follows "assets/"
    // must still pass isConfinedName().
    if (url.compare(0, kAppAssets.size(), kAppAssets) != 0) return std::nullopt;
    std::string name = url.substr(kAppAssets.size());
    if (!platform::AssetFiles::isConfinedName(name)) return std::nullopt;
    return name;
}

// Expects entries that passed isPictureList(), since "url" is read without a test. The order is
// kept and the type dropped, because store() later pairs pictures with the original list by
// position. One refused address refuses the whole list.
std::optional<json> DataManager::pictureList(const json& list, std::string& refused) {
    json out = json::array();
    for (const auto& entry : list) {
        const auto url = entry["url"].get<std::string>();
        const auto path = assetPath(url);
        if (!path) {
            refused = url;
            return std::nullopt;
        }
        out.push_back({{"url", *path}});
    }
    return out;
}

void DataManager::loadSceneJson(const std::string& address) {
    auto& stage = platform::Runtime::current().stage();
    if (!_blackScreen) {
        // One cover however many loads overlap: the last load's end takes it away.
        _blackScreen = platform::make<platform::Sprite>();
        _blackScreen->graphics.beginFill(0x000000, 1);
        _blackScreen->graphics.drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
        _blackScreen->graphics.endFill();
    }
    stage.addChild(_blackScreen);  // on top of the root container and every window
    // The listeners go before the old loader is destroyed, so nothing it still posts can reach the
    // new load.
    stopListening();
    if (_loadManager) _loadManager->destroy();
    _loadManager = platform::make<LoadManager>();
    // Set before the load begins, so an answer that arrives inside loadJson() can clear it again.
    _loading = true;
    _loadManager->listen(CustomEvents::JSON_LOADED, this, &DataManager::onJsonLoaded);
    _loadManager->listen(CustomEvents::LOAD_FAILED, this, &DataManager::onLoadFailed);
    _loadManager->loadJson(address);
}

void DataManager::onJsonLoaded(CustomEvents& e) {
    _loadManager->unlisten(CustomEvents::JSON_LOADED, this, &DataManager::onJsonLoaded);
    const auto* document = e.dataAs<json>();
    if (!document) return fail("the level file is not JSON");
    if (auto wrong = checkDocument(*document)) return fail("the level file cannot be played: " + *wrong);
    std::string refused;
    // The decoration is tested here too, although the scene loads it later. Once all three lists
    // pass, the pictureList() results dereferenced in this chain cannot be empty.
    for (const auto* list : {&(*document)["scenes"]["common"]["gems"], &(*document)["scenes"]["common"]["specialGraph"],
                             &(*document)["scenes"]["scene1"]["deco"]}) {
        if (!pictureList(*list, refused)) return fail("a picture outside the assets folder: '" + refused + "'");
    }
    _sceneJson = *document;
    _loadManager->listen(CustomEvents::IMGS_LOADED, this, &DataManager::onGemsLoaded);
    _loadManager->loadImgsVector(*pictureList(_sceneJson["scenes"]["common"]["gems"], refused));
}

// Pairs picture i with entry i of the list. The first loop only tests, so a single bad picture
// leaves the map as it was. When two entries share a type, the later one stays.
bool DataManager::store(const CustomEvents& e, const json& list, std::map<std::string, GemGraph>& into) {
    const auto* pictures = e.dataAs<LoadManager::Pictures>();
    if (!pictures || pictures->size() != list.size()) return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!(*pictures)[i]) return false;  // a file that is no picture
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string type = list[i].value("type", "");
        into[type] = GemGraph{(*pictures)[i], type};
    }
    return true;
}

void DataManager::onGemsLoaded(CustomEvents& e) {
    // Gems and specials arrive through the same event, so this handler must go before the next
    // list is requested, or it would receive the specials as well.
    _loadManager->unlisten(CustomEvents::IMGS_LOADED, this, &DataManager::onGemsLoaded);
    if (!store(e, _sceneJson["scenes"]["common"]["gems"], _gemsGraphics)) return fail("a gem picture is no picture");
    std::string refused;
    _loadManager->listen(CustomEvents::IMGS_LOADED, this, &DataManager::onSpecialsLoaded);
    _loadManager->loadImgsVector(*pictureList(_sceneJson["scenes"]["common"]["specialGraph"], refused));
}

void DataManager::onSpecialsLoaded(CustomEvents& e) {
    stopListening();
    if (!store(e, _sceneJson["scenes"]["common"]["specialGraph"], _specialGraph))
        return fail("a special's picture is no picture");
    // Cleared before the post, so a scene that hears INITED finds loading() false and goes on, and
    // so a true value afterwards can only mean that a listener started a new load.
    _loading = false;
    auto keep = self<DataManager>();
    CustomEvents inited(CustomEvents::INITED);
    post(inited);
    // The listeners have built what the cover hid; a load they started keeps its own cover.
    if (!_loading) removeCover();
}

void DataManager::onLoadFailed(CustomEvents& e) {
    const auto* path = e.dataAs<std::string>();
    fail("cannot read '" + (path ? *path : std::string("?")) + "'");
}

// The cover is removed before the post here: a listener that starts another load at once then gets
// a fresh cover that nothing below takes away.
void DataManager::fail(const std::string& why) {
    platform::log("DataManager: ", why);
    stopListening();
    _loading = false;
    removeCover();
    auto keep = self<DataManager>();
    CustomEvents failed(CustomEvents::LOAD_FAILED, why);
    post(failed);
}

// Drops the handlers of all steps, whichever one the chain has reached, so callers need not know
// how far it got.
void DataManager::stopListening() {
    if (!_loadManager) return;
    _loadManager->unlisten(CustomEvents::JSON_LOADED, this, &DataManager::onJsonLoaded);
    _loadManager->unlisten(CustomEvents::IMGS_LOADED, this, &DataManager::onGemsLoaded);
    _loadManager->unlisten(CustomEvents::IMGS_LOADED, this, &DataManager::onSpecialsLoaded);
    _loadManager->unlisten(CustomEvents::LOAD_FAILED, this, &DataManager::onLoadFailed);
}

void DataManager::removeCover() {
    // The member is null afterwards, which makes a repeated call harmless and lets the next load
    // build a new cover.
    if (auto cover = std::move(_blackScreen)) cover->removeFromParent();
}

GemGraph DataManager::getRandomGem() const {
    const json* gems = nullptr;
    if (const json* scenes = at(_sceneJson, "scenes"))
        if (const json* common = at(*scenes, "common")) gems = at(*common, "gems");
    // Without a gem list the result has neither picture nor type.
    if (!gems || !gems->is_array() || gems->empty()) return {};
    const int32_t pick = Constants::getRandom(0, double(gems->size()) - 1);
    // With 5 gems the random number is asked for between 0 and 4, and the clamp holds the index in
    // that range whatever comes back.
    const std::string type = (*gems)[std::size_t(std::clamp<int32_t>(pick, 0, int32_t(gems->size()) - 1))].value("type", "");
    auto it = _gemsGraphics.find(type);
    // A type whose picture is not loaded is still returned, with a null picture.
    return it == _gemsGraphics.end() ? GemGraph{nullptr, type} : it->second;
}
