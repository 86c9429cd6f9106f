#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/PixelData.h"
#include "platform/library/PixelLoader.h"
#include "platform/library/SymbolDefinition.h"

namespace platform {

// The art library: symbols by exact, case-sensitive name, read from a manifest, and fresh
// display objects made from them. Every instance of a picture shows the same pixels (a bitmap
// copies them before it changes them); pixels are read once, through the pixel loader when
// there is one, else made as pictures known by their size only.
class Library {
public:
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Replaces the library with a manifest's symbols (see ManifestReader). A file that cannot be
    // read or is not a manifest is logged and leaves the library empty; bad entries are skipped.
    bool loadManifest(const std::string& path);
    bool loadManifestText(std::string_view json, std::string_view origin = "manifest");
    // Adds one symbol; a taken or empty name is logged and refused.
    bool add(SymbolDefinition symbol);
    void clear();

    // nullptr for a name the library does not hold.
    const SymbolDefinition* getDefinition(std::string_view name) const;
    bool has(std::string_view name) const { return getDefinition(name) != nullptr; }
    std::size_t size() const { return _symbols.size(); }
    // Every name, sorted.
    std::vector<std::string> names() const;

    // Drops the pixels read so far: later instances read them through the new loader.
    void setPixelLoader(std::shared_ptr<PixelLoader> loader);

    // The shared pixels of a picture (frame 1) or of a clip's frame; nullptr for other kinds,
    // unknown names and frames out of range. Read again once nothing holds them.
    std::shared_ptr<const PixelData> pixels(std::string_view name, int frame = 1);

    // Pictures the next screen will show, read before it asks for them: each is decoded through
    // the loader's loadAhead (on a worker where the loader has one) and then kept until a
    // screen takes it with pixels(), or until a later read-ahead leaves it out (the player went
    // another way). Pictures shown now are kept too, so that they outlive a change of screen.
    void readAhead(const std::vector<std::string>& names);
    // Each picture as it comes in from reading ahead (the stage sends it to the device ahead).
    using AheadReady = std::function<void(const std::shared_ptr<const PixelData>&)>;
    void onReadAhead(AheadReady ready) { _aheadReady = std::move(ready); }
    // Pictures read ahead and kept, not taken yet.
    std::size_t heldAhead() const { return _aheadHeld.size(); }
    // Bytes of the pictures' and clip frames' pixels in memory now (shown, held or recent; not
    // those let go while their copy on the device stands in).
    std::size_t decodedBytes() const;

    // A fresh display object: picture -> Bitmap, clip -> MovieClip, button -> SimpleButton,
    // container -> Sprite with its parts. nullptr (logged) for unknown names, sounds and fonts.
    // Manifests come from files, so one creation is bounded: a symbol met again inside itself is
    // left out, and past kMaxMade objects and clip frames the rest is left out (logged).
    std::shared_ptr<DisplayObject> create(std::string_view name);
    static constexpr std::size_t kMaxMade = 100'000;

private:
    struct Making;
    std::shared_ptr<DisplayObject> create(std::string_view name, Making& making);
    std::shared_ptr<DisplayObject> build(const SymbolDefinition& symbol, Making& making);
    std::shared_ptr<DisplayObject> createState(const SymbolDefinition& button, const std::string& state,
                                               Making& making);
    std::shared_ptr<const PixelData> readPixels(const SymbolDefinition& symbol, int frame);
    std::shared_ptr<const PixelData> finishPixels(const SymbolDefinition& symbol, int frame,
                                                  std::shared_ptr<PixelData> data);
    void aheadDecoded(const std::string& name, std::shared_ptr<PixelData> data);
    void keepRecent(const std::shared_ptr<const PixelData>& picture);

    std::map<std::string, SymbolDefinition, std::less<>> _symbols;
    // Per symbol, its frames' pixels (index 0 is frame 1), read on first use and shared while
    // anything shows them: pictures no screen holds any more give their memory back.
    std::map<std::string, std::vector<std::weak_ptr<const PixelData>>, std::less<>> _pixels;
    std::shared_ptr<PixelLoader> _loader;
    std::shared_ptr<Library*> _self = std::make_shared<Library*>(this);  // clips reach it while it lasts
    static constexpr std::size_t kRecentBytes = 4u << 20;
    std::deque<std::shared_ptr<const PixelData>> _recent;  // newest first
    std::size_t _recentBytes = 0;
    std::set<std::string, std::less<>> _aheadWanted;  // named by the latest read-ahead
    std::set<std::string, std::less<>> _aheadPending;  // on their way from the loader
    std::map<std::string, std::shared_ptr<const PixelData>, std::less<>> _aheadHeld;
    AheadReady _aheadReady;
};

}  // namespace platform
