#include "platform/render/Renderer.h"

#include "platform/display/Stage.h"

namespace platform {

Renderer::Renderer(std::unique_ptr<RenderDevice> device)
    : _device(std::move(device)),
      _batch(*_device, _runs),
      _atlas(_batch),
      _targets(_batch),
      _pass(_batch, _textures, _atlas, _targets, _runs) {}

Renderer::~Renderer() {
    _textures.clear();
    _atlas.clear();
    _targets.clear();
}

void Renderer::render(const DisplayObject& root, const std::shared_ptr<const PixelData>& ahead, bool aheadSmooth) {
    int width = 0, height = 0;
    _device->outputSize(width, height);
    const uint64_t uploadsBefore = _textures.uploads();
    if (ahead) _pass.upload(ahead, aheadSmooth);
    _runs.reset();
    _batch.setTarget(nullptr);
    // A background over the whole stage paints every pixel: clearing first is fill for nothing.
    const DisplayObject* cover = root.parent() ? nullptr : _cover.find(root, Stage::kWidth, Stage::kHeight, _coverPath);
    _stats.clearSkipped = cover != nullptr;
    if (!_stats.clearSkipped) {
        _batch.clear(clearColor);
        _runs.addFill(double(width) * height);
    }
    if (width > 0 && height > 0) {
        const Matrix view{double(width) / Stage::kWidth, 0, 0, double(height) / Stage::kHeight, 0, 0};
        _pass.draw(root, view, width, height, cover, _coverPath);
    }
    _batch.flush();
    _stats.drawRuns = _runs.runs();
    _stats.draws = _runs.draws();
    _stats.layers = _pass.layers();
    _stats.layerArea = _pass.layerArea();
    _stats.uploads = _textures.uploads() - uploadsBefore;
    _stats.fill = _runs.fill();
    _textures.endFrame();
    _atlas.endFrame();
    _targets.endFrame();
    _pass.endFrame();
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
    _textures.clear();
    _atlas.clear();
    _targets.clear();
}

}  // namespace platform
