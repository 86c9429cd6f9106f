#pragma once
#include <memory>

#include "display/IDestroyable.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"

namespace platform {
class Tween;
}

// A shell that sinks to its place swaying, then opens and closes for ever; open, it sometimes
// shows a pearl that can be taken (PEARLS_COUNT rises, up to 3; PEARL_TAKED on the bus).
class Pearl : public platform::Sprite, public virtual IDestroyable {
public:
    static constexpr double kStartY = -100;
    static constexpr int64_t kDropMs = 4000;
    static constexpr int64_t kSwayMs = 900;
    static constexpr double kSwayX = 55, kSwayRotation = 10;
    static constexpr int kSwayRepeats = 3;
    static constexpr int64_t kShellMs = 700;
    static constexpr int64_t kOpenMs = 3000;
    static constexpr int64_t kTakeMs = 400;
    static constexpr int kMaxPearls = 3;

    Pearl(double x, double y);
    void init() override;
    // Cancels the shell's cycle and every tween. A second call does nothing.
    void destroy() override;

    bool isOpen() const { return _open; }
    const std::shared_ptr<platform::Sprite>& pearl() const { return _pearl; }

    // How long the shell stays closed, in the current mission.
    static int64_t closedMs();
    // The chance that a hidden pearl stays hidden, in the current mission.
    static double hideChance();

private:
    void close();
    void closed();
    void open();
    void opened();
    void onPearlClick(platform::MouseEvent& click);
    void onLeftStage(platform::Event& e);
    void cancelCycle();
    std::shared_ptr<const platform::DisplayObject> self() const;

    double _targetY;
    bool _open = false;
    bool _destroyed = false;
    std::shared_ptr<platform::Bitmap> _shellOpen, _shellClose;
    std::shared_ptr<platform::Sprite> _pearl;  // takes the taps while the shell is open
    std::shared_ptr<platform::Tween> _next;     // the pending open or close
};
