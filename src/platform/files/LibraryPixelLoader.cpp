#include "platform/files/LibraryPixelLoader.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {

LibraryPixelLoader::LibraryPixelLoader(std::shared_ptr<AssetFiles> assets, std::string folder)
    : _assets(std::move(assets)), _folder(std::move(folder)) {}

std::string LibraryPixelLoader::fileFor(const SymbolDefinition& symbol, int frame) const {
    if (symbol.source.empty()) return {};
    const std::string base = _folder.empty() ? symbol.source : _folder + "/" + symbol.source;
    if (symbol.kind == SymbolKind::Clip) return base + "/" + std::to_string(frame) + ".png";
    return base;
}

std::shared_ptr<PixelData> LibraryPixelLoader::load(const SymbolDefinition& symbol, int frame) {
    if (!_assets) return nullptr;
    const std::string file = fileFor(symbol, frame);
    if (file.empty()) return nullptr;
    return _assets->loadImage(file);
}

bool useDefaultArt(Runtime& runtime, std::shared_ptr<AssetFiles> assets) {
    if (!assets) {
        log("Library: no assets folder for the default art");
        return false;
    }
    const auto manifest = assets->resolve("library/manifest.json");
    if (!manifest || !runtime.library().loadManifest(manifest->string())) {
        log("Library: no art manifest in ", assets->root().string());
        return false;
    }
    runtime.library().setPixelLoader(std::make_shared<LibraryPixelLoader>(std::move(assets)));
    return true;
}

}  // namespace platform
