/*
 * Shows a short line of text that animates itself away. init prepares it small and faint, and
 * being added to the stage starts the chain: swell, then fadeOut, then finish, each begun by the
 * completion of the one before.
 */
#include "hoengine/BadClick.h"

#include "display/Text.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace {
constexpr uint32_t kColour = 0x32D1B1;
constexpr unsigned kSize = 36;
constexpr double kStartAlpha = 0.2;
constexpr double kStartScale = 0.8;

platform::TweenManager& tweens() { return platform::Runtime::current().tweens(); }
}  // namespace

BadClick::BadClick(bool isBad, int32_t premia, bool combo) : _isBad(isBad), premia(premia) {
    // The game shows only gains; a loss, which nothing asks for, would read "-N".
    _info = (combo ? "combo " : "") + std::string(_isBad ? "-" : "+") + std::to_string(premia);
    // The popup lies over the room and must not take taps meant for it.
    mouseEnabled = false;
    mouseChildren = false;
}

void BadClick::init() {
    Sprite::init();
    _tf = platform::make<Text>(_info, "_FrizQuadrataBold", kSize, 1, kColour, "center", false, false,
                               platform::FilterList{}, false);
    _tf->setPosition(5, 5);
    addChild(_tf);
    setAlpha(kStartAlpha);
    setScale(kStartScale);
    listen(platform::DisplayObject::kAddedToStage, this, &BadClick::onAddedToStage);
}

void BadClick::onAddedToStage(platform::Event&) {
    // Dropping the listener first means a second placement does not start the chain again.
    unlisten(platform::DisplayObject::kAddedToStage, this, &BadClick::onAddedToStage);
    tweens().to(self<platform::DisplayObject>(), kInMs, {{"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}},
                platform::TweenOptions().onComplete([this] { fadeOut(); }));
}

void BadClick::fadeOut() {
    // The height is read as this step begins, so a popup at y 300 ends at 100.
    tweens().to(self<platform::DisplayObject>(), kOutMs, {{"alpha", 0}, {"y", y() - kRise}},
                platform::TweenOptions().delay(kWaitMs).onComplete([this] { finish(); }));
}

void BadClick::finish() {
    // Leaving the parent may release the last other reference, so this one keeps the object alive
    // until the method returns.
    auto keep = self<BadClick>();
    tweens().killTweensOf(static_cast<const platform::DisplayObject*>(this));
    if (_tf) removeChild(_tf.get());
    _tf.reset();
    removeFromParent();
}
