#pragma once
#include <functional>
#include <memory>

#include "platform/display/PixelData.h"
#include "platform/library/SymbolDefinition.h"

namespace platform {

// Turns a symbol's pixel source into pixels (the SDL back end reads PNG files). Without a
// loader the library makes pictures known by size only.
class PixelLoader {
public:
    virtual ~PixelLoader() = default;
    // The pixels of a picture (frame 1) or of one frame of a clip (1..frameCount); nullptr when
    // they cannot be had.
    virtual std::shared_ptr<PixelData> load(const SymbolDefinition& symbol, int frame) = 0;

    // The same pixels read for a screen still to come: `done` gets them on the game thread, at
    // once here; a loader that decodes on a worker calls it later, and a load() of the same
    // pixels meanwhile takes them over (it never decodes them twice), `done` then never called.
    using Loaded = std::function<void(std::shared_ptr<PixelData>)>;
    virtual void loadAhead(const SymbolDefinition& symbol, int frame, Loaded done) { done(load(symbol, frame)); }
};

}  // namespace platform
