#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/display/Stage.h"

namespace platform {

Renderer::Renderer(std::unique_ptr<RenderDevice> device)
    : _device(std::move(device)),
      _batch(*_device, _runs),
      _atlas(_batch),
      _targets(_batch),
      _pass(_batch, _textures, _atlas, _targets, _runs) {
    keepFrameOnTarget = !_device->capabilities().glOnCpu;
}

Renderer::~Renderer() {
    _textures.clear();
    _atlas.clear();
    _targets.clear();
}

void Renderer::render(const DisplayObject& root, const std::shared_ptr<const PixelData>& ahead, bool aheadSmooth) {
    int width = 0, height = 0;
    _device->outputSize(width, height);
    beginFrame(ahead, aheadSmooth);
    drawOn(root, nullptr, nullptr, width, height);
    endFrame();
}

void Renderer::beginFrame(const std::shared_ptr<const PixelData>& ahead, bool aheadSmooth) {
    _uploadsBefore = _textures.uploads();
    if (ahead) _pass.upload(ahead, aheadSmooth);
    _runs.reset();
    _stats.redrawn = 1;
}

void Renderer::drawOn(const DisplayObject& root, DeviceTexture* target, const IntRect* part, int width,
                      int height, RenderPass::Walk walk) {
    _batch.setTarget(target);
    if (part) _batch.setClip(part);
    // A background over the whole stage paints every pixel: clearing first is fill for nothing.
    if (walk != RenderPass::Walk::Again)
        _lastCover = root.parent() ? nullptr : _cover.find(root, Stage::kWidth, Stage::kHeight, _coverPath);
    const DisplayObject* cover = _lastCover;
    _stats.clearSkipped = cover != nullptr;
    if (!_stats.clearSkipped) {
        _batch.clear(clearColor);
        _runs.addFill(part ? double(part->w) * part->h : double(width) * height);
    }
    if (width > 0 && height > 0) {
        const Matrix view{double(width) / Stage::kWidth, 0, 0, double(height) / Stage::kHeight, 0, 0};
        _pass.draw(root, view, width, height, cover, _coverPath, target, part, walk);
    }
    _batch.flush();
    if (part) _batch.setClip(nullptr);
}

void Renderer::endFrame() {
    _stats.drawRuns = _runs.runs();
    _stats.draws = _runs.draws();
    _stats.layers = _pass.layers();
    _stats.layerArea = _pass.layerArea();
    _stats.uploads = _textures.uploads() - _uploadsBefore;
    _stats.fill = _runs.fill();
    _textures.endFrame();
    _atlas.endFrame();
    _targets.endFrame();
    _pass.endFrame();
}

namespace {
// The pixels a draw's box touches, and one more round them.
IntRect pixelsOf(const DrawBatcher::Box& box) {
    const int x0 = int(std::floor(box.x0)) - 1, y0 = int(std::floor(box.y0)) - 1;
    const int x1 = int(std::ceil(box.x1)) + 1, y1 = int(std::ceil(box.y1)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

std::optional<IntRect> Renderer::guessedBox(const DisplayObject& node, const Matrix& view) {
    if (!node.visible() || node.isMask()) return std::nullopt;
    Rectangle r;
    double pad = 2;
    if (DrawnState::drawnAsOne(node)) {
        r = node.getBounds(nullptr);
        for (const Filter& filter : node.filters) {
            if (const auto* glow = std::get_if<GlowFilter>(&filter)) {
                pad += 2 * std::max(glow->blurX, glow->blurY);
            } else if (const auto* shadow = std::get_if<DropShadowFilter>(&filter)) {
                pad += 2 * std::max(shadow->blurX, shadow->blurY) + std::abs(shadow->distance);
            }
        }
    } else {
        if (!node.hasContent()) return std::nullopt;
        r = node.concatenatedMatrix().transformRect(node.contentBounds());
    }
    r = view.transformRect(r);
    const double scale = std::max(std::abs(view.a), std::abs(view.d));
    pad *= scale;
    return IntRect{int(std::floor(r.x - pad)), int(std::floor(r.y - pad)),
                   int(std::ceil(r.width + 2 * pad)) + 1, int(std::ceil(r.height + 2 * pad)) + 1};
}

void Renderer::renderChanges(const DisplayObject& root, const DrawnChanges& changes,
                             const std::shared_ptr<const PixelData>& ahead, bool aheadSmooth) {
    int width = 0, height = 0;
    _device->outputSize(width, height);
    // A GL back buffer's age may change from frame to frame: where the frame is kept is asked
    // each time, and a frame kept on the window is not on the target, nor the other way round.
    const bool onWindow = keepsOnWindow();
    if (onWindow != _keptOnWindow) _keptValid = false;
    _keptOnWindow = onWindow;
    DeviceTexture* frame = nullptr;
    if (onWindow) {
        _kept.reset();
    } else if (keepFrameOnTarget) {
        if (!_kept || _kept->width() != width || _kept->height() != height) {
            _kept.reset();
            _kept = _batch.createTarget(width, height);
            _keptValid = false;
        }
        frame = _kept.get();
    }
    if (width != _keptWidth || height != _keptHeight) _keptValid = false;
    _keptWidth = width;
    _keptHeight = height;
    beginFrame(ahead, aheadSmooth);
    _changedParts.clear();
    if (!onWindow && !frame) {
        // No target to keep the frame on: the whole frame on the window, every time.
        _kept.reset();
        drawOn(root, nullptr, nullptr, width, height);
        _changedParts.push_back({0, 0, width, height});
        _keptValid = false;
        endFrame();
        return;
    }
    const Matrix view{double(width) / Stage::kWidth, 0, 0, double(height) / Stage::kHeight, 0, 0};
    FrameRegion region(width, height);
    bool whole = !_keptValid || changes.whole;
    if (!whole) {
        for (const void* before : changes.before) {
            if (auto it = _boxes.find(before); it != _boxes.end()) region.add(pixelsOf(it->second));
        }
        for (const DisplayObject* now : changes.now) {
            if (const auto box = guessedBox(*now, view)) region.add(*box);
        }
        // Many parts are joined into fewer; parts over a third of the frame cost more than the
        // frame drawn whole.
        region.joinDownTo(kMostParts);
        whole = region.area() * 3 > region.frameArea();
    }
    _boxesNow.clear();
    if (whole) {
        _batch.setFrame(frame, &_boxesNow, nullptr);
        drawOn(root, frame, nullptr, width, height);
        _changedParts.push_back({0, 0, width, height});
    } else {
        // The first part also finds where every object draws now; with nothing to draw, a walk
        // that draws nothing finds it.
        static const IntRect kNothing{0, 0, 0, 0};
        std::vector<IntRect> parts = region.empty() ? std::vector<IntRect>{kNothing} : region.rects();
        auto drawnOver = [this](const IntRect& r) {
            return std::any_of(_changedParts.begin(), _changedParts.end(),
                               [&r](const IntRect& p) { return p.intersection(r) == r; });
        };
        bool first = true;
        // A part that cut a scaled copy is drawn again over the copy's whole box, which may cut
        // another: a few rounds, then the whole frame (or at once, when they come to half of it).
        for (int round = 0; !parts.empty(); ++round) {
            long area = 0;
            for (const IntRect& part : _changedParts) area += long(part.w) * part.h;
            for (const IntRect& part : parts) area += long(part.w) * part.h;
            if (round == kPartRounds || area * 2 > long(width) * height) {
                _batch.setFrame(frame, nullptr, nullptr);
                drawOn(root, frame, nullptr, width, height);
                _changedParts.assign(1, {0, 0, width, height});
                break;
            }
            FrameRegion more(width, height);
            for (const IntRect& part : parts) {
                _batch.setFrame(frame, first ? &_boxesNow : nullptr, &part);
                // Only a frame walked again records where each object reaches.
                using Walk = RenderPass::Walk;
                drawOn(root, frame, &part, width, height,
                       !first ? Walk::Again : parts.size() > 1 ? Walk::First : Walk::Alone);
                for (const auto& cut : _batch.cutScaledCopies()) more.add(pixelsOf(cut));
                if (!part.empty()) _changedParts.push_back(part);
                first = false;
            }
            if (round == 0) {
                // Where a changed object draws now beyond the guess: drawn too.
                for (const DisplayObject* now : changes.now) {
                    auto it = _boxesNow.find(now);
                    if (it != _boxesNow.end() && !region.covers(pixelsOf(it->second)))
                        more.add(pixelsOf(it->second));
                }
            }
            parts.clear();
            for (const IntRect& part : more.rects()) {
                if (!drawnOver(part)) parts.push_back(part);
            }
        }
        long area = 0;
        for (const IntRect& part : _changedParts) area += long(part.w) * part.h;
        _stats.redrawn = width > 0 && height > 0 ? double(area) / (double(width) * height) : 0;
    }
    _batch.setFrame(nullptr, nullptr, nullptr);
    _boxes.swap(_boxesNow);
    _keptValid = true;
    endFrame();
}

void Renderer::presentChanges() {
    if (!_kept || _keptOnWindow) {
        if (_changedParts.empty()) return;  // nothing changed on the window
        _batch.presentParts(_changedParts);
        return;
    }
    // A GL back buffer holds nothing after a present: the kept frame goes over it whole.
    _batch.setTarget(nullptr);
    QuadCopy whole;
    whole.w = float(_kept->width());
    whole.h = float(_kept->height());
    _batch.copy(*_kept, Blend::Opaque, whole);
    _batch.present();
}

std::shared_ptr<PixelData> Renderer::readKept() {
    if (!_keptValid) return nullptr;
    std::vector<uint32_t> argb;
    _batch.setTarget(_keptOnWindow ? nullptr : _kept.get());
    const bool read = _batch.readPixels({0, 0, _keptWidth, _keptHeight}, argb);
    _batch.setTarget(nullptr);
    if (!read) return nullptr;
    for (auto& px : argb) px |= 0xff000000;
    return std::make_shared<PixelData>(_keptWidth, _keptHeight, std::move(argb));
}

std::shared_ptr<PixelData> Renderer::readFrame() {
    int width = 0, height = 0;
    _device->outputSize(width, height);
    std::vector<uint32_t> argb;
    _batch.setTarget(nullptr);
    if (!_batch.readPixels({0, 0, width, height}, argb)) return nullptr;
    for (auto& px : argb) px |= 0xff000000;
    return std::make_shared<PixelData>(width, height, std::move(argb));
}

void Renderer::finish() {
    std::vector<uint32_t> pixel;
    _batch.setTarget(nullptr);
    _batch.readPixels({0, 0, 1, 1}, pixel);
}

void Renderer::resetTextures() {
    _kept.reset();
    _keptValid = false;
    _textures.clear();
    _atlas.clear();
    _targets.clear();
}

}  // namespace platform
