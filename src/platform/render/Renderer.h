#pragma once
#include <memory>
#include <optional>

#include "platform/display/DisplayObject.h"
#include "platform/display/DrawnState.h"
#include "platform/display/PixelData.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/DrawRunCounter.h"
#include "platform/render/FrameRegion.h"
#include "platform/render/OpaqueCover.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderPass.h"
#include "platform/render/TargetPool.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/TextureCache.h"

namespace platform {

// Draws the display tree each frame: the stage's 1024 x 600 stretched over the whole output
// ("exact fit", top-left, aspect not kept). Owns the device and everything cached on it.
class Renderer {
public:
    struct FrameStats {
        int drawRuns = 0;  // draws sent together, of one texture and blend
        int draws = 0;     // pictures and shapes drawn (a run goes out as one call on GL)
        int layers = 0;        // render-target layers for masks
        double layerArea = 0;  // pixels of their boxes
        uint64_t uploads = 0;  // pictures sent to the device this frame
        double fill = 0;       // pixels covered by the clear and the draws
        bool clearSkipped = false;  // an opaque picture covered the stage (and what lay beneath it)
        double redrawn = 1;         // share of the frame drawn (renderChanges draws only what changed)
    };

    explicit Renderer(std::unique_ptr<RenderDevice> device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderDevice& device() { return *_device; }
    const RenderDevice::Capabilities& capabilities() const { return _device->capabilities(); }

    // One frame of `root` (normally the stage). Does not present. With `ahead`, that picture
    // is first put on the device (see Stage::sendAhead).
    void render(const DisplayObject& root, const std::shared_ptr<const PixelData>& ahead = nullptr,
                bool aheadSmooth = true);
    void present() { _device->present(); }

    // A frame drawn over the last one, only where `changes` say it may differ (the boxes the
    // changed objects drew in before and draw in now), on a frame kept between presents: the
    // window itself where it keeps its pixels (asked each frame), else a target of the window's
    // size that each present copies to the window. The whole frame the first time, after the
    // window's pixels were lost, when the frame moves between window and target and when most
    // of it changed.
    void renderChanges(const DisplayObject& root, const DrawnChanges& changes,
                       const std::shared_ptr<const PixelData>& ahead = nullptr, bool aheadSmooth = true);
    // Shows what renderChanges drew.
    void presentChanges();
    // The kept frame as it stands (what presentChanges shows), opaque; nullptr before one.
    std::shared_ptr<PixelData> readKept();
    // Puts a picture on the device without drawing a frame (see Stage::sendAhead).
    void upload(const std::shared_ptr<const PixelData>& picture, bool smooth) { _pass.upload(picture, smooth); }
    // Waits until the device has drawn what it was sent, by reading one pixel back: a GL driver
    // defers its drawing, and a frame's cost belongs to the frame.
    void finish();
    const FrameStats& lastFrame() const { return _stats; }

    // The frame just rendered (before present), opaque, at the output's size.
    std::shared_ptr<PixelData> readFrame();

    // The device lost its textures or targets: everything is made again on the next frame.
    void resetTextures();
    // The kept frame's pixels are gone (the window was exposed or resized): the next
    // renderChanges draws it whole.
    void forgetKept() { _keptValid = false; }
    uint64_t textureUploads() const { return _textures.uploads(); }
    // Shared pages the small pictures are drawn from.
    std::size_t atlasPages() const { return _atlas.pages(); }

    // What of the large pictures is hidden under opaque ones and left out.
    HiddenParts& hiddenParts() { return _pass.hiddenParts(); }

    // Text fields and other content the pass does not draw itself.
    void addPainter(std::shared_ptr<ContentPainter> painter) { _pass.addPainter(std::move(painter)); }

    Rgba clearColor{0, 0, 0, 255};
    // Where the window does not keep its pixels, whether renderChanges keeps the frame on a
    // target of its own and draws it in parts there: not on a GL driver that draws on the CPU,
    // which then draws each changed frame whole straight on the window.
    bool keepFrameOnTarget = true;
    // Whether renderChanges keeps the frame on the window where the window keeps its pixels;
    // off, it goes as where the window does not (tests keep it on a target so).
    bool keepFrameOnWindow = true;
    // Whether renderChanges draws frames in parts at all (else whole, each one that changed).
    bool drawsInParts() const { return keepsOnWindow() || keepFrameOnTarget; }

private:
    // Rounds of parts drawn again over the scaled copies they cut before the frame is drawn whole.
    static constexpr int kPartRounds = 4;
    // Parts of a frame beyond which the nearest are joined: each part walks the tree again (down
    // to what reaches it, see WalkReach), and SDL cuts each draw to each part.
    static constexpr int kMostParts = 32;

    bool keepsOnWindow() const { return keepFrameOnWindow && _device->keepsWindowPixels(); }
    // Starts a frame's figures; with `ahead`, puts that picture on the device first.
    void beginFrame(const std::shared_ptr<const PixelData>& ahead, bool aheadSmooth);
    void endFrame();
    // The tree drawn on `target` (nullptr: the window), only inside `part` when given.
    void drawOn(const DisplayObject& root, DeviceTexture* target, const IntRect* part, int width, int height,
                RenderPass::Walk walk = RenderPass::Walk::Alone);
    // Where `node` will draw, by its bounds: a guess that the boxes it draws in then correct.
    static std::optional<IntRect> guessedBox(const DisplayObject& node, const Matrix& view);

    std::unique_ptr<RenderDevice> _device;  // first in, last out: textures go before it
    DrawRunCounter _runs;
    DrawBatcher _batch;  // what everything below draws through
    TextureAtlas _atlas;
    TextureCache _textures;
    TargetPool _targets;
    OpaqueCover _cover;
    std::vector<const DisplayObject*> _coverPath;
    const DisplayObject* _lastCover = nullptr;  // of the frame's first walk
    RenderPass _pass;
    FrameStats _stats;
    uint64_t _uploadsBefore = 0;

    // The frame kept between presents, where the window does not keep it.
    std::unique_ptr<DeviceTexture> _kept;
    bool _keptValid = false;
    bool _keptOnWindow = false;  // the frame kept is the window's own, not on _kept
    int _keptWidth = 0, _keptHeight = 0;
    DrawBatcher::DrawnBoxes _boxes, _boxesNow;  // where each object drew in the kept frame, and in the next
    std::vector<IntRect> _changedParts;         // what the last renderChanges drew
};

}  // namespace platform
