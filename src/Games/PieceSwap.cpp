/*
 * Gates the taps on a piece through both mouseEnabled and _listening, and posts the piece on a tap
 * without moving it. The two looks are tints, each replacing the other. After destroy,
 * addListeners does nothing, so a late callback cannot make the piece tappable again.
 */
#include "Games/PieceSwap.h"

#include "core/CustomEvents.h"

PieceSwap::PieceSwap(std::shared_ptr<const platform::PixelData> picture, platform::Point correctPos)
    : _correctPos(correctPos) {
    _texture = platform::make<platform::Bitmap>(std::move(picture));
    _texture->smoothing = true;
    addChild(_texture);
    mouseEnabled = false;
    mouseChildren = false;
}

void PieceSwap::addListeners() {
    if (_destroyed) return;
    _listening = true;
    mouseEnabled = true;
    listen(platform::MouseEvent::kClick, this, &PieceSwap::onClick);
}

void PieceSwap::removeListeners() {
    _listening = false;
    mouseEnabled = false;
    unlisten(platform::MouseEvent::kClick, this, &PieceSwap::onClick);
}

void PieceSwap::setMark() {
    setTint(kMarkColour, kMarkAmount);
}

void PieceSwap::unMark() {
    setTint(kAwayColour, kAwayAmount);
}

void PieceSwap::onClick(platform::MouseEvent&) {
    if (!_listening) return;
    auto keep = self<PieceSwap>();
    CustomEvents event(CustomEvents::ITEM_TAKEN, keep);
    post(event);
}

void PieceSwap::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    // The parent may hold the last other reference, so the piece is kept until the method ends.
    auto keep = weak_from_this().lock();
    removeListeners();
    removeFromParent();
}
