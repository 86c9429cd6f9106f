#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Object.h"
#include "platform/display/PixelData.h"
#include "platform/files/BackgroundWorker.h"

namespace platform {

// Read-only access to the application's assets folder. Names come from data files, so they are
// confined to the folder: relative, '/'-separated, no "..", no drive or scheme, and no link that
// leads outside. Refused and missing names give nullopt and one log line.
class AssetFiles : public Object {
public:
    using ReadDone = std::function<void(std::optional<std::string>)>;

    AssetFiles(std::filesystem::path root, std::shared_ptr<MainThreadQueue> queue);
    // The "assets" folder next to the executable.
    static std::shared_ptr<AssetFiles> forApplication(std::shared_ptr<MainThreadQueue> queue);
    ~AssetFiles() override;

    // The name's own form: true when it may be looked up at all.
    static bool isConfinedName(const std::string& name);
    // The existing file a name stands for, inside the folder.
    std::optional<std::filesystem::path> resolve(const std::string& name) const;

    std::optional<std::string> read(const std::string& name) const;
    // Reads on a worker; `done` runs on the game thread when the queue drains, never before this
    // call returns, and never once these files or `life`'s owner are gone.
    void readAsync(const std::string& name, ReadDone done, std::weak_ptr<const void> life = {});

    // A picture (PNG, JPEG, SVG, WebP) as straight-alpha 0xAARRGGBB pixels; nullptr on failure.
    std::shared_ptr<PixelData> loadImage(const std::string& name) const;

    const std::filesystem::path& root() const { return _root; }

    // Reads on the calling thread (completions still wait for the next drain): runs on the
    // virtual clock stay repeatable, whatever the disk does.
    void setSynchronous(bool on) { _synchronous = on; }

private:
    std::filesystem::path _root;
    std::shared_ptr<MainThreadQueue> _queue;
    bool _synchronous = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::unique_ptr<BackgroundWorker> _worker = std::make_unique<BackgroundWorker>();
};

}  // namespace platform
