/*
 * Covers the stage with a mock advertisement, counts down by a delayed call that re-arms itself
 * each second, and reports one result to its callback. The countdown and the Skip button both end
 * in finish(), which tears the screen down through destroy() before answering; a direct destroy()
 * gives no answer. _done makes whichever ending comes first the only one, and _heldClock records
 * whether this screen is the one that paused the level clock.
 */
#include "ads/StandInAdScreen.h"

#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "display/Button.h"
#include "display/Text.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace {
constexpr int64_t kSecondMs = 1000;
constexpr uint32_t kCream = 0xFFFFCC;
const std::string kFont = "_FrizQuadrataBold";
}  // namespace

StandInAdScreen::StandInAdScreen(unsigned seconds, bool rewarded, std::function<void(bool)> finished)
    : _left(seconds), _rewarded(rewarded), _finished(std::move(finished)) {
    name = "StandInAdScreen";
}

void StandInAdScreen::init() {
    Sprite::init();
    auto& runtime = platform::Runtime::current();
    const platform::Stage& stage = runtime.stage();
    // Opaque, and it takes every tap: nothing of the game shows or answers beneath.
    graphics.beginFill(0x101018, 1);
    graphics.drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
    graphics.endFill();

    auto title = platform::make<Text>("Advertisement", kFont, 44, 700, kCream, "center", true);
    title->setPosition(162, 200);
    addChild(title);
    auto note = platform::make<Text>(_rewarded ? "adStandInRewarded" : "adStandInInterstitial", kFont, 24,
                                     700, 0xB8B8C8, "center", true);
    note->setPosition(162, 270);
    addChild(note);
    _countdown = platform::make<Text>(std::to_string(_left), kFont, 56, 200, kCream, "center", true, false,
                                      platform::FilterList{}, false);
    _countdown->setPosition(412, 330);
    addChild(_countdown);
    if (_rewarded) {
        _skip = platform::make<Button>(runtime.library().pixels("btn_deco"), false);
        _skip->name = "skipAd";
        _skip->setFireClickEvent(false);  // a click of the stand-in's own, not the game's
        _skip->addText("Skip", "textBtn", 22, kCream, 1, 0, kFont);
        _skip->setPosition(780, 515);
        _skip->listen(platform::MouseEvent::kClick, this, &StandInAdScreen::onSkip);
        addChild(_skip);
    }
    // A clock that is already stopped or paused belongs to someone else: it is left alone here,
    // and _heldClock stays false so that destroy() does not resume it.
    auto clock = TimeManager::getInstance();
    if (!clock->isStop() && !clock->isPause()) {
        clock->pauseTime();
        _heldClock = true;
    }
    EventManager::instance().listen(CustomEvents::GAME_PAUSING, this, &StandInAdScreen::onGamePausing);
    runtime.tweens().delayedCall(
        kSecondMs, [this] { tick(); }, shared_from_this());
}

// With 3 seconds the label goes 3, 2, 1, 0 and the third tick finishes. A start value of 0 is not
// decremented, which would wrap the unsigned count, and finishes on the first tick.
void StandInAdScreen::tick() {
    if (_done) return;
    if (_left > 0) --_left;
    _countdown->updateText(std::to_string(_left));
    if (_left == 0) {
        finish(true);
        return;
    }
    platform::Runtime::current().tweens().delayedCall(
        kSecondMs, [this] { tick(); }, shared_from_this());
}

void StandInAdScreen::onSkip(platform::MouseEvent&) {
    finish(false);
}

// The game paused meanwhile (sent to the background): its pause window holds the clock now.
void StandInAdScreen::onGamePausing(CustomEvents&) {
    _heldClock = false;
}

void StandInAdScreen::finish(bool watched) {
    if (_done) return;
    // Leaving the stage may drop the last outside reference, so this one keeps the object alive to
    // the end of the method. The callback is moved out and called after the teardown, when the
    // screen is off the stage and the clock has been given back.
    auto keep = shared_from_this();
    auto finished = std::move(_finished);
    destroy();
    if (finished) finished(watched);
}

void StandInAdScreen::destroy() {
    if (_done) return;
    _done = true;
    // Unlike shared_from_this(), this yields null instead of throwing when no shared owner exists.
    auto keep = weak_from_this().lock();
    // Cancels the pending tick, which captures a bare pointer to this screen.
    platform::Runtime::current().tweens().killTweensOf(this);
    EventManager::instance().unlisten(CustomEvents::GAME_PAUSING, this, &StandInAdScreen::onGamePausing);
    if (_skip) {
        _skip->unlisten(platform::MouseEvent::kClick, this, &StandInAdScreen::onSkip);
        _skip->destory();
    }
    auto clock = TimeManager::getInstance();
    // Resumes just a pause this screen made and still holds; onGamePausing() clears the flag when
    // another pause takes over.
    if (_heldClock && clock->isPause()) clock->resumeTime();
    _heldClock = false;
    removeChildren();
    removeFromParent();
}
