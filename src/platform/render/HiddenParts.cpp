#include "platform/render/HiddenParts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/render/SignatureMix.h"

namespace platform {

namespace {
constexpr int kBand = 8;     // opaque parts are found in bands of this many rows
constexpr int kMinRun = 16;  // and at least this wide


bool axisAligned(const Matrix& m) {
    return m.b == 0 && m.c == 0;
}

// A copy one to one onto whole output pixels: every renderer draws it exactly where it lies.
bool exact(const Matrix& m) {
    return m.a == 1 && m.d == 1 && axisAligned(m) && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
}

// The output pixels a copy of `local` one to one covers.
IntRect touched(const Matrix& m, const IntRect& local) {
    return {local.x + int(m.tx), local.y + int(m.ty), local.w, local.h};
}

// The output pixels an opaque part surely paints over: those wholly inside it, and when it is
// not an exact copy, less a pixel each way.
IntRect painted(const Matrix& m, const IntRect& part) {
    const Rectangle r = m.transformRect({double(part.x), double(part.y), double(part.w), double(part.h)});
    const int less = exact(m) ? 0 : 1;
    const int l = int(std::ceil(r.x)) + less, t = int(std::ceil(r.y)) + less;
    return {l, t, int(std::floor(r.right())) - less - l, int(std::floor(r.bottom())) - less - t};
}
}  // namespace

// One bit per output pixel: painted over by an opaque part drawn later.
class HiddenParts::Coverage {
public:
    Coverage(int width, int height) : _width(width), _height(height), _words((width + 63) / 64) {
        _bits.assign(std::size_t(_words) * height, 0);
    }
    void mark(const IntRect& given) {
        const IntRect r = given.intersection({0, 0, _width, _height});
        for (int y = r.y; y < r.y + r.h; ++y) {
            uint64_t* row = &_bits[std::size_t(y) * _words];
            forWords(r, [row](int w, uint64_t bits) { row[w] |= bits; });
        }
    }
    // Every pixel of r on the output painted over (pixels off the output are never seen).
    bool covers(const IntRect& given) const {
        const IntRect r = given.intersection({0, 0, _width, _height});
        bool all = true;
        for (int y = r.y; y < r.y + r.h && all; ++y) {
            const uint64_t* row = &_bits[std::size_t(y) * _words];
            forWords(r, [row, &all](int w, uint64_t bits) { all = all && (row[w] & bits) == bits; });
        }
        return all;
    }

private:
    // The words of a row holding columns [r.x, r.x + r.w), each with the bits of those columns.
    template <class F>
    static void forWords(const IntRect& r, F&& f) {
        if (r.empty()) return;
        const int x0 = r.x, x1 = r.x + r.w;
        for (int w = x0 / 64; w <= (x1 - 1) / 64; ++w) {
            const int from = std::max(x0, w * 64) - w * 64, to = std::min(x1, w * 64 + 64) - w * 64;
            f(w, (to == 64 ? ~0ull : (1ull << to) - 1) & ~((1ull << from) - 1));
        }
    }
    int _width, _height, _words;
    std::vector<uint64_t> _bits;
};

std::vector<IntRect> HiddenParts::opaqueParts(const uint32_t* argb, int width, int height) {
    if (!argb) return {};
    return opaqueParts([argb, width](int y) { return argb + std::size_t(y) * width; }, width, height);
}

std::vector<IntRect> HiddenParts::opaqueParts(const std::function<const uint32_t*(int)>& rowAt, int width,
                                              int height) {
    std::vector<IntRect> done, open;
    if (double(width) * height < kMinArea || height < kBand) return done;
    // A pixel counts when it and its neighbours within the picture are opaque: smoothing mixes
    // them in, and beyond the edge it repeats the edge.
    std::vector<uint8_t> solid(width), row3(width);
    for (int band = 0; band < height; band += kBand) {
        const int y0 = std::min(band, height - kBand);
        std::fill(solid.begin(), solid.end(), 1);
        for (int y = std::max(0, y0 - 1); y < std::min(height, y0 + kBand + 1); ++y) {
            const uint32_t* row = rowAt(y);
            for (int x = 0; x < width; ++x) row3[x] = uint8_t(row[x] >> 24 == 0xff);
            for (int x = 0; x < width; ++x)
                solid[x] &= row3[x] & row3[std::max(0, x - 1)] & row3[std::min(width - 1, x + 1)];
        }
        std::vector<IntRect> next;
        for (int x = 0; x < width;) {
            if (!solid[x]) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < width && solid[x]) ++x;
            if (x - from < kMinRun) continue;
            // A run as wide as one ending just above grows it down; others start anew.
            auto same = std::find_if(open.begin(), open.end(), [&](const IntRect& r) {
                return r.w > 0 && r.x == from && r.w == x - from && r.y + r.h == y0;
            });
            if (same != open.end()) {
                next.push_back({same->x, same->y, same->w, same->h + kBand});
                same->w = 0;
            } else {
                next.push_back({from, y0, x - from, kBand});
            }
        }
        for (const IntRect& r : open)
            if (r.w > 0) done.push_back(r);
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

void HiddenParts::find(const DisplayObject& root, const Matrix& rootMatrix, int width, int height,
                       TextureCache& textures) {
    _items.clear();
    if (!enabled || width <= 0 || height <= 0) {
        _plans.clear();
        _planned = false;
        return;
    }
    collect(root, rootMatrix, true, textures, std::nullopt);
    const uint64_t now = signature(width, height);
    if (_planned && now == _signature) return;
    _signature = now;
    _planned = true;
    plan(width, height);
}

const std::vector<IntRect>* HiddenParts::shownParts(const DisplayObject& node, const Matrix& m) const {
    const auto it = _plans.find(&node);
    if (it == _plans.end() || !(it->second.m == m)) return nullptr;
    return &it->second.shown;
}

void HiddenParts::collect(const DisplayObject& node, const Matrix& parent, bool straight,
                          TextureCache& textures, const std::optional<MaskWindow>& given) {
    if (!node.visible() || node.isMask()) return;
    std::optional<MaskWindow> window = given;
    if (node.mask()) {
        // Masked: drawn into a layer, but for a mask opaque but for an opening, whose cover is
        // drawn straight around the opening.
        if (window) return;
        window = openingMask(node, parent, textures);
        if (!window) return;
    }
    const Matrix m = node.matrix().concat(parent);
    // A cover must reach the output at full strength and uncut; what it covers need not.
    straight = straight && node.alpha() >= 1 && node.filters.empty() && !node.clipRect() &&
               node.colorTransform().alphaMultiplier >= 1 && node.colorTransform().alphaOffset >= 0;
    if (node.kind() == NodeKind::Bitmap) {
        const auto& bitmap = static_cast<const Bitmap&>(node);
        const auto& picture = bitmap.pixelData();
        if (!picture || !axisAligned(m) ||
            std::abs(m.determinant()) * picture->width() * picture->height() < kMinArea)
            return;
        Item item{&node, picture.get(), m, nullptr, window};
        if (straight) {
            TextureCache::Key key;
            key.source = picture.get();
            key.params[0] = bitmap.smoothing;
            if (const auto* e = textures.find(key, picture, picture->version()); e && !e->opaqueParts.empty())
                item.opaque = &e->opaqueParts;
        }
        _items.push_back(item);
        return;
    }
    if (node.kind() == NodeKind::Button) {
        if (const DisplayObject* shown = static_cast<const SimpleButton&>(node).currentStateObject())
            collect(*shown, m, straight, textures, window);
        return;
    }
    if (!node.isContainer()) return;
    for (const auto& child : static_cast<const DisplayObjectContainer&>(node).children())
        collect(*child, m, straight, textures, window);
}

std::optional<HiddenParts::MaskWindow> HiddenParts::openingMask(const DisplayObject& node,
                                                                const Matrix& parent,
                                                                TextureCache& textures) {
    const DisplayObject& mask = *node.mask();
    // Placed beside the node (or outside the tree), so that the node's parent places it too.
    if (mask.parent() && mask.parent() != node.parent()) return std::nullopt;
    if (mask.mask() || mask.clipRect()) return std::nullopt;
    const DisplayObject* only = &mask;
    Matrix mm = mask.matrix().concat(parent);
    if (mask.kind() != NodeKind::Bitmap) {
        // Or a plain group of one picture.
        if (mask.kind() != NodeKind::Container && mask.kind() != NodeKind::Sprite) return std::nullopt;
        if (mask.kind() == NodeKind::Sprite && !static_cast<const Sprite&>(mask).graphics.empty())
            return std::nullopt;
        const auto& children = static_cast<const DisplayObjectContainer&>(mask).children();
        if (children.size() != 1) return std::nullopt;
        only = children.front().get();
        if (only->kind() != NodeKind::Bitmap || !only->visible() || only->mask() || only->clipRect())
            return std::nullopt;
        mm = only->matrix().concat(mm);
    }
    const auto& bitmap = static_cast<const Bitmap&>(*only);
    const auto& picture = bitmap.pixelData();
    if (!picture || !axisAligned(mm)) return std::nullopt;
    TextureCache::Key key;
    key.source = picture.get();
    key.params[0] = bitmap.smoothing;
    // Its box of pixels not opaque is known once it has a texture of its own.
    const auto* e = textures.find(key, picture, picture->version());
    if (!e || !e->texture || !e->tiles.empty()) return std::nullopt;
    // Less a pixel inside its edge and more a pixel around the opening: smoothing mixes them.
    const Rectangle outer = mm.transformRect({0, 0, double(picture->width()), double(picture->height())});
    const int l = int(std::ceil(outer.x)) + 1, t = int(std::ceil(outer.y)) + 1;
    MaskWindow window{{l, t, int(std::floor(outer.right())) - 1 - l, int(std::floor(outer.bottom())) - 1 - t},
                      {}};
    if (window.within.empty()) return std::nullopt;
    if (const IntRect& s = e->seeThrough; !s.empty()) {
        const Rectangle r = mm.transformRect({double(s.x), double(s.y), double(s.w), double(s.h)});
        const int ol = int(std::floor(r.x)) - 1, ot = int(std::floor(r.y)) - 1;
        window.opening = {ol, ot, int(std::ceil(r.right())) + 1 - ol, int(std::ceil(r.bottom())) + 1 - ot};
    }
    return window;
}

uint64_t HiddenParts::signature(int width, int height) const {
    uint64_t h = 0;
    mix(h, uint64_t(width) << 32 | uint32_t(height));
    for (const Item& item : _items) {
        mix(h, reinterpret_cast<uintptr_t>(item.node));
        mix(h, reinterpret_cast<uintptr_t>(item.picture));
        mix(h, uint64_t(item.picture->width()) << 32 | uint32_t(item.picture->height()));
        for (double v : {item.m.a, item.m.d, item.m.tx, item.m.ty}) mixDouble(h, v);
        mix(h, item.opaque ? item.opaque->size() : ~0ull);
        if (item.window) {
            for (const IntRect& r : {item.window->within, item.window->opening})
                mix(h, uint64_t(uint32_t(r.x)) << 48 ^ uint64_t(uint32_t(r.y)) << 32 ^ uint64_t(r.w) << 16 ^
                           uint64_t(r.h));
        }
        if (item.opaque)
            for (const IntRect& r : *item.opaque)
                mix(h, uint64_t(uint32_t(r.x)) << 48 ^ uint64_t(r.y) << 32 ^ uint64_t(r.w) << 16 ^
                           uint64_t(r.h));
    }
    return h;
}

std::vector<IntRect> HiddenParts::shownCells(const Item& item, const Coverage& coverage, int width,
                                             int height, double& hiddenArea) {
    const int w = item.picture->width(), h = item.picture->height();
    std::vector<IntRect> shown, above;  // above: the last cell row's runs, still growing
    for (int cy = 0; cy < h; cy += kCell) {
        std::vector<IntRect> row;
        for (int cx = 0; cx < w; cx += kCell) {
            const IntRect cell{cx, cy, std::min(kCell, w - cx), std::min(kCell, h - cy)};
            const IntRect out = touched(item.m, cell);
            if (coverage.covers(out)) {
                const IntRect seen = out.intersection({0, 0, width, height});
                if (!seen.empty()) hiddenArea += double(seen.w) * seen.h;
            } else if (!row.empty() && row.back().x + row.back().w == cx) {
                row.back().w += cell.w;
            } else {
                row.push_back(cell);
            }
        }
        // Runs as wide as the ones above grow them down.
        std::vector<IntRect> next;
        for (IntRect r : row) {
            auto same = std::find_if(above.begin(), above.end(),
                                     [&r](const IntRect& a) { return a.x == r.x && a.w == r.w; });
            if (same != above.end()) {
                r.y = same->y;
                r.h += same->h;
                same->w = 0;
            }
            next.push_back(r);
        }
        for (const IntRect& a : above)
            if (a.w > 0) shown.push_back(a);
        above = std::move(next);
    }
    shown.insert(shown.end(), above.begin(), above.end());
    return shown;
}

void HiddenParts::plan(int width, int height) {
    _plans.clear();
    std::optional<Coverage> coverage;  // from the first cover met on
    // From the top down: each picture meets the covers drawn after it, then adds its own.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        const Item& item = *it;
        // Only pictures drawn one to one are cut: parts of a scaled one would sample their
        // texels a little differently from the whole.
        if (coverage && exact(item.m)) {
            double hiddenArea = 0;
            std::vector<IntRect> shown = shownCells(item, *coverage, width, height, hiddenArea);
            // Each part is a draw of its own: worth it only when enough is left out of the output.
            if (hiddenArea >= kPartArea * double(std::max<std::size_t>(1, shown.size())) || shown.empty())
                _plans[item.node] = Plan{item.m, std::move(shown)};
        }
        if (item.opaque) {
            if (!coverage) coverage.emplace(width, height);
            for (const IntRect& part : *item.opaque) {
                if (!item.window) {
                    coverage->mark(painted(item.m, part));
                    continue;
                }
                // Under a mask: only where it lets the picture through whole.
                const IntRect r = painted(item.m, part).intersection(item.window->within);
                const IntRect o = item.window->opening.intersection(r);
                if (o.empty()) {
                    coverage->mark(r);
                    continue;
                }
                coverage->mark({r.x, r.y, r.w, o.y - r.y});
                coverage->mark({r.x, o.y + o.h, r.w, r.y + r.h - o.y - o.h});
                coverage->mark({r.x, o.y, o.x - r.x, o.h});
                coverage->mark({o.x + o.w, o.y, r.x + r.w - o.x - o.w, o.h});
            }
        }
    }
}

}  // namespace platform
