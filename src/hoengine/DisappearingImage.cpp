/*
 * Slides a mask across a picture on clock ticks, standing still until setIsVisible(true).
 */
#include "hoengine/DisappearingImage.h"

DisappearingImage::DisappearingImage(std::shared_ptr<platform::Bitmap> bm)
    : _bm(std::move(bm)), _maska(platform::make<platform::Sprite>()) {}

void DisappearingImage::init() {
    Sprite::init();
    if (_bm) {
        addChild(_bm);
        _maska->graphics.beginFill(0x000000);
        _maska->graphics.drawRect(0, 0, _bm->width(), _bm->height());
        _maska->graphics.endFill();
        addChild(_maska);
        _bm->setMask(_maska);
    }
    _clock.follow(this, &DisappearingImage::onTick);
}

void DisappearingImage::onTick(CustomEvents&) {
    // The test precedes the step, so the last step may overshoot: a mask 100 wide starting at 0
    // stops at 72, not 70.
    if (_isVisible && _maska->x() < kHiddenShare * _maska->width()) _maska->setX(_maska->x() + kStep);
}

void DisappearingImage::destroy() {
    _clock.stop();
}
