#pragma once
#include <cstdint>
#include <memory>

#include "display/IDestroyable.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"

class Button;
namespace platform {
class Tween;
}

// A hint button round its clip, whose frame 2 is the spent look and whose last frame (L) is the
// ready look. A tap while it is ready takes one hint of its kind from the player's record (single
// hints, or triple hints for the triple button) and at once posts BUTTON_CLICKED with the button,
// named "hint_click". Then it recharges: 0.4 s at rest, 1 s up to frame L-19, from where it takes
// taps again, and 0.5 s on to frame L-1. With none of its hints left it stays spent and shows a
// "+" (a Button named "addSingleHint" or "addMultiHint") that asks for a rewarded video; whoever
// adds a hint makes it ready with activeBtn(). The clip's art is centred on the button's origin.
class HintBtn : public platform::Sprite, public virtual IDestroyable {
public:
    static constexpr int kSpentFrame = 2;
    // The recharge makes the button ready at frame L-19 and ends at L-1.
    static constexpr int kReadyFramesFromEnd = 19;
    static constexpr int64_t kRechargeWaitMs = 400;
    static constexpr int64_t kRechargeEndMs = 500;
    static constexpr unsigned kTripleShowCount = 3;
    // The "+": its place and scale on the button, and the clear area that widens its hit over
    // the button's picture, in the "+"'s own space.
    static constexpr double kPlusX = -29, kPlusY = 2, kPlusScale = 0.7;
    static constexpr double kPlusHitX = -25, kPlusHitY = -70, kPlusHitWidth = 95, kPlusHitHeight = 97;

    // Spent and deaf to taps until activeBtn(). A missing clip leaves a button with nothing to show.
    explicit HintBtn(std::shared_ptr<platform::MovieClip> clip, bool isMultiHint = false);
    void init() override;

    // Ready: takes taps, shows the last frame, hides the "+". A recharge under way is dropped.
    void activeBtn();
    // Stops its taps and recharge, removes the clip and leaves its parent. A second call does nothing.
    void destroy() override;

    bool isMulti() const { return _isMulti; }
    // The kind of hint it spends, and the name of its "+".
    void setIsMulti(bool value);
    unsigned showCount() const { return _showCount; }
    void setShowCount(unsigned value) { _showCount = value; }

    // The hints of its kind in the player's record.
    uint32_t count() const;
    bool answersClicks() const { return _ready; }
    bool recharging() const { return _recharge != nullptr; }
    const std::shared_ptr<platform::MovieClip>& mc() const { return _mc; }
    const std::shared_ptr<Button>& addHintBtn() const { return _addSingleHintBtn; }

private:
    void onHintClick(platform::MouseEvent& click);
    // One use: the post, the spent look, then the recharge or the "+".
    void showHint();
    // Ready again in the middle of the recharge, which plays on to frame L-1.
    void setHint();
    void setReady(bool ready);
    void stopRecharge();
    int lastFrame() const { return _mc->totalFrames(); }

    std::shared_ptr<platform::MovieClip> _mc;
    bool _isMulti = false;
    unsigned _showCount = 1;
    std::shared_ptr<Button> _addSingleHintBtn;
    std::shared_ptr<platform::Sprite> _singleHintBg;
    std::shared_ptr<platform::Tween> _recharge;
    bool _ready = false;
    bool _destroyed = false;
};
