/*
 * Extends the basic time bar with a red stretch for the last seconds and a gift zone at the right
 * end of the bar. Both pictures are cut by masks of their own, which onTick() scales to match the
 * base bar's mask. The count in _currentStart drives everything: onTick() starts the red stretch
 * and passes gift bars on to giftZone(), while checkFade() takes the red away when the count is
 * higher again. Each change of the red stretch is announced on the event bus.
 */
#include "hoengine/PanelTimeBar.h"

#include <cmath>

#include "core/Constants.h"
#include "core/EventManager.h"
#include "display/Text.h"
#include "display/TweenManager.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace {

// Not seen on screen, since a mask lends only its shape.
constexpr uint32_t kMaskColour = 0xBCA361;
constexpr int64_t kBoxFadeMs = 800;
constexpr double kTapPulseScale = 1.1;
constexpr double kTapPulseSeconds = 0.5;

platform::Library& art() { return platform::Runtime::current().library(); }

}  // namespace

PanelTimeBar::PanelTimeBar(std::shared_ptr<const platform::PixelData> frame, int start, uint32_t fillColor,
                           double fillX, double fillY, double fillWidth, double fillHeight,
                           std::shared_ptr<const platform::PixelData> background, unsigned frequency, double alpha,
                           int end, double rotation, bool isTimeText,
                           std::shared_ptr<const platform::PixelData> progressBarGraph, bool isHourFormat,
                           bool isGift)
    : BaseTimeBar(std::move(frame), start, fillColor, fillX, fillY, fillWidth, fillHeight, std::move(background),
                  frequency, alpha, end, rotation, isTimeText, std::move(progressBarGraph), isHourFormat, false),
      _isGift(isGift) {
    // The base constructor has to have made _progressBar and _mask by now; the added parts take
    // their place and shape from them.
    const double barX = _progressBar->x(), barY = _progressBar->y();
    const double barWidth = _progressBar->width();
    if (auto red = art().pixels("progressRed")) {
        // Made and placed here but not added as a child; onTick() adds it when the red stretch
        // begins. Without the picture there is no red stretch and no event for it.
        _redProgress = platform::make<platform::Bitmap>(std::move(red));
        _redProgress->setPosition(barX, barY);
    }
    _mask2 = maskLike();
    addChild(_mask2);
    if (_redProgress) _redProgress->setMask(_mask2);
    _giftMask = maskLike();
    addChild(_giftMask);

    _giftProgress = platform::make<platform::Sprite>();
    if (auto zone = art().pixels("progress2a")) {
        auto picture = platform::make<platform::Bitmap>(std::move(zone));
        picture->setWidth(std::ceil(picture->width() * kGiftsTimeMarker));
        _giftProgress->addChild(picture);
    }
    // Placed after its picture is added, because its width comes from that picture. With a bar at
    // x 10, 200 wide, and a zone 50 wide, x is 160, so the right ends meet.
    _giftProgress->setPosition(barX + barWidth - _giftProgress->width(), barY);
    addChild(_giftProgress);
    _giftProgress->setMask(_giftMask);
    if (auto box = art().pixels("gift_progress")) {
        _box = platform::make<platform::Bitmap>(std::move(box));
        _box->setPosition(_giftProgress->x(), _giftProgress->y());
        addChild(_box);
    }
    _tapText = platform::make<Text>("TAP FOR GIFT", Text::kTimesBd, 20, static_cast<unsigned>(barWidth), 0xFFFFFF);
    _tapText->setPosition(barX, barY + 6);
    _tapText->setVisible(false);
    _tapText->mouseEnabled = false;
    addChild(_tapText);
    // A bar without gifts still builds these parts and hides them, so onTick() can scale _giftMask
    // without checking the kind of bar.
    if (!_isGift) {
        _giftProgress->setVisible(false);
        if (_box) _box->setVisible(false);
    }
}

// Copies the main mask's outline, position and rotation but not its scale, which onTick() sets.
std::shared_ptr<platform::Sprite> PanelTimeBar::maskLike() const {
    auto shape = platform::make<platform::Sprite>();
    const platform::Rectangle own = _mask->graphics.bounds();
    shape->graphics.beginFill(kMaskColour);
    shape->graphics.drawRoundRect(own.x, own.y, own.width, own.height, kCorner, kCorner);
    shape->graphics.endFill();
    shape->setPosition(_mask->x(), _mask->y());
    shape->setRotation(_mask->rotation());
    shape->mouseEnabled = false;
    return shape;
}

// The marker's share is rounded up before it is taken off. With a marker of 0.25, a level of 90
// seconds gives 90 - 23 = 67.
int PanelTimeBar::giftThreshold(int levelTime) {
    return levelTime - static_cast<int>(std::ceil(levelTime * Constants::GIFT_TIME_MARKER));
}

void PanelTimeBar::onTick(CustomEvents& e) {
    if (ended()) return;
    BaseTimeBar::onTick(e);
    // The main mask is still easing to its new length: these follow it one step behind.
    _mask2->setScaleX(_mask->scaleX());
    _giftMask->setScaleX(_mask->scaleX());
    if (_isGift) giftZone();
    // Begins on the tick where the count equals kFadeTime; isRed() keeps a second tick at that
    // value from restarting the blink and posting again.
    if (_currentStart == kFadeTime && _redProgress && !isRed()) {
        addChild(_redProgress);
        Managers::TweenManager::getInstance()->fadeObject(_redProgress, -1, 1, 1, 0);
        EventManager::instance().post(CustomEvents::RED_TIME_START);
    }
}

void PanelTimeBar::giftZone() {
    auto& tweens = platform::Runtime::current().tweens();
    // With a threshold of 67 and a margin of 2, a count of 69 is still outside and 68 is inside.
    // runOnce lets the fade and the pulse start once per entry rather than on each tick.
    if (_currentStart - kGiftMargin < giftThreshold(Constants::GAME_TIME)) {
        if (!runOnce) return;
        runOnce = false;
        if (_box) tweens.to(_box, kBoxFadeMs, {{"alpha", 0.0}}, platform::TweenOptions().overwrite());
        _tapText->setVisible(true);
        Managers::TweenManager::getInstance()->scaleTween(_tapText, 2, kTapPulseSeconds, kTapPulseScale,
                                                          kTapPulseScale);
        return;
    }
    _tapText->setVisible(false);
    if (_box) {
        // The count may have risen again during the fade, which would go on lowering alpha if it
        // were not ended before the box is made opaque.
        tweens.killTweensOf(_box.get());
        _box->setAlpha(1);
    }
    runOnce = true;
}

void PanelTimeBar::checkFade() {
    if (_currentStart > kFadeTime && isRed()) {
        _redProgress->removeFromParent();  // which ends its blink
        platform::Runtime::current().tweens().killTweensOf(_redProgress.get());
        // The blink may have stopped at a faint moment, so full alpha is restored for the next red
        // stretch.
        _redProgress->setAlpha(1);
        EventManager::instance().post(CustomEvents::RED_TIME_STOP);
    }
}

void PanelTimeBar::destroy() {
    auto& tweens = platform::Runtime::current().tweens();
    // The casts give the three parts one common type, which the braced list needs. Their tweens
    // end before the parts are destroyed, and pictures that were not found are skipped.
    for (const std::shared_ptr<platform::DisplayObject>& part :
         {std::static_pointer_cast<platform::DisplayObject>(_redProgress),
          std::static_pointer_cast<platform::DisplayObject>(_box),
          std::static_pointer_cast<platform::DisplayObject>(_tapText)}) {
        if (part) tweens.killTweensOf(part.get());
    }
    if (_tapText) _tapText->destroy();
    BaseTimeBar::destroy();
}
