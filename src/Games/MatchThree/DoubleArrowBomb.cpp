/*
 * Maps the plain arrow's direction to a double one: vertical or horizontal gives kVertHor, any
 * other kCross.
 */
#include "Games/MatchThree/DoubleArrowBomb.h"

void DoubleArrowBomb::addSpecialGraph() {
    ArrowBomb::addSpecialGraph();
    showPicture("cross");
}

std::string DoubleArrowBomb::getArrowDirection() const {
    const std::string arrow = ArrowBomb::getArrowDirection();
    return arrow == kVertical || arrow == kHorizontal ? kVertHor : kCross;
}
