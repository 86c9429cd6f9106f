#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/PixelData.h"

namespace platform {

// Whether the first thing a frame draws is an opaque picture over the whole stage (a screen's
// background), so clearing the output first would only be painted over. Follows the first child
// down from the root; every node on the way must draw straight onto the output, unfaded.
class OpaqueCover {
public:
    bool covers(const DisplayObject& root, double stageWidth, double stageHeight);

private:
    bool opaque(const std::shared_ptr<const PixelData>& picture);

    // The last picture looked at: a screen keeps its background from frame to frame.
    std::weak_ptr<const PixelData> _picture;
    uint64_t _version = 0;
    bool _opaque = false;
};

}  // namespace platform
