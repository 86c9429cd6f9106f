#pragma once
#include <memory>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform {

class Clock;
class Event;
class MouseEvent;

// The runtime's test screen (gloamhall --demo): shapes, pictures turned and mirrored, a masked
// circle, tinted and glowing objects, a line of text in the game's scripts, and things that
// answer taps. All pictures are drawn here, so it needs no art.
class DemoScreen : public Sprite {
public:
    explicit DemoScreen(Clock& clock) : _clock(clock) {}
    ~DemoScreen() override;
    void init() override;

private:
    void onFrame(Event& event);
    void onClick(MouseEvent& event);
    void addRipple(Point at);

    Clock& _clock;
    std::shared_ptr<Sprite> _spinner, _star, _window;
    std::shared_ptr<Bitmap> _glowing, _checker;
    std::shared_ptr<TextField> _caption;
    std::vector<std::shared_ptr<Shape>> _ripples;
    int _taps = 0;
};

}  // namespace platform
