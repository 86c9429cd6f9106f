/*
 * Draws a two-sided card from three stacked bitmaps and reports clicks on it. The picture lies
 * between the backdrop and the cover and is itself never hidden; turning the card only swaps the
 * visibility of the other two. Clicks count only while setPickable() has enabled them, and the
 * event posted carries the card.
 */
#include "Games/ClassicMemoryCard.h"

#include "core/CustomEvents.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace {

platform::TweenManager& tweens() {
    return platform::Runtime::current().tweens();
}

std::shared_ptr<platform::Bitmap> centred(const std::string& symbol) {
    auto picture = platform::make<platform::Bitmap>(platform::Runtime::current().library().pixels(symbol));
    picture->smoothing = true;
    // Puts the picture's middle at the card's origin, so shrinking scaleX closes the card about
    // its centre line.
    picture->setPosition(-picture->width() / 2, -picture->height() / 2);
    return picture;
}

}  // namespace

ClassicMemoryCard::ClassicMemoryCard(std::string face) : _face(std::move(face)) {}

void ClassicMemoryCard::init() {
    Sprite::init();
    _backdrop = centred("rewers_tlo");
    _picture = centred(_face);
    _cover = centred("awers");
    _backdrop->setVisible(false);
    for (const auto& part : {_backdrop, _picture, _cover}) addChild(part);
    mouseChildren = false;
    mouseEnabled = false;
    listen(platform::MouseEvent::kClick, this, &ClassicMemoryCard::onClick);
}

void ClassicMemoryCard::setPickable(bool pickable) {
    mouseEnabled = pickable && !_taken && !_destroyed;
}

void ClassicMemoryCard::setIsTaken(bool taken) {
    _taken = taken;
    if (!taken || _destroyed) return;
    mouseEnabled = false;
    std::weak_ptr<ClassicMemoryCard> weak = self<ClassicMemoryCard>();
    tweens().to(self<ClassicMemoryCard>(), kTakenFadeMs, {{"alpha", 0}},
                platform::TweenOptions().onComplete([weak] {
                    if (auto card = weak.lock()) {
                        card->setVisible(false);
                        // Alpha returns to 1 once the card is hidden, so making it visible again
                        // is enough to show it in full.
                        card->setAlpha(1);
                    }
                }));
}

void ClassicMemoryCard::startHideTween() {
    if (_destroyed) return;
    std::weak_ptr<ClassicMemoryCard> weak = self<ClassicMemoryCard>();
    tweens().to(self<ClassicMemoryCard>(), kFlipHalfMs, {{"scaleX", 0}},
                platform::TweenOptions().onComplete([weak] {
                    auto card = weak.lock();
                    if (!card || card->_destroyed) return;
                    // Swapped at scaleX 0, when the card has no width, so the change is not seen.
                    // Each turn toggles: two in succession restore the first side.
                    card->_cover->setVisible(!card->_cover->visible());
                    card->_backdrop->setVisible(!card->_backdrop->visible());
                    tweens().to(card, kFlipHalfMs, {{"scaleX", 1}});
                }));
}

bool ClassicMemoryCard::faceUp() const {
    return _cover && !_cover->visible();
}

void ClassicMemoryCard::onClick(platform::MouseEvent&) {
    if (_taken || _destroyed || !mouseEnabled) return;
    auto keep = self<ClassicMemoryCard>();
    CustomEvents picked(CustomEvents::ITEM_TAKEN, keep);
    post(picked);
}

void ClassicMemoryCard::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    // Detaching may drop the last other reference, so one is held until the method ends.
    auto keep = self<ClassicMemoryCard>();
    mouseEnabled = false;
    unlisten(platform::MouseEvent::kClick, this, &ClassicMemoryCard::onClick);
    tweens().killTweensOf(this);
    removeFromParent();
}
