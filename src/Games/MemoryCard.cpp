/*
 * Builds a card from four stacked pictures and turns it by flipping the visibility of the back and
 * the backdrop, so the back's visibility is the one record of which side is up. A tap lights the
 * glow and posts the card but turns nothing: changeGraphic and hideFilter are left to other code.
 * After destroy the picture pointers are null, so the methods that use them check _destroyed
 * first.
 */
#include "Games/MemoryCard.h"

#include "core/CustomEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace {

// A picture of the library centred on the card's origin; an empty one when the symbol is missing.
std::shared_ptr<platform::Bitmap> centred(const std::string& symbol) {
    auto pixels = platform::Runtime::current().library().pixels(symbol);
    if (!pixels) platform::log("MemoryCard: no library picture \"", symbol, "\"");
    auto picture = platform::make<platform::Bitmap>(std::move(pixels));
    picture->smoothing = true;
    // The offset puts the middle on the origin: a picture 100 by 60 lies at (-50, -30).
    picture->setPosition(-picture->width() / 2, -picture->height() / 2);
    return picture;
}

}  // namespace

MemoryCard::MemoryCard(std::string face) : _face(std::move(face)) {
    name = _face;
}

void MemoryCard::init() {
    Sprite::init();
    _bgk = centred("rewers_tlo");
    _texture = centred(_face);
    _glowFrame = centred("glowFrame");
    _averseGraph = centred("awers");
    _glowFrame->setAlpha(0);
    _bgk->setVisible(false);
    // The order is the stacking order: the back comes last and covers the face picture, which is
    // never hidden itself.
    for (const auto& picture : {_bgk, _texture, _glowFrame, _averseGraph}) addChild(picture);
    mouseChildren = false;
}

void MemoryCard::addListener() {
    if (_listening || _destroyed) return;
    _listening = true;
    listen(platform::MouseEvent::kClick, this, &MemoryCard::onClick);
}

void MemoryCard::removeListener() {
    if (!_listening) return;
    _listening = false;
    unlisten(platform::MouseEvent::kClick, this, &MemoryCard::onClick);
}

void MemoryCard::changeGraphic() {
    if (_destroyed) return;
    _averseGraph->setVisible(!_averseGraph->visible());
    _bgk->setVisible(!_bgk->visible());
}

std::string MemoryCard::getActualStat() const {
    if (_destroyed) return {};
    return _averseGraph->visible() ? kFaceDown : kFaceUp;
}

void MemoryCard::hideFilter() {
    if (_destroyed) return;
    platform::Runtime::current().tweens().to(_glowFrame, kGlowMs, {{"alpha", 0}},
                                             platform::TweenOptions().overwrite());
}

void MemoryCard::onClick(platform::MouseEvent&) {
    if (!_listening || _destroyed) return;
    // A listener may destroy the card during the post, so this reference keeps it alive until the
    // method returns.
    auto keep = self<MemoryCard>();
    platform::Runtime::current().tweens().to(_glowFrame, kGlowMs, {{"alpha", 1}},
                                             platform::TweenOptions().overwrite());
    CustomEvents taken(CustomEvents::ITEM_TAKEN, keep);
    post(taken);
}

void MemoryCard::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    auto keep = self<MemoryCard>();
    removeListener();
    auto& tweens = platform::Runtime::current().tweens();
    tweens.killTweensOf(this);
    // The glow is still null when destroy comes before init.
    if (_glowFrame) tweens.killTweensOf(_glowFrame.get());
    removeChildren();
    _bgk.reset();
    _texture.reset();
    _glowFrame.reset();
    _averseGraph.reset();
    removeFromParent();
}
