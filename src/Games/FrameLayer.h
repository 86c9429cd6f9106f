#pragma once
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

// A picture laid over the play (a frame with an open middle) would take every tap on its whole
// rectangle; wrapped in a layer that takes no pointer input, it lets the taps through to what
// lies beneath, in its place in the display order.
namespace FrameLayer {
// The layer now holding `picture`, or nullptr when `picture` is not a child of `holder`.
std::shared_ptr<platform::Sprite> wrap(platform::DisplayObjectContainer& holder,
                                       const std::shared_ptr<platform::DisplayObject>& picture);
}  // namespace FrameLayer
