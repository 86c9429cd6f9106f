/*
 * Finds assets by name under one root folder and loads them as bytes or as ARGB pictures. Both
 * loaders go through resolve(), which checks the name, resolves the real path and compares it with
 * the root. readAsync() does the same read on a worker, or at once in synchronous mode, and hands
 * the result to the main thread queue. Failures are reported as an empty result, with the reason
 * usually logged where it is found.
 */
#include "platform/files/AssetFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/files/AssetNames.h"
#include "platform/files/PngFileReader.h"

namespace platform {

namespace {

// Caps how much of a name goes into a log line, in bytes.
constexpr std::size_t kMaxLoggedName = 200;

std::string shown(const std::string& name) {
    return name.substr(0, kMaxLoggedName);
}

// Compares whole path components, so "/app/assets2" is not inside "/app/assets" although the text
// begins the same. Both paths must be canonical, or ".." and links would make the comparison
// meaningless.
bool isInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    auto rootPart = root.begin();
    auto part = path.begin();
    for (; rootPart != root.end(); ++rootPart, ++part) {
        if (rootPart->empty()) continue;  // a trailing separator of the root
        if (part == path.end() || *part != *rootPart) return false;
    }
    return true;
}

}  // namespace

AssetFiles::AssetFiles(std::filesystem::path root, std::shared_ptr<MainThreadQueue> queue)
    : _queue(std::move(queue)) {
    std::error_code error;
    // The error_code form does not throw for a missing folder. The root is left empty instead, and
    // resolve() then finds nothing.
    _root = std::filesystem::canonical(root, error);
    if (error) {
        log("AssetFiles: no assets folder at ", root.string(), ": ", error.message());
        _root.clear();
    }
}

std::shared_ptr<AssetFiles> AssetFiles::forApplication(std::shared_ptr<MainThreadQueue> queue) {
    std::filesystem::path base;
    // SDL may return null here, in which case the folder is looked up relative to the working
    // directory. The string belongs to the caller and must be released with SDL_free.
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return make<AssetFiles>(base / "assets", std::move(queue));
}

AssetFiles::~AssetFiles() {
    // Queued jobs capture `this` and use the root and the queue, so the worker goes before those
    // members are destroyed.
    _worker.reset();
}

bool AssetFiles::isConfinedName(const std::string& name) { return AssetNames::isConfined(name); }

std::optional<std::filesystem::path> AssetFiles::resolve(const std::string& name) const {
    if (!isConfinedName(name)) {
        log("AssetFiles: refused asset name \"", shown(name), "\"");
        return std::nullopt;
    }
    if (_root.empty()) return std::nullopt;
    std::error_code error;
    // Follows symbolic links and fails for a path that does not exist. The check below therefore
    // sees the real location, and a link in the assets folder that points elsewhere is refused.
    auto path = std::filesystem::canonical(_root / name, error);
    if (error) {
        log("AssetFiles: no asset \"", shown(name), "\"");
        return std::nullopt;
    }
    if (!isInside(_root, path)) {
        log("AssetFiles: refused asset \"", shown(name), "\" leading outside the assets folder");
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> AssetFiles::read(const std::string& name) const {
    auto path = resolve(name);
    if (!path) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*path, error)) {
        log("AssetFiles: asset \"", shown(name), "\" is not a file");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Inserting an empty buffer sets the fail bit on `text`, not on `in`, so an empty file comes
    // back as an empty string, while a failed open is caught here.
    if (!in.good() && !in.eof()) {
        log("AssetFiles: cannot read asset \"", shown(name), "\"");
        return std::nullopt;
    }
    return std::move(text).str();
}

void AssetFiles::readAsync(const std::string& name, ReadDone done, std::weak_ptr<const void> life) {
    if (!done) return;
    std::weak_ptr<int> alive = _alive;
    // Mutable because it moves `done` and `life` out when it runs, so a job can run only once.
    auto job = [this, name, done = std::move(done), life = std::move(life), alive]() mutable {
        auto text = read(name);
        _queue->post(
            [alive, done = std::move(done), text = std::move(text)]() mutable {
                // Drops the completion if this object was destroyed while the result waited in the
                // queue.
                if (alive.lock()) done(std::move(text));
            },
            std::move(life));
    };
    // Either way the completion comes from the queue, on a later step.
    if (_synchronous) job();
    else _worker->run(std::move(job));
}

std::shared_ptr<PixelData> AssetFiles::loadImage(const std::string& name) const {
    auto path = resolve(name);
    if (!path) return nullptr;
    // The PNG reader gets the first try; if it returns nothing, SDL_image loads the file.
    if (auto picture = PngFileReader::read(path->string())) {
        picture->source = name;
        return picture;
    }
    SDL_Surface* loaded = IMG_Load(path->c_str());
    if (!loaded) {
        log("AssetFiles: cannot load picture \"", shown(name), "\": ", IMG_GetError());
        return nullptr;
    }
    // Gives one 32-bit value per pixel with alpha in the top byte, whatever the file's format. The
    // result is a separate surface, so the loaded one can be freed at once, even when the
    // conversion failed.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        log("AssetFiles: cannot convert picture \"", shown(name), "\": ", SDL_GetError());
        return nullptr;
    }
    std::vector<uint32_t> pixels(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    SDL_LockSurface(argb);
    // Copied row by row because pitch is in bytes and may include padding: a row 3 pixels wide
    // needs 12 bytes but may take up 16.
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::copy(row, row + argb->w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
    }
    SDL_UnlockSurface(argb);
    // Made before the surface is freed, since its size is read from there.
    auto picture = std::make_shared<PixelData>(argb->w, argb->h, std::move(pixels));
    SDL_FreeSurface(argb);
    picture->source = name;
    return picture;
}

}  // namespace platform
