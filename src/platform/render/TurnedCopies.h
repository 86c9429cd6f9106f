#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/RenderDevice.h"

namespace platform {

// SDL's software renderer turns a turned copy's whole texture into a scratch surface at every draw,
// however little of it the clip lets through, and blends that surface in: a tilted picture under a
// drifting leaf costs its whole turn each frame. TurnedCopies keeps the turned pixels of a copy drawn
// again the same (texture, part, size, angle and mirroring; its place may change) and draws them as a
// plain copy, which SDL cuts to the clip before it blends. The kept pixels are SDL's own, taken from
// the renderer, so the picture is the same to the byte. Only straight-alpha copies (SDL's BLEND) of
// more than a few pixels are kept; others go to SDL as before, as does a copy until it comes again
// in a later frame, and beyond the first few copies kept in a frame.
class TurnedCopies {
public:
    explicit TurnedCopies(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // Draws SDL_RenderCopyExF(texture, part, dst, angle, centre, flip) from a kept copy, keeping one the
    // second time the same copy comes; false: the caller draws it as SDL_RenderCopyExF. `texture` is
    // a static texture in BLEND mode whose colour and alpha modulation are already `color`; `textureId`
    // names it and its content (forget() when either goes).
    bool draw(SDL_Texture* texture, uint64_t textureId, const SDL_Rect* part, const SDL_FRect& dst,
              double angle, SDL_RendererFlip flip, Rgba color);
    // The texture changed (only within `changed`, when given) or went: its kept copies of what
    // changed go.
    void forget(uint64_t textureId, const SDL_Rect* changed = nullptr);
    // A frame was shown: copies unused for long go.
    void frameShown();

    std::size_t kept() const;
    int64_t bytes() const { return _bytes; }

private:
    struct Key {
        uint64_t textureId = 0;
        SDL_Rect part{0, 0, -1, -1};  // w -1: the whole texture
        float w = 0, h = 0;
        double angle = 0;
        int flip = 0;
        bool operator==(const Key& o) const {
            return textureId == o.textureId && part.x == o.part.x && part.y == o.part.y &&
                   part.w == o.part.w && part.h == o.part.h && w == o.w && h == o.h && angle == o.angle &&
                   flip == o.flip;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* turned = nullptr;   // nullptr: seen once, or it could not be kept
        bool refused = false;            // it could not be kept: SDL draws it
        int x = 0, y = 0, w = 0, h = 0;  // where it goes from the copy's place cut to whole pixels
        int64_t lastUsed = 0;
    };

    bool capture(SDL_Texture* texture, const Key& key, const SDL_Rect* part, const SDL_FRect& dst, Entry& e);
    void drop(Entry& e);
    void keepWithinBudget(const Entry& drawing);

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Entry, KeyHash> _entries;
    int64_t _frame = 0;
    int _capturedThisFrame = 0;
    int64_t _bytes = 0;
};

}  // namespace platform
