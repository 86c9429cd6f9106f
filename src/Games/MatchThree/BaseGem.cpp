/*
 * Shows one gem picture and turns a press and drag on it into a swipe direction. Control passes
 * from onPress to onMove or onRelease, and each swaps the mouse listeners, so the gem waits either
 * for a press or for the end of a swipe. After a swipe the gem stays disarmed until addListener()
 * is called again, while a release without one restores the press. Teardown goes through
 * reallyDestroy(), which does its work once.
 */
#include "Games/MatchThree/BaseGem.h"

#include <cmath>

#include "Games/MatchThree/ArrowBomb.h"
#include "Games/MatchThree/DataManager.h"
#include "Games/MatchThree/DoubleArrowBomb.h"
#include "Games/MatchThree/Place.h"
#include "core/CustomEvents.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"

BaseGem::BaseGem(std::weak_ptr<Place> place, std::string colour) : _colour(std::move(colour)) {
    _currentPlace = std::move(place);
}

BaseGem::~BaseGem() = default;

void BaseGem::init() {
    _texture = platform::make<platform::Bitmap>();
    _texture->smoothing = true;
    addChild(_texture);
    if (_colour.empty()) {
        generateRandomGem();
        return;
    }
    const auto& gems = DataManager::instance()->gemsGraphics();
    auto it = gems.find(_colour);
    // A colour without a picture still becomes the gem's type, with a null picture.
    showColour(_colour, it == gems.end() ? nullptr : it->second.graph);
}

void BaseGem::generateRandomGem() {
    const GemGraph gem = DataManager::instance()->getRandomGem();
    showColour(gem.type, gem.graph);
}

void BaseGem::showColour(const std::string& colour, std::shared_ptr<const platform::PixelData> picture) {
    // The type is set even when the bitmap is already gone, as after reallyDestroy().
    _type = colour;
    if (!_texture) return;
    _texture->setPixelData(std::move(picture));
    // Centred on the gem's origin, to the whole pixel.
    const auto bounds = _texture->contentBounds();
    _texture->setPosition(-std::round(bounds.width / 2), -std::round(bounds.height / 2));
}

void BaseGem::addListener() {
    if (_destroyed) return;
    stopSwipe();
    _direction.clear();
    _armed = true;
    listen(platform::MouseEvent::kMouseDown, this, &BaseGem::onPress);
}

void BaseGem::removeListener() {
    _armed = false;
    unlisten(platform::MouseEvent::kMouseDown, this, &BaseGem::onPress);
    stopSwipe();
}

void BaseGem::stopSwipe() {
    unlisten(platform::MouseEvent::kMouseMove, this, &BaseGem::onMove);
    // The stage is remembered from the press because the gem may have left it by now, and stage()
    // could then no longer name it.
    if (auto stage = _swipeStage.lock()) stage->unlisten(platform::MouseEvent::kMouseUp, this, &BaseGem::onRelease);
    _swipeStage.reset();
}

void BaseGem::onPress(platform::MouseEvent& e) {
    unlisten(platform::MouseEvent::kMouseDown, this, &BaseGem::onPress);
    _oldMousePos = {e.stageX, e.stageY};
    listen(platform::MouseEvent::kMouseMove, this, &BaseGem::onMove);
    // A release anywhere without a swipe gives the gem back its press.
    if (auto* stage = this->stage()) {
        _swipeStage = std::static_pointer_cast<platform::Stage>(stage->shared_from_this());
        stage->listen(platform::MouseEvent::kMouseUp, this, &BaseGem::onRelease);
    }
}

void BaseGem::onMove(platform::MouseEvent& e) {
    const double dx = e.stageX - _oldMousePos.x;
    const double dy = e.stageY - _oldMousePos.y;
    // A move of (3, 4) is exactly 5 long and does not count yet; (6, -6) does, and its tie goes to
    // "up".
    if (std::hypot(dx, dy) <= kSwipeDistance) return;
    stopSwipe();
    _armed = false;
    _mouseMove = {dx, dy};
    if (std::abs(dx) > std::abs(dy)) _direction = dx > 0 ? "right" : "left";
    else _direction = dy > 0 ? "down" : "up";
    // A GEM_MOVED listener may drop the gem, so it is held until post() returns.
    auto keep = self<BaseGem>();
    CustomEvents moved(CustomEvents::GEM_MOVED);
    post(moved);
}

void BaseGem::onRelease(platform::MouseEvent&) {
    if (!_armed) return;
    stopSwipe();
    listen(platform::MouseEvent::kMouseDown, this, &BaseGem::onPress);
}

void BaseGem::toDestroy() {
    removeListener();
    if (auto place = currentPlace()) {
        // The cell is freed only while it still holds this gem; otherwise a gem that has since
        // taken the cell would lose it.
        if (place->gem().get() == this) place->setIsFree(true);
    }
}

void BaseGem::setSpecialType(const std::string& kind) {
    _specialType = kind;
    if (kind != "arrow" && kind != "doubleArrow") return;
    const bool cross = kind == "doubleArrow";
    // An overlay of the wanted kind stays, so a turning arrow keeps its angle.
    if (_specialDeco && (dynamic_cast<DoubleArrowBomb*>(_specialDeco.get()) != nullptr) == cross) return;
    if (_specialDeco) _specialDeco->destroy();
    if (cross) {
        _specialDeco = platform::make<DoubleArrowBomb>();
        _specialDeco->setAlpha(kCrossAlpha);
    } else {
        _specialDeco = platform::make<ArrowBomb>();
    }
    addChild(_specialDeco);
}

void BaseGem::reallyDestroy() {
    if (_destroyed) return;
    _destroyed = true;
    // removeFromParent() may release the last owner, so the gem holds itself to the end of the
    // method.
    auto keep = weak_from_this().lock();
    if (auto deco = std::move(_specialDeco)) deco->destroy();
    if (platform::Runtime::hasCurrent()) platform::Runtime::current().tweens().killTweensOf(this);
    removeListener();
    if (_texture) _texture->removeFromParent();
    _texture.reset();
    unlistenAll();
    removeFromParent();
}
