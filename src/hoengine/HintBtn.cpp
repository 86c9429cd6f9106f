/*
 * Spends hints from the player's record and plays the recharge as a tween over the clip's frames.
 * A tap passes onHintClick(), which takes the hint, then showHint(), which posts the use and
 * starts the recharge; setHint() makes the button ready partway through. _ready decides whether a
 * tap counts, while _recharge holds whichever recharge tween is current, so that activeBtn(), a
 * new use or destroy() can stop it. init() has to run before activeBtn() or destroy(), as both use
 * the "+" it creates.
 */
#include "hoengine/HintBtn.h"

#include <cmath>

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/Button.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace {
platform::TweenManager& tweens() { return platform::Runtime::current().tweens(); }
GameInfo& record() { return *GameManager::instance().gameInfo(); }
}  // namespace

HintBtn::HintBtn(std::shared_ptr<platform::MovieClip> clip, bool isMultiHint)
    : _mc(std::move(clip)), _isMulti(isMultiHint), _showCount(isMultiHint ? kTripleShowCount : 1) {
    name = "hint_click";
    if (!_mc) {
        platform::log("HintBtn: no clip to show");
        _mc = platform::make<platform::MovieClip>(1);
    }
}

void HintBtn::init() {
    Sprite::init();
    // Chosen before measuring, so the centring below uses the bounds of the spent frame.
    _mc->gotoAndStop(kSpentFrame);
    const platform::Rectangle art = _mc->contentBounds();
    _mc->setPosition(-art.width / 2, -art.height / 2);
    addChild(_mc);
    listen(platform::MouseEvent::kClick, this, &HintBtn::onHintClick);

    _addSingleHintBtn = platform::make<Button>(platform::Runtime::current().library().pixels("addBtn"), false);
    _addSingleHintBtn->setPosition(kPlusX, kPlusY);
    _addSingleHintBtn->setScale(kPlusScale);
    _singleHintBg = platform::make<platform::Sprite>();
    _singleHintBg->graphics.beginFill(0x000000, 0);
    _singleHintBg->graphics.drawRect(kPlusHitX, kPlusHitY, kPlusHitWidth, kPlusHitHeight);
    _singleHintBg->graphics.endFill();
    // As a child of the "+" the area shares its 0.7 scale: its width of 95 covers 66.5 on the
    // button, from x = -29 - 17.5 = -46.5 to 20.
    _addSingleHintBtn->addChild(_singleHintBg);
    // Repeated with the same value because the "+" exists only now and still needs its name.
    setIsMulti(_isMulti);
    addChild(_addSingleHintBtn);
    _addSingleHintBtn->setVisible(count() == 0);
    setReady(false);
}

void HintBtn::setIsMulti(bool value) {
    _isMulti = value;
    if (_addSingleHintBtn) _addSingleHintBtn->name = value ? "addMultiHint" : "addSingleHint";
}

// Read from the record on each call, so hints added elsewhere count at once.
uint32_t HintBtn::count() const { return _isMulti ? record().multiHint() : record().singleHint(); }

void HintBtn::activeBtn() {
    if (_destroyed) return;
    stopRecharge();
    setReady(true);
    _mc->gotoAndStop(lastFrame());
    _addSingleHintBtn->setVisible(false);
}

void HintBtn::setReady(bool ready) {
    _ready = ready;
    _mc->mouseEnabled = ready;
    _mc->mouseChildren = ready;
}

// Taps on the "+" arrive here too; they only ever come while the button is spent.
void HintBtn::onHintClick(platform::MouseEvent&) {
    if (!_ready) return;
    const uint32_t left = count();
    if (left == 0) return;
    if (_isMulti)
        record().setMultiHint(int64_t(left) - 1);
    else
        record().setSingleHint(int64_t(left) - 1);
    showHint();
}

void HintBtn::showHint() {
    // A listener may drop the last other reference to the button during the post.
    auto keep = self<HintBtn>();
    EventManager::instance().post(CustomEvents::BUTTON_CLICKED, std::static_pointer_cast<platform::DisplayObject>(keep));
    if (_destroyed) return;
    // Whatever the answers to the post did (a refund, a panel making it ready), a use leaves it spent.
    stopRecharge();
    _mc->gotoAndStop(kSpentFrame);
    setReady(false);
    // Counted after the post, so a hint that a listener gave back leads to a recharge instead of
    // the "+".
    if (count() == 0) {
        _addSingleHintBtn->setVisible(true);
        return;
    }
    _addSingleHintBtn->setVisible(false);
    // HINT_DELAY is in seconds and the tween takes milliseconds: 1.5 gives 1500.
    const auto untilReady = static_cast<int64_t>(std::lround(Constants::HINT_DELAY * 1000));
    // With a clip of 60 frames this runs to frame 41, and setHint() goes on from there to 59.
    _recharge = tweens().to(_mc, untilReady, {{"frame", double(lastFrame() - kReadyFramesFromEnd)}},
                            platform::TweenOptions()
                                .delay(kRechargeWaitMs)
                                .owner(weak_from_this())
                                .onComplete([this] { setHint(); }));
}

void HintBtn::setHint() {
    // Ready before the tail plays, so a tap can interrupt it; showHint() then stops the tail and
    // starts a new recharge.
    setReady(true);
    _recharge = tweens().to(_mc, kRechargeEndMs, {{"frame", double(lastFrame() - 1)}},
                            platform::TweenOptions().owner(weak_from_this()).onComplete([this] { _recharge.reset(); }));
}

void HintBtn::stopRecharge() {
    if (!_recharge) return;
    _recharge->kill();
    _recharge.reset();
}

void HintBtn::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    auto keep = weak_from_this().lock();
    unlisten(platform::MouseEvent::kClick, this, &HintBtn::onHintClick);
    stopRecharge();
    tweens().killTweensOf(_mc.get());
    _addSingleHintBtn->destory();
    _mc->removeFromParent();
    removeFromParent();
}
