#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace platform {

// Scratch render targets (and plain textures for CPU-composited layers), handed out for the
// length of one layer and kept for the next frames. Sizes are rounded up so a moving layer
// reuses the same target; users draw in the top-left corner.
class TargetPool {
public:
    explicit TargetPool(RenderDevice& device) : _device(device) {}

    static constexpr int kGranule = 64;
    static constexpr int64_t kIdleFrames = 120;

    // nullptr when the device has no render targets.
    DeviceTexture* acquireTarget(int width, int height);
    DeviceTexture* acquireTexture(int width, int height);
    void release(DeviceTexture* texture);

    void endFrame();
    void clear();
    std::size_t size() const { return _slots.size(); }

private:
    struct Slot {
        std::unique_ptr<DeviceTexture> texture;
        bool inUse = false;
        int64_t lastUsed = 0;
    };
    DeviceTexture* acquire(int width, int height, bool target);

    RenderDevice& _device;
    std::vector<Slot> _slots;
    int64_t _frame = 0;
};

}  // namespace platform
