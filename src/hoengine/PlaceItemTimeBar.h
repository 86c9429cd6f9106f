#pragma once
#include "display/BaseTimeBar.h"

// A slot's score bar: an upright green fill that loses two points every second clock tick, from
// 9 down to 3, shrinking at once and turning from green toward brown by 25 a channel each step.
class PlaceItemTimeBar : public BaseTimeBar {
public:
    static constexpr double kColourStep = 25;

    using BaseTimeBar::BaseTimeBar;

    void calculateScale() override;

    double redOffset() const { return _redOffset; }
    double greenOffset() const { return _greenOffset; }
    double blueOffset() const { return _blueOffset; }

private:
    double _redOffset = 0, _greenOffset = 0, _blueOffset = 0;
};
