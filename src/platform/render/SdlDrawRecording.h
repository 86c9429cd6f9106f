#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/DrawRunCounter.h"
#include "platform/render/RenderDevice.h"

namespace platform {

// What the render device sent to SDL_Renderer in one frame: target switches, clips, clears,
// copies, geometry, texture updates and read-backs, in order. Issued again straight to
// SDL_Renderer it gives the floor of that frame: the same picture with no display tree in front.
// Holds SDL textures by address only: replay it before the renderer lets any of them go.
class SdlDrawRecording {
public:
    // What the device submits, as it submits it.
    void target(SDL_Texture* target);
    void clip(const SDL_Rect* clip);
    void clear(Rgba color);
    void copy(SDL_Texture* texture, Blend blend, SDL_BlendMode mode, Rgba color, const SDL_Rect* source,
              const SDL_FRect& destination, double angle, SDL_RendererFlip flip);
    void geometry(SDL_Texture* texture, Blend blend, SDL_BlendMode mode, const SDL_Vertex* vertices,
                  int vertexCount, const int* indices, int indexCount);
    void upload(SDL_Texture* texture, const SDL_Rect* rect, const uint32_t* argb, int width, int height);
    void readBack(const SDL_Rect& rect);

    // Copies and geometry recorded, and the draw runs they make (as DrawRunCounter counts them).
    int draws() const { return static_cast<int>(_draws.size()); }
    int runs() const;
    bool empty() const { return _ops.empty(); }

    // Issues the frame once more on `renderer`, the one it was recorded from. Texture blend and
    // colour are set only where they change from the texture's previous draw (the frame's last
    // one, from the second replay on), as the device does. `counted` hears every draw.
    void replay(SDL_Renderer* renderer, DrawRunCounter* counted = nullptr);

private:
    enum class Kind { Target, Clip, Clear, Copy, Geometry, Upload, ReadBack };
    struct Op {
        Kind kind;
        int index;  // into the list of its kind
    };
    struct Draw {
        SDL_Texture* texture;  // nullptr: vertex colours only
        Blend blend;
        SDL_BlendMode mode;
        Rgba color;  // texture colour and alpha modulation
        bool hasSource = false;
        SDL_Rect source{};
        SDL_FRect destination{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // geometry
        bool setsState = true;  // the texture's blend or colour differ from its previous draw
    };
    struct Upload {
        SDL_Texture* texture;
        bool hasRect;
        SDL_Rect rect;
        int width;
        std::vector<uint32_t> argb;
    };

    void mark();
    static void use(const Draw& d);

    std::vector<Op> _ops;
    std::vector<SDL_Texture*> _targets;
    std::vector<std::pair<bool, SDL_Rect>> _clips;  // false: no clip
    std::vector<Rgba> _clears;
    std::vector<Draw> _draws;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Upload> _uploads;
    std::vector<SDL_Rect> _readBacks;
    std::vector<uint32_t> _scratch;
    std::size_t _marked = 0;  // draws whose state need is known
    bool _primed = false;     // every texture's state set once
};

}  // namespace platform
