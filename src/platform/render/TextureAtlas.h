#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/ShelfPacker.h"

namespace platform {

// Shared texture pages for small pictures, so that draws of different pictures use one texture
// and the GL back ends send them as one draw call. Each picture sits in its own rectangle with
// its edge pixels copied once around it: smoothed draws then sample what a texture of its own
// would give at its edges, never a neighbour. Pages are added when the others are full; a page
// keeps one smoothing, as the device sets it per texture. Each page also holds a small white
// block: solid shapes drawn from it join the run of the pictures around them.
class TextureAtlas {
public:
    static constexpr int kPageSize = 2048;
    // Pictures up to 256 px, or flat ones (panels, lines of text) up to 1024 px wide of no more
    // area; larger ones (rooms, full-screen backgrounds) keep textures of their own.
    static constexpr int kMaxPicture = 256;
    static constexpr int kMaxWide = 1024;
    static constexpr int kMaxArea = 2 * kMaxPicture * kMaxPicture;
    static constexpr int kEdge = 1;
    static constexpr int kWhiteBlock = 4;

private:
    struct Page {
        std::unique_ptr<DeviceTexture> texture;
        ShelfPacker packer;
        bool smooth = true;
        IntRect white;
        bool unused() const { return packer.count() <= 1; }  // the white block alone
    };

public:
    // A picture's place on a page; gives the place back when it goes. Outlives its atlas
    // safely: once the pages are gone (a lost device) it holds nothing.
    class Slot {
    public:
        Slot() = default;
        ~Slot() { reset(); }
        Slot(Slot&& other) noexcept { *this = std::move(other); }
        Slot& operator=(Slot&& other) noexcept;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

        explicit operator bool() const { return !_page.expired(); }
        // The page, nullptr once it is gone.
        DeviceTexture* page() const;
        // The picture's pixels on the page.
        IntRect rect() const { return _rect; }
        void reset();

    private:
        friend class TextureAtlas;
        Slot(const std::shared_ptr<Page>& page, const IntRect& cell, const IntRect& rect)
            : _page(page), _cell(cell), _rect(rect) {}
        std::weak_ptr<Page> _page;
        IntRect _cell;  // with the copied edge
        IntRect _rect;
    };

    // Pages of at most `pageSize` each side (and never above the device's limit).
    explicit TextureAtlas(RenderDevice& device, int pageSize = kPageSize);

    // Whether a picture of this size goes on a page.
    bool takes(int width, int height) const;
    // Puts width x height straight-alpha pixels on a page of that smoothing; an empty slot
    // when no page can take it (the device refused a new page).
    Slot place(int width, int height, const uint32_t* argb, bool smooth);
    // New pixels, of the slot's size, in the same place.
    void update(const Slot& slot, const uint32_t* argb);

    // A texel of a page that samples pure white, smoothed or not: the page `preferred` when it
    // is one, else any page; no page when there is none.
    struct WhiteTexel {
        DeviceTexture* page = nullptr;
        float u = 0, v = 0;
    };
    WhiteTexel white(const void* preferred) const;

    // Drops pages left empty, but one, kept for the next pictures.
    void endFrame();
    // Drops every page (the device lost its textures); slots still held turn empty.
    void clear();

    std::size_t pages() const { return _pages.size(); }
    int pageSize() const { return _pageSize; }

private:
    void upload(Page& page, const IntRect& cell, int width, int height, const uint32_t* argb);

    RenderDevice& _device;
    int _pageSize;
    std::vector<std::shared_ptr<Page>> _pages;
    std::vector<uint32_t> _scratch;  // a picture with its edge, reused between uploads
};

}  // namespace platform
