#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/TextureAtlas.h"

namespace platform {

// Device textures made from the game's pictures and objects, reused from frame to frame. An
// entry belongs to a source object (held weakly, so a new object at the same address never
// finds an old entry) and a version: when either changes, the entry is made again. Entries not
// used for a while are dropped; variants (baked colours, glows) go sooner than plain pictures,
// since a tween makes a new one every frame. A large picture whose pixels went once it was on the
// device is kept while the picture lives, however long unused: made again, it would read its
// file. A plain picture may live on an atlas page instead of a texture of its own; its place is
// given back with the entry.
class TextureCache {
public:
    enum class Kind : uint8_t { Picture, Silhouette, Baked, Glow };

    struct Key {
        const void* source = nullptr;
        Kind kind = Kind::Picture;
        std::array<int32_t, 20> params{};
        bool operator==(const Key&) const = default;
    };

    // A piece of a large picture on an atlas page, and where it lies in the picture.
    struct Tile {
        TextureAtlas::Slot slot;
        IntRect part;
    };

    struct Entry {
        std::weak_ptr<const void> owner;
        uint64_t version = 0;
        std::unique_ptr<DeviceTexture> texture;  // a texture of its own, or
        TextureAtlas::Slot slot;                 // a place on an atlas page, or
        std::vector<Tile> tiles;                 // the pieces of a large picture that are not clear
        int padX = 0, padY = 0;                  // where the source's origin sits in the texture
        bool opaque = false;                     // every texel opaque: drawn without blending
        std::vector<IntRect> opaqueParts;        // of a large picture, what it paints over (HiddenParts)
        IntRect seeThrough;                      // of a large picture, the box of its pixels not opaque
        bool white = false;                      // of a small picture, every pixel that shows is white
        // Of a large picture of one opaque colour but for a small part: the texture holds that part
        // alone (at -pad), and the rest is this colour.
        std::optional<uint32_t> surround;
        bool onlyCopy = false;                   // the picture let its pixels go: kept while it lives
        int64_t lastUsed = 0;

        // What to draw from, and which part of it (empty: all of it).
        DeviceTexture* drawn() const {
            if (texture) return texture.get();
            return tiles.empty() ? slot.page() : tiles.front().slot.page();
        }
        IntRect source() const { return texture ? IntRect{} : slot.rect(); }
    };

    static constexpr int64_t kPictureIdleFrames = 600;
    static constexpr int64_t kVariantIdleFrames = 3;

    // The entry for key when it still belongs to `owner` at `version`; nullptr otherwise.
    Entry* find(const Key& key, const std::shared_ptr<const void>& owner, uint64_t version);
    // Stores (or replaces) an entry; a null texture is stored too, so a failure is not retried
    // every frame.
    Entry& store(const Key& key, const std::shared_ptr<const void>& owner, uint64_t version,
                 std::unique_ptr<DeviceTexture> texture, int padX = 0, int padY = 0);
    Entry& store(const Key& key, const std::shared_ptr<const void>& owner, uint64_t version,
                 TextureAtlas::Slot slot);
    Entry& store(const Key& key, const std::shared_ptr<const void>& owner, uint64_t version,
                 std::vector<Tile> tiles);
    // The entry for key when it belongs to `owner` at any version: its pixels changed since, and
    // can be uploaded again in place. Then renewed() says they were.
    Entry* findOlder(const Key& key, const std::shared_ptr<const void>& owner);
    void renewed(Entry& entry, uint64_t version);

    // Drops entries whose owner is gone or that sat idle too long.
    void endFrame();
    // Drops everything (the device lost its textures).
    void clear();

    std::size_t size() const { return _entries.size(); }
    int64_t frame() const { return _frame; }
    // Pictures sent to the device since the start (textures made, atlas places filled), for
    // tests and the overlay.
    uint64_t uploads() const { return _uploads; }

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    std::unordered_map<Key, Entry, KeyHash> _entries;
    int64_t _frame = 0;
    uint64_t _uploads = 0;
};

}  // namespace platform
