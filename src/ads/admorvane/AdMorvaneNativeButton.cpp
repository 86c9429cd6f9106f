/*
 * Turns mouse events and connection changes into one pressable picture. init() wires both,
 * setEnabled() holds the state with its grey look, and a click reaches the handler only while the
 * button is enabled. destroy() drops the handler and the connection listener and is final; the
 * destructor runs it as well.
 */
#include "ads/admorvane/AdMorvaneNativeButton.h"

#include "ads/admorvane/AdMorvaneUtils.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

AdMorvaneNativeButton::AdMorvaneNativeButton(std::shared_ptr<const platform::PixelData> graphic,
                                             Handler handler, bool enabled, bool listenForInternetStatus)
    : _picture(std::make_shared<platform::Bitmap>(std::move(graphic))),
      _handler(std::move(handler)),
      _enabled(enabled),
      _listenForInternetStatus(listenForInternetStatus) {}

AdMorvaneNativeButton::~AdMorvaneNativeButton() {
    destroy();
}

void AdMorvaneNativeButton::init() {
    Sprite::init();
    addChild(_picture);
    listen(platform::MouseEvent::kMouseDown, this, &AdMorvaneNativeButton::onDown);
    listen(platform::MouseEvent::kMouseUp, this, &AdMorvaneNativeButton::onRelease);
    listen(platform::MouseEvent::kRollOut, this, &AdMorvaneNativeButton::onRelease);
    listen(platform::MouseEvent::kClick, this, &AdMorvaneNativeButton::onClicked);
    if (_listenForInternetStatus) {
        if (auto catalogue = AdMorvane::instance()) {
            // The catalogue's listener gets a weak reference, so it does not keep the button
            // alive.
            std::weak_ptr<AdMorvaneNativeButton> me = self<AdMorvaneNativeButton>();
            _status = catalogue->onInternetStatusChanged([me](bool online) {
                if (auto button = me.lock()) button->setEnabled(online);
            });
        }
    }
    setEnabled(_enabled);
}

void AdMorvaneNativeButton::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    _handler = nullptr;
    // Token 0 means that no listener was registered. The runtime is asked first, so the catalogue
    // is not looked up once the runtime is gone.
    if (_status != 0 && platform::Runtime::hasCurrent())
        if (auto catalogue = AdMorvane::instance()) catalogue->remove(_status);
    _status = 0;
}

// Clearing first keeps repeated calls from stacking grey filters; it also drops whatever other
// filter the button had.
void AdMorvaneNativeButton::setEnabled(bool enabled) {
    _enabled = enabled;
    filters.clear();
    if (!enabled) filters.push_back(AdMorvaneUtils::grayFilter());
}

// Scales each axis on its own: a 240 by 90 picture set to 120 by 36 gets 0.5 and 0.4. A missing or
// empty picture returns before the division.
void AdMorvaneNativeButton::setSize(double width, double height) {
    const auto* pixels = _picture->pixelData().get();
    if (!pixels || pixels->width() <= 0 || pixels->height() <= 0) return;
    _picture->setScaleX(width / pixels->width());
    _picture->setScaleY(height / pixels->height());
}

void AdMorvaneNativeButton::sink(bool down) {
    auto& tweens = platform::Runtime::current().tweens();
    tweens.to(self<AdMorvaneNativeButton>(), PRESS_MS, {{"scale", down ? PRESS_SCALE : 1.0}},
              platform::TweenOptions().overwrite());
}

void AdMorvaneNativeButton::onDown(platform::MouseEvent&) {
    if (_enabled && !_destroyed) sink(true);
}

void AdMorvaneNativeButton::onRelease(platform::MouseEvent&) {
    // Does not ask for _enabled, so a button disabled while sunk still rises.
    if (scaleX() != 1) sink(false);
}

void AdMorvaneNativeButton::onClicked(platform::MouseEvent&) {
    if (!_enabled || _destroyed || !_handler) return;
    // destroy() clears _handler, so without this copy the function could be freed while it is
    // still running.
    auto handler = _handler;  // it may close the screen
    handler();
}
