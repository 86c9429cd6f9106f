/*
 * Turns stage coordinates into pointer input on the runtime and answers where such input would
 * land. Gestures are built from press, move and release; doubleTap and drag advance the virtual
 * clock between them, while tap does not. Reachability is left to the platform's hit testing, so
 * tapObject sends no input at all when no point leads to the object.
 */
#include "support/HeadlessStage.h"

#include <algorithm>
#include <cmath>

#include "platform/display/HitTest.h"

namespace testing_support {

using platform::Point;

HeadlessStage::HeadlessStage() = default;

void HeadlessStage::press(double x, double y) { _runtime.input().press({x, y}); }
void HeadlessStage::release(double x, double y) { _runtime.input().release({x, y}); }
void HeadlessStage::move(double x, double y) { _runtime.input().move({x, y}); }

void HeadlessStage::tap(double x, double y) {
    press(x, y);
    release(x, y);
}

void HeadlessStage::doubleTap(double x, double y) {
    tap(x, y);
    advance(100);
    tap(x, y);
}

void HeadlessStage::drag(Point from, Point to, int64_t ms) {
    press(from.x, from.y);
    const int64_t frameMs = 1000 / platform::Clock::kFramesPerSecond;
    // One step at least, so a drag shorter than a frame still moves before its release and ms /
    // steps has no zero divisor. Integer division can shorten the drag: with 16 ms frames, 100 ms
    // makes 6 steps of 16 ms, 96 in all.
    const int64_t steps = std::max<int64_t>(1, ms / frameMs);
    for (int64_t i = 1; i <= steps; ++i) {
        advance(ms / steps);
        const double f = double(i) / steps;
        move(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
    }
    release(to.x, to.y);
}

platform::InteractiveObject* HeadlessStage::hitTest(double x, double y) {
    return platform::hittest::targetAt(stage(), {x, y});
}

platform::DisplayObject* HeadlessStage::find(const std::string& name, platform::DisplayObject* root) {
    if (!root) root = &stage();
    if (root->name == name) return root;
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(root)) {
        for (const auto& child : container->children()) {
            // A parent wins over a descendant of the same name, and an earlier child's whole
            // subtree over later siblings.
            if (auto* found = find(name, child.get())) return found;
        }
    }
    return nullptr;
}

platform::Rectangle HeadlessStage::stageBounds(const platform::DisplayObject& object) const {
    return object.getBounds(nullptr);
}

std::optional<Point> HeadlessStage::tapPointFor(const platform::DisplayObject& object) {
    return platform::hittest::pointReaching(stage(), object);
}

std::optional<Point> HeadlessStage::tapPointIn(const platform::Rectangle& area,
                                               const platform::DisplayObject& object) {
    return platform::hittest::pointReaching(stage(), object, area);
}

bool HeadlessStage::tapObject(const platform::DisplayObject& object) {
    auto p = tapPointFor(object);
    if (!p) return false;
    tap(p->x, p->y);
    return true;
}

}  // namespace testing_support
