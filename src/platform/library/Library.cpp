/*
 * Keeps symbol definitions and makes display objects and pixels from them. A creation walks down
 * through container parts and button states, sharing one record that stops cycles, deep nesting
 * and runaway counts. Decoded frames are cached by weak pointers, so a picture normally lives as
 * long as something shows it; small recent pictures and those read ahead are also held by the
 * library itself. Results read ahead come back through a callback and enter the same cache.
 * Replacing the pixel loader empties the cache and both holds.
 */
#include "platform/library/Library.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/library/ManifestReader.h"

namespace platform {

namespace {
// Symbols nested deeper than this are refused even when each one is new on the path.
constexpr std::size_t kMaxDepth = 32;
}  // namespace

// One creation under way: the symbols being made, outermost first, and what it may still make.
struct Library::Making {
    // Views into the names the definitions store, so the symbols must not be cleared while a
    // creation runs.
    std::vector<std::string_view> path;
    // Shared by the whole creation, not counted anew at each level.
    std::size_t left = kMaxMade;
    bool overLogged = false;

    // Takes `count` from what is left; false (logged once) when there is not that much.
    bool take(std::size_t count, std::string_view name) {
        if (count <= left) {
            left -= count;
            return true;
        }
        if (!std::exchange(overLogged, true)) {
            log("Library: symbol ", path.empty() ? name : path.front(), " makes more than ", kMaxMade,
                " objects and frames; ", name, " and the rest are left out");
        }
        // What was left is given up as well: with 5 left, a clip of 9 frames asks for 10, gets
        // nothing, and the 5 are gone. The loops over parts and states see 0 and stop trying.
        left = 0;
        return false;
    }
};

Library::Library() = default;
Library::~Library() = default;

bool Library::loadManifest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        clear();
        log("Library: cannot read ", path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return loadManifestText(text.str(), path);
}

bool Library::loadManifestText(std::string_view json, std::string_view origin) {
    // Happens before the text is read, so a manifest that fails leaves the library without symbols
    // rather than with the old ones.
    clear();
    auto symbols = ManifestReader::read(json, origin);
    if (!symbols) return false;
    // A symbol that add refuses is logged and skipped, and the load still succeeds.
    for (auto& symbol : *symbols) add(std::move(symbol));
    return true;
}

bool Library::add(SymbolDefinition symbol) {
    if (symbol.name.empty()) {
        log("Library: a symbol with no name; skipped");
        return false;
    }
    if (_symbols.count(symbol.name)) {
        log("Library: symbol ", symbol.name, " is defined twice; the first one stays");
        return false;
    }
    // A copy for the key, since the definition moved in by the same call must keep its name:
    // creation and the pixel cache read it there.
    std::string name = symbol.name;
    _symbols.emplace(std::move(name), std::move(symbol));
    return true;
}

void Library::clear() {
    _symbols.clear();
    // The same name may stand for another picture in the next manifest, so cached pixels go with
    // the symbols.
    _pixels.clear();
    _recent.clear();
    _recentBytes = 0;
}

// The result points into the library's own table, so it must not be kept past a clear or a
// manifest load.
const SymbolDefinition* Library::getDefinition(std::string_view name) const {
    auto it = _symbols.find(name);
    return it == _symbols.end() ? nullptr : &it->second;
}

std::vector<std::string> Library::names() const {
    std::vector<std::string> out;
    out.reserve(_symbols.size());
    for (const auto& [name, symbol] : _symbols) out.push_back(name);
    return out;
}

void Library::setPixelLoader(std::shared_ptr<PixelLoader> loader) {
    _loader = std::move(loader);
    _pixels.clear();
    _recent.clear();
    _recentBytes = 0;
    _aheadWanted.clear();
    // A decode that arrives later for a name not asked for again is then dropped by aheadDecoded.
    _aheadPending.clear();
    _aheadHeld.clear();
}

void Library::readAhead(const std::vector<std::string>& names) {
    // The new list replaces the old one. After {a, b}, a call with {b, c} lets go of a, keeps b
    // and starts c; a decode of a that is still running is dropped when it arrives.
    _aheadWanted = {names.begin(), names.end()};
    std::erase_if(_aheadHeld, [this](const auto& held) { return !_aheadWanted.count(held.first); });
    for (const std::string& name : names) {
        const SymbolDefinition* symbol = getDefinition(name);
        if (!symbol || symbol->kind != SymbolKind::Picture || _aheadHeld.count(name)) continue;
        // A picture something shows now needs no reading, only a hold.
        if (auto it = _pixels.find(name); it != _pixels.end()) {
            if (auto shown = it->second[0].lock()) {
                _aheadHeld.emplace(name, std::move(shown));
                continue;
            }
        }
        if (!_loader || _aheadPending.count(name)) continue;  // size-only pictures cost nothing to make
        // Noted before the loader is called, because a loader without a worker answers within the
        // call, and aheadDecoded ignores a name that is not pending.
        _aheadPending.insert(name);
        // The callback may run after the library is gone; the weak pointer then gives nothing.
        std::weak_ptr<Library*> self = _self;
        _loader->loadAhead(*symbol, 1, [self, name](std::shared_ptr<PixelData> data) {
            if (auto library = self.lock()) (*library)->aheadDecoded(name, std::move(data));
        });
    }
}

void Library::aheadDecoded(const std::string& name, std::shared_ptr<PixelData> data) {
    // The erase comes first, so a decode that failed or is no longer wanted leaves the name free
    // to be asked for again. A name already gone was served by a direct read in the meantime, or
    // the loader was replaced.
    if (!_aheadPending.erase(name) || !data || !_aheadWanted.count(name)) return;
    const SymbolDefinition* symbol = getDefinition(name);
    if (!symbol) return;
    auto& slot = _pixels.try_emplace(symbol->name, 1).first->second[0];
    // Pixels in use stay the shared ones; the new copy is dropped.
    if (slot.lock()) return;
    auto picture = finishPixels(*symbol, 1, std::move(data));
    slot = picture;
    _aheadHeld.emplace(name, picture);
    if (_aheadReady) _aheadReady(picture);
}

std::size_t Library::decodedBytes() const {
    std::size_t bytes = 0;
    // Goes through the weak slots, so a picture nobody holds adds nothing and one shown in many
    // places counts once.
    for (const auto& [name, frames] : _pixels) {
        for (const auto& frame : frames) {
            const auto picture = frame.lock();
            if (picture) bytes += picture->heldBytes();
        }
    }
    return bytes;
}

std::shared_ptr<const PixelData> Library::pixels(std::string_view name, int frame) {
    const SymbolDefinition* symbol = getDefinition(name);
    if (!symbol) return nullptr;
    if (symbol->kind != SymbolKind::Picture && symbol->kind != SymbolKind::Clip) return nullptr;
    const int frames = symbol->kind == SymbolKind::Clip ? symbol->frameCount : 1;
    // Frames count from 1, so frame 1 is in slot 0. A picture has only that one.
    if (frame < 1 || frame > frames) return nullptr;
    auto it = _pixels.find(name);
    if (it == _pixels.end()) it = _pixels.emplace(symbol->name, frames).first;
    auto& slot = it->second[frame - 1];
    // Only pictures are read ahead, so a held entry can only answer for frame 1.
    if (frame == 1 && !_aheadHeld.empty()) {
        if (auto held = _aheadHeld.find(name); held != _aheadHeld.end()) {
            auto taken = std::move(held->second);  // the screen that asks holds it from now on
            _aheadHeld.erase(held);
            return taken;
        }
    }
    if (auto shown = slot.lock()) return shown;
    if (frame == 1) _aheadPending.erase(symbol->name);  // the loader hands it over here
    std::shared_ptr<const PixelData> read = readPixels(*symbol, frame);
    slot = read;
    keepRecent(read);
    return read;
}

// Small pictures read lately stay a while with no holder, so sparks and drops made and dropped
// again and again are not read again each time; large ones go as soon as nothing shows them.
void Library::keepRecent(const std::shared_ptr<const PixelData>& picture) {
    // The picture must not be null; finishPixels gives one even when the read failed.
    const std::size_t bytes = std::size_t(picture->width()) * picture->height() * sizeof(uint32_t);
    // No entry takes more than a sixteenth of the limit, so at least the 16 latest small reads
    // stay.
    if (bytes > kRecentBytes / 16) return;
    _recent.push_front(picture);
    _recentBytes += bytes;
    while (_recentBytes > kRecentBytes) {
        // The same product as was added, so the total stays exact as entries leave.
        _recentBytes -= std::size_t(_recent.back()->width()) * _recent.back()->height() * sizeof(uint32_t);
        _recent.pop_back();
    }
}

std::shared_ptr<const PixelData> Library::readPixels(const SymbolDefinition& symbol, int frame) {
    return finishPixels(symbol, frame, _loader ? _loader->load(symbol, frame) : nullptr);
}

std::shared_ptr<const PixelData> Library::finishPixels(const SymbolDefinition& symbol, int frame,
                                                       std::shared_ptr<PixelData> data) {
    // With no loader a picture without pixels is expected and not logged. A size that differs from
    // the manifest is logged, but the pixels are used as they are.
    if (_loader) {
        if (!data) log("Library: no pixels for ", symbol.name, " frame ", frame, "; showing its size only");
        else if (data->width() != symbol.width || data->height() != symbol.height) {
            log("Library: ", symbol.name, " is ", data->width(), "x", data->height(), ", the manifest says ",
                symbol.width, "x", symbol.height);
        }
    }
    if (!data) {
        // Has the manifest's size, so what shows it still takes up the right room.
        data = std::make_shared<PixelData>(symbol.width, symbol.height);
    } else {
        // The file can be read again should the copy on the device be all that is kept.
        std::weak_ptr<PixelLoader> loader = _loader;
        // The loader is held weakly, so pixels in use do not keep a replaced one alive. The symbol
        // is copied, so a reload does not depend on the definition still being there.
        data->setReload([loader, symbol, frame] {
            const auto from = loader.lock();
            return from ? from->load(symbol, frame) : nullptr;
        });
    }
    data->source = symbol.name;
    return data;
}

std::shared_ptr<DisplayObject> Library::create(std::string_view name) {
    // One record for the whole tree, so the limit covers everything this call makes.
    Making making;
    return create(name, making);
}

std::shared_ptr<DisplayObject> Library::create(std::string_view name, Making& making) {
    const SymbolDefinition* symbol = getDefinition(name);
    if (!symbol) {
        log("Library: no symbol ", name);
        return nullptr;
    }
    // Only the symbols around this one are searched: A may hold B twice side by side, but not A
    // inside B inside A.
    if (std::find(making.path.begin(), making.path.end(), name) != making.path.end()) {
        log("Library: symbol ", name, " holds itself; the inner one is left out");
        return nullptr;
    }
    // The outermost symbol sees a size of 0, so 32 levels below it are allowed and the next is
    // refused.
    if (making.path.size() > kMaxDepth) {
        log("Library: symbol ", name, " nests more than ", kMaxDepth, " deep");
        return nullptr;
    }
    // A clip with a size pays for its frames too: 10 frames take 11. One without a size takes 1,
    // like other symbols.
    const std::size_t frames = symbol->kind == SymbolKind::Clip && symbol->width > 0 && symbol->height > 0
                                   ? static_cast<std::size_t>(symbol->frameCount)
                                   : 0;
    if (!making.take(1 + frames, name)) return nullptr;
    // The stored name is pushed, not the argument, whose text belongs to the caller. The pop below
    // keeps the path to the symbols still being built.
    making.path.push_back(symbol->name);
    auto made = build(*symbol, making);
    making.path.pop_back();
    return made;
}

std::shared_ptr<DisplayObject> Library::build(const SymbolDefinition& symbol, Making& making) {
    const std::string& name = symbol.name;
    switch (symbol.kind) {
        case SymbolKind::Picture:
            return make<Bitmap>(pixels(name));
        case SymbolKind::Clip: {
            std::shared_ptr<MovieClip> clip;
            if (symbol.width > 0 && symbol.height > 0) {
                // Frames are read as the clip shows them, while the library lasts.
                std::weak_ptr<Library*> library = _self;
                // The name is captured as a copy, so each frame shown is looked up afresh rather
                // than through a kept definition.
                clip = make<MovieClip>(symbol.frameCount, [library, name](int frame) {
                    const auto self = library.lock();
                    return self ? (*self)->pixels(name, frame) : nullptr;
                });
            } else {
                clip = make<MovieClip>(symbol.frameCount);  // frames with no picture of their own
            }
            clip->loop = symbol.loop;
            return clip;
        }
        case SymbolKind::Button:
            return make<SimpleButton>(
                createState(symbol, symbol.upState, making), createState(symbol, symbol.overState, making),
                createState(symbol, symbol.downState, making), createState(symbol, symbol.hitState, making));
        case SymbolKind::Container: {
            auto sprite = make<Sprite>();
            for (const auto& part : symbol.parts) {
                if (making.left == 0) break;  // said once already
                auto child = create(part.symbol, making);
                // A part that cannot be made is left out, and the container is still made with the
                // rest.
                if (!child) {
                    log("Library: container ", symbol.name, " leaves out its part ", part.symbol);
                    continue;
                }
                child->name = part.name;
                child->setPosition(part.x, part.y);
                sprite->addChild(std::move(child));
            }
            return sprite;
        }
        case SymbolKind::Sound:
        case SymbolKind::Font:
            break;
    }
    log("Library: symbol ", name, " is a ", symbolKindName(symbol.kind), ", not a display object");
    return nullptr;
}

std::shared_ptr<DisplayObject> Library::createState(const SymbolDefinition& button, const std::string& state,
                                                    Making& making) {
    // A state with no name, or one reached after the limit ran out, is left empty without a log
    // line; only a named state that failed is reported.
    if (state.empty() || making.left == 0) return nullptr;
    auto object = create(state, making);
    if (!object) log("Library: button ", button.name, " has no state picture ", state);
    return object;
}

}  // namespace platform
