/*
 * Draws one copy of an object, reports a tap on it and plays its hint. A hint runs as a chain:
 * showHint() places the ring and calls markFilter(), whose tween ends in hideBlur(), which stops
 * the ring and fades the glow. One handle, _glow, stands for whichever of the two tweens is
 * running, so a new hint or destroy() can end it.
 */
#include "Games/FDItem.h"

#include <algorithm>

#include "core/CustomEvents.h"
#include "display/Ball.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/TweenManager.h"

namespace {
platform::TweenManager& tweens() {
    return platform::Runtime::current().tweens();
}
}  // namespace

FDItem::FDItem(std::shared_ptr<const platform::PixelData> picture, bool mirrored) {
    // Without a picture the copy is still made, but texture() stays null.
    if (!picture) return;
    auto texture = platform::make<platform::Bitmap>(picture);
    texture->smoothing = true;
    if (mirrored) {
        // Drawn through x -> width - x: the same box, flipped.
        texture->setScaleX(-1);
        // Scaling by -1 alone would put an 80 wide picture at -80 to 0; the shift brings it back
        // to 0 to 80.
        texture->setX(picture->width());
    }
    setTexture(std::move(texture));
}

void FDItem::setTexture(std::shared_ptr<platform::Bitmap> texture) {
    if (_texture) removeChild(_texture.get());
    _texture = std::move(texture);
    // Index 0 keeps the picture beneath the other children; a null texture just clears the old
    // one.
    if (_texture) addChildAt(_texture, 0);
}

platform::Point FDItem::centre() const {
    const platform::Rectangle bounds = getBounds(this);
    // Only the size of the bounds is used: x 100 with bounds 60 wide gives 130.
    return {x() + bounds.width / 2, y() + bounds.height / 2};
}

void FDItem::onItemClick(platform::MouseEvent&) {
    if (!_active) return;
    stopClicks();
    setPointer(false);
    // Holds the copy alive while listeners run, since one of them may drop the last other
    // reference.
    auto keep = self<BaseItem>();
    CustomEvents event(CustomEvents::ITEM_CLICKED, std::static_pointer_cast<FDItem>(keep));
    post(event);
}

void FDItem::showHint(bool) {
    stopRing();
    if (auto layer = _ringLayer.lock()) {
        const platform::Point at = centre();
        // A centre at (300, 200) in a half scrolling to x -100 puts the ring at (200, 116) in the
        // layer.
        ball = platform::make<Ball>(platform::Point{at.x + _sideTargetX, at.y + kSideY}, kRingRadius);
        layer->addChild(ball);
    }
    markFilter();
}

void FDItem::markFilter() {
    // A repeated hint ends the running tween first, so that two never drive the same glow.
    if (_glow) _glow->kill();
    if (std::none_of(filters.begin(), filters.end(), [](const platform::Filter& f) {
            return std::holds_alternative<platform::GlowFilter>(f);
        })) {
        // Added once, at zero, so the glow rises from nothing; a later hint finds this filter and
        // goes on from its present values.
        platform::GlowFilter glow;
        glow.color = kHintColour;
        glow.alpha = 0;
        glow.blurX = glow.blurY = 0;
        glow.strength = 0;
        filters.push_back(glow);
    }
    setTint(kHintColour, tintAmount());
    // Alongside any other tween of the copy.
    _glow = tweens().to(
        self<platform::DisplayObject>(), kGlowMs,
        {{"glowAlpha", 1}, {"glowBlurX", 11}, {"glowBlurY", 11}, {"glowStrength", 12}, {"tint", 0.6}},
        platform::TweenOptions().delay(kGlowDelayMs).owner(owner()).onComplete([this] { hideBlur(); }));
}

// Runs when the rise ends, 500 + 800 = 1300 ms after the hint, and so also sets how long the ring
// sparkles.
void FDItem::hideBlur() {
    stopRing();
    _glow = tweens().to(
        self<platform::DisplayObject>(), kGlowMs,
        {{"glowAlpha", 0}, {"glowBlurX", 10}, {"glowBlurY", 10}, {"glowStrength", 5}, {"tint", 0}},
        platform::TweenOptions().owner(owner()).onComplete([this] { _glow.reset(); }));
}

// The ring adds no more sparkles; those under way finish their turns.
void FDItem::stopRing() {
    if (!ball) return;
    ball->destroy();
    ball.reset();
}

void FDItem::destroy() {
    if (destroyed()) return;
    auto keep = weak_from_this().lock();
    // The tween goes before the base is torn down, because its completion callbacks capture
    // `this`.
    if (_glow) _glow->kill();
    _glow.reset();
    stopRing();
    BaseItem::destroy();
}
