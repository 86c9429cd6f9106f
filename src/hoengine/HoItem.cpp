/*
 * Plays the two animations of a hidden object: the find and the hint. A find goes from
 * onItemClick() through itemTaken() to a delayed ITEM_TAKEN. A hint goes from showHint() through
 * markFilter(), hideBlur() and endHighlight(), each tween's completion starting the next stage.
 * Hints may overlap, so each has its own Highlight in _highlights, while the glow filter and tint
 * are shared by the whole object. A find clears the hints first, so that their glow and tint do
 * not mix with the found look.
 */
#include "hoengine/HoItem.h"

#include <algorithm>
#include <cmath>

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "display/Ball.h"
#include "display/BitmapExplosion.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Unicode.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenManager.h"

namespace {
constexpr int kExplosionTile = 10;
constexpr int kExplosionCount = 100;
constexpr double kExplosionFade = 0.003;
constexpr double kMagnifierScale = 2;

platform::TweenManager& tweens() { return platform::Runtime::current().tweens(); }
}  // namespace

HoItem::HoItem(std::shared_ptr<const platform::PixelData> picture) {
    // Without a picture _texture stays null, which is why later steps test it.
    if (!picture) return;
    _texture = platform::make<platform::Bitmap>(std::move(picture));
    _texture->smoothing = true;
    addChild(_texture);
}

void HoItem::onItemClick(platform::MouseEvent&) {
    // An object still marked hidden ignores the tap and stays subscribed, so it can be found once
    // setIsHide(false) is called.
    if (!_active || _isHide) return;
    dropHighlights();
    stopClicks();
    itemTaken();
    setPointer(false);
    // Posted last, so listeners see the object already taken and no longer taking taps.
    postOnSelf(CustomEvents::ITEM_CLICKED);
}

void HoItem::itemTaken() {
    std::shared_ptr<const platform::PixelData> tinted;
    if (_texture && _texture->pixelData()) {
        // The object's own copy: the library picture is shared with the panel and other scenes.
        platform::PixelData& pixels = _texture->editablePixels();
        pixels.applyColorTransform({0, 0, double(pixels.width()), double(pixels.height())},
                                   platform::ColorTransform::tint(kFoundTint, kFoundTintAmount));
        // Read after the tint, so the explosion gets the orange pixels; it stays null for an
        // object without a picture.
        tinted = _texture->pixelData();
    }
    auto explosion = platform::make<BitmapExplosion>(tinted, kExplosionTile, kExplosionCount, kExplosionFade);
    // Measured while the picture is still a child, since removing it below changes width() and
    // height().
    explosion->setPosition(width() / 2, std::floor(height() / 2));
    if (auto* room = parent()) room->setChildIndex(this, room->numChildren() - 1);
    if (_texture) removeChild(_texture.get());

    std::weak_ptr<const platform::DisplayObject> weak = owner();
    // The object itself shrinks, and the explosion added below shrinks with it as its child.
    // Hiding and ITEM_TAKEN follow at 600 + 400 = 1000 ms.
    tweens().to(self<platform::DisplayObject>(), kShrinkMs, {{"scaleX", kShrunkScale}, {"scaleY", kShrunkScale}},
                platform::TweenOptions()
                    .ease(platform::Ease(platform::Ease::Back, platform::Ease::In))
                    .owner(weak)
                    .onComplete([this] {
                        tweens().delayedCall(
                            kHideAfterShrinkMs,
                            [this] {
                                setVisible(false);
                                postOnSelf(CustomEvents::ITEM_TAKEN);
                            },
                            owner());
                    }));
    addChild(explosion);
    _taken = true;
}

void HoItem::postOnSelf(const std::string& type) {
    // Keeps the object alive through the post even if a listener drops its last reference.
    auto keep = self<BaseItem>();
    CustomEvents event(type, keep);
    post(event);
}

void HoItem::showHint(bool showLup) {
    auto highlight = std::make_shared<Highlight>();
    platform::DisplayObjectContainer* room = parent();
    if (showLup) {
        if (auto pixels = platform::Runtime::current().library().pixels("zoom_lupa")) {
            auto magnifier = platform::make<platform::Bitmap>(pixels);
            const double sceneY = room ? room->y() : 0;
            magnifier->setPosition(x() + width() / 2 - pixels->width() / 2.0,
                                   y() + sceneY + height() / 2 - pixels->height() / 2.0);
            magnifier->setScale(kMagnifierScale);
            platform::Runtime::current().stage().addChild(magnifier);
            highlight->magnifier = magnifier;
        } else {
            platform::log("HoItem: no library picture \"zoom_lupa\"");
        }
    }
    // The ring is centred on the object but added to the room as a sibling, so the object's own
    // scale and filters do not touch it.
    highlight->ring = platform::make<Ball>(platform::Point{x() + width() / 2, y() + height() / 2}, kRingRadius);
    if (room) room->addChild(highlight->ring);
    // These two fields always name the newest highlight; earlier ones keep their pieces in
    // _highlights.
    ball = highlight->ring;
    lup = highlight->magnifier;
    // Has to be in the list before markFilter(), which works on the last entry.
    _highlights.push_back(highlight);
    markFilter();
}

void HoItem::markFilter() {
    if (_highlights.empty()) return;
    const auto highlight = _highlights.back();
    if (highlight->glow) return;  // this highlight already glows
    // Overlapping hints share one glow filter. A new one starts at zero so that the tween raises
    // it from nothing; one left by an earlier hint is reused with its present values.
    if (std::none_of(filters.begin(), filters.end(),
                     [](const platform::Filter& f) { return std::holds_alternative<platform::GlowFilter>(f); })) {
        platform::GlowFilter glow;
        glow.color = kHintColour;
        glow.alpha = 0;
        glow.blurX = glow.blurY = 0;
        glow.strength = 0;
        filters.push_back(glow);
    }
    // Keeps the present tint amount, so a hint given while another fades carries on without a
    // jump.
    setTint(kHintColour, tintAmount());
    // The highlight holds the tween and the tween holds this callback, so a strong pointer here
    // would make a cycle.
    std::weak_ptr<Highlight> weakHighlight = highlight;
    highlight->glow = tweens().to(
        self<platform::DisplayObject>(), kGlowMs,
        {{"glowAlpha", 1}, {"glowBlurX", 11}, {"glowBlurY", 11}, {"glowStrength", 12}, {"tint", 0.6}},
        platform::TweenOptions().owner(owner()).onComplete([this, weakHighlight] {
            if (auto h = weakHighlight.lock()) hideBlur(h);
        }));
}

void HoItem::hideBlur(const std::shared_ptr<Highlight>& highlight) {
    // The ring sparkles only while the glow rises, for 800 ms; the magnifier stays through the
    // fade, until 1600 ms.
    stopRing(*highlight);
    std::weak_ptr<Highlight> weakHighlight = highlight;
    // Replaces the finished rising tween, so dropHighlights() stops whichever phase is running.
    highlight->glow = tweens().to(
        self<platform::DisplayObject>(), kGlowMs,
        {{"glowAlpha", 0}, {"glowBlurX", 10}, {"glowBlurY", 10}, {"glowStrength", 5}, {"tint", 0}},
        platform::TweenOptions().owner(owner()).onComplete([this, weakHighlight] {
            if (auto h = weakHighlight.lock()) endHighlight(h);
        }));
}

void HoItem::endHighlight(const std::shared_ptr<Highlight>& highlight) {
    if (highlight->magnifier) highlight->magnifier->removeFromParent();
    // A newer hint may have put its own magnifier in lup, and that one has to stay.
    if (lup == highlight->magnifier) lup.reset();
    std::erase(_highlights, highlight);
}

// The ring stops sparkling and is forgotten; its last sparkles finish their turns.
void HoItem::stopRing(Highlight& highlight) {
    if (!highlight.ring) return;
    highlight.ring->destroy();
    if (ball == highlight.ring) ball.reset();
    highlight.ring.reset();
}

// A find drops every glow at once, with its ring and magnifier.
void HoItem::dropHighlights() {
    for (const auto& highlight : _highlights) {
        // Stops the glow tween before the filter it drives is removed below.
        if (highlight->glow) highlight->glow->kill();
        stopRing(*highlight);
        if (highlight->magnifier) highlight->magnifier->removeFromParent();
    }
    _highlights.clear();
    lup.reset();
    filters.clear();
    // Amount 0 takes the tint away while the colour is kept.
    setTint(tintColor(), 0);
}

std::string HoItem::getPanelText() const {
    return platform::unicode::toLower(_displayName, Constants::LANGUAGE);
}

void HoItem::setIsHide(bool value) {
    _isHide = value;
    // Stays set when the object is revealed; setIsHide(false) does not clear it.
    if (value) _wasHided = true;
}

void HoItem::destroy() {
    if (destroyed()) return;
    auto keep = weak_from_this().lock();
    // Covers the shrink and its delayed ITEM_TAKEN as well, so an object destroyed in mid-find
    // does not post it.
    killOwnTweens();
    dropHighlights();
    removeChildren();
    // Comes last because it sets the flag tested above and takes the object out of its parent.
    BaseItem::destroy();
}
