#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/PixelData.h"
#include "platform/render/ConvexClip.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/DrawRunCounter.h"
#include "platform/render/HiddenParts.h"
#include "platform/render/Paint.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ShapeMesh.h"
#include "platform/render/TargetPool.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WalkReach.h"

namespace platform {

class RenderPass;

// Draws the own content of display objects the pass does not know itself (text fields): the
// renderer asks each painter in turn.
class ContentPainter {
public:
    virtual ~ContentPainter() = default;
    // True when it drew the object's own content (children are the pass's business).
    virtual bool paint(const DisplayObject& object, RenderPass& pass, const Matrix& toSurface,
                       const Paint& paint) = 0;
};

// One walk of the display tree onto the device, in drawing order. What it does per node:
// transform, colour (multipliers by modulation, positive offsets by an added white silhouette,
// the rest baked), glow and drop shadow from blurred silhouettes beneath the object, and cuts
// (clip rectangles and masks): axis-aligned rectangles by scissor, anything else by a layer,
// content and mask drawn into two render targets and combined (custom blend modes on GPU back
// ends, on the CPU elsewhere) and composited premultiplied.
class RenderPass {
public:
    RenderPass(DrawBatcher& device, TextureCache& textures, TextureAtlas& atlas, TargetPool& targets,
               DrawRunCounter& runs);

    // Draws `root` onto the current target; `view` maps the root's tree space to target pixels.
    // With a cover (see OpaqueCover), what lies beneath it is left out. `target`: the frame's
    // target (nullptr: the window); with `part`, only that part of it is drawn. A frame drawn in
    // several parts walks the tree once per part: the first walk is `First`, the others `Again`
    // (the same tree, unchanged between, onto the same frame).
    enum class Walk { Alone, First, Again };
    void draw(const DisplayObject& root, const Matrix& view, int width, int height,
              const DisplayObject* cover = nullptr, const std::vector<const DisplayObject*>& coverPath = {},
              DeviceTexture* target = nullptr, const IntRect* part = nullptr, Walk walk = Walk::Alone);

    void addPainter(std::shared_ptr<ContentPainter> painter) { _painters.push_back(std::move(painter)); }

    // For painters: a picture placed by a local-to-surface matrix, under a paint.
    void drawPicture(const std::shared_ptr<const PixelData>& picture, bool smooth, const Matrix& toSurface,
                     const Paint& paint);
    // Puts a picture on the device, as its first draw would, ahead of that draw.
    void upload(const std::shared_ptr<const PixelData>& picture, bool smooth) { pictureTexture(picture, smooth); }
    // Drawing a mask: only coverage counts (shapes opaque, pictures by their alpha).
    bool drawingMask() const { return _coverage; }

    int layers() const { return _layers; }
    double layerArea() const { return _layerArea; }  // pixels of the layers' boxes
    void endFrame();
    HiddenParts& hiddenParts() { return _hidden; }

private:
    struct Surface {
        DeviceTexture* target = nullptr;
        Matrix view;  // tree space to this surface's pixels
        IntRect bounds;
        std::optional<IntRect> clip;
        ConvexClip convex;  // convex masks met on the way, cutting draws on the CPU
    };
    struct Cut {
        const DisplayObject* mask = nullptr;  // a mask object, or else
        Rectangle rect;                       // a clip rectangle in the node's space
    };
    // Pixels the pass made from a picture or an object: a silhouette, a bake, a glow.
    struct MadeImage {
        DeviceTexture* texture = nullptr;
        IntRect source;   // part of the texture (a place on a page); empty: all of it
        Rectangle local;  // where it lies in the object's space
    };
    using Drawing = std::function<void(const Matrix& shift)>;
    // A picture's pixels on the device: a texture, or part of an atlas page.
    struct PictureTexture {
        DeviceTexture* texture = nullptr;
        IntRect source;  // empty: all of it
        bool opaque = false;
        Rectangle local;  // what of the picture it holds, in the picture's pixels
        const std::vector<TextureCache::Tile>* tiles = nullptr;  // or these pieces of it
        IntRect seeThrough;  // of a large picture of its own: the box of its pixels not opaque
        bool white = false;  // of a small picture: every pixel that shows is white
        std::optional<uint32_t> surround;  // of a picture held only in part: the colour all round
        Rectangle whole;                   // all of the picture, in its pixels
        const PixelData* picture = nullptr;
        bool smooth = true;
    };

    void drawNode(const DisplayObject& node, const Matrix& parentToSurface, const Paint& parentPaint,
                  bool isRoot = false);
    void drawCuts(const DisplayObject& node, const Matrix& m, const Paint& paint, const Cut* cuts, int count);
    void drawBody(const DisplayObject& node, const Matrix& m, const Paint& paint, bool withFilters);
    void drawOwnContent(const DisplayObject& node, const Matrix& m, const Paint& paint);
    void drawGraphics(const DisplayObject& owner, const Graphics& graphics, const Matrix& m,
                      const Paint& paint);
    void drawFilters(const DisplayObject& node, const Matrix& m, const Paint& paint);
    void drawShadowImage(const DisplayObject& node, const Matrix& m, const Paint& paint, uint32_t color,
                         double alpha, double blurX, double blurY, double strength, Point offset,
                         const void* filter);
    // `filter`: which of the node's filters, to tell a glow on its way from one at rest.
    MadeImage glowImage(const DisplayObject& node, double blurX, double blurY, double strength,
                        const void* filter);
    std::vector<uint32_t> rasterise(const DisplayObject& node, const IntRect& box);

    // Cuts.
    std::optional<IntRect> scissorFor(const Cut& cut, const Matrix& m) const;
    std::optional<Rectangle> cutBounds(const Cut& cut, const Matrix& m) const;
    std::optional<ConvexClip> convexClipFor(const Cut& cut);
    void drawCutMask(const Cut& cut, const Matrix& m, const Matrix& shift);
    bool drawThroughOpaqueMask(const DisplayObject& node, const Matrix& m, const Paint& paint, const Cut* cuts,
                               int count, const IntRect& box);
    bool drawsOnePictureExactly(const DisplayObject& node, const Matrix& m, const Paint& paint) const;
    // `owner`: the masked node, whose layer the software renderer's CPU combine keeps on a page
    // and draws again while `version` (see layerVersion) stays.
    struct LayerOwner {
        const DisplayObject* node = nullptr;
        std::optional<uint64_t> version;
    };
    void drawLayer(const IntRect& box, const Drawing& content, const Drawing& mask,
                   const LayerOwner* owner = nullptr);
    LayerOwner layerOwner(const DisplayObject& node, const Cut& cut, const Matrix& m, const Paint& paint,
                          const IntRect& box);
    struct KeptLayer;
    void keepLayer(KeptLayer& kept, const IntRect& box, const std::vector<uint32_t>& pixels,
                   const std::optional<uint64_t>& version);
    void submitKeptLayer(const KeptLayer& kept);
    std::optional<uint64_t> layerVersion(const DisplayObject& node, const Cut& cut, const Matrix& m,
                                         const Paint& paint, const IntRect& box);
    bool pushClip(const IntRect& rect);
    void popClip(const std::optional<IntRect>& previous);

    // Surfaces.
    Surface& surface() { return _surfaces.back(); }
    void enterSurface(DeviceTexture* target, const Matrix& view, int width, int height, bool clear);
    void leaveSurface();

    // Submitting draws.
    PictureTexture pictureTexture(const std::shared_ptr<const PixelData>& picture, bool smooth);
    TextureCache::Entry* surroundedTexture(const TextureCache::Key& key, const std::shared_ptr<const PixelData>& picture,
                                           bool smooth);
    std::vector<TextureCache::Tile> tilesOf(const uint32_t* argb, int width, int height, bool smooth);
    void submitPicture(const PictureTexture& t, Blend blend, const Matrix& m, Rgba color);
    void submitSurrounded(const PictureTexture& t, Blend blend, const Matrix& m, Rgba color);
    IntRect visibleOnSurface();
    // One piece of a picture, or only its parts in _shown.
    void submitShown(DeviceTexture& texture, Blend blend, const Matrix& m, const Rectangle& local, Rgba color,
                     const IntRect& source);
    MadeImage variantTexture(const std::shared_ptr<const PixelData>& picture, TextureCache::Kind kind,
                             const Paint* paint);
    // Stores made pixels; small ones `onPage` go on an atlas page, so that they join the runs
    // of the pictures around them.
    MadeImage storeMade(const TextureCache::Key& key, const std::shared_ptr<const void>& owner, uint64_t version,
                        int width, int height, const uint32_t* argb, int padX, int padY, bool onPage);
    static MadeImage madeImage(const TextureCache::Entry* entry);
    void submitQuad(DeviceTexture& texture, Blend blend, const Matrix& m, const Rectangle& local, Rgba color,
                    const IntRect& source = {});
    void submitTriangles(DeviceTexture* texture, Blend blend, const std::vector<int>& indices);
    const ShapeMesh& meshFor(const DisplayObject& owner, const Graphics& graphics);

    DrawBatcher& _device;
    TextureCache& _textures;
    TextureAtlas& _atlas;
    TargetPool& _targets;
    DrawRunCounter& _runs;
    std::vector<std::shared_ptr<ContentPainter>> _painters;
    std::vector<Surface> _surfaces;
    bool _coverage = false;
    bool _inOne = false;  // beneath an object whose draws all go under it (see DrawnState)
    // Inside the bands around a mask's opening, which are cut to the part drawn: what is drawn
    // there reaches everywhere (see WalkReach).
    int _inBands = 0;
    const DisplayObject* _cover = nullptr;  // until it is reached
    const std::vector<const DisplayObject*>* _coverPath = nullptr;
    int _layers = 0;
    double _layerArea = 0;
    int64_t _frame = 0;
    HiddenParts _hidden;
    WalkReach _reach;
    const std::vector<IntRect>* _shown = nullptr;  // the parts of the picture being drawn that show
    const std::vector<IntRect>* _bands = nullptr;  // surface pixels the picture being drawn is cut to

    struct CachedMesh {
        std::weak_ptr<const void> owner;
        uint64_t version = 0;
        ShapeMesh mesh;
        int64_t lastUsed = 0;
    };
    std::unordered_map<const Graphics*, CachedMesh> _meshes;
    struct GlowSeen {
        double blurX = -1, blurY = -1, strength = -1;
        int64_t frame = -2;
        bool moving = false;
    };
    std::unordered_map<const void*, GlowSeen> _glowsSeen;  // by filter, as last drawn
    // A layer combined on the CPU, on a page place of its own reused while it fits.
    struct KeptLayer {
        TextureAtlas::Slot slot;
        std::optional<uint64_t> version;  // of the pixels in it, when they can be told
        IntRect box;
        int64_t frame = 0;
    };
    std::unordered_map<const DisplayObject*, KeptLayer> _keptLayers;  // by masked node
    std::vector<uint32_t> _keptPixels;
    std::vector<DeviceVertex> _vertices;  // reused between draws
    std::vector<DeviceVertex> _clipped;   // and their parts inside a convex mask
    std::vector<int> _clippedIndices;
};

}  // namespace platform
