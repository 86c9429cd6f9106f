#include "hoengine/PlaceItemTimeBar.h"

#include <algorithm>

void PlaceItemTimeBar::calculateScale() {
    // The base has taken one point already; a step costs two.
    --_currentStart;
    _progressBar->setScaleX(std::clamp(ratio(_currentStart), 0.0, 1.0));
    _redOffset += kColourStep;
    _greenOffset -= kColourStep;
    _blueOffset -= kColourStep;
    platform::ColorTransform shift;
    shift.redOffset = _redOffset;
    shift.greenOffset = _greenOffset;
    shift.blueOffset = _blueOffset;
    _progressBar->setColorTransform(shift);
}
