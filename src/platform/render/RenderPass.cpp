#include "platform/render/RenderPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DrawnState.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/PixelEffects.h"
#include "platform/render/SignatureMix.h"

namespace platform {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxRasterSize = 2048;  // larger groups get no glow rather than a huge target
constexpr int64_t kMeshIdleFrames = 600;
constexpr int kTile = 64;  // pieces of large pictures that are mostly clear
constexpr int64_t kKeptLayerIdleFrames = 3;
constexpr int kKeptLayerSpare = 16;
const std::vector<int> kQuadIndices{0, 1, 2, 0, 2, 3};

uint8_t unit8(double v) {
    return static_cast<uint8_t>(std::clamp(std::round(v * 255), 0.0, 255.0));
}
uint8_t byte(double v) {
    return static_cast<uint8_t>(std::clamp(std::round(v), 0.0, 255.0));
}

Rgba rgbaOf(uint32_t argb) {
    return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
            static_cast<uint8_t>(argb >> 24)};
}

Rgba modulation(const Paint& p) {
    const ColorTransform& ct = p.transform();
    return {unit8(ct.redMultiplier), unit8(ct.greenMultiplier), unit8(ct.blueMultiplier),
            unit8(ct.alphaMultiplier)};
}

double alphaOf(const Paint& p) {
    const double a = p.matrix() ? (*p.matrix())[18] : p.transform().alphaMultiplier;
    return std::clamp(a, 0.0, 1.0);
}

bool axisAligned(const Matrix& m) {
    return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
}

IntRect outward(const Rectangle& r) {
    const int l = static_cast<int>(std::floor(r.x)), t = static_cast<int>(std::floor(r.y));
    return {l, t, static_cast<int>(std::ceil(r.right())) - l, static_cast<int>(std::ceil(r.bottom())) - t};
}

// A scissor has whole pixels: take the pixels whose centres are inside.
IntRect rounded(const Rectangle& r) {
    const int l = static_cast<int>(std::lround(r.x)), t = static_cast<int>(std::lround(r.y));
    return {l, t, static_cast<int>(std::lround(r.right())) - l,
            static_cast<int>(std::lround(r.bottom())) - t};
}

int32_t quantised(double v, double steps) {
    return static_cast<int32_t>(std::lround(v * steps));
}

const Graphics* graphicsOf(const DisplayObject& o) {
    if (o.kind() == NodeKind::Shape) return &static_cast<const Shape&>(o).graphics;
    if (o.isSprite()) return &static_cast<const Sprite&>(o).graphics;
    return nullptr;
}

// The one picture an object shows, when that is all it shows.
const std::shared_ptr<const PixelData>* singlePicture(const DisplayObject& o) {
    if (o.kind() == NodeKind::Bitmap) return &static_cast<const Bitmap&>(o).pixelData();
    if (o.kind() == NodeKind::MovieClip) {
        const auto& clip = static_cast<const MovieClip&>(o);
        if (clip.numChildren() == 0 && clip.graphics.empty() && clip.framePicture()) return &clip.framePicture();
    }
    return nullptr;
}

// The figure of a mask that is a single filled figure without an outline, and nothing else.
const Graphics::Figure* singleFigureMask(const DisplayObject& mask) {
    if (mask.mask() || mask.clipRect()) return nullptr;
    if (mask.isContainer() && static_cast<const DisplayObjectContainer&>(mask).numChildren() > 0)
        return nullptr;
    if (mask.kind() == NodeKind::MovieClip && static_cast<const MovieClip&>(mask).framePicture())
        return nullptr;
    const Graphics* g = graphicsOf(mask);
    if (!g || g->figures().size() != 1) return nullptr;
    const auto& f = g->figures().front();
    if (!f.filled || f.line) return nullptr;
    return &f;
}

// A mask that is a single filled rectangle and nothing else.
bool plainRectMask(const DisplayObject& mask, Rectangle& box) {
    const Graphics::Figure* f = singleFigureMask(mask);
    if (!f || f->kind != Graphics::Kind::Rect) return false;
    box = f->box;
    return true;
}

// The space a mask is placed in: its parent's, or (outside the tree) the masked object's parent's.
Matrix maskParentMatrix(const DisplayObject& mask) {
    if (mask.parent()) return mask.parent()->concatenatedMatrix();
    const DisplayObject* owner = mask.maskOwner();
    if (owner && owner->parent()) return owner->parent()->concatenatedMatrix();
    return {};
}

Rectangle maskTreeBounds(const DisplayObject& mask) {
    const Rectangle own = mask.getBounds(nullptr);  // tree space in the tree, else its parent space
    if (mask.parent()) return own;
    return maskParentMatrix(mask).transformRect(own);
}

// The box of a picture's pixels that are not opaque.
IntRect seeThroughBounds(const uint32_t* argb, int width, int height) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = argb + std::size_t(y) * width;
        int x = 0;
        while (x < width && row[x] >> 24 == 0xff) ++x;
        if (x == width) continue;
        int last = width - 1;
        while (row[last] >> 24 == 0xff) --last;
        left = std::min(left, x);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Of a large picture of one opaque colour all round a part of at most a sixteenth of it, that
// part and a few texels of the colour around it; empty otherwise. More of the colour right and
// below: a layer's target is pooled, up to a granule larger that way, and the software renderer
// cuts a scaled copy to what its whole target shows, which then stays within the part down to
// half scale.
constexpr int64_t kSurroundedMinPixels = 1'000'000;

// The part held of a picture whose pixels differ from the colour all round in box `differs`.
IntRect surroundedPart(const IntRect& differs, int width, int height) {
    constexpr int kShare = 16, kMargin = 8, kPooled = 2 * TargetPool::kGranule;
    const IntRect part = IntRect{differs.x - kMargin, differs.y - kMargin, differs.w + 2 * kMargin + kPooled,
                                 differs.h + 2 * kMargin + kPooled}
                             .intersection({0, 0, width, height});
    if (int64_t(part.w) * part.h * kShare > int64_t(width) * height) return {};
    return part;
}

IntRect surroundedPart(const uint32_t* argb, int width, int height) {
    if (int64_t(width) * height < kSurroundedMinPixels) return {};
    const uint32_t surround = argb[0];
    if (surround >> 24 != 0xff) return {};
    const PixelData::Part box = PixelData::differingBox(argb, width, height, surround);
    if (box.w == 0) return {};
    return surroundedPart({box.x, box.y, box.w, box.h}, width, height);
}

// Every pixel that shows is white (a sparkle, a glint).
bool allWhite(const uint32_t* argb, int width, int height) {
    return std::all_of(argb, argb + std::size_t(width) * height,
                       [](uint32_t p) { return p >> 24 == 0 || (p & 0xffffff) == 0xffffff; });
}

// The one picture a mask is drawn from, when that is all it draws (only coverage counts in a mask,
// so its alpha and colour do not matter): a bitmap, or a plain group of one.
const Bitmap* singlePictureMask(const DisplayObject& mask) {
    if (mask.mask() || mask.clipRect()) return nullptr;
    if (mask.kind() == NodeKind::Bitmap) return static_cast<const Bitmap*>(&mask);
    if (mask.kind() != NodeKind::Container && mask.kind() != NodeKind::Sprite) return nullptr;
    if (mask.kind() == NodeKind::Sprite && !static_cast<const Sprite&>(mask).graphics.empty()) return nullptr;
    const auto& children = static_cast<const DisplayObjectContainer&>(mask).children();
    if (children.size() != 1) return nullptr;
    const DisplayObject& only = *children.front();
    if (only.kind() != NodeKind::Bitmap || !only.visible() || only.mask() || only.clipRect()) return nullptr;
    return static_cast<const Bitmap*>(&only);
}

void mixPicture(uint64_t& h, const std::shared_ptr<const PixelData>& p) {
    mix(h, reinterpret_cast<uintptr_t>(p.get()));
    if (p) mix(h, p->version());
}

// Changes whenever what a group draws (its shape and alpha) changes, for cached silhouettes.
void signatureOf(const DisplayObject& node, uint64_t& h, bool root) {
    mix(h, reinterpret_cast<uintptr_t>(&node));
    if (!root) {
        const Matrix m = node.matrix();
        for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) mixDouble(h, v);
        mix(h, node.visible());
    }
    mixDouble(h, node.alpha());
    mixDouble(h, node.colorTransform().alphaMultiplier);
    mixDouble(h, node.colorTransform().alphaOffset);
    mix(h, reinterpret_cast<uintptr_t>(node.mask().get()));
    if (node.clipRect()) {
        for (double v :
             {node.clipRect()->x, node.clipRect()->y, node.clipRect()->width, node.clipRect()->height})
            mixDouble(h, v);
    }
    if (node.kind() == NodeKind::Bitmap) mixPicture(h, static_cast<const Bitmap&>(node).pixelData());
    if (node.kind() == NodeKind::MovieClip) mixPicture(h, static_cast<const MovieClip&>(node).framePicture());
    if (const Graphics* g = graphicsOf(node)) mix(h, g->version());
    if (node.kind() == NodeKind::Text) mix(h, static_cast<const TextField&>(node).layoutVersion());
    if (node.kind() == NodeKind::Button) {
        if (auto* shown = static_cast<const SimpleButton&>(node).currentStateObject()) signatureOf(*shown, h, false);
    }
    if (node.isContainer()) {
        const auto& children = static_cast<const DisplayObjectContainer&>(node).children();
        mix(h, children.size());
        for (const auto& child : children) signatureOf(*child, h, false);
    }
}

void noteOnce(bool& said, const char* line) {
    if (said) return;
    said = true;
    log(line);
}
}  // namespace

RenderPass::RenderPass(DrawBatcher& device, TextureCache& textures, TextureAtlas& atlas, TargetPool& targets,
                       DrawRunCounter& runs)
    : _device(device), _textures(textures), _atlas(atlas), _targets(targets), _runs(runs) {}

void RenderPass::draw(const DisplayObject& root, const Matrix& view, int width, int height,
                      const DisplayObject* cover, const std::vector<const DisplayObject*>& coverPath,
                      DeviceTexture* target, const IntRect* part, Walk walk) {
    _cover = cover;
    _coverPath = &coverPath;
    _layers = 0;
    _layerArea = 0;
    _coverage = false;
    _inOne = false;
    _surfaces.clear();
    _surfaces.push_back({target, view, {0, 0, width, height}, std::nullopt, {}});
    if (part) _surfaces.back().clip = part->intersection(_surfaces.back().bounds);
    _device.setClip(part ? &*_surfaces.back().clip : nullptr);
    const Matrix parent = root.parent() ? root.parent()->concatenatedMatrix() : Matrix{};
    if (walk == Walk::Again) {
        _reach.reuse();
    } else {
        _hidden.find(root, parent.concat(view), width, height, _textures);
        if (walk == Walk::First)
            _reach.record();
        else
            _reach.stop();
    }
    _device.setReach(&_reach);
    drawNode(root, parent.concat(view), Paint{});
    _device.setReach(nullptr);
    _surfaces.clear();
    _cover = nullptr;
}

void RenderPass::endFrame() {
    std::erase_if(_glowsSeen, [this](const auto& seen) { return seen.second.frame < _frame; });
    // A layer not drawn for a few frames gives its place back.
    std::erase_if(_keptLayers,
                  [this](const auto& kept) { return _frame - kept.second.frame > kKeptLayerIdleFrames; });
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.owner.expired() || _frame - it->second.lastUsed > kMeshIdleFrames) {
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

// ---- the walk ----

void RenderPass::drawNode(const DisplayObject& node, const Matrix& parentToSurface, const Paint& parentPaint,
                          bool isRoot) {
    if (!isRoot && (!node.visible() || node.isMask())) return;
    // The frame's draws go under the object DrawnState reads them as.
    struct Owner {
        RenderPass& pass;
        const void* outer;
        bool wasInOne;
        bool own;
        Owner(RenderPass& p, const DisplayObject& node)
            : pass(p), outer(p._device.owner()), wasInOne(p._inOne), own(!p._inOne) {
            if (!own) return;
            pass._device.setOwner(&node);
            pass._inOne = DrawnState::drawnAsOne(node);
        }
        ~Owner() {
            if (!own) return;
            pass._device.setOwner(outer);
            pass._inOne = wasInOne;
        }
    } owner(*this, node);
    const Matrix m = node.matrix().concat(parentToSurface);
    if (_cover) {
        // Before the cover: only the way down to it, whose nodes draw straight.
        if (&node != _cover) {
            if (std::find(_coverPath->begin(), _coverPath->end(), &node) == _coverPath->end()) return;
            const Paint paint = Paint::inside(parentPaint, node.colorTransform(), node.alpha(), node.filters);
            for (const auto& child : static_cast<const DisplayObjectContainer&>(node).children())
                drawNode(*child, m, paint);
            return;
        }
        _cover = nullptr;
    }
    // Drawn onto the frame itself: a further walk of the frame skips what lies outside its part.
    const bool onFrame = _surfaces.size() == 1 && !_coverage;
    if (onFrame && !_reach.enter(node, surface().clip ? &*surface().clip : nullptr)) return;
    struct Entered {
        WalkReach* reach;
        ~Entered() {
            if (reach) reach->leave();
        }
    } entered{onFrame ? &_reach : nullptr};
    const Paint paint = _coverage
                            ? parentPaint
                            : Paint::inside(parentPaint, node.colorTransform(), node.alpha(), node.filters);
    if (paint.invisible()) return;
    Cut cuts[2];
    int count = 0;
    if (node.clipRect()) cuts[count++] = Cut{nullptr, *node.clipRect()};
    if (node.mask()) cuts[count++] = Cut{node.mask().get(), {}};
    // What cuts it or glows around it is drawn within the part only, as is what lies in the
    // bands around a mask's opening.
    if (entered.reach && (count > 0 || !node.filters.empty() || _inBands > 0)) _reach.reachesEverywhere();
    drawCuts(node, m, paint, cuts, count);
}

void RenderPass::drawCuts(const DisplayObject& node, const Matrix& m, const Paint& paint, const Cut* cuts,
                          int count) {
    if (count == 0) {
        drawBody(node, m, paint, true);
        return;
    }
    const Cut& cut = cuts[0];
    if (auto scissor = scissorFor(cut, m)) {
        const auto previous = surface().clip;
        if (pushClip(*scissor)) drawCuts(node, m, paint, cuts + 1, count - 1);
        popClip(previous);
        return;
    }
    if (auto convex = convexClipFor(cut)) {
        // A convex mask cuts the draws themselves: no layer.
        ConvexClip previous = surface().convex;
        surface().convex = convex->within(previous);
        if (!surface().convex.closed()) drawCuts(node, m, paint, cuts + 1, count - 1);
        surface().convex = std::move(previous);
        return;
    }
    const auto bounds = cutBounds(cut, m);
    if (!bounds) return;
    IntRect box = outward(*bounds).intersection(surface().bounds);
    if (surface().clip) {
        if (box.intersection(*surface().clip).empty()) return;  // the mask covers nothing we can see
        // SDL's software renderer cuts a draw's place to whole pixels toward zero, so in a layer
        // that begins inside the box what lies left of or above it would move a pixel: there the
        // layer keeps its whole box (and stays the one kept from the frame before), the part's
        // clip cutting its composite.
        if (_device.capabilities().trianglesSampleAsCopies) box = box.intersection(*surface().clip);
    }
    if (box.empty()) return;
    if (drawThroughOpaqueMask(node, m, paint, cuts, count, box)) return;
    const LayerOwner owner = layerOwner(node, cut, m, paint, box);
    drawLayer(
        box, [&](const Matrix& shift) { drawCuts(node, m.concat(shift), paint, cuts + 1, count - 1); },
        [&](const Matrix& shift) { drawCutMask(cut, m, shift); }, &owner);
}

// The layer of `node` cut by `cut`, and a version of what it holds when that can be told (not
// with filters, whose glows move).
RenderPass::LayerOwner RenderPass::layerOwner(const DisplayObject& node, const Cut& cut, const Matrix& m,
                                              const Paint& paint, const IntRect& box) {
    LayerOwner owner{&node, std::nullopt};
    // Only layers combined on the CPU are kept (see drawLayer).
    if (!cut.mask || _coverage || _device.capabilities().customBlend) return owner;
    uint64_t h = 0;
    bool plain = true;
    std::function<void(const DisplayObject&)> colours = [&](const DisplayObject& o) {
        plain = plain && o.filters.empty();
        const ColorTransform& ct = o.colorTransform();
        for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.redOffset,
                         ct.greenOffset, ct.blueOffset})
            mixDouble(h, v);
        if (o.kind() == NodeKind::Button) {
            if (auto* shown = static_cast<const SimpleButton&>(o).currentStateObject()) colours(*shown);
        }
        if (o.isContainer())
            for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children())
                colours(*child);
    };
    signatureOf(node, h, true);
    colours(node);
    signatureOf(*cut.mask, h, true);
    colours(*cut.mask);
    if (!plain) return owner;
    const Matrix mm = cut.mask->matrix().concat(maskParentMatrix(*cut.mask)).concat(surface().view);
    for (const Matrix& x : {m, mm, surface().view})
        for (double v : {x.a, x.b, x.c, x.d, x.tx, x.ty}) mixDouble(h, v);
    for (int32_t v : paint.key()) mix(h, uint64_t(uint32_t(v)));
    mix(h, uint64_t(uint32_t(box.x)) << 32 | uint32_t(box.y));
    mix(h, uint64_t(uint32_t(box.w)) << 32 | uint32_t(box.h));
    owner.version = h;
    return owner;
}

void RenderPass::drawBody(const DisplayObject& node, const Matrix& m, const Paint& paint, bool withFilters) {
    if (withFilters && !_coverage && !node.filters.empty()) drawFilters(node, m, paint);
    drawOwnContent(node, m, paint);
    if (node.kind() == NodeKind::Button) {
        if (const DisplayObject* shown = static_cast<const SimpleButton&>(node).currentStateObject())
            drawNode(*shown, m, paint);
        return;
    }
    if (node.isContainer()) {
        for (const auto& child : static_cast<const DisplayObjectContainer&>(node).children()) drawNode(*child, m, paint);
    }
}

void RenderPass::drawOwnContent(const DisplayObject& node, const Matrix& m, const Paint& paint) {
    switch (node.kind()) {
    case NodeKind::Bitmap: {
        const auto& bitmap = static_cast<const Bitmap&>(node);
        // On the output, its parts under opaque pictures drawn later are left out.
        _shown = _surfaces.size() == 1 && !_coverage ? _hidden.shownParts(node, m) : nullptr;
        if (_bands && bitmap.pixelData()) {
            // Only its parts in the bands (see drawThroughOpaqueMask), and of those what shows.
            std::vector<IntRect> parts;
            const IntRect whole{0, 0, bitmap.pixelData()->width(), bitmap.pixelData()->height()};
            for (const IntRect& band : *_bands) {
                const IntRect local =
                    IntRect{band.x - int(m.tx), band.y - int(m.ty), band.w, band.h}.intersection(whole);
                if (local.empty()) continue;
                if (!_shown) {
                    parts.push_back(local);
                    continue;
                }
                for (const IntRect& part : *_shown)
                    if (const IntRect r = part.intersection(local); !r.empty()) parts.push_back(r);
            }
            _shown = &parts;
            drawPicture(bitmap.pixelData(), bitmap.smoothing, m, paint);
            _shown = nullptr;
            return;
        }
        drawPicture(bitmap.pixelData(), bitmap.smoothing, m, paint);
        _shown = nullptr;
        return;
    }
    case NodeKind::Shape: drawGraphics(node, static_cast<const Shape&>(node).graphics, m, paint); return;
    case NodeKind::MovieClip: drawPicture(static_cast<const MovieClip&>(node).framePicture(), true, m, paint); [[fallthrough]];
    case NodeKind::Sprite: drawGraphics(node, static_cast<const Sprite&>(node).graphics, m, paint); return;
    case NodeKind::Container: return;
    default: break;
    }
    // Text fields and anything else: the painters (a text field draws nothing without one).
    for (const auto& painter : _painters) {
        if (painter->paint(node, *this, m, paint)) return;
    }
}

void RenderPass::drawPicture(const std::shared_ptr<const PixelData>& picture, bool smooth, const Matrix& m,
                             const Paint& paint) {
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return;
    if (_coverage) {
        if (const PictureTexture t = pictureTexture(picture, smooth); t.texture)
            submitPicture(t, Blend::Normal, m, Rgba{});
        return;
    }
    if (paint.modulatesOnly() || paint.modulatesAndAdds()) {
        const PictureTexture t = pictureTexture(picture, smooth);
        if (!t.texture) return;
        const Rgba mod = modulation(paint);
        submitPicture(t, t.opaque && mod.a == 255 ? Blend::Opaque : Blend::Normal, m, mod);
        const ColorTransform& ct = paint.transform();
        // A white picture at full multipliers stays white whatever is added: one draw, which
        // batches with the pictures around it.
        const bool staysWhite = t.white && mod.r == 255 && mod.g == 255 && mod.b == 255;
        if (!staysWhite && (ct.redOffset > 0 || ct.greenOffset > 0 || ct.blueOffset > 0)) {
            // The offsets, times the drawn alpha, added by a white silhouette.
            if (const MadeImage white = variantTexture(picture, TextureCache::Kind::Silhouette, nullptr);
                white.texture) {
                submitQuad(*white.texture, Blend::Add, m, white.local,
                           Rgba{byte(ct.redOffset), byte(ct.greenOffset), byte(ct.blueOffset), mod.a},
                           white.source);
            }
        }
        return;
    }
    // Negative or alpha offsets, multipliers above 1, colour matrices: baked on the CPU, with the
    // alpha multiplier left to modulation so that fades do not bake a picture per frame.
    double alpha = 1;
    const Paint baked = paint.withoutAlpha(alpha);
    if (const MadeImage t = variantTexture(picture, TextureCache::Kind::Baked, &baked); t.texture) {
        submitQuad(*t.texture, Blend::Normal, m, t.local, Rgba{255, 255, 255, unit8(alpha)}, t.source);
    }
}

void RenderPass::drawGraphics(const DisplayObject& owner, const Graphics& graphics, const Matrix& m,
                              const Paint& paint) {
    if (graphics.empty()) return;
    const ShapeMesh& mesh = meshFor(owner, graphics);
    if (mesh.empty()) return;
    _vertices.resize(mesh.points.size());
    bool visible = false;
    for (std::size_t i = 0; i < mesh.points.size(); ++i) {
        const Point p = m.transform(mesh.points[i]);
        DeviceVertex& v = _vertices[i];
        v.x = static_cast<float>(p.x);
        v.y = static_cast<float>(p.y);
        // Solid colours take any paint exactly.
        v.color = _coverage ? Rgba{} : rgbaOf(paint.apply(mesh.colors[i]));
        v.u = v.v = 0;
        visible = visible || v.color.a > 0;
    }
    // Hit areas filled at alpha 0 change no pixel.
    if (!visible) return;
    submitTriangles(nullptr, Blend::Normal, mesh.indices);
}

// ---- filters ----

void RenderPass::drawFilters(const DisplayObject& node, const Matrix& m, const Paint& paint) {
    static bool saidInner = false;
    for (const auto& filter : node.filters) {
        if (auto* glow = std::get_if<GlowFilter>(&filter)) {
            if (glow->inner || glow->knockout) {
                noteOnce(saidInner, "renderer: inner and knockout glows are drawn as outer glows");
            }
            drawShadowImage(node, m, paint, glow->color, glow->alpha, glow->blurX, glow->blurY,
                            glow->strength, {}, &filter);
        } else if (auto* shadow = std::get_if<DropShadowFilter>(&filter)) {
            if (shadow->inner || shadow->knockout) {
                noteOnce(saidInner, "renderer: inner and knockout shadows are drawn as outer shadows");
            }
            // The distance is in stage pixels whatever the object's turn, as a shadow falls.
            const double angle = shadow->angle * kPi / 180;
            const Point offset = surface().view.transformVector(
                {shadow->distance * std::cos(angle), shadow->distance * std::sin(angle)});
            drawShadowImage(node, m, paint, shadow->color, shadow->alpha, shadow->blurX, shadow->blurY,
                            shadow->strength, offset, &filter);
        }
    }
}

void RenderPass::drawShadowImage(const DisplayObject& node, const Matrix& m, const Paint& paint,
                                 uint32_t color, double alpha, double blurX, double blurY, double strength,
                                 Point offset, const void* filter) {
    if (!(alpha > 0) || !(strength > 0)) return;
    const MadeImage image = glowImage(node, blurX, blurY, strength, filter);
    if (!image.texture) return;
    Matrix moved = m;
    moved.tx += offset.x;
    moved.ty += offset.y;
    const Rgba tint{static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
                    static_cast<uint8_t>(color), unit8(alpha * alphaOf(paint))};
    submitQuad(*image.texture, Blend::Normal, moved, image.local, tint, image.source);
}

RenderPass::MadeImage RenderPass::glowImage(const DisplayObject& node, double blurX, double blurY,
                                            double strength, const void* filter) {
    // A glow on its way (tweened) changes every frame: while it does, it is baked in whole steps,
    // each kept for the frames it serves, instead of once a frame; at rest, at its own values.
    GlowSeen& seen = _glowsSeen[filter];
    if (seen.frame != _frame) {  // a node drawn twice in a frame (cut in parts) keeps its steps
        const bool changed = seen.blurX != blurX || seen.blurY != blurY || seen.strength != strength;
        seen = {blurX, blurY, strength, _frame, seen.frame == _frame - 1 && changed};
    }
    const double blurSteps = seen.moving ? 1 : 2, strengthSteps = seen.moving ? 1 : 16;
    TextureCache::Key key;
    key.kind = TextureCache::Kind::Glow;
    key.params[0] = quantised(blurX, blurSteps) * (seen.moving ? 2 : 1);
    key.params[1] = quantised(blurY, blurSteps) * (seen.moving ? 2 : 1);
    key.params[2] = quantised(strength, strengthSteps) * (seen.moving ? 16 : 1);
    blurX = key.params[0] / 2.0;
    blurY = key.params[1] / 2.0;
    strength = key.params[2] / 16.0;

    if (const auto* single = singlePicture(node)) {
        const std::shared_ptr<const PixelData>& picture = *single;
        if (!picture) return {};
        key.source = picture.get();
        if (auto* e = _textures.find(key, picture, picture->version())) return madeImage(e);
        const auto padded = pixels::blurredSilhouette(pixels::of(*picture), picture->width(),
                                                      picture->height(), blurX, blurY, strength);
        return storeMade(key, picture, picture->version(), padded.width, padded.height, padded.pixels.data(),
                         padded.padX, padded.padY, true);
    }

    // A group: drawn once into a target, read back and blurred, until what it draws changes.
    const std::shared_ptr<const void> owner = node.weak_from_this().lock();
    if (!owner) return {};
    key.source = &node;
    uint64_t version = 0;
    signatureOf(node, version, true);
    if (auto* e = _textures.find(key, owner, version)) return madeImage(e);
    const IntRect box = outward(node.getBounds(&node));
    if (!box.empty() && box.w <= kMaxRasterSize && box.h <= kMaxRasterSize) {
        const auto argb = rasterise(node, box);
        if (!argb.empty()) {
            const auto padded = pixels::blurredSilhouette(argb, box.w, box.h, blurX, blurY, strength);
            return storeMade(key, owner, version, padded.width, padded.height, padded.pixels.data(),
                             padded.padX - box.x, padded.padY - box.y, true);
        }
    }
    return madeImage(&_textures.store(key, owner, version, nullptr));
}

std::vector<uint32_t> RenderPass::rasterise(const DisplayObject& node, const IntRect& box) {
    DeviceTexture* target = _targets.acquireTarget(box.w, box.h);
    if (!target) return {};
    const Matrix toBox{1, 0, 0, 1, double(-box.x), double(-box.y)};
    // Tree space to the box, for masks met inside the group.
    const Matrix view = node.concatenatedMatrix().inverted().concat(toBox);
    const bool wasCoverage = _coverage;
    _coverage = false;
    enterSurface(target, view, box.w, box.h, true);
    drawBody(node, toBox, Paint{}, false);
    std::vector<uint32_t> argb;
    if (!_device.readPixels({0, 0, box.w, box.h}, argb)) argb.clear();
    leaveSurface();
    _coverage = wasCoverage;
    _targets.release(target);
    return argb;
}

// ---- cuts ----

std::optional<IntRect> RenderPass::scissorFor(const Cut& cut, const Matrix& m) const {
    if (!cut.mask) {
        if (!axisAligned(m)) return std::nullopt;
        return rounded(m.transformRect(cut.rect));
    }
    Rectangle box;
    if (!plainRectMask(*cut.mask, box)) return std::nullopt;
    const Matrix mm = cut.mask->matrix().concat(maskParentMatrix(*cut.mask)).concat(_surfaces.back().view);
    if (!axisAligned(mm)) return std::nullopt;
    return rounded(mm.transformRect(box));
}

std::optional<Rectangle> RenderPass::cutBounds(const Cut& cut, const Matrix& m) const {
    if (!cut.mask) return m.transformRect(cut.rect);
    return _surfaces.back().view.transformRect(maskTreeBounds(*cut.mask));
}

std::optional<ConvexClip> RenderPass::convexClipFor(const Cut& cut) {
    // Cut draws must show what a layer shows.
    if (!cut.mask || !_device.capabilities().trianglesSampleAsCopies) return std::nullopt;
    // Rectangles, rounded rectangles and ellipses fill their outline, convex under any matrix.
    const Graphics::Figure* f = singleFigureMask(*cut.mask);
    if (!f || f->kind == Graphics::Kind::Polygon) return std::nullopt;
    const Matrix mm = cut.mask->matrix().concat(maskParentMatrix(*cut.mask)).concat(surface().view);
    std::vector<Point> outline;
    for (const Point& p : meshFor(*cut.mask, *graphicsOf(*cut.mask)).points)
        outline.push_back(mm.transform(p));
    return ConvexClip(std::move(outline));
}

void RenderPass::drawCutMask(const Cut& cut, const Matrix& m, const Matrix& shift) {
    if (cut.mask) {
        drawNode(*cut.mask, maskParentMatrix(*cut.mask).concat(surface().view), Paint{}, true);
        return;
    }
    const Matrix placed = m.concat(shift);
    const Rectangle& r = cut.rect;
    const Point corners[4] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
    _vertices.resize(4);
    for (int i = 0; i < 4; ++i) {
        const Point p = placed.transform(corners[i]);
        _vertices[i] = DeviceVertex{static_cast<float>(p.x), static_cast<float>(p.y), Rgba{}, 0, 0};
    }
    submitTriangles(nullptr, Blend::Normal, kQuadIndices);
}

// A mask picture opaque but for a small part (a cover's opening) over all the box: where it is
// opaque it cuts nothing, so the draws there go straight out, cut to bands around that part by
// scissors; only the box around the part that is not opaque needs a layer.
bool RenderPass::drawThroughOpaqueMask(const DisplayObject& node, const Matrix& m, const Paint& paint,
                                       const Cut* cuts, int count, const IntRect& box) {
    const Cut& cut = cuts[0];
    const Bitmap* picture = cut.mask ? singlePictureMask(*cut.mask) : nullptr;
    if (!picture || !picture->pixelData()) return false;
    Matrix mm = cut.mask->matrix().concat(maskParentMatrix(*cut.mask)).concat(surface().view);
    if (picture != cut.mask) mm = picture->matrix().concat(mm);
    if (!axisAligned(mm)) return false;
    const PictureTexture t = pictureTexture(picture->pixelData(), picture->smoothing);
    if (!t.texture || t.tiles) return false;
    const PixelData& pixels = *picture->pixelData();
    // A pixel inside its edge by one: smoothing mixes the edge with what lies beyond it.
    const Rectangle outer = mm.transformRect({0, 0, double(pixels.width()), double(pixels.height())});
    const IntRect inside{int(std::ceil(outer.x)) + 1, int(std::ceil(outer.y)) + 1,
                         int(std::floor(outer.right())) - int(std::ceil(outer.x)) - 2,
                         int(std::floor(outer.bottom())) - int(std::ceil(outer.y)) - 2};
    if (inside.intersection(box) != box) return false;
    IntRect hole;
    if (!t.seeThrough.empty()) {
        const IntRect through = outward(mm.transformRect({double(t.seeThrough.x), double(t.seeThrough.y),
                                                          double(t.seeThrough.w), double(t.seeThrough.h)}));
        hole = IntRect{through.x - 1, through.y - 1, through.w + 2, through.h + 2}.intersection(box);
    }
    const int boxRight = box.x + box.w, boxBottom = box.y + box.h;
    std::vector<IntRect> bands;
    if (hole.empty()) {
        bands.push_back(box);
    } else {
        const int right = hole.x + hole.w, bottom = hole.y + hole.h;
        bands = {{box.x, box.y, box.w, hole.y - box.y},
                 {box.x, bottom, box.w, boxBottom - bottom},
                 {box.x, hole.y, hole.x - box.x, hole.h},
                 {right, hole.y, boxRight - right, hole.h}};
    }
    // Where the draws under the mask are one picture drawn one to one in whole pixels, it is cut
    // to the bands in its own texels, which draws the same pixels as scissors would.
    const bool straightBands = !_device.capabilities().trianglesSampleAsCopies && count == 1 &&
                               drawsOnePictureExactly(node, m, paint);
    struct InBands {
        int& depth;
        explicit InBands(int& d) : depth(d) { ++depth; }
        ~InBands() { --depth; }
    } inBands(_inBands);
    for (const IntRect& band : bands) {
        if (band.empty()) continue;
        if (_device.capabilities().trianglesSampleAsCopies) {
            // Cut on the CPU, so that the bands go out in one run.
            const double l = band.x, t = band.y, r = band.x + band.w, b = band.y + band.h;
            ConvexClip previous = surface().convex;
            surface().convex = ConvexClip({{l, t}, {r, t}, {r, b}, {l, b}}).within(previous);
            if (!surface().convex.closed()) drawCuts(node, m, paint, cuts + 1, count - 1);
            surface().convex = std::move(previous);
            continue;
        }
        if (straightBands) continue;
        const auto previous = surface().clip;
        if (pushClip(band)) drawCuts(node, m, paint, cuts + 1, count - 1);
        popClip(previous);
    }
    if (straightBands) {
        // One picture one to one: its parts in the bands, in whole texels, go out in one run.
        std::vector<IntRect> bandsOnSurface;
        for (const IntRect& band : bands) {
            IntRect r = band.intersection(surface().bounds);
            if (surface().clip) r = r.intersection(*surface().clip);
            if (!r.empty()) bandsOnSurface.push_back(r);
        }
        _bands = &bandsOnSurface;
        drawCuts(node, m, paint, cuts + 1, count - 1);
        _bands = nullptr;
    }
    // The opening's layer, unless the part drawn misses it (its box is not cut to the part: see
    // drawCuts).
    if (!hole.empty() && (!surface().clip || !hole.intersection(*surface().clip).empty())) {
        const LayerOwner owner = layerOwner(node, cut, m, paint, hole);
        drawLayer(
            hole, [&](const Matrix& shift) { drawCuts(node, m.concat(shift), paint, cuts + 1, count - 1); },
            [&](const Matrix& shift) { drawCutMask(cut, m, shift); }, &owner);
    }
    return true;
}

bool RenderPass::drawsOnePictureExactly(const DisplayObject& node, const Matrix& m,
                                        const Paint& paint) const {
    if (!node.filters.empty()) return false;
    const DisplayObject* only = &node;
    Matrix placed = m;
    Paint drawn = paint;
    if (node.kind() != NodeKind::Bitmap) {
        // A plain group of one picture.
        if (node.kind() != NodeKind::Container && node.kind() != NodeKind::Sprite) return false;
        if (node.kind() == NodeKind::Sprite && !static_cast<const Sprite&>(node).graphics.empty())
            return false;
        const auto& children = static_cast<const DisplayObjectContainer&>(node).children();
        if (children.size() != 1) return false;
        only = children.front().get();
        if (only->kind() != NodeKind::Bitmap || !only->visible() || only->isMask() || only->mask() ||
            only->clipRect() || !only->filters.empty())
            return false;
        placed = only->matrix().concat(m);
        drawn = Paint::inside(paint, only->colorTransform(), only->alpha(), only->filters);
    }
    // Copies of parts of it then draw what copies of all of it do: one to one, whole pixels, and
    // a paint that only modulates (added colour and bakes are drawn whole).
    return drawn.modulatesOnly() && placed.a == 1 && placed.d == 1 && placed.b == 0 && placed.c == 0 &&
           placed.tx == std::floor(placed.tx) && placed.ty == std::floor(placed.ty);
}

void RenderPass::drawLayer(const IntRect& box, const Drawing& content, const Drawing& mask,
                           const LayerOwner* owner) {
    // Combined on the CPU (the software renderer), a layer goes on a page, in a place kept for
    // its node, so that it joins the page's run; one that holds what it held the frame before
    // (a panel's round-cornered bars at rest, a still torch's opening) is drawn from there alone.
    KeptLayer* kept = nullptr;
    if (owner && owner->node && !_device.capabilities().customBlend && _atlas.takes(box.w, box.h)) {
        kept = &_keptLayers[owner->node];
        kept->frame = _frame;
        if (kept->slot && kept->version && kept->version == owner->version && kept->box == box) {
            submitKeptLayer(*kept);
            return;
        }
    }
    DeviceTexture* contentTarget = _targets.acquireTarget(box.w, box.h);
    DeviceTexture* maskTarget = contentTarget ? _targets.acquireTarget(box.w, box.h) : nullptr;
    if (!maskTarget) {
        if (contentTarget) _targets.release(contentTarget);
        static bool said = false;
        noteOnce(said, "renderer: no render targets; masks cut to their bounding boxes");
        const auto previous = surface().clip;
        if (pushClip(box)) content(Matrix{});
        popClip(previous);
        return;
    }
    ++_layers;
    _layerArea += double(box.w) * box.h;
    const Matrix shift{1, 0, 0, 1, double(-box.x), double(-box.y)};
    const Matrix view = surface().view.concat(shift);
    enterSurface(contentTarget, view, box.w, box.h, true);
    content(shift);
    leaveSurface();

    const bool wasCoverage = _coverage;
    _coverage = true;
    enterSurface(maskTarget, view, box.w, box.h, true);
    mask(shift);
    leaveSurface();
    _coverage = wasCoverage;

    const IntRect part{0, 0, box.w, box.h};
    const Rectangle placed{double(box.x), double(box.y), double(box.w), double(box.h)};
    if (_device.capabilities().customBlend) {
        // Keep the content by the mask's alpha, then composite the premultiplied result.
        enterSurface(contentTarget, view, box.w, box.h, false);
        submitQuad(*maskTarget, Blend::KeepByAlpha, Matrix{}, Rectangle{0, 0, double(box.w), double(box.h)},
                   Rgba{}, part);
        leaveSurface();
        submitQuad(*contentTarget, Blend::Premultiplied, Matrix{}, placed, Rgba{}, part);
    } else {
        // No custom blend modes (the software renderer): combine on the CPU.
        std::vector<uint32_t> pixels, coverage;
        enterSurface(contentTarget, view, box.w, box.h, false);
        bool ok = _device.readPixels(part, pixels);
        leaveSurface();
        enterSurface(maskTarget, view, box.w, box.h, false);
        ok = ok && _device.readPixels(part, coverage);
        leaveSurface();
        if (ok && kept) {
            pixels::unpremultiply(pixels, &coverage);
            keepLayer(*kept, box, pixels, owner->version);
            if (kept->slot) {
                submitKeptLayer(*kept);
                ok = false;
            }
        }
        DeviceTexture* scratch = ok ? _targets.acquireTexture(box.w, box.h) : nullptr;
        if (scratch) {
            pixels::unpremultiply(pixels, &coverage);
            std::vector<uint32_t> full(static_cast<std::size_t>(scratch->width()) * scratch->height(), 0);
            for (int y = 0; y < box.h; ++y) {
                std::copy_n(&pixels[static_cast<std::size_t>(y) * box.w], box.w,
                            &full[static_cast<std::size_t>(y) * scratch->width()]);
            }
            _device.updateTexture(*scratch, full.data());
            submitQuad(*scratch, Blend::Normal, Matrix{}, placed, Rgba{}, part);
            _targets.release(scratch);
        }
    }
    _targets.release(maskTarget);
    _targets.release(contentTarget);
}

void RenderPass::keepLayer(KeptLayer& kept, const IntRect& box, const std::vector<uint32_t>& pixels,
                           const std::optional<uint64_t>& version) {
    kept.version.reset();
    kept.box = box;
    // A place a little larger than the layer, so that one that grows a little (a bar easing to a
    // new length) keeps it.
    const IntRect place = kept.slot ? kept.slot.rect() : IntRect{};
    if (!kept.slot || place.w < box.w || place.h < box.h) {
        kept.slot = {};
        const bool spare = _atlas.takes(box.w + kKeptLayerSpare, box.h + kKeptLayerSpare);
        const int width = box.w + (spare ? kKeptLayerSpare : 0),
                  height = box.h + (spare ? kKeptLayerSpare : 0);
        _keptPixels.assign(std::size_t(width) * height, 0);
        for (int y = 0; y < box.h; ++y)
            std::copy_n(&pixels[std::size_t(y) * box.w], box.w, &_keptPixels[std::size_t(y) * width]);
        kept.slot = _atlas.place(width, height, _keptPixels.data(), true);
    } else {
        _keptPixels.assign(std::size_t(place.w) * place.h, 0);
        for (int y = 0; y < box.h; ++y)
            std::copy_n(&pixels[std::size_t(y) * box.w], box.w, &_keptPixels[std::size_t(y) * place.w]);
        _atlas.update(kept.slot, _keptPixels.data());
    }
    if (kept.slot) kept.version = version;
}

void RenderPass::submitKeptLayer(const KeptLayer& kept) {
    const IntRect on = kept.slot.rect();
    const IntRect& box = kept.box;
    submitQuad(*kept.slot.page(), Blend::Normal, Matrix{},
               Rectangle{double(box.x), double(box.y), double(box.w), double(box.h)}, Rgba{},
               IntRect{on.x, on.y, box.w, box.h});
}

bool RenderPass::pushClip(const IntRect& rect) {
    Surface& s = surface();
    IntRect r = rect.intersection(s.bounds);
    if (s.clip) r = r.intersection(*s.clip);
    s.clip = r;
    _device.setClip(&r);
    return !r.empty();
}

void RenderPass::popClip(const std::optional<IntRect>& previous) {
    Surface& s = surface();
    s.clip = previous;
    _device.setClip(previous ? &*previous : nullptr);
}

void RenderPass::enterSurface(DeviceTexture* target, const Matrix& view, int width, int height, bool clear) {
    _surfaces.push_back({target, view, {0, 0, width, height}, std::nullopt, {}});
    _device.setTarget(target);
    if (clear) _device.clear(Rgba{0, 0, 0, 0});
}

void RenderPass::leaveSurface() {
    _surfaces.pop_back();
    const Surface& s = surface();
    _device.setTarget(s.target);
    if (s.clip) _device.setClip(&*s.clip);
}

// ---- textures and draws ----

RenderPass::PictureTexture RenderPass::pictureTexture(const std::shared_ptr<const PixelData>& picture,
                                                      bool smooth) {
    TextureCache::Key key;
    key.source = picture.get();
    key.kind = TextureCache::Kind::Picture;
    key.params[0] = smooth;
    auto drawn = [&picture, smooth](const TextureCache::Entry& e) {
        // A texture of its own may hold only the picture's visible part, at -pad.
        const bool part = e.texture && (e.padX != 0 || e.padY != 0 || e.texture->width() != picture->width() ||
                                        e.texture->height() != picture->height());
        const Rectangle local = part ? Rectangle{double(-e.padX), double(-e.padY), double(e.texture->width()),
                                                 double(e.texture->height())}
                                     : Rectangle{0, 0, double(picture->width()), double(picture->height())};
        return PictureTexture{e.drawn(),
                              e.source(),
                              e.opaque,
                              local,
                              e.tiles.empty() ? nullptr : &e.tiles,
                              e.seeThrough,
                              e.white,
                              e.surround,
                              Rectangle{0, 0, double(picture->width()), double(picture->height())},
                              picture.get(),
                              smooth};
    };
    if (auto* e = _textures.find(key, picture, picture->version())) return drawn(*e);
    const int w = picture->width(), h = picture->height();
    const int limit = _device.capabilities().maxTextureSize;
    if (w > limit || h > limit) {
        log("renderer: picture '", picture->source, "' (", w, " x ", h,
            ") is larger than the largest texture");
        return drawn(_textures.store(key, picture, picture->version(), nullptr));
    }
    if (auto* e = surroundedTexture(key, picture, smooth)) return drawn(*e);
    std::vector<uint32_t> white;
    if (!picture->hasPixels()) white = pixels::of(*picture);
    const uint32_t* argb = picture->hasPixels() ? picture->pixels().data() : white.data();
    if (_atlas.takes(w, h)) {
        // Changed pixels go where the old ones were.
        if (auto* older = _textures.findOlder(key, picture); older && older->slot) {
            _atlas.update(older->slot, argb);
            _textures.renewed(*older, picture->version());
            older->opaqueParts = HiddenParts::opaqueParts(argb, w, h);
            older->white = allWhite(argb, w, h);
            return drawn(*older);
        }
        if (auto slot = _atlas.place(w, h, argb, smooth)) {
            auto& entry = _textures.store(key, picture, picture->version(), std::move(slot));
            entry.opaqueParts = HiddenParts::opaqueParts(argb, w, h);
            entry.white = allWhite(argb, w, h);
            return drawn(entry);
        }
    }
    // Large pictures mostly clear (frames, cut-outs) go on the pages in pieces, the clear ones
    // left out. On the device, a large picture needs no copy in memory when it can be read again.
    if (auto tiles = tilesOf(argb, w, h, smooth); !tiles.empty()) {
        auto& entry = _textures.store(key, picture, picture->version(), std::move(tiles));
        entry.opaqueParts = HiddenParts::opaqueParts(argb, w, h);
        picture->dropPixels();
        entry.onlyCopy = picture->pixelsDropped();
        return drawn(entry);
    }
    // A large picture of one opaque colour but for a small part (a torch's mask, dark all round its
    // opening): a texture of that part alone, with a few texels of the colour around it for
    // smoothing, and the rest drawn as fills of the colour where it shows.
    if (const IntRect part = surroundedPart(argb, w, h); !part.empty()) {
        std::vector<uint32_t> held(std::size_t(part.w) * part.h);
        for (int y = 0; y < part.h; ++y)
            std::copy_n(argb + std::size_t(part.y + y) * w + part.x, part.w, &held[std::size_t(y) * part.w]);
        auto texture = _device.createTexture(part.w, part.h, held.data(), smooth);
        auto& entry = _textures.store(key, picture, picture->version(), std::move(texture), -part.x, -part.y);
        if (entry.texture) {
            entry.surround = argb[0];
            entry.opaqueParts = HiddenParts::opaqueParts(argb, w, h);
            entry.seeThrough = seeThroughBounds(argb, w, h);
            picture->dropPixels();
        }
        return drawn(entry);
    }
    // Other large pictures get textures of their own, of their visible part only: clear texels cost
    // fill and memory and draw nothing. A clear edge is kept, so smoothed edges blend as before.
    const IntRect seen = pixels::visibleBounds(argb, w, h, 1);
    if (seen.empty()) return drawn(_textures.store(key, picture, picture->version(), nullptr));
    std::vector<uint32_t> part;
    const uint32_t* upload = argb;
    if (seen.w != w || seen.h != h) {
        part.resize(std::size_t(seen.w) * seen.h);
        for (int y = 0; y < seen.h; ++y)
            std::copy_n(argb + std::size_t(seen.y + y) * w + seen.x, seen.w, &part[std::size_t(y) * seen.w]);
        upload = part.data();
    }
    auto texture = _device.createTexture(seen.w, seen.h, upload, smooth);
    auto& entry = _textures.store(key, picture, picture->version(), std::move(texture), -seen.x, -seen.y);
    // Large pictures have textures of their own, so blending them or not never splits a run.
    entry.opaque = std::all_of(upload, upload + std::size_t(seen.w) * seen.h,
                               [](uint32_t p) { return p >> 24 == 0xff; });
    if (entry.texture) {
        entry.opaqueParts = HiddenParts::opaqueParts(argb, w, h);
        entry.seeThrough = seeThroughBounds(argb, w, h);
        picture->dropPixels();
        entry.onlyCopy = picture->pixelsDropped();
    }
    return drawn(entry);
}

// A picture read only in part (one opaque colour all round it) goes on the device as the
// surround path below would put it there, from that part, without its whole size in memory.
// It is never one for pieces: at most a sixteenth of it is not opaque, so nearly all its pieces show.
TextureCache::Entry* RenderPass::surroundedTexture(const TextureCache::Key& key,
                                                   const std::shared_ptr<const PixelData>& picture, bool smooth) {
    const PixelData::Part* kept = picture->keptPart();
    const int w = picture->width(), h = picture->height();
    if (!kept || picture->surround() >> 24 != 0xff || int64_t(w) * h < kSurroundedMinPixels || _atlas.takes(w, h))
        return nullptr;
    const IntRect differs{kept->x, kept->y, kept->w, kept->h};
    const IntRect part = surroundedPart(differs, w, h);
    if (part.empty()) return nullptr;
    const uint32_t surround = picture->surround();
    const std::vector<uint32_t>& inner = picture->keptPixels();
    // A row of the whole picture, made from the part and the colour.
    std::vector<uint32_t> line(w);
    auto row = [&](int y) -> const uint32_t* {
        std::fill(line.begin(), line.end(), surround);
        if (y >= differs.y && y < differs.y + differs.h)
            std::copy_n(&inner[std::size_t(y - differs.y) * differs.w], differs.w, &line[differs.x]);
        return line.data();
    };
    std::vector<uint32_t> held(std::size_t(part.w) * part.h);
    for (int y = 0; y < part.h; ++y) std::copy_n(row(part.y + y) + part.x, part.w, &held[std::size_t(y) * part.w]);
    auto texture = _device.createTexture(part.w, part.h, held.data(), smooth);
    auto& entry = _textures.store(key, picture, picture->version(), std::move(texture), -part.x, -part.y);
    if (entry.texture) {
        entry.surround = surround;
        entry.opaqueParts = HiddenParts::opaqueParts(row, w, h);
        // The colour all round is opaque, so what is not lies within the part.
        IntRect through = seeThroughBounds(inner.data(), differs.w, differs.h);
        if (!through.empty()) through.x += differs.x, through.y += differs.y;
        entry.seeThrough = through;
    }
    return &entry;
}

std::vector<TextureCache::Tile> RenderPass::tilesOf(const uint32_t* argb, int width, int height, bool smooth) {
    const int across = (width + kTile - 1) / kTile, down = (height + kTile - 1) / kTile;
    // A piece is needed when anything within a pixel of it shows: smoothing reaches that far.
    std::vector<IntRect> needed;
    for (int ty = 0; ty < down; ++ty) {
        for (int tx = 0; tx < across; ++tx) {
            const IntRect part{tx * kTile, ty * kTile, std::min(kTile, width - tx * kTile),
                               std::min(kTile, height - ty * kTile)};
            const int x0 = std::max(0, part.x - 1), x1 = std::min(width, part.x + part.w + 1);
            const int y0 = std::max(0, part.y - 1), y1 = std::min(height, part.y + part.h + 1);
            bool shows = false;
            for (int y = y0; y < y1 && !shows; ++y) {
                const uint32_t* row = argb + std::size_t(y) * width;
                shows = std::any_of(row + x0, row + x1, [](uint32_t p) { return p >> 24 != 0; });
            }
            if (shows) needed.push_back(part);
        }
    }
    if (needed.empty() || needed.size() * 4 > std::size_t(across) * down * 3) return {};
    // Neighbours in a row go on the page as one strip: fewer draws.
    std::vector<IntRect> strips;
    for (const IntRect& part : needed) {
        if (!strips.empty()) {
            IntRect& last = strips.back();
            if (last.y == part.y && last.x + last.w == part.x && _atlas.takes(last.w + part.w + 2, part.h + 2)) {
                last.w += part.w;
                continue;
            }
        }
        strips.push_back(part);
    }
    // Each strip cut to what shows in it and a pixel around that (smoothing reaches a pixel), so
    // a frame's thin border does not cost a whole strip's height.
    for (IntRect& part : strips) {
        const IntRect around =
            IntRect{part.x - 1, part.y - 1, part.w + 2, part.h + 2}.intersection({0, 0, width, height});
        part = pixels::visibleBounds(argb, width, around, 1).intersection(part);
    }
    // Each strip with a ring of its neighbours' pixels (its own edge at the picture's edge), so
    // that smoothing samples across the cut as it would in one texture.
    std::vector<TextureCache::Tile> tiles;
    std::vector<uint32_t> piece;
    for (const IntRect& part : strips) {
        const int pw = part.w + 2, ph = part.h + 2;
        piece.resize(std::size_t(pw) * ph);
        for (int y = 0; y < ph; ++y) {
            const uint32_t* row = argb + std::size_t(std::clamp(part.y + y - 1, 0, height - 1)) * width;
            for (int x = 0; x < pw; ++x) piece[std::size_t(y) * pw + x] = row[std::clamp(part.x + x - 1, 0, width - 1)];
        }
        auto slot = _atlas.place(pw, ph, piece.data(), smooth);
        if (!slot) return {};
        tiles.push_back({std::move(slot), part});
    }
    return tiles;
}

void RenderPass::submitPicture(const PictureTexture& t, Blend blend, const Matrix& m, Rgba color) {
    if (t.surround && !_shown) {
        submitSurrounded(t, blend, m, color);
        return;
    }
    if (!t.tiles) {
        submitShown(*t.texture, blend, m, t.local, color, t.source);
        return;
    }
    for (const auto& tile : *t.tiles) {
        DeviceTexture* page = tile.slot.page();
        if (!page) continue;
        const IntRect on = tile.slot.rect();
        const Rectangle local{double(tile.part.x), double(tile.part.y), double(tile.part.w), double(tile.part.h)};
        submitShown(*page, blend, m, local, color, IntRect{on.x + 1, on.y + 1, on.w - 2, on.h - 2});
    }
}

IntRect RenderPass::visibleOnSurface() {
    IntRect seen = surface().bounds;
    if (surface().clip) seen = seen.intersection(*surface().clip);
    return seen;
}

// A picture held only in part (see pictureTexture): the part where the whole picture's copy would
// put it, and fills of its colour over the rest where that shows.
void RenderPass::submitSurrounded(const PictureTexture& t, Blend blend, const Matrix& m, Rgba color) {
    _reach.reachesEverywhere();  // only what shows within the part is drawn
    const Rectangle& part = t.local;
    const IntRect held{int(part.x), int(part.y), int(part.width), int(part.height)};
    const IntRect seen = visibleOnSurface();
    if (seen.empty()) return;
    Matrix placed = m;
    if (!_device.capabilities().trianglesSampleAsCopies && !surface().convex.active() && axisAligned(m) &&
        m.a > 0 && m.d > 0) {
        // SDL's software renderer places a copy at its position cut to whole pixels, and cuts a
        // scaled copy that reaches past its target to the texels it shows (SdlRenderDevice): the
        // part goes as those of its texels, where the whole picture's copy would put them.
        const float x = float(m.tx), y = float(m.ty), w = float(m.a * t.whole.width),
                    h = float(m.d * t.whole.height);
        const int pictureW = int(t.whole.width), pictureH = int(t.whole.height);
        if (w == float(pictureW) && h == float(pictureH)) {
            placed.tx = std::trunc(x), placed.ty = std::trunc(y);
        } else {
            // The device's target as it is (a pooled target may be larger than the surface).
            IntRect target{0, 0, 0, 0};
            if (surface().target)
                target.w = surface().target->width(), target.h = surface().target->height();
            else
                _device.outputSize(target.w, target.h);
            IntRect shown = target;
            if (surface().clip) shown = shown.intersection(*surface().clip);
            const bool inside = x >= target.x && y >= target.y && x + w <= target.x + target.w &&
                                y + h <= target.y + target.h;
            const double shownArea =
                std::max(0.0, std::min<double>(x + w, target.x + target.w) - std::max<double>(x, target.x)) *
                std::max(0.0, std::min<double>(y + h, target.y + target.h) - std::max<double>(y, target.y));
            if (!inside && shownArea * 2 < double(w) * h) {
                const double scaleX = double(w) / pictureW, scaleY = double(h) / pictureH;
                const int x0 = std::max(0, int(std::floor((shown.x - x) / scaleX)) - 1);
                const int y0 = std::max(0, int(std::floor((shown.y - y) / scaleY)) - 1);
                const int x1 = std::min(pictureW, int(std::ceil((shown.x + shown.w - x) / scaleX)) + 1);
                const int y1 = std::min(pictureH, int(std::ceil((shown.y + shown.h - y) / scaleY)) + 1);
                const IntRect needed{x0, y0, x1 - x0, y1 - y0};
                if (needed.empty()) return;
                QuadCopy q;
                q.color = color;
                q.x = float(x + x0 * scaleX), q.y = float(y + y0 * scaleY);
                q.w = float((x1 - x0) * scaleX), q.h = float((y1 - y0) * scaleY);
                _runs.addFill(double(q.w) * q.h);
                if (held.intersection(needed) == needed) {
                    // All that shows is in the part.
                    q.source = {needed.x - held.x, needed.y - held.y, needed.w, needed.h};
                    _device.copy(*t.texture, blend, q);
                    return;
                }
                // More shows (the picture shrunk off part of its target, for a moment): those
                // texels in a texture of their own, the part's from the picture (which keeps
                // that part when it lets its pixels go).
                std::vector<uint32_t> texels(std::size_t(needed.w) * needed.h, *t.surround);
                const IntRect in = held.intersection(needed);
                for (int ty = in.y; ty < in.y + in.h; ++ty)
                    for (int tx = in.x; tx < in.x + in.w; ++tx)
                        texels[std::size_t(ty - needed.y) * needed.w + tx - needed.x] =
                            t.picture->getPixel32(tx, ty);
                if (auto scratch = _device.createTexture(needed.w, needed.h, texels.data(), t.smooth)) {
                    _device.copy(*scratch, blend, q);
                    _device.flush();  // before the texture goes
                }
                return;
            }
        }
    }
    submitQuad(*t.texture, blend, placed, part, color, t.source);
    // The rest, as fills where it shows: only coverage counts in a mask, so there they may
    // overlap the part's edge of the same colour, leaving no seam between them.
    const double lap = _coverage ? 1 : 0;
    const double l = part.x + lap, top = part.y + lap, r = part.right() - lap, b = part.bottom() - lap;
    const Rectangle& all = t.whole;
    const Rectangle rest[4] = {{all.x, all.y, all.width, top - all.y},
                               {all.x, b, all.width, all.bottom() - b},
                               {all.x, top, l - all.x, b - top},
                               {r, top, all.right() - r, b - top}};
    const uint32_t argb = *t.surround;
    const Rgba fill{uint8_t((argb >> 16 & 0xff) * color.r / 255), uint8_t((argb >> 8 & 0xff) * color.g / 255),
                    uint8_t((argb & 0xff) * color.b / 255), color.a};
    for (const Rectangle& piece : rest) {
        if (piece.width <= 0 || piece.height <= 0) continue;
        if (outward(placed.transformRect(piece)).intersection(seen).empty()) continue;
        const Point corners[4] = {
            placed.transform({piece.x, piece.y}), placed.transform({piece.right(), piece.y}),
            placed.transform({piece.right(), piece.bottom()}), placed.transform({piece.x, piece.bottom()})};
        _vertices.resize(4);
        for (int i = 0; i < 4; ++i)
            _vertices[i] = DeviceVertex{float(corners[i].x), float(corners[i].y), fill, 0, 0};
        submitTriangles(nullptr, blend == Blend::Opaque ? Blend::Normal : blend, kQuadIndices);
    }
}

void RenderPass::submitShown(DeviceTexture& texture, Blend blend, const Matrix& m, const Rectangle& local,
                             Rgba color, const IntRect& source) {
    if (!_shown) {
        submitQuad(texture, blend, m, local, color, source);
        return;
    }
    // Pieces hold the picture one texel per pixel of it, so a part of a piece is the same part
    // of its texels.
    const IntRect whole{int(local.x), int(local.y), int(local.width), int(local.height)};
    const IntRect from = source.empty() ? IntRect{0, 0, texture.width(), texture.height()} : source;
    for (const IntRect& part : *_shown) {
        const IntRect cut = part.intersection(whole);
        if (cut.empty()) continue;
        submitQuad(texture, blend, m, Rectangle{double(cut.x), double(cut.y), double(cut.w), double(cut.h)}, color,
                   IntRect{from.x + cut.x - whole.x, from.y + cut.y - whole.y, cut.w, cut.h});
    }
}

RenderPass::MadeImage RenderPass::variantTexture(const std::shared_ptr<const PixelData>& picture,
                                                 TextureCache::Kind kind, const Paint* paint) {
    TextureCache::Key key;
    key.source = picture.get();
    key.kind = kind;
    if (paint) key.params = paint->key();
    if (auto* e = _textures.find(key, picture, picture->version())) return madeImage(e);
    const bool bake = kind == TextureCache::Kind::Baked && paint;
    const auto argb = bake ? pixels::baked(*picture, *paint) : pixels::whiteSilhouette(*picture);
    // A bake may change every frame (a colour animation): it keeps a texture of its own rather
    // than churn the pages.
    return storeMade(key, picture, picture->version(), picture->width(), picture->height(), argb.data(), 0, 0,
                     !bake);
}

RenderPass::MadeImage RenderPass::storeMade(const TextureCache::Key& key, const std::shared_ptr<const void>& owner,
                                            uint64_t version, int width, int height, const uint32_t* argb, int padX,
                                            int padY, bool onPage) {
    if (onPage && _atlas.takes(width, height)) {
        if (auto slot = _atlas.place(width, height, argb, true)) {
            auto& entry = _textures.store(key, owner, version, std::move(slot));
            entry.padX = padX, entry.padY = padY;
            return madeImage(&entry);
        }
    }
    auto texture = _device.createTexture(width, height, argb, true);
    return madeImage(&_textures.store(key, owner, version, std::move(texture), padX, padY));
}

RenderPass::MadeImage RenderPass::madeImage(const TextureCache::Entry* e) {
    if (!e || !e->drawn()) return {};
    const IntRect source = e->source();
    const int w = e->texture ? e->texture->width() : source.w, h = e->texture ? e->texture->height() : source.h;
    return {e->drawn(), source, Rectangle{double(-e->padX), double(-e->padY), double(w), double(h)}};
}

void RenderPass::submitQuad(DeviceTexture& texture, Blend blend, const Matrix& m, const Rectangle& local,
                            Rgba color, const IntRect& source) {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (!source.empty()) {
        u0 = float(source.x) / texture.width(), v0 = float(source.y) / texture.height();
        u1 = float(source.x + source.w) / texture.width(), v1 = float(source.y + source.h) / texture.height();
    }
    const Point corners[4] = {m.transform({local.x, local.y}), m.transform({local.right(), local.y}),
                              m.transform({local.right(), local.bottom()}),
                              m.transform({local.x, local.bottom()})};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    _vertices.resize(4);
    for (int i = 0; i < 4; ++i) {
        _vertices[i] = DeviceVertex{static_cast<float>(corners[i].x), static_cast<float>(corners[i].y), color,
                                    us[i], vs[i]};
    }
    if (surface().convex.active()) {
        // Inside a convex mask: the quad's part within it, as triangles.
        submitTriangles(&texture, blend, kQuadIndices);
        return;
    }
    QuadCopy q;
    q.color = color;
    q.source = source;
    if (axisAligned(m)) {
        double x = m.a * local.x + m.tx, w = m.a * local.width;
        double y = m.d * local.y + m.ty, h = m.d * local.height;
        if (w < 0) x += w, w = -w, q.flipX = true;
        if (h < 0) y += h, h = -h, q.flipY = true;
        q.x = static_cast<float>(x), q.y = static_cast<float>(y), q.w = static_cast<float>(w),
        q.h = static_cast<float>(h);
        // Only the pixels on the surface (and inside its clip) are touched.
        IntRect seen = surface().bounds;
        if (surface().clip) seen = seen.intersection(*surface().clip);
        const double across = std::min(x + w, double(seen.x + seen.w)) - std::max(x, double(seen.x));
        const double down = std::min(y + h, double(seen.y + seen.h)) - std::max(y, double(seen.y));
        _runs.addFill(std::max(0.0, across) * std::max(0.0, down));
        _device.copy(texture, blend, q);
        return;
    }
    _runs.addFill(std::abs(m.determinant()) * local.width * local.height);
    const double norm = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    if (std::abs(m.a * m.c + m.b * m.d) <= 1e-7 * norm) {
        // Turned and scaled along its own axes, maybe mirrored: a turned copy does it.
        const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        const Point centre = m.transform({local.x + local.width / 2, local.y + local.height / 2});
        q.w = static_cast<float>(sx * local.width);
        q.h = static_cast<float>(sy * local.height);
        q.x = static_cast<float>(centre.x - sx * local.width / 2);
        q.y = static_cast<float>(centre.y - sy * local.height / 2);
        q.angle = std::atan2(m.b, m.a) * 180 / kPi;
        q.flipY = m.determinant() < 0;
        _device.copy(texture, blend, q);
        return;
    }
    // Skewed: the four corners through the full matrix.
    _device.triangles(&texture, blend, _vertices, kQuadIndices);
}

void RenderPass::submitTriangles(DeviceTexture* texture, Blend blend, const std::vector<int>& given) {
    const std::vector<int>* indices = &given;
    if (const ConvexClip& convex = surface().convex; convex.active()) {
        _clipped.clear();
        _clippedIndices.clear();
        convex.clipTriangles(_vertices, given, _clipped, _clippedIndices);
        if (_clippedIndices.empty()) return;  // wholly outside
        _vertices.swap(_clipped);
        indices = &_clippedIndices;
    }
    if (!texture) {
        // Solid colours from a white texel of the page in use: no new run.
        if (const auto white = _atlas.white(_device.lastTexture()); white.page) {
            texture = white.page;
            for (DeviceVertex& v : _vertices) v.u = white.u, v.v = white.v;
        }
    }
    double area = 0;
    for (std::size_t i = 0; i + 2 < indices->size(); i += 3) {
        const DeviceVertex &a = _vertices[(*indices)[i]], &b = _vertices[(*indices)[i + 1]],
                           &c = _vertices[(*indices)[i + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    _runs.addFill(area);
    _device.triangles(texture, blend, _vertices, *indices);
}

const ShapeMesh& RenderPass::meshFor(const DisplayObject& owner, const Graphics& graphics) {
    const std::weak_ptr<const Object> weak = owner.weak_from_this();
    const std::weak_ptr<const Object> none;
    const bool shared = weak.owner_before(none) || none.owner_before(weak);
    CachedMesh& cached = _meshes[&graphics];
    const bool same = shared && !cached.owner.owner_before(weak) && !weak.owner_before(cached.owner) &&
                      !cached.owner.expired();
    if (!same || cached.version != graphics.version()) {
        // Objects not held by a shared pointer cannot be told apart from a later one at the
        // same address: they get a fresh mesh each time.
        cached.owner = shared ? weak : std::weak_ptr<const Object>{};
        cached.version = graphics.version();
        cached.mesh = ShapeMesh::of(graphics);
    }
    cached.lastUsed = _frame;
    return cached.mesh;
}

}  // namespace platform
