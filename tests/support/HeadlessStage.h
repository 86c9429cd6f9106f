#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Geometry.h"

namespace testing_support {

// A stage on the virtual clock with no display: taps at stage coordinates go through the real
// hit testing and click synthesis.
class HeadlessStage {
public:
    HeadlessStage();

    platform::Runtime& runtime() { return _runtime; }
    platform::Stage& stage() { return _runtime.stage(); }
    platform::Clock& clock() { return _runtime.clock(); }

    void advance(int64_t ms) { _runtime.advance(ms); }
    void advanceFrames(int64_t frames) {
        for (int64_t i = 0; i < frames; ++i) _runtime.advanceFrame();
    }

    void press(double x, double y);
    void release(double x, double y);
    void move(double x, double y);
    // Press and release at one point, with no time between.
    void tap(double x, double y);
    // Two taps 100 ms apart.
    void doubleTap(double x, double y);
    // Press at `from`, move in frame steps over `ms`, release at `to`.
    void drag(platform::Point from, platform::Point to, int64_t ms);

    // The object a tap at this point would reach.
    platform::InteractiveObject* hitTest(double x, double y);
    // Depth-first by name, from the stage (or from `root`).
    platform::DisplayObject* find(const std::string& name, platform::DisplayObject* root = nullptr);
    platform::Rectangle stageBounds(const platform::DisplayObject& object) const;
    // A stage point whose tap reaches `object` (or one of its descendants); nothing if none.
    std::optional<platform::Point> tapPointFor(const platform::DisplayObject& object);
    // The same, searched for within `area` (stage coordinates).
    std::optional<platform::Point> tapPointIn(const platform::Rectangle& area,
                                              const platform::DisplayObject& object);
    // Taps the point tapPointFor gives; false when the object cannot be reached.
    bool tapObject(const platform::DisplayObject& object);

private:
    platform::Runtime _runtime;
};

}  // namespace testing_support
