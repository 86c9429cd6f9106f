#pragma once
#include <unordered_map>
#include <vector>

#include "platform/render/DrawRunCounter.h"
#include "platform/render/RenderDevice.h"

namespace platform {

class WalkReach;

// A device in front of another that holds draws back until something needs them drawn (a target
// or clip switch, a clear, an upload, a read-back, a present, or flush()). A draw that overlaps
// none of the draws held after the latest run of its texture and blend joins that run: a tinted
// object's additive pass between plain ones, or a glow beneath an object, then no longer splits
// the page's run in two wherever the objects lie apart. Where textured triangles sample as copies
// do, each run goes out as one list of triangles: one draw call however many pictures it holds.
// The runs are counted as they go out.
class DrawBatcher : public RenderDevice {
public:
    // How many runs back a draw may move: enough for the passes of a few tints and glows.
    static constexpr int kLookBack = 8;

    DrawBatcher(RenderDevice& device, DrawRunCounter& runs);

    // Sends what is held back.
    void flush();

    // Where each object drew on the frame: the box of its draws, in the frame's pixels.
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        void add(const Box& o);
    };
    using DrawnBoxes = std::unordered_map<const void*, Box>;
    // Draws on `frame` (the target the frame is drawn on; nullptr: the window) go into `boxes`
    // under the object being drawn (setOwner) when `boxes` is given, and are left out where they
    // miss `part` when it is given. Draws on other targets (layers) are kept whole.
    void setFrame(DeviceTexture* frame, DrawnBoxes* boxes, const IntRect* part);
    void setOwner(const void* owner) { _owner = owner; }
    // Draws on the frame are also told to `reach` (nullptr: to none).
    void setReach(WalkReach* reach) { _reach = reach; }
    const void* owner() const { return _owner; }
    // Scaled copies that `part` cut, where the device scales a cut copy otherwise than a whole
    // one (SDL's software renderer starts its texel steps where the clip starts): the part is
    // to be drawn again over their whole boxes. Emptied by setFrame.
    const std::vector<Box>& cutScaledCopies() const { return _cutScaled; }
    // The texture of the last run held back or sent (identity only).
    const DeviceTexture* lastTexture() const;

    const Capabilities& capabilities() const override { return _device.capabilities(); }
    std::unique_ptr<DeviceTexture> createTexture(int width, int height, const uint32_t* argb,
                                                 bool smooth) override;
    std::unique_ptr<DeviceTexture> createTarget(int width, int height) override;
    void updateTexture(DeviceTexture& texture, const uint32_t* argb) override;
    void updateTexture(DeviceTexture& texture, const IntRect& rect, const uint32_t* argb) override;
    void setTarget(DeviceTexture* target) override;
    void clear(Rgba color) override;
    void setClip(const IntRect* clip) override;
    void copy(DeviceTexture& texture, Blend blend, const QuadCopy& quad) override;
    void triangles(DeviceTexture* texture, Blend blend, const std::vector<DeviceVertex>& vertices,
                   const std::vector<int>& indices) override;
    bool readPixels(const IntRect& rect, std::vector<uint32_t>& argb) override;
    void outputSize(int& width, int& height) const override { _device.outputSize(width, height); }
    void present() override;
    void presentParts(const std::vector<IntRect>& parts) override;
    bool keepsWindowPixels() const override { return _device.keepsWindowPixels(); }

private:
    // False when the draw is left out. `scaled`: a copy the device scales.
    bool onFrame(const Box& box, bool scaled = false);
    // One draw as it was asked for: a copy, or triangles (a range of the run's vertices and
    // indices). Merged runs hold their copies as triangles too.
    struct Draw {
        bool isCopy = false;
        QuadCopy quad;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        Box box;
    };
    struct Run {
        DeviceTexture* texture = nullptr;
        Blend blend = Blend::Normal;
        std::vector<Draw> draws;
        std::vector<DeviceVertex> vertices;
        std::vector<int> indices;
        Box bounds;
        bool meets(const Box& box) const;
    };

    Run& runFor(DeviceTexture* texture, Blend blend, const Box& box);
    void addTriangles(Run& run, const DeviceVertex* vertices, int count, const std::vector<int>& indices,
                      const Box& box);
    void send(Run& run);

    RenderDevice& _device;
    DrawRunCounter& _runs;
    const bool _merge;  // runs go out as one list of triangles each
    std::vector<Run> _held;  // the first _count are in use; the rest keep their memory
    int _count = 0;
    DeviceTexture* _target = nullptr;
    const DeviceTexture* _lastSent = nullptr;
    std::vector<DeviceVertex> _vertices;  // one draw of a run that is not merged
    std::vector<int> _indices;
    std::vector<DeviceVertex> _corners;
    DeviceTexture* _frame = nullptr;
    DrawnBoxes* _boxes = nullptr;
    bool _cut = false;
    Box _part;
    const void* _owner = nullptr;
    WalkReach* _reach = nullptr;
    std::vector<Box> _cutScaled;
};

}  // namespace platform
