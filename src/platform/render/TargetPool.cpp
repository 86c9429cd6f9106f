/*
 * Lends out device textures and takes them back for reuse. A request is rounded up to a coarse
 * size and matched against idle slots of the same kind; a new texture is made only when none
 * matches. A frame counter, advanced at the end of each frame, dates each loan so that long idle
 * textures are dropped.
 */
#include "platform/render/TargetPool.h"

namespace platform {

namespace {
// Next multiple of the granule: 64 stays 64, 65 becomes 128.
int roundUp(int v) {
    return (v + TargetPool::kGranule - 1) / TargetPool::kGranule * TargetPool::kGranule;
}
}  // namespace

DeviceTexture* TargetPool::acquireTarget(int width, int height) {
    return acquire(width, height, true);
}

DeviceTexture* TargetPool::acquireTexture(int width, int height) {
    return acquire(width, height, false);
}

// The size must match exactly after rounding, so a larger idle texture is not used for a smaller
// request. A reused texture is not cleared here and may still hold earlier pixels.
DeviceTexture* TargetPool::acquire(int width, int height, bool target) {
    if (width <= 0 || height <= 0) return nullptr;
    const int w = roundUp(width), h = roundUp(height);
    for (auto& slot : _slots) {
        if (!slot.inUse && slot.texture->isTarget() == target && slot.texture->width() == w &&
            slot.texture->height() == h) {
            slot.inUse = true;
            slot.lastUsed = _frame;
            return slot.texture.get();
        }
    }
    auto texture = target ? _device.createTarget(w, h) : _device.createTexture(w, h, nullptr, false);
    if (!texture) return nullptr;
    _slots.push_back({std::move(texture), true, _frame});
    // The pointer stays valid when the slot list grows, because the slot owns the texture through
    // a unique_ptr.
    return _slots.back().texture.get();
}

void TargetPool::release(DeviceTexture* texture) {
    for (auto& slot : _slots) {
        if (slot.texture.get() == texture) slot.inUse = false;
    }
}

void TargetPool::endFrame() {
    for (auto it = _slots.begin(); it != _slots.end();) {
        // Idle time counts from the frame of the last loan, not from the release: a texture lent
        // in frame 0 and given back goes at the end of frame 121. One still on loan is kept
        // however old it is.
        if (!it->inUse && _frame - it->lastUsed > kIdleFrames) {
            it = _slots.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

// Destroys textures on loan too, so pointers handed out earlier must not be used afterwards.
void TargetPool::clear() {
    _slots.clear();
}

}  // namespace platform
