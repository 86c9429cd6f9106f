#include "platform/render/TurnedCopies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace platform {

namespace {
constexpr int64_t kBudgetBytes = 8 << 20;  // the mission map's cards take about 2 MB
constexpr int64_t kUnusedFrames = 600;     // shown frames a copy is kept without being drawn
constexpr int kLargestSide = 2048;
// Below this many pixels a turn costs SDL less than keeping it (a drifting leaf; a star on a card
// is kept).
constexpr float kSmallestArea = 32 * 32;
// A capture costs about two turns: a screen of turned cards, all seen again in its second frame,
// spreads them over a few frames (SDL turns the rest meanwhile, to the same pixels).
constexpr int kCapturesPerFrame = 4;

// What a capture changes of the renderer and the texture, put back when it is done.
class RendererState {
public:
    RendererState(SDL_Renderer* renderer, SDL_Texture* texture) : _renderer(renderer), _texture(texture) {
        _target = SDL_GetRenderTarget(renderer);
        _clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
        SDL_RenderGetClipRect(renderer, &_clip);
        SDL_GetRenderDrawColor(renderer, &_draw.r, &_draw.g, &_draw.b, &_draw.a);
        SDL_GetRenderDrawBlendMode(renderer, &_drawBlend);
        SDL_GetTextureBlendMode(texture, &_blend);
        SDL_GetTextureColorMod(texture, &_color.r, &_color.g, &_color.b);
        SDL_GetTextureAlphaMod(texture, &_color.a);
    }
    ~RendererState() {
        SDL_SetRenderTarget(_renderer, _target);
        SDL_RenderSetClipRect(_renderer, _clipped ? &_clip : nullptr);
        SDL_SetRenderDrawColor(_renderer, _draw.r, _draw.g, _draw.b, _draw.a);
        SDL_SetRenderDrawBlendMode(_renderer, _drawBlend);
        SDL_SetTextureBlendMode(_texture, _blend);
        SDL_SetTextureColorMod(_texture, _color.r, _color.g, _color.b);
        SDL_SetTextureAlphaMod(_texture, _color.a);
    }

private:
    SDL_Renderer* _renderer;
    SDL_Texture* _texture;
    SDL_Texture* _target = nullptr;
    bool _clipped = false;
    SDL_Rect _clip{};
    Rgba _draw, _color;
    SDL_BlendMode _drawBlend = SDL_BLENDMODE_NONE, _blend = SDL_BLENDMODE_BLEND;
};

template <typename T>
void mix(std::size_t& h, const T& v) {
    h ^= std::hash<T>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
}  // namespace

std::size_t TurnedCopies::KeyHash::operator()(const Key& k) const {
    std::size_t h = 0;
    mix(h, k.textureId);
    mix(h, k.part.x), mix(h, k.part.y), mix(h, k.part.w), mix(h, k.part.h);
    mix(h, k.w), mix(h, k.h), mix(h, k.angle), mix(h, k.flip);
    return h;
}

TurnedCopies::~TurnedCopies() {
    for (auto& [key, e] : _entries) drop(e);
}

std::size_t TurnedCopies::kept() const {
    return std::size_t(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& kv) { return kv.second.turned; }));
}

bool TurnedCopies::draw(SDL_Texture* texture, uint64_t textureId, const SDL_Rect* part, const SDL_FRect& dst,
                        double angle, SDL_RendererFlip flip, Rgba color) {
    Key key;
    key.textureId = textureId;
    if (part) key.part = *part;
    key.w = dst.w, key.h = dst.h, key.angle = angle, key.flip = int(flip);
    auto [it, added] = _entries.try_emplace(key);
    Entry& e = it->second;
    const bool earlierFrame = e.lastUsed < _frame;
    e.lastUsed = _frame;
    if (added || e.refused) return false;
    if (dst.w * dst.h < kSmallestArea) {
        e.refused = true;
        return false;
    }
    if (!e.turned) {
        // Kept once it comes again in a later frame: a copy turned anew every frame (a spinning
        // leaf, drawn in two parts of one frame) is not worth keeping.
        if (!earlierFrame || _capturedThisFrame >= kCapturesPerFrame) return false;
        ++_capturedThisFrame;
        if (!capture(texture, key, part, dst, e)) {
            e.refused = true;
            return false;
        }
        keepWithinBudget(e);
    }
    // SDL places a turned copy at its rectangle cut to whole pixels; the turn moves it from there
    // by as much wherever that is.
    SDL_SetTextureColorMod(e.turned, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(e.turned, color.a);
    const SDL_FRect at{float(int(dst.x) + e.x), float(int(dst.y) + e.y), float(e.w), float(e.h)};
    SDL_RenderCopyF(_renderer, e.turned, nullptr, &at);
    return true;
}

// The turned pixels SDL blends in for this copy: their alpha from the copy drawn with its colour
// taken off over clear pixels (straight alpha over nothing leaves the source's alpha), their colour
// from the copy multiplied over white (SDL's MOD leaves the source's colour, and turns a texture in
// MOD exactly as in BLEND). Pixels of no alpha change nothing in BLEND and are left clear.
bool TurnedCopies::capture(SDL_Texture* texture, const Key& key, const SDL_Rect* part, const SDL_FRect& dst,
                           Entry& e) {
    const int w = int(dst.w), h = int(dst.h);
    if (w <= 0 || h <= 0) return false;
    if (SDL_Window* window = SDL_RenderGetWindow(_renderer);
        window && (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)))
        return false;  // SDL draws nothing then
    // Room for the turned copy whatever the angle: its half diagonal around its centre, and a
    // margin for SDL's rounding to whole pixels.
    const double reach = std::hypot(double(w), double(h)) / 2;
    const int padX = int(std::ceil(reach - w / 2.0)) + 2, padY = int(std::ceil(reach - h / 2.0)) + 2;
    const int tw = w + 2 * padX, th = h + 2 * padY;
    if (tw > kLargestSide || th > kLargestSide) return false;
    SDL_Texture* target =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!target) return false;
    std::vector<uint32_t> alpha(std::size_t(tw) * th), colour(alpha.size());
    bool ok = true;
    {
        RendererState saved(_renderer, texture);
        const SDL_FRect placed{float(padX), float(padY), dst.w, dst.h};
        const SDL_Rect all{0, 0, tw, th};
        auto pass = [&](Rgba clearTo, SDL_BlendMode blend, uint8_t colourMod, std::vector<uint32_t>& into) {
            SDL_SetRenderTarget(_renderer, target);
            SDL_RenderSetClipRect(_renderer, nullptr);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, clearTo.r, clearTo.g, clearTo.b, clearTo.a);
            SDL_RenderClear(_renderer);
            SDL_SetTextureBlendMode(texture, blend);
            SDL_SetTextureColorMod(texture, colourMod, colourMod, colourMod);
            SDL_SetTextureAlphaMod(texture, 255);
            ok = ok &&
                 SDL_RenderCopyExF(_renderer, texture, part, &placed, key.angle, nullptr,
                                   SDL_RendererFlip(key.flip)) == 0 &&
                 SDL_RenderReadPixels(_renderer, &all, SDL_PIXELFORMAT_ARGB8888, into.data(), tw * 4) == 0;
        };
        pass(Rgba{0, 0, 0, 0}, SDL_BLENDMODE_BLEND, 0, alpha);
        pass(Rgba{255, 255, 255, 255}, SDL_BLENDMODE_MOD, 255, colour);
    }
    SDL_DestroyTexture(target);
    if (!ok) return false;
    // The box of the pixels that change anything.
    int x0 = tw, y0 = th, x1 = -1, y1 = -1;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            if (alpha[std::size_t(y) * tw + x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        // Nothing of it shows: kept as a copy of one clear pixel.
        x0 = y0 = x1 = y1 = 0;
    }
    const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    std::vector<uint32_t> turned(std::size_t(bw) * bh);
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const std::size_t from = std::size_t(y + y0) * tw + x + x0;
            const uint32_t a = alpha[from] & 0xff000000u;
            turned[std::size_t(y) * bw + x] = a ? a | (colour[from] & 0x00ffffffu) : 0;
        }
    SDL_Texture* kept =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bw, bh);
    if (!kept) return false;
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(kept, nullptr, turned.data(), bw * 4);
    e.turned = kept;
    e.x = x0 - padX, e.y = y0 - padY, e.w = bw, e.h = bh;
    _bytes += int64_t(bw) * bh * 4;
    return true;
}

void TurnedCopies::drop(Entry& e) {
    if (!e.turned) return;
    _bytes -= int64_t(e.w) * e.h * 4;
    SDL_DestroyTexture(e.turned);
    e.turned = nullptr;
}

void TurnedCopies::keepWithinBudget(const Entry& drawing) {
    while (_bytes > kBudgetBytes) {
        auto oldest = _entries.end();
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if (it->second.turned && &it->second != &drawing &&
                (oldest == _entries.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == _entries.end()) return;
        drop(oldest->second);
        _entries.erase(oldest);
    }
}

void TurnedCopies::forget(uint64_t textureId, const SDL_Rect* changed) {
    // A texel beside a part may be sampled with it: a change next to it counts.
    const SDL_Rect near =
        changed ? SDL_Rect{changed->x - 1, changed->y - 1, changed->w + 2, changed->h + 2} : SDL_Rect{};
    for (auto it = _entries.begin(); it != _entries.end();) {
        const SDL_Rect& part = it->first.part;
        if (it->first.textureId == textureId &&
            (!changed || part.w < 0 || SDL_HasIntersection(&part, &near))) {
            drop(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TurnedCopies::frameShown() {
    ++_frame;
    _capturedThisFrame = 0;
    if (_frame % 64) return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.lastUsed + kUnusedFrames < _frame) {
            drop(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
