/*
 * Brings a match-three scene from construction to a playable board in stages: the level file, the
 * choice of a level, the background pictures, then graphicsAdded() for the derived class. Each
 * stage starts the next directly or from an event. A missing background still leads on to
 * graphicsAdded(), while a failed level file ends the sequence. The flags for waiting and teardown
 * decide whether a late event may still carry it on.
 */
#include "Games/MatchThree/BaseSceneMath.h"

#include "Games/MatchThree/DataManager.h"
#include "core/Constants.h"
#include "core/LoadManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"

BaseSceneMath::BaseSceneMath(const nlohmann::json& toComplete) : _toComplete(goalsOf(toComplete)) {}

BaseSceneMath::BaseSceneMath(FromLevelFile level) : _fromFile(level) {}

std::vector<MatchGoal> BaseSceneMath::goalsOf(const nlohmann::json& toComplete) {
    std::vector<MatchGoal> goals;
    if (!toComplete.is_array()) return goals;
    for (const auto& goal : toComplete) {
        // Entries of the wrong shape are skipped. The second number is not read: [12, 5, "red"]
        // becomes count 12 with progress 0.
        if (!goal.is_array() || goal.size() < 3 || !goal[0].is_number_unsigned() || !goal[2].is_string()) continue;
        goals.push_back({goal[0].get<unsigned>(), 0, goal[2].get<std::string>()});
    }
    return goals;
}

void BaseSceneMath::takeLevel(const nlohmann::json& toComplete, const nlohmann::json&) {
    _toComplete = goalsOf(toComplete);
}

BaseSceneMath::~BaseSceneMath() = default;

void BaseSceneMath::init() {
    auto data = DataManager::instance();
    // Only a scene that takes its level from the file starts a load, and only when no document is
    // held and none is on its way.
    if (_fromFile && data->sceneJson().is_null() && !data->loading()) data->loadSceneJson(DataManager::kLevelFile);
    if (data->loading()) {
        // Started alone, before the level file is in: the scene waits for it.
        _waitsForData = true;
        data->listen(CustomEvents::INITED, this, &BaseSceneMath::onDataInited);
        data->listen(CustomEvents::LOAD_FAILED, this, &BaseSceneMath::onDataFailed);
        return;
    }
    onDataReady();
}

void BaseSceneMath::onDataReady() {
    if (_fromFile) {
        const auto& scenes = DataManager::instance()->sceneJson()["scenes"];
        const auto& goals = scenes["toComplete"];
        const std::size_t levels = goals.size();
        std::size_t index = _fromFile->index.value_or(0);
        // With 10 levels, index 3 is used as it is, while index 12 or no index asks for a random
        // one between 0 and 9.
        if (!_fromFile->index || index >= levels) {
            if (_fromFile->index) platform::log("BaseSceneMath: no level ", index, " in the level file; a random one");
            index = std::size_t(Constants::getRandom(0, double(levels) - 1));
        }
        _fromFile.reset();
        // Both lists have the same length, which DataManager checks before it keeps a document, so
        // one index serves both.
        takeLevel(goals[index], scenes["timeArr"][index]);
    }
    loadDecoration();
}

void BaseSceneMath::stopWaiting() {
    // Without this flag, destroy() would go to the DataManager even for a scene that never waited.
    if (!_waitsForData) return;
    _waitsForData = false;
    auto data = DataManager::instance();
    data->unlisten(CustomEvents::INITED, this, &BaseSceneMath::onDataInited);
    data->unlisten(CustomEvents::LOAD_FAILED, this, &BaseSceneMath::onDataFailed);
}

void BaseSceneMath::onDataInited(CustomEvents&) {
    stopWaiting();
    if (!_destroyed) onDataReady();
}

void BaseSceneMath::onDataFailed(CustomEvents&) {
    stopWaiting();
    platform::log("BaseSceneMath: the level file did not load; nothing to play");
}

void BaseSceneMath::loadDecoration() {
    const auto& document = DataManager::instance()->sceneJson();
    std::string refused;
    std::optional<nlohmann::json> list;
    if (document.is_object() && document.contains("scenes"))
        list = DataManager::pictureList(document["scenes"]["scene1"]["deco"], refused);
    // The list is absent when there is no document to read or when one of its addresses was
    // refused.
    if (!list) {
        platform::log("BaseSceneMath: no decoration to load; the board goes on without it");
        _started = true;
        graphicsAdded();
        return;
    }
    _loadManager = platform::make<LoadManager>();
    _loadManager->listen(CustomEvents::IMGS_LOADED, this, &BaseSceneMath::onImgsLoaded);
    _loadManager->listen(CustomEvents::LOAD_FAILED, this, &BaseSceneMath::onDecoFailed);
    _loadManager->loadImgsVector(*list);
}

void BaseSceneMath::onImgsLoaded(CustomEvents& e) {
    stopLoading();
    if (_destroyed) return;
    const auto* pictures = e.dataAs<LoadManager::Pictures>();
    const double stageHeight = platform::Runtime::current().stage().stageHeight();
    if (pictures) {
        for (const auto& picture : *pictures) {
            if (!picture) continue;
            auto bitmap = platform::make<platform::Bitmap>(picture);
            bitmap->smoothing = true;
            const double height = bitmap->height();
            const double shown = platform::Runtime::current().stage().height();
            // A picture taller than the stage's height() takes the fixed offset; otherwise it is
            // centred: 400 high on a stageHeight of 600 puts it at 300 - 200 = 100.
            bitmap->setPosition(0, shown < height ? -84 : stageHeight / 2 - height / 2);
            addChild(bitmap);
        }
    }
    _started = true;
    graphicsAdded();
}

void BaseSceneMath::onDecoFailed(CustomEvents& e) {
    // The board is playable without its background.
    stopLoading();
    const auto* path = e.dataAs<std::string>();
    platform::log("BaseSceneMath: no decoration '", path ? *path : std::string("?"), "'; the board goes on without it");
    if (_destroyed) return;
    _started = true;
    graphicsAdded();
}

void BaseSceneMath::stopLoading() {
    // Moving the loader out makes a second call do nothing, so the event handlers and destroy()
    // can both come here.
    if (auto loader = std::move(_loadManager)) {
        loader->unlisten(CustomEvents::IMGS_LOADED, this, &BaseSceneMath::onImgsLoaded);
        loader->unlisten(CustomEvents::LOAD_FAILED, this, &BaseSceneMath::onDecoFailed);
        loader->destroy();
    }
}

void BaseSceneMath::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    auto keep = weak_from_this().lock();
    stopLoading();
    stopWaiting();
    removeChildren();
    removeFromParent();
}
