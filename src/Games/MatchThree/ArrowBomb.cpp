/*
 * Turns the arrow one step per tick of its own timer and reads the current rotation, rounded to
 * whole degrees, as the name of the line to clear.
 */
#include "Games/MatchThree/ArrowBomb.h"

#include <cmath>

#include "platform/time/Timer.h"

ArrowBomb::~ArrowBomb() {
    if (_time) _time->stop();
}

void ArrowBomb::init() {
    BaseSpecial::init();
    _time = platform::Timer::create(kTurnMs);
    _time->listen(platform::Timer::kTimer, this, &ArrowBomb::onTurn);
    _time->start();
}

void ArrowBomb::addSpecialGraph() { showPicture("arrow"); }

void ArrowBomb::onTurn(platform::Event&) { setRotation(rotation() + kTurnDegrees); }

std::string ArrowBomb::getArrowDirection() const {
    const long angle = std::lround(rotation());
    if (angle == 0 || angle == 180) return kVertical;
    if (angle == 90 || angle == -90) return kHorizontal;
    if (angle == 45 || angle == -135) return kCrossRight;
    return kCrossLeft;
}

void ArrowBomb::destroy() {
    // Moving the timer out leaves _time null, so a second destroy() and the destructor skip it.
    if (auto timer = std::move(_time)) {
        timer->stop();
        timer->unlisten(platform::Timer::kTimer, this, &ArrowBomb::onTurn);
    }
    BaseSpecial::destroy();
}
