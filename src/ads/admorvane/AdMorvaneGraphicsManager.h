#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/PixelData.h"
#include "platform/files/AssetFiles.h"
#include "platform/net/HttpClient.h"

// The catalogue's pictures, cached by their path under the catalogue folder ("Resources/x.png",
// "Google/x.png"), so two platforms' pictures of one name stay apart. A batch loads all or nothing.
class AdMorvaneGraphicsManager {
public:
    using Loaded = std::function<void()>;
    // Where a batch reads from: the server (when `http` is set) or the assets' copy.
    struct Source {
        std::shared_ptr<platform::HttpClient> http;
        std::string serverBase;
        std::shared_ptr<platform::AssetFiles> assets;
    };
    static constexpr std::size_t MAX_IMAGE_BYTES = 2u << 20;
    static constexpr int MAX_IMAGE_SIDE = 2048;

    // "Platform/file.png" with both parts of the safe form.
    static bool isSafePath(const std::string& path);
    // A PNG or JPEG (checked by its first bytes) decoded from memory; nullptr otherwise.
    static std::shared_ptr<platform::PixelData> decode(const std::string& bytes);

    // `onAssetsLoaded` runs later on the game thread once every picture is in, and never when one
    // fails, when `life`'s owner is gone or when this manager is gone.
    void loadAssets(const std::vector<std::string>& paths, const Source& source, Loaded onAssetsLoaded,
                    std::weak_ptr<const void> life = {});
    std::shared_ptr<const platform::PixelData> getAsset(const std::string& path) const;
    bool hasAsset(const std::string& path) const { return _assets.count(path) > 0; }

private:
    struct Batch;
    void finish(const std::shared_ptr<Batch>& batch);

    std::map<std::string, std::shared_ptr<const platform::PixelData>> _assets;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
