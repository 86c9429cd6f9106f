/*
 * Scales window points, or fractions of the window, to stage points, each axis on its own.
 */
#include "platform/app/StageViewport.h"

#include "platform/display/Stage.h"

namespace platform {

void StageViewport::setWindowSize(int width, int height) {
    // Zero or negative sizes keep the last good one, since toStage() divides by both.
    if (width > 0 && height > 0) _width = width, _height = height;
}

Point StageViewport::toStage(double windowX, double windowY) const {
    return {windowX * Stage::kWidth / _width, windowY * Stage::kHeight / _height};
}

Point StageViewport::fromFractions(double fx, double fy) const {
    return {fx * Stage::kWidth, fy * Stage::kHeight};
}

}  // namespace platform
