/*
 * Turns a symbol and frame into a file name and its pixels, at once or ahead of need. A read ahead
 * passes through the queue twice: one drain gives the job to the worker, and a later one hands the
 * decoded pixels to the caller. The map of decodes lets a direct load find work already under way,
 * and the state in each entry, guarded by that entry's mutex, settles which thread reads the file
 * and who gets the pixels.
 */
#include "platform/files/LibraryPixelLoader.h"

#include <condition_variable>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {

// One picture read ahead: waiting for the worker, being decoded there, decoded, or taken by the
// game thread (which then owns the pixels and the worker leaves it alone).
struct LibraryPixelLoader::Decode {
    enum class State { Waiting, Decoding, Decoded, Taken };
    std::mutex mutex;
    std::condition_variable decoded;
    State state = State::Waiting;
    std::shared_ptr<PixelData> pixels;
};

LibraryPixelLoader::LibraryPixelLoader(std::shared_ptr<AssetFiles> assets, std::string folder,
                                       std::shared_ptr<MainThreadQueue> aheadQueue)
    : _assets(std::move(assets)), _folder(std::move(folder)), _queue(std::move(aheadQueue)) {
    if (_queue) _worker = std::make_unique<BackgroundWorker>();
}

// Waits for a decode in progress. The callback it posts finds _alive expired once the loader is
// gone and does nothing.
LibraryPixelLoader::~LibraryPixelLoader() { _worker.reset(); }

std::string LibraryPixelLoader::fileFor(const SymbolDefinition& symbol, int frame) const {
    if (symbol.source.empty()) return {};
    const std::string base = _folder.empty() ? symbol.source : _folder + "/" + symbol.source;
    // With folder "library" and source "spark", frame 3 is "library/spark/3.png".
    if (symbol.kind == SymbolKind::Clip) return base + "/" + std::to_string(frame) + ".png";
    return base;
}

std::shared_ptr<PixelData> LibraryPixelLoader::load(const SymbolDefinition& symbol, int frame) {
    if (!_assets) return nullptr;
    const std::string file = fileFor(symbol, frame);
    if (file.empty()) return nullptr;
    if (auto found = _decodes.find(file); found != _decodes.end()) {
        const auto decode = found->second;
        // Off the map before anything else, so a later loadAhead of this file starts a decode of
        // its own.
        _decodes.erase(found);
        std::unique_lock lock(decode->mutex);
        if (decode->state != Decode::State::Waiting) {
            // An entry found in the map is not Taken, since the places that set that state also
            // erase the entry on the game thread. So the state here is Decoding, which is waited
            // for, or Decoded.
            decode->decoded.wait(lock, [&] { return decode->state == Decode::State::Decoded; });
            decode->state = Decode::State::Taken;
            return std::move(decode->pixels);
        }
        decode->state = Decode::State::Taken;  // not started: quicker read here than waited for
    }
    return _assets->loadImage(file);
}

void LibraryPixelLoader::loadAhead(const SymbolDefinition& symbol, int frame, Loaded done) {
    const std::string file = _assets ? fileFor(symbol, frame) : std::string();
    // Without a worker or a file name, `done` gets its result within this call. When a decode of
    // the file is already listed, `done` is not called.
    if (!_worker || file.empty() || _decodes.count(file)) {
        if (!_decodes.count(file)) done(load(symbol, frame));
        return;
    }
    auto decode = std::make_shared<Decode>();
    _decodes[file] = decode;
    std::weak_ptr<int> alive = _alive;
    auto job = [this, decode, file, alive, assets = _assets, queue = _queue, done = std::move(done)]() mutable {
        {
            std::lock_guard lock(decode->mutex);
            // A load on the game thread got here first and reads the file itself.
            if (decode->state != Decode::State::Waiting) return;
            decode->state = Decode::State::Decoding;
        }
        auto pixels = assets->loadImage(file);
        {
            std::lock_guard lock(decode->mutex);
            decode->pixels = std::move(pixels);
            decode->state = Decode::State::Decoded;
        }
        decode->decoded.notify_all();
        queue->post([this, decode, file, alive, done = std::move(done)] {
            // Checked before `this` is used, as the loader may have gone while the callback was
            // queued.
            if (!alive.lock()) return;
            {
                std::lock_guard lock(decode->mutex);
                if (decode->state != Decode::State::Decoded) return;  // a load took it
                decode->state = Decode::State::Taken;
            }
            if (auto found = _decodes.find(file); found != _decodes.end() && found->second == decode)
                _decodes.erase(found);
            // No mutex needed: the worker has finished with the entry and no load can find it any
            // more.
            done(std::move(decode->pixels));
        });
    };
    // Started once the frame that asks has been drawn: a screen asks as it is built, in its
    // longest frame, which the decoding would otherwise share.
    _queue->post([this, job = std::move(job)]() mutable { _worker->run(std::move(job)); }, _alive);
}

bool useDefaultArt(Runtime& runtime, std::shared_ptr<AssetFiles> assets, bool readAheadOffThread) {
    if (!assets) {
        log("Library: no assets folder for the default art");
        return false;
    }
    const auto manifest = assets->resolve("library/manifest.json");
    // A manifest that is there but does not load ends here too, and the library keeps the pixel
    // loader it had.
    if (!manifest || !runtime.library().loadManifest(manifest->string())) {
        log("Library: no art manifest in ", assets->root().string());
        return false;
    }
    runtime.library().setPixelLoader(std::make_shared<LibraryPixelLoader>(
        std::move(assets), "library", readAheadOffThread ? runtime.queuePtr() : nullptr));
    return true;
}

}  // namespace platform
