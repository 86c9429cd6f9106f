/*
 * Keeps map buttons at fixed indices and turns the map's own arrival on the stage into one
 * overridable call, by listening from init until that call unsubscribes.
 */
#include "story/BaseMap.h"

#include "core/Constants.h"
#include "display/Button.h"

BaseMap::BaseMap() : _btnVec(Constants::SCENE_NUMBERS) {}

void BaseMap::init() {
    BaseScene::init();
    listen(DisplayObject::kAddedToStage, this, &BaseMap::onAdded);
}

void BaseMap::onAdded(platform::Event& e) {
    // Descendants' arrivals reach the map too; only its own counts.
    if (e.target != static_cast<platform::EventSource*>(this)) return;
    // An override has to call the base version, or the map stays subscribed and is told again at
    // its next arrival.
    onAddedToStage();
}

void BaseMap::onAddedToStage() {
    unlisten(DisplayObject::kAddedToStage, this, &BaseMap::onAdded);
}

void BaseMap::prepareMainBtn() {
    BaseScene::prepareMainBtn();
}

void BaseMap::putButton(std::size_t index, const std::shared_ptr<Button>& button) {
    if (index >= _btnVec.size()) _btnVec.resize(index + 1);
    _btnVec[index] = button;
}

void BaseMap::letTapsThrough(const std::shared_ptr<platform::DisplayObject>& picture) {
    if (!picture || picture->parent() != this) return;
    auto holder = platform::make<platform::Sprite>();
    holder->mouseEnabled = false;
    holder->mouseChildren = false;
    holder->name = picture->name;
    // Read before the holder goes in, so that the holder takes the picture's exact depth among its
    // siblings.
    const int index = getChildIndex(picture.get());
    addChildAt(holder, index);
    holder->addChild(picture);  // keeps its own place, now inside the holder at (0, 0)
}
