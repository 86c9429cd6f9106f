/*
 * Shows a picture that can be clicked away once: onClick() starts a fade and shrink, and
 * vanished() then empties the sprite and takes it off its parent. destroy() cuts this short at any
 * point.
 */
#include "hoengine/TrashItem.h"

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/TweenManager.h"

TrashItem::TrashItem(std::shared_ptr<const platform::PixelData> picture) {
    if (!picture) return;
    auto bitmap = platform::make<platform::Bitmap>(picture);
    bitmap->smoothing = true;
    // Centred on the origin, so that the scaling in onClick() shrinks it toward its middle.
    bitmap->setPosition(-(picture->width() / 2), -(picture->height() / 2));
    addChild(bitmap);
}

void TrashItem::init() {
    Sprite::init();
    listen(platform::MouseEvent::kClick, this, &TrashItem::onClick);
}

void TrashItem::onClick(platform::MouseEvent&) {
    // Taken off first, so a second click cannot start the tween again.
    unlisten(platform::MouseEvent::kClick, this, &TrashItem::onClick);
    auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    platform::Runtime::current().tweens().to(
        self, kVanishMs, {{"alpha", 0}, {"scaleX", kVanishScale}, {"scaleY", kVanishScale}},
        platform::TweenOptions().owner(self).onComplete([this] { vanished(); }));
}

void TrashItem::vanished() {
    // Leaving the parent may drop the last other reference while this method still runs.
    auto keep = shared_from_this();
    setVisible(false);
    removeChildren();
    removeFromParent();
}

void TrashItem::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    auto keep = shared_from_this();
    unlisten(platform::MouseEvent::kClick, this, &TrashItem::onClick);
    platform::Runtime::current().tweens().killTweensOf(static_cast<const platform::DisplayObject*>(this));
    removeFromParent();
}
