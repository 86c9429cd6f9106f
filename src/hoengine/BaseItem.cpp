/*
 * Carries an object from joining the stage to leaving its parent. init() waits for the
 * added-to-stage event, whose handler builds the tap square once; setActive(true) subscribes the
 * click handler, which passes each tap to the virtual onItemClick(). Subscribing and receiving are
 * separate steps: because setActive(true) turns the pointer off, setPointer(true) has to come
 * after it.
 */
#include "hoengine/BaseItem.h"

#include "platform/core/Runtime.h"

BaseItem::BaseItem() { setPointer(false); }

void BaseItem::init() {
    Sprite::init();
    listen(platform::DisplayObject::kAddedToStage, this, &BaseItem::onAddedToStage);
}

// The hit square goes on top once the object is in a room: transparent, yet it takes taps.
void BaseItem::onAddedToStage(platform::Event&) {
    unlisten(platform::DisplayObject::kAddedToStage, this, &BaseItem::onAddedToStage);
    if (_clickMask || _destroyed) return;
    _clickMask = platform::make<platform::Sprite>();
    _clickMask->graphics.beginFill(0x000000, 0);
    // Centred on the object's origin: a size of 50 spans -25 to 25 on both axes.
    _clickMask->graphics.drawRect(-kClickMaskSize / 2, -kClickMaskSize / 2, kClickMaskSize, kClickMaskSize);
    _clickMask->graphics.endFill();
    addChild(_clickMask);
}

void BaseItem::setActive(bool value) {
    _active = value;
    // False only clears the flag and leaves the click handler subscribed, so onItemClick()
    // overrides test _active themselves.
    if (!value) return;
    listen(platform::MouseEvent::kClick, this, &BaseItem::onClick);
    setPointer(false);
}

void BaseItem::setPointer(bool on) {
    mouseEnabled = on;
    mouseChildren = on;
}

std::shared_ptr<BaseItem> BaseItem::getItem() { return self<BaseItem>(); }

void BaseItem::onClick(platform::MouseEvent& click) { onItemClick(click); }

void BaseItem::stopClicks() { unlisten(platform::MouseEvent::kClick, this, &BaseItem::onClick); }

std::shared_ptr<const platform::DisplayObject> BaseItem::owner() const {
    return std::static_pointer_cast<const platform::DisplayObject>(weak_from_this().lock());
}

void BaseItem::killOwnTweens() {
    auto& tweens = platform::Runtime::current().tweens();
    tweens.killTweensOf(this);
}

void BaseItem::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    auto keep = weak_from_this().lock();  // the parent may hold the last reference
    stopClicks();
    unlisten(platform::DisplayObject::kAddedToStage, this, &BaseItem::onAddedToStage);
    killOwnTweens();
    removeFromParent();
}
