/*
 * Holds a picture and a mask of its size in one sprite, so both move together.
 */
#include "hoengine/MaskAndItem.h"

MaskAndItem::MaskAndItem(std::shared_ptr<platform::Bitmap> bm) : _bm(std::move(bm)) {}

void MaskAndItem::init() {
    Sprite::init();
    if (!_bm) return;
    addChild(_bm);
    _maska = platform::make<MultiSquareMask>(_bm->width(), _bm->height());
    addChild(_maska);
    _bm->setMask(_maska);
}
