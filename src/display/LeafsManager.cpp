/*
 * Keeps snow falling over the current scene. init() loads the pictures, registers this spawner as
 * the latest and starts a timer whose ticks add flakes. Once the list is full the timer stops, and
 * from then on new flakes come from leafAnimFinished(), which drops a landed one and calls spawn()
 * again. The scene is looked up afresh for each flake, so the flakes follow a change of screen.
 * destroy() ends the timer and the flakes together.
 */
#include "display/LeafsManager.h"

#include <algorithm>
#include <string>

#include "core/BaseController.h"
#include "core/Constants.h"
#include "core/ControllerManager.h"
#include "core/Main.h"
#include "display/BaseScene.h"
#include "display/Leaf.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {

// The slot belongs to the runtime and is weak, so registering a spawner does not keep it alive.
std::weak_ptr<LeafsManager>& lastSpawner() {
    return platform::Runtime::current().slot<LeafsManager, std::weak_ptr<LeafsManager>>();
}

// The scene the flakes fall in, when it has its three depth layers: the one the active controller
// shows; with no controller, the screen the launcher started alone stands in for it.
std::shared_ptr<BaseScene> currentScene() {
    std::shared_ptr<BaseScene> scene;
    if (auto manager = ControllerManager::instance(); manager && manager->currentController())
        scene = std::dynamic_pointer_cast<BaseScene>(manager->currentController()->currentScene());
    else if (auto main = Main::_instance())
        scene = std::dynamic_pointer_cast<BaseScene>(main->launchedScreen());
    if (!scene || scene->destroyed() || scene->plansArr().size() != 3) return nullptr;
    return scene;
}

// The flake layers go over everything the scene shows now, in their own order.
void showLayers(BaseScene& scene) {
    const auto& plans = scene.plansArr();
    // Layer 0 is skipped, since flakes go into layers 1 and 2 only. A layer that already has a
    // parent is left where it is, so calling this for each flake does not reorder the scene.
    for (std::size_t i = 1; i < plans.size(); ++i) {
        if (plans[i]->parent()) continue;
        plans[i]->mouseEnabled = false;
        plans[i]->mouseChildren = false;
        scene.addChild(plans[i]);
    }
}

}  // namespace

LeafsManager::LeafsManager(bool isSnow)
    : _isSnow(isSnow), _leafsCountMax(isSnow ? kSnowCount : kLeavesCount) {}

LeafsManager::~LeafsManager() {
    // Covers a spawner that is dropped without destroy().
    if (_time) _time->stop();
}

void LeafsManager::init() {
    auto& library = platform::Runtime::current().library();
    for (int row = 0; row < 2; ++row) {
        for (int n = 0; n < 3; ++n) {
            // Row 0 holds sn1_m to sn3_m for layer 1, row 1 holds sn1 to sn3 for layer 2. A
            // missing picture leaves its slot null, and spawn() gives up when it draws that slot.
            const std::string name = "sn" + std::to_string(n + 1) + (row == 0 ? "_m" : "");
            _currentUseArr[row][n] = library.pixels(name);
            if (!_currentUseArr[row][n]) platform::log("LeafsManager: no library picture \"", name, "\"");
        }
    }
    lastSpawner() = std::static_pointer_cast<LeafsManager>(shared_from_this());
    _time = platform::Timer::create(kSpawnMs, _leafsCountMax);
    _time->listen(platform::Timer::kTimer, this, &LeafsManager::onTimer);
    _time->start();
}

std::shared_ptr<LeafsManager> LeafsManager::instance() {
    return lastSpawner().lock();
}

void LeafsManager::onTimer(platform::Event&) {
    spawn();
}

void LeafsManager::spawn() {
    if (_destroyed) return;
    const auto scene = currentScene();
    if (!scene) return;
    const auto& plans = scene->plansArr();
    const int layer = Constants::getRandom(1, double(plans.size()) - 1);
    const auto& picture = _currentUseArr[layer - 1][Constants::getRandom(0, 2)];
    if (!picture) return;
    auto leaf = platform::make<Leaf>(picture);
    leaf->setPosition(Constants::getRandom(50, Constants::SCENE_WIDTH - 50), -30);
    // Layer 1 shows its flakes at 0.85 of their size, layer 2 at 0.7.
    leaf->setScale(1 - 0.15 * layer);
    showLayers(*scene);
    plans[layer]->addChild(leaf);
    _leafsVec.push_back(leaf);
    const int a = Constants::getRandom(2, 8);
    const int b = Constants::getRandom(2, 10);
    // The fall time in seconds is drawn between two varying limits: in layer 1 the lower one is 8
    // to 14 and the upper one 31 to 39, in layer 2 they are 4 to 10 and 27 to 35.
    leaf->speed = Constants::getRandom(20 - 4 * layer - a, 45 - 4 * layer - b);
    if (int(_leafsVec.size()) >= _leafsCountMax && spawning()) _time->stop();  // for good
    leaf->setSpawner(std::static_pointer_cast<LeafsManager>(shared_from_this()));
    // Comes last because the fall reads the place, size and speed set above, and its end needs the
    // spawner.
    leaf->startAnim();
}

void LeafsManager::leafAnimFinished(Leaf* leaf) {
    if (_destroyed) return;
    auto found = std::find_if(_leafsVec.begin(), _leafsVec.end(),
                              [leaf](const std::shared_ptr<Leaf>& l) { return l.get() == leaf; });
    // A flake that is not in the list is ignored and brings no replacement.
    if (found == _leafsVec.end()) return;
    // This copy keeps the flake alive after the erase, while destroy() runs on it and its own
    // end-of-fall callback is still on the call stack.
    const auto gone = *found;
    _leafsVec.erase(found);
    gone->destroy();
    spawn();
}

void LeafsManager::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    if (_time) {
        _time->unlisten(platform::Timer::kTimer, this, &LeafsManager::onTimer);
        _time->stop();
        _time.reset();
    }
    // The list is emptied before the flakes are destroyed, and clear() gives the moved-from vector
    // a definite state.
    const auto flakes = std::move(_leafsVec);
    _leafsVec.clear();
    for (const auto& leaf : flakes) leaf->destroy();
    auto& last = lastSpawner();
    // A newer spawner may have registered meanwhile, and its entry has to stay.
    if (last.lock().get() == this) last.reset();
}
