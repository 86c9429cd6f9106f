#include "hoengine/BaseGameScene.h"

#include <algorithm>
#include <cmath>

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/DifficultLevel.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/TimeManager.h"
#include "display/LayoutAttributes.h"
#include "hoengine/BadClicksScreen.h"
#include "hoengine/HoItem.h"
#include "hoengine/MultiItem.h"
#include "hoengine/Pearl.h"
#include "hoengine/TrashItem.h"
#include "hoengine/TutorialOnZoom.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenManager.h"

using namespace LayoutAttributes;

namespace {
platform::Runtime& runtime() { return platform::Runtime::current(); }
constexpr unsigned kTripleHint = 3;
}  // namespace

// Touches already arrive as presses, releases, clicks and double clicks: there is no other mode
// to switch to. A room starts with no points and unzoomed, whatever the room before it left.
BaseGameScene::BaseGameScene() : _timeForBad(platform::Timer::create(kMissWindowMs)) {
    Constants::GEMS_COLLECTED_IN_THIS_SCENE = 0;
    Constants::TEMP_SCORE_POINTS = 0;
    Constants::CURRENT_ZOOM_SCALE = 1;
}

void BaseGameScene::init() {
    BaseScene::init();
    _timeForBad->listen(platform::Timer::kTimer, this, &BaseGameScene::onBadReset);
}

void BaseGameScene::createScene() {
    BaseScene::createScene();
    if (destroyed()) return;
    doubleClickEnabled = true;
    listen(platform::MouseEvent::kDoubleClick, this, &BaseGameScene::onDouble);
    if (onStage()) {
        isAdded();
        return;
    }
    listen(platform::DisplayObject::kAddedToStage, this, &BaseGameScene::onAddedToStage);
}

void BaseGameScene::onAddedToStage(platform::Event&) {
    unlisten(platform::DisplayObject::kAddedToStage, this, &BaseGameScene::onAddedToStage);
    isAdded();
}

void BaseGameScene::isAdded() {
    if (Constants::DIFFICULT_LEVEL != DifficultLevel::CASUAL)
        listen(platform::MouseEvent::kClick, this, &BaseGameScene::graphicClick);
}

// ----- misses -----

void BaseGameScene::graphicClick(platform::MouseEvent& click) {
    // A tap that reached a findable object (its picture or its hit square) is no miss.
    for (platform::DisplayObject* node = click.targetObject(); node && node != this; node = node->parent()) {
        if (dynamic_cast<BaseItem*>(node)) return;
    }
    if (!_timeForBad->running()) _timeForBad->start();
    ++_badClick;
    if (_badClick <= kMissesAllowed) return;
    runtime().stage().addChild(platform::make<BadClicksScreen>(false, false));
    _badClick = 0;  // the window runs on: four more misses in it warn again
}

void BaseGameScene::onBadReset(platform::Event&) {
    _timeForBad->stop();
    _badClick = 0;
}

// ----- zoom and drag -----

void BaseGameScene::onDouble(platform::MouseEvent& click) {
    _badClick = 0;  // the first click of the pair counted as a miss
    _timeForBad->stop();
    if (scaleX() != Constants::ZOOM_SCALE_MIN) {
        zoomOut();
        return;
    }
    const platform::Point p = globalToLocal({click.stageX, click.stageY});
    const double x = std::max(-p.x / 2, -Constants::SCENE_WIDTH / 2);
    const double y = std::max(-p.y / 2, -Constants::SCENE_HEIGHT / 2);
    zoomTo(Constants::ZOOM_SCALE_MAX, x, y, true);
    if (!_takesPresses) listen(platform::MouseEvent::kMouseDown, this, &BaseGameScene::onMouseDown);
    _takesPresses = true;
    Constants::CURRENT_ZOOM_SCALE = Constants::ZOOM_SCALE_MAX;
    for (const auto& wanted : _hoItemArr) {
        if (auto* item = dynamic_cast<HoItem*>(wanted.get()); item && item->isHide()) item->setIsHide(false);
    }
}

void BaseGameScene::zoomOut() {
    zoomTo(Constants::ZOOM_SCALE_MIN, 0, kRoomY, false);
    unlisten(platform::MouseEvent::kMouseDown, this, &BaseGameScene::onMouseDown);
    _takesPresses = false;
    endDrag(runtime().stage().pointer());
    Constants::CURRENT_ZOOM_SCALE = Constants::ZOOM_SCALE_MIN;
}

// Zoom tweens run side by side: a later one decides where the room ends.
void BaseGameScene::zoomTo(double scale, double x, double y, bool showNote) {
    auto me = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    platform::TweenOptions options;
    options.owner(me);
    if (showNote) options.onComplete([this] { showMsgBox(); });
    runtime().tweens().to(me, kZoomMs, {{"scaleX", scale}, {"scaleY", scale}, {"x", x}, {"y", y}}, options);
}

void BaseGameScene::onMouseDown(platform::MouseEvent& press) {
    const double z = Constants::CURRENT_ZOOM_SCALE;
    const double left = Constants::SCENE_WIDTH * (1 - z), top = Constants::SCENE_HEIGHT * (1 - z) + kRoomY;
    startDrag(false, platform::Rectangle{left, top, -left, kRoomY - top});
    _oldMousePos = platform::Point{press.stageX, press.stageY};
    // The release ends the drag wherever it happens, over the room or not.
    runtime().stage().listen(platform::MouseEvent::kMouseUp, this, &BaseGameScene::onMouseUp);
}

void BaseGameScene::onMouseUp(platform::MouseEvent& release) { endDrag({release.stageX, release.stageY}); }

void BaseGameScene::endDrag(platform::Point release) {
    stopDrag();
    runtime().stage().unlisten(platform::MouseEvent::kMouseUp, this, &BaseGameScene::onMouseUp);
    if (!_oldMousePos) return;
    // The click that follows a release over the room counts a miss; a drag is none.
    if (std::hypot(release.x - _oldMousePos->x, release.y - _oldMousePos->y) > kDragDistance) --_badClick;
}

void BaseGameScene::showMsgBox() {
    if (GameManager::instance().gameInfo()->currentMission() != 0 || !Constants::iszoomTutorial) return;
    auto* root = parent();
    if (!root) return;
    Constants::iszoomTutorial = false;
    auto note = platform::make<TutorialOnZoom>(true, true);
    note->setScale(1);
    root->addChild(note);
}

// ----- hints and the end -----

void BaseGameScene::onHitClick(unsigned showCount) {
    if (!getItem()) {
        refundHint(showCount);
        return;
    }
    showMultipleHints(showCount);
    if (scaleX() > Constants::ZOOM_SCALE_MIN) zoomOut();
    hintUsed();
}

// The button took the hint before asking; with nothing left to show, the player gets it back.
void BaseGameScene::refundHint(unsigned showCount) {
    const auto& info = GameManager::instance().gameInfo();
    if (showCount == kTripleHint)
        info->setMultiHint(int64_t(info->multiHint()) + 1);
    else
        info->setSingleHint(int64_t(info->singleHint()) + 1);
}

bool BaseGameScene::allItemTaken() {
    if (Constants::DIFFICULT_LEVEL != DifficultLevel::CASUAL && TimeManager::getInstance()->isStop()) return false;
    return _hoItemArr.empty();
}

void BaseGameScene::finishGameScene() {
    EventManager::instance().post(CustomEvents::SCENE_FINISHED, std::string("success"));
}

// ----- layout kinds -----

void BaseGameScene::unknownType() {
    const std::string type = text(ob, "type");
    if (type == "bdf")
        buildCentredPicture();
    else if (type == "trash")
        buildTrash();
    else if (type == "itmulti")
        buildMultiItem();
    else if (type == "prl")
        buildPearl();
}

// Its corner half its unscaled size up and left of the point, then scaled, faded and turned.
void BaseGameScene::buildCentredPicture() {
    if (!c) return;
    auto pixels = library().pixels(c->name);
    if (!pixels) {
        platform::log("BaseGameScene: library symbol \"", c->name, "\" is not a picture");
        return;
    }
    auto picture = platform::make<platform::Bitmap>(pixels);
    picture->smoothing = true;
    picture->name = c->name;
    picture->setPosition(number(ob, "pX") - pixels->width() / 2.0, number(ob, "pY") - pixels->height() / 2.0);
    picture->setScaleX(number(ob, "sX"));
    picture->setScaleY(number(ob, "sY"));
    picture->setAlpha(number(ob, "alpha"));
    picture->setRotation(number(ob, "rot"));
    addChild(picture);
    it = picture;
}

void BaseGameScene::buildTrash() {
    if (!c) return;
    auto pixels = library().pixels(c->name);
    if (!pixels) return;
    auto trash = platform::make<TrashItem>(std::move(pixels));
    trash->name = c->name;
    it = trash;
}

void BaseGameScene::buildMultiItem() {
    auto entry = platform::make<MultiItem>(ob, *this);
    _itemArr.push_back(entry);
    _graphDic[entry->name] = entry;
    it = entry;
}

void BaseGameScene::buildPearl() {
    const unsigned layer = unsignedNumber(ob, "planLayer");
    if (layer >= _plansArr.size()) {
        platform::log("BaseGameScene: no plan ", layer, " for a shell");
        return;
    }
    auto shell = platform::make<Pearl>(number(ob, "pX"), number(ob, "pY"));
    _plansArr[layer]->addChild(shell);
    it = shell;
}

// ----- teardown -----

void BaseGameScene::destroy() {
    if (destroyed()) return;
    auto keep = weak_from_this().lock();
    _timeForBad->unlisten(platform::Timer::kTimer, this, &BaseGameScene::onBadReset);
    _timeForBad->stop();
    stopDrag();
    runtime().stage().unlisten(platform::MouseEvent::kMouseUp, this, &BaseGameScene::onMouseUp);
    unlisten(platform::MouseEvent::kMouseDown, this, &BaseGameScene::onMouseDown);
    _takesPresses = false;
    // Every findable object, gems and decoys too: their tweens stop, so a gem in flight adds nothing.
    for (const auto& item : std::vector(_itemArr)) {
        if (auto* d = dynamic_cast<IDestroyable*>(item.get())) d->destroy();
    }
    std::vector<std::shared_ptr<platform::DisplayObject>> rest(children().begin(), children().end());
    for (const auto& plan : _plansArr) rest.insert(rest.end(), plan->children().begin(), plan->children().end());
    for (const auto& object : rest) {
        if (dynamic_cast<BaseDisplayObject*>(object.get())) continue;  // screens go with the base
        if (auto* d = dynamic_cast<IDestroyable*>(object.get())) d->destroy();
    }
    _panel.reset();
    BaseScene::destroy();
}
