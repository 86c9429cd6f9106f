#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/PixelData.h"

namespace platform {

// The last opaque picture over the whole stage that a frame draws (a screen's background, a
// full-screen window over another screen): clearing the output first, or drawing anything the
// frame draws before it, would only be painted over. Every node from the root down to it must
// draw straight onto the output, unfaded.
class OpaqueCover {
public:
    // The cover, nullptr when there is none; `path` gets its ancestors, root first.
    const DisplayObject* find(const DisplayObject& root, double stageWidth, double stageHeight,
                              std::vector<const DisplayObject*>& path);

private:
    const DisplayObject* search(const DisplayObject& node, std::vector<const DisplayObject*>& path);
    double _width = 0, _height = 0;
};

}  // namespace platform
