/*
 * Places small pictures on shared texture pages and hands out slots that own their place. The
 * atlas owns the pages and slots refer to them weakly, so a slot can give its cell back while the
 * page lives and turns empty when the page goes. Each page has a packer for the room on it, and
 * uploads pass through one scratch buffer that adds the copied edge.
 */
#include "platform/render/TextureAtlas.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

// The old place is given back before the new one is taken over, and `other` ends up empty so that
// its destructor releases nothing. Without the self check, a slot moved to itself would lose its
// place.
TextureAtlas::Slot& TextureAtlas::Slot::operator=(Slot&& other) noexcept {
    if (this != &other) {
        reset();
        _page = std::move(other._page);
        _cell = other._cell;
        _rect = other._rect;
        other._page.reset();
    }
    return *this;
}

// The lock ends with this call, so the returned pointer is good only while the atlas keeps the
// page.
DeviceTexture* TextureAtlas::Slot::page() const {
    const auto page = _page.lock();
    return page ? page->texture.get() : nullptr;
}

void TextureAtlas::Slot::reset() {
    if (const auto page = _page.lock()) page->packer.release(_cell);
    _page.reset();
}

TextureAtlas::TextureAtlas(RenderDevice& device, int pageSize)
    : _device(device), _pageSize(std::min(pageSize, device.capabilities().maxTextureSize)) {}

bool TextureAtlas::takes(int width, int height) const {
    // The copied edge on both sides must fit the page as well, so on a small page the limit falls
    // below kMaxWide.
    const int most = std::min(kMaxWide, _pageSize - 2 * kEdge);
    if (width <= 0 || height <= 0 || width > most || height > most) return false;
    // A flat picture is judged by its area: 1000 x 100 is 100000 and fits under 131072, 1000 x 200
    // does not. With both sides at most 1024, the product cannot overflow an int.
    return (width <= kMaxPicture && height <= kMaxPicture) || width * height <= kMaxArea;
}

TextureAtlas::Slot TextureAtlas::place(int width, int height, const uint32_t* argb, bool smooth) {
    if (!takes(width, height) || !argb) return {};
    const int w = width + 2 * kEdge, h = height + 2 * kEdge;
    std::shared_ptr<Page> page;
    std::optional<IntRect> cell;
    for (const auto& p : _pages) {
        if (p->smooth != smooth) continue;
        // The first page with the right smoothing and enough room wins; a new page is made only
        // after all of them have refused.
        if ((cell = p->packer.allocate(w, h))) {
            page = p;
            break;
        }
    }
    if (!page) {
        auto texture = _device.createTexture(_pageSize, _pageSize, nullptr, smooth);
        if (!texture) {
            log("renderer: no room for another atlas page; pictures get textures of their own");
            return {};
        }
        page = std::make_shared<Page>(Page{std::move(texture), ShelfPacker(_pageSize, _pageSize), smooth, {}});
        // The white block goes in before any picture, so a count of one means that the page holds
        // no pictures. If it does not fit, `white` stays empty and white() passes over the page.
        if (const auto white = page->packer.allocate(kWhiteBlock, kWhiteBlock)) {
            page->white = *white;
            const std::vector<uint32_t> pixels(kWhiteBlock * kWhiteBlock, 0xffffffff);
            _device.updateTexture(*page->texture, *white, pixels.data());
        }
        _pages.push_back(page);
        cell = page->packer.allocate(w, h);
    }
    upload(*page, *cell, width, height, argb);
    // The slot keeps both rectangles: the cell goes back to the packer, the inner one is what gets
    // drawn. A 30 x 20 picture has a 32 x 22 cell and starts one pixel in.
    return Slot(page, *cell, IntRect{cell->x + kEdge, cell->y + kEdge, width, height});
}

void TextureAtlas::update(const Slot& slot, const uint32_t* argb) {
    const auto page = slot._page.lock();
    if (!page || !argb) return;
    upload(*page, slot._cell, slot._rect.w, slot._rect.h, argb);
}

void TextureAtlas::upload(Page& page, const IntRect& cell, int width, int height, const uint32_t* argb) {
    // The picture with each edge pixel repeated once outwards, corners included.
    _scratch.resize(static_cast<std::size_t>(cell.w) * cell.h);
    for (int y = 0; y < cell.h; ++y) {
        // Clamping repeats the first and last rows: for a height of 20, cell rows 0 and 1 read
        // picture row 0, and rows 20 and 21 read row 19.
        const uint32_t* row = argb + static_cast<std::size_t>(std::clamp(y - kEdge, 0, height - 1)) * width;
        uint32_t* out = &_scratch[static_cast<std::size_t>(y) * cell.w];
        for (int x = 0; x < kEdge; ++x) out[x] = row[0];
        std::copy_n(row, width, out + kEdge);
        for (int x = kEdge + width; x < cell.w; ++x) out[x] = row[width - 1];
    }
    _device.updateTexture(*page.texture, cell, _scratch.data());
}

TextureAtlas::WhiteTexel TextureAtlas::white(const void* preferred) const {
    const Page* chosen = nullptr;
    for (const auto& p : _pages) {
        if (p->white.empty()) continue;
        // The first page with a white block is the fallback; a later match with `preferred`
        // replaces it. `preferred` is only compared as an address, never read.
        if (!chosen || p->texture.get() == preferred) chosen = p.get();
        if (p->texture.get() == preferred) break;
    }
    if (!chosen) return {};
    // The middle of the block: smoothing mixes white texels only.
    const float size = static_cast<float>(_pageSize);
    // The centre lies two texels from each side of the block. For a block at 0, 0 of a 2048 page,
    // u and v are 2 / 2048.
    return {chosen->texture.get(), (chosen->white.x + kWhiteBlock / 2.0f) / size,
            (chosen->white.y + kWhiteBlock / 2.0f) / size};
}

// The one spare is shared by both smoothings: the first unused page in the list stays, whichever
// kind it is.
void TextureAtlas::endFrame() {
    bool spare = false;
    std::erase_if(_pages, [&spare](const std::shared_ptr<Page>& p) {
        if (!p->unused()) return false;
        if (spare) return true;
        spare = true;
        return false;
    });
}

void TextureAtlas::clear() {
    _pages.clear();
}

}  // namespace platform
