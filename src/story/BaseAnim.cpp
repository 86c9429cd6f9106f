/*
 * Plays a clip in three tweened stretches with a button press between them. A held _run means a
 * stretch is under way and blocks presses; when it ends, the clip's own frame decides which
 * stretch the next press starts. The end of the last stretch posts the stop event on the bus.
 */
#include "story/BaseAnim.h"

#include "core/EventManager.h"
#include "display/ClickPayload.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/TweenManager.h"

namespace {
// The 480 x 320 clip centred at (509, 310), under the frame; GO centred at (510, 570).
const char* const kLayout = R"(<data>
  <asset type="mc" name="intro_mc" pX="269" pY="150" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="intro_ramka" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="dialog_go" btnName="onAnimBtn" removeListener="0" pX="510" pY="570" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="GO" textName="textBtn" size="24" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="0"/>
  </asset>
</data>)";

[[maybe_unused]] const platform::RegisterClass<BaseAnim> kRegistered("BaseAnim");
}  // namespace

BaseAnim::BaseAnim() {
    name = "BaseAnim";
    _xmlA = kLayout;
}

void BaseAnim::init() {
    BaseScene::init();
    createScene();
    EventManager::instance().listen(CustomEvents::BUTTON_CLICKED, this, &BaseAnim::onBtnClick);
    // Without a MovieClip of this name mc stays null: init ends early, and presses are ignored by
    // the check in onBtnClick.
    if (auto found = _graphDic.find("intro_mc"); found != _graphDic.end())
        mc = std::dynamic_pointer_cast<platform::MovieClip>(found->second);
    if (!mc) return;
    // Stopped so that the tween alone moves the frame.
    mc->stop();
    tweenTo(kFirstStop, kToFirstStopMs, false);
}

void BaseAnim::tweenTo(int frame, int64_t ms, bool last) {
    // This screen holds the tween through _run and the tween holds the callback, so a strong
    // pointer captured there would keep both alive in a circle.
    std::weak_ptr<BaseAnim> weak = self<BaseAnim>();
    _run = platform::Runtime::current().tweens().to(
        mc, ms, {{"frame", double(frame)}}, platform::TweenOptions().owner(weak).onComplete([weak, last] {
            auto anim = weak.lock();
            if (!anim) return;
            anim->_run.reset();
            if (last) anim->animComplete();
        }));
}

void BaseAnim::onBtnClick(CustomEvents& e) {
    if (ClickPayload::nameOf(e) != "onAnimBtn" || !mc || _run) return;
    // For example, at frame 61 a press covers 20 frames in 1000 ms.
    if (mc->currentFrame() == kFirstStop)
        tweenTo(kSecondStop, kToSecondStopMs, false);
    else if (mc->currentFrame() == kSecondStop)
        tweenTo(kEnd, kToEndMs, true);
}

void BaseAnim::animComplete() {
    EventManager::instance().post(CustomEvents::MOVIE_ANIMATION_STOP,
                                  std::static_pointer_cast<platform::DisplayObject>(self<BaseAnim>()));
}

void BaseAnim::destroy() {
    if (destroyed()) return;
    EventManager::instance().unlisten(CustomEvents::BUTTON_CLICKED, this, &BaseAnim::onBtnClick);
    // Killed while the clip is still held, so that the tween stops driving it before both are
    // released.
    if (_run) _run->kill();
    _run.reset();
    mc.reset();
    BaseScene::destroy();
}
