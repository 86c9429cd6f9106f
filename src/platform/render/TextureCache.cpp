/*
 * Remembers the textures made for a source so that they need not be uploaded again. An entry
 * counts as current when its key, owner and version all match; storing under the same key
 * overwrites it. Pixels live in a texture of the entry's own, in an atlas slot or in tiles.
 * Lookups and stores stamp the current frame, and the end of each frame drops entries that are
 * idle too long or whose owner is gone.
 */
#include "platform/render/TextureCache.h"

namespace platform {

namespace {
// Compares ownership, not addresses. A new object at the address of a dead one has another owner,
// so it cannot pick up the old picture through an equal key.
bool sameOwner(const std::weak_ptr<const void>& a, const std::shared_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

std::size_t TextureCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(reinterpret_cast<uintptr_t>(k.source));
    mix(static_cast<uint64_t>(k.kind));
    // Goes through uint32_t so that a negative parameter is not sign-extended: -1 enters as
    // 0xffffffff.
    for (int32_t p : k.params) mix(static_cast<uint32_t>(p));
    return static_cast<std::size_t>(h);
}

TextureCache::Entry* TextureCache::find(const Key& key, const std::shared_ptr<const void>& owner,
                                        uint64_t version) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return nullptr;
    Entry& e = it->second;
    // An entry stored without an owner never matches, as an empty weak_ptr counts as expired. A
    // stale entry is left in place, to be overwritten by store() or found by findOlder().
    if (e.version != version || !sameOwner(e.owner, owner) || e.owner.expired()) return nullptr;
    e.lastUsed = _frame;
    return &e;
}

TextureCache::Entry& TextureCache::store(const Key& key, const std::shared_ptr<const void>& owner,
                                         uint64_t version, std::unique_ptr<DeviceTexture> texture, int padX,
                                         int padY) {
    // May be an existing entry, so each field is set anew: the former texture is freed and the
    // former slot gives its place back to the atlas. Flags such as onlyCopy must therefore be set
    // after storing.
    Entry& e = _entries[key];
    e.owner = owner;
    e.version = version;
    e.texture = std::move(texture);
    e.slot.reset();
    e.tiles.clear();
    e.padX = padX;
    e.padY = padY;
    e.opaque = false;
    e.opaqueParts.clear();
    e.onlyCopy = false;
    e.lastUsed = _frame;
    // The overloads below pass no texture here and count their own upload, so one store adds at
    // most one.
    if (e.texture) ++_uploads;
    return e;
}

TextureCache::Entry& TextureCache::store(const Key& key, const std::shared_ptr<const void>& owner,
                                         uint64_t version, TextureAtlas::Slot slot) {
    Entry& e = store(key, owner, version, nullptr);
    // The new place was allocated before this call and the old one was released just above, so for
    // a moment the atlas held both.
    e.slot = std::move(slot);
    if (e.slot) ++_uploads;
    return e;
}

TextureCache::Entry& TextureCache::store(const Key& key, const std::shared_ptr<const void>& owner,
                                         uint64_t version, std::vector<Tile> tiles) {
    Entry& e = store(key, owner, version, nullptr);
    e.tiles = std::move(tiles);
    if (!e.tiles.empty()) ++_uploads;
    return e;
}

// Ignores the version, so that an outdated entry can be refilled in place; renewed() then records
// the new version and the upload. The entry's last use is not stamped here.
TextureCache::Entry* TextureCache::findOlder(const Key& key, const std::shared_ptr<const void>& owner) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return nullptr;
    Entry& e = it->second;
    if (!sameOwner(e.owner, owner) || e.owner.expired()) return nullptr;
    return &e;
}

void TextureCache::renewed(Entry& entry, uint64_t version) {
    entry.version = version;
    entry.lastUsed = _frame;
    ++_uploads;
}

void TextureCache::endFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        const Entry& e = it->second;
        const bool variant = it->first.kind == Kind::Baked || it->first.kind == Kind::Glow;
        const int64_t idle = _frame - e.lastUsed;
        // onlyCopy exempts an entry from the idle limit but not from the loss of its owner. Baked
        // and glow variants have a limit of their own.
        const bool idleTooLong = !e.onlyCopy && idle > (variant ? kVariantIdleFrames : kPictureIdleFrames);
        if (e.owner.expired() || idleTooLong) {
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

void TextureCache::clear() {
    _entries.clear();
}

}  // namespace platform
