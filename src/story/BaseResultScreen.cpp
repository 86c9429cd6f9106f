/*
 * Gives result windows their shared parts: a label and picture for the kind of play, and a replay
 * that is paid once. The charge is taken at once, while the window closes by a delayed call, so
 * _replayTaken blocks a second press in between.
 */
#include "story/BaseResultScreen.h"

#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/Text.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/TweenManager.h"
#include "story/StoryWindows.h"

namespace {
constexpr double kKindX = 110;
constexpr double kKindY = 360;
constexpr unsigned kKindWidth = 240;
constexpr uint32_t kInk = 0x352F24;
}  // namespace

void BaseResultScreen::showKind(const std::string& hoKind) {
    const bool ho = StoryWindows::currentMode() == "ho";
    _kindLabel = platform::make<Text>(ho ? hoKind : std::string("Minigame"), "_FrizQuadrataBold", 24, kKindWidth,
                                      kInk, "center", true);
    _kindLabel->name = "kindLabel";
    _kindLabel->setPosition(kKindX, kKindY);
    addChild(_kindLabel);
    if (ho) return;
    // The mini-game's picture in the place and tilt of the layout's own.
    if (auto picture = layoutPicture()) {
        // If the library lacks these pixels, the layout's picture stays.
        if (auto pixels = library().pixels("minigame_btn")) picture->setPixelData(std::move(pixels));
    }
}

std::shared_ptr<platform::Bitmap> BaseResultScreen::layoutPicture() const {
    auto found = _graphDic.find("picture");
    return found == _graphDic.end() ? nullptr : std::dynamic_pointer_cast<platform::Bitmap>(found->second);
}

void BaseResultScreen::bringPinToFront() {
    // Adding a child again moves it to the top.
    if (auto pin = _graphDic.find("pineskaSelect"); pin != _graphDic.end()) addChild(pin->second);
}

bool BaseResultScreen::restartAnimEnergy() {
    const auto& info = GameManager::instance().gameInfo();
    // The energy is compared before the subtraction, so the result cannot fall below zero: with a
    // price of 10, 25 leaves 15 and 9 is refused.
    if (_replayTaken || destroyed() || !info || info->energy() < uint32_t(StoryWindows::kPlayPrice)) return false;
    _replayTaken = true;
    info->setEnergy(int64_t(info->energy()) - StoryWindows::kPlayPrice);
    // The lambda holds a bare this, so the window is also passed as the call's owner.
    platform::Runtime::current().tweens().delayedCall(StoryWindows::kCloseDelayMs, [this] { destroy(); },
                                                      self<BaseResultScreen>());
    return true;
}

void BaseResultScreen::destroy() {
    if (destroyed()) return;
    StoryWindows::destroyPanel(_panel);
    _kindLabel.reset();
    MessageTextScreen::destroy();
}
