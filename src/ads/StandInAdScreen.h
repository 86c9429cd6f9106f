#pragma once
#include <functional>
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"

class Button;
class CustomEvents;
class Text;

// What the stand-in ad network shows for a video: a full-screen "Advertisement" with a countdown.
// When the countdown ends the video counts as watched to the end; Skip (on a rewarded video)
// leaves it early. It holds a running level clock still while it is up, as the phone's own
// player would by sending the game to the background; after a real pause meanwhile the pause
// window holds it instead.
class StandInAdScreen : public platform::Sprite {
public:
    // `finished(true)`: watched to the end; false: skipped.
    StandInAdScreen(unsigned seconds, bool rewarded, std::function<void(bool)> finished);
    void init() override;
    // Ends it without an answer (its network is gone); a second call does nothing.
    void destroy();

    unsigned secondsLeft() const { return _left; }
    const std::shared_ptr<Button>& skipButton() const { return _skip; }
    const std::shared_ptr<Text>& countdown() const { return _countdown; }

private:
    void tick();
    void onSkip(platform::MouseEvent& click);
    void onGamePausing(CustomEvents& e);
    void finish(bool watched);

    unsigned _left;
    bool _rewarded;
    std::function<void(bool)> _finished;
    std::shared_ptr<Text> _countdown;
    std::shared_ptr<Button> _skip;
    bool _heldClock = false;
    bool _done = false;
};
