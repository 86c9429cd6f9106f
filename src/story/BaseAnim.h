#pragma once
#include <memory>

#include "core/CustomEvents.h"
#include "display/BaseScene.h"

namespace platform {
class MovieClip;
class Tween;
}  // namespace platform

// The intro: its clip runs to frame 61 and waits there for the GO button; a press runs it to
// frame 81, where it waits again, and a second press runs it to its end (93), which posts
// MOVIE_ANIMATION_STOP once. Presses while the clip runs, or at any other frame, do nothing.
// Whoever built the screen takes it away.
class BaseAnim : public BaseScene {
public:
    static constexpr int kFirstStop = 61;
    static constexpr int kSecondStop = 81;
    static constexpr int kEnd = 93;
    static constexpr int64_t kToFirstStopMs = 2500;
    static constexpr int64_t kToSecondStopMs = 1000;
    static constexpr int64_t kToEndMs = 500;

    BaseAnim();
    void init() override;
    void destroy() override;

    const std::shared_ptr<platform::MovieClip>& clip() const { return mc; }

private:
    void onBtnClick(CustomEvents& e);
    void tweenTo(int frame, int64_t ms, bool last);
    void animComplete();

    std::shared_ptr<platform::MovieClip> mc;
    std::shared_ptr<platform::Tween> _run;
};
