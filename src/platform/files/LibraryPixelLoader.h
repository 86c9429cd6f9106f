#pragma once
#include <memory>
#include <string>

#include "platform/files/AssetFiles.h"
#include "platform/library/PixelLoader.h"

namespace platform {

class Runtime;

// Reads the art library's pictures from the assets folder: a picture's source names its PNG
// under the library folder; a clip's source names a folder holding one PNG per frame, "1.png"
// for the first. A symbol with no file gives nullptr (the library then shows its size only).
class LibraryPixelLoader : public PixelLoader {
public:
    LibraryPixelLoader(std::shared_ptr<AssetFiles> assets, std::string folder = "library");

    std::shared_ptr<PixelData> load(const SymbolDefinition& symbol, int frame) override;

    // The file name of a picture or of one frame of a clip, relative to the assets folder.
    std::string fileFor(const SymbolDefinition& symbol, int frame) const;

private:
    std::shared_ptr<AssetFiles> _assets;
    std::string _folder;
};

// Start-up: the runtime's library reads the default art (the manifest in the assets folder)
// and its pictures through a LibraryPixelLoader. False, logged, when the manifest is missing.
bool useDefaultArt(Runtime& runtime, std::shared_ptr<AssetFiles> assets);

}  // namespace platform
