/*
 * Loads groups of pictures from the server or the assets and caches them by path. loadAssets()
 * vets and deduplicates the paths, collects the pictures in a shared Batch, and hands a complete
 * one to finish(), which fills the cache and tells the caller. A group succeeds or fails as a
 * whole: after a failure nothing from it is cached and the callback is not called. Downloaded
 * bytes go through decode(), and getAsset() reads the cache afterwards.
 */
#include "ads/admorvane/AdMorvaneGraphicsManager.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "ads/admorvane/AdMorvaneConstants.h"
#include "ads/admorvane/AdMorvaneUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

// State of one loadAssets() call, kept alive by the replies that share it. It is complete when
// loaded holds as many pictures as expected.
struct AdMorvaneGraphicsManager::Batch {
    std::map<std::string, std::shared_ptr<const platform::PixelData>> loaded;
    std::size_t expected = 0;
    bool failed = false;
    Loaded done;
    std::weak_ptr<const void> life;
    bool tracked = false;
};

namespace {
std::string percentEncoded(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned so that bytes above 127 index the hex table correctly. A space, 0x20,
    // becomes "%20"; the slash stays, as it separates folder and file.
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '/';
        if (plain)
            out += static_cast<char>(c);
        else
            out += {'%', hex[c >> 4], hex[c & 15]};
    }
    return out;
}
}  // namespace

// Splits at the first slash, so "shop/icon.png" is checked as "shop" and "icon.png". Any further
// slash falls into the second part and is judged by the graphic-name rule.
bool AdMorvaneGraphicsManager::isSafePath(const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return false;
    return AdMorvaneUtils::isSafePlatformName(path.substr(0, slash)) &&
           AdMorvaneUtils::isSafeGraphicName(path.substr(slash + 1));
}

std::shared_ptr<platform::PixelData> AdMorvaneGraphicsManager::decode(const std::string& bytes) {
    // The leading bytes decide the format, not the file name, and anything but PNG or JPEG is
    // refused before the image library sees it.
    const bool png = bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
    const bool jpeg = bytes.size() > 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0;
    if ((!png && !jpeg) || bytes.size() > MAX_IMAGE_BYTES) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The argument 1 makes the library close the stream, on failure too, so rw is not freed here.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, png ? "PNG" : "JPG");
    if (!loaded) return nullptr;
    std::shared_ptr<platform::PixelData> picture;
    if (loaded->w >= 1 && loaded->h >= 1 && loaded->w <= MAX_IMAGE_SIDE && loaded->h <= MAX_IMAGE_SIDE) {
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
            std::vector<uint32_t> pixels(static_cast<std::size_t>(argb->w) *
                                         static_cast<std::size_t>(argb->h));
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                // Rows are copied one at a time because the pitch is in bytes and may include
                // padding beyond four bytes per pixel.
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
                std::copy(row, row + argb->w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
            }
            SDL_UnlockSurface(argb);
            picture = std::make_shared<platform::PixelData>(argb->w, argb->h, std::move(pixels));
            SDL_FreeSurface(argb);
        }
    }
    SDL_FreeSurface(loaded);
    return picture;
}

void AdMorvaneGraphicsManager::loadAssets(const std::vector<std::string>& paths, const Source& source,
                                          Loaded onAssetsLoaded, std::weak_ptr<const void> life) {
    auto batch = std::make_shared<Batch>();
    batch->done = std::move(onAssetsLoaded);
    batch->life = life;
    const std::weak_ptr<const void> none;
    // An expired pointer and one never set both fail to lock. Comparing ownership with an empty
    // pointer tells them apart, so finish() can stay silent for a caller that has gone yet still
    // answer one that gave no lifetime.
    batch->tracked = life.owner_before(none) || none.owner_before(life);  // a life was given
    std::vector<std::string> wanted;
    for (const auto& path : paths) {
        if (!isSafePath(path)) {
            platform::log("AdMorvane: a picture name outside its folder is refused");
            batch->failed = true;
        } else if (std::find(wanted.begin(), wanted.end(), path) == wanted.end()) {
            wanted.push_back(path);
        }
    }
    // Counts distinct paths, because loaded is keyed by path: asking for a, a and b expects 2, and
    // counting 3 would never complete.
    batch->expected = wanted.size();
    std::weak_ptr<int> alive = _alive;
    if (batch->failed || (!source.http && !source.assets)) {
        platform::log("Can't load assets !");
        return;
    }
    if (!source.http) {
        for (const auto& path : wanted) {
            auto picture = source.assets->loadImage(AdMorvaneConstants::AD_MORVANE_DATA_PATH + path);
            if (!picture) {
                platform::log("Can't load assets !");
                return;
            }
            batch->loaded[path] = std::move(picture);
        }
        // Queued instead of called directly, so the callback does not run inside loadAssets(),
        // just as with a download. The token guards against the manager being destroyed before the
        // queue gets to it.
        platform::Runtime::current().queue().post([this, batch, alive] {
            if (alive.lock()) finish(batch);
        });
        return;
    }
    if (wanted.empty()) {
        platform::Runtime::current().queue().post([this, batch, alive] {
            if (alive.lock()) finish(batch);
        });
        return;
    }
    for (const auto& path : wanted) {
        source.http->get(
            source.serverBase + percentEncoded(path),
            [this, batch, path, alive](const platform::HttpResult& result) {
                // After the first failure the remaining replies are ignored, so the batch is
                // logged once and can no longer finish.
                if (!alive.lock() || batch->failed) return;
                auto picture = result.ok ? decode(result.body) : nullptr;
                if (!picture) {
                    batch->failed = true;
                    platform::log("Can't load assets !");
                    return;
                }
                batch->loaded[path] = std::move(picture);
                if (batch->loaded.size() == batch->expected) finish(batch);
            },
            _alive);
    }
}

// The pictures are cached even when the caller has gone, and a path already cached keeps its
// earlier picture, since emplace does not overwrite.
void AdMorvaneGraphicsManager::finish(const std::shared_ptr<Batch>& batch) {
    for (auto& [path, picture] : batch->loaded) _assets.emplace(path, picture);
    if (batch->tracked && !batch->life.lock()) return;
    if (batch->done) batch->done();
}

std::shared_ptr<const platform::PixelData> AdMorvaneGraphicsManager::getAsset(const std::string& path) const {
    auto found = _assets.find(path);
    return found == _assets.end() ? nullptr : found->second;
}
