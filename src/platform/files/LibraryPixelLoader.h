#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/MainThreadQueue.h"
#include "platform/files/AssetFiles.h"
#include "platform/files/BackgroundWorker.h"
#include "platform/library/PixelLoader.h"

namespace platform {

class Runtime;

// Reads the art library's pictures from the assets folder: a picture's source names its PNG
// under the library folder; a clip's source names a folder holding one PNG per frame, "1.png"
// for the first. A symbol with no file gives nullptr (the library then shows its size only).
//
// Given a queue, pictures read ahead are decoded on a worker of its own, from the queue's next
// drain on (once the frame that asked is drawn), and handed over through the queue; a picture
// asked for while its decode waits is decoded at once instead, and one asked for while its decode
// runs waits for it. Without one they are decoded at the call, so runs on the virtual clock in
// tests stay as repeatable as the files' synchronous reads.
class LibraryPixelLoader : public PixelLoader {
public:
    LibraryPixelLoader(std::shared_ptr<AssetFiles> assets, std::string folder = "library",
                       std::shared_ptr<MainThreadQueue> aheadQueue = nullptr);
    ~LibraryPixelLoader() override;

    std::shared_ptr<PixelData> load(const SymbolDefinition& symbol, int frame) override;
    void loadAhead(const SymbolDefinition& symbol, int frame, Loaded done) override;

    // The file name of a picture or of one frame of a clip, relative to the assets folder.
    std::string fileFor(const SymbolDefinition& symbol, int frame) const;

private:
    struct Decode;

    std::shared_ptr<AssetFiles> _assets;
    std::string _folder;
    std::shared_ptr<MainThreadQueue> _queue;
    std::map<std::string, std::shared_ptr<Decode>> _decodes;  // by file, game thread only
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::unique_ptr<BackgroundWorker> _worker;  // last: its job ends before the rest goes
};

// Start-up: the runtime's library reads the default art (the manifest in the assets folder)
// and its pictures through a LibraryPixelLoader, reading ahead on a worker when asked. False,
// logged, when the manifest is missing.
bool useDefaultArt(Runtime& runtime, std::shared_ptr<AssetFiles> assets, bool readAheadOffThread = false);

}  // namespace platform
