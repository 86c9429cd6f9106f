#pragma once
#include <optional>

#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;
class InteractiveObject;

// Pointer hit testing as the display list does it: topmost first in drawing order; invisible
// objects and masks skipped; masks and clips cut taps as they cut drawing; a bitmap hit over its
// whole rectangle, a shape by its fills (alpha 0 too), a text by its box. A hit on a plain
// picture or shape goes to its nearest interactive ancestor and blocks what lies beneath;
// objects with pointer input off let the tap through.
namespace hittest {

// The object that takes a tap at a stage point: never nullptr for an object on the stage
// (the stage itself when nothing else is hit). `root` is normally the stage.
InteractiveObject* targetAt(DisplayObject& root, Point stagePoint);

// Whether a stage point lies on the drawn geometry of an object and its descendants
// (masks and clips applied). `alphaPixels` tests bitmap pixels (as masks do) instead of
// their rectangles.
bool geometryAt(const DisplayObject& object, Point stagePoint, bool alphaPixels = false);

// A point within the stage rectangle whose tap reaches `object` (or one of its descendants)
// through the real hit test from `root`: its centre when that is free, else a point of finer and
// finer grids over its bounds (down to 32 x 32), so the covered parts are stepped around. Nothing
// if none does.
std::optional<Point> pointReaching(DisplayObject& root, const DisplayObject& object);
// The same, looking only inside `area` (stage coordinates): a part of the object.
std::optional<Point> pointReaching(DisplayObject& root, const DisplayObject& object, const Rectangle& area);

}  // namespace hittest
}  // namespace platform
