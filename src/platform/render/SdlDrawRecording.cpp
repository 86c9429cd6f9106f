/*
 * Logs one frame's renderer calls and plays them back. Each recording method appends its data to
 * the list of its kind and an op with that entry's index to _ops, so _ops alone keeps the order
 * between kinds. Pixels, vertices and indices are copied in, so the caller may reuse its buffers
 * at once, while textures stay bare pointers. replay() walks _ops and turns the entries back into
 * SDL calls, after mark() has found which draws must set texture state. Nothing here empties the
 * lists: a second frame recorded into the same object follows the first.
 */
#include "platform/render/SdlDrawRecording.h"

#include <unordered_map>

namespace platform {

void SdlDrawRecording::target(SDL_Texture* target) {
    // The op goes in before its data, so the list's size at this moment is the index the data will
    // get: the third target gets index 2. Swapping the two lines would put the index one too far.
    _ops.push_back({Kind::Target, static_cast<int>(_targets.size())});
    _targets.push_back(target);
}

void SdlDrawRecording::clip(const SDL_Rect* clip) {
    _ops.push_back({Kind::Clip, static_cast<int>(_clips.size())});
    _clips.emplace_back(clip != nullptr, clip ? *clip : SDL_Rect{});
}

void SdlDrawRecording::clear(Rgba color) {
    _ops.push_back({Kind::Clear, static_cast<int>(_clears.size())});
    _clears.push_back(color);
}

void SdlDrawRecording::copy(SDL_Texture* texture, Blend blend, SDL_BlendMode mode, Rgba color,
                            const SDL_Rect* source, const SDL_FRect& destination, double angle,
                            SDL_RendererFlip flip) {
    Draw d{texture, blend, mode, color};
    d.hasSource = source != nullptr;
    // Copied by value because the pointer may lead to a local of the caller, as cutSrc in
    // SdlRenderDevice::copy does.
    if (source) d.source = *source;
    d.destination = destination;
    d.angle = angle;
    d.flip = flip;
    _ops.push_back({Kind::Copy, static_cast<int>(_draws.size())});
    _draws.push_back(d);
}

void SdlDrawRecording::geometry(SDL_Texture* texture, Blend blend, SDL_BlendMode mode,
                                const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount) {
    Draw d{texture, blend, mode, Rgba{}};  // vertex colours carry the tint
    // Offsets, not pointers, since _vertices and _indices may move as they grow. After a first
    // quad of 4 vertices and 6 indices the next draw starts at 4 and 6; its indices still count
    // from its own first vertex.
    d.firstVertex = _vertices.size();
    d.vertexCount = static_cast<std::size_t>(vertexCount);
    d.firstIndex = _indices.size();
    d.indexCount = indices ? static_cast<std::size_t>(indexCount) : 0;
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    if (indices) _indices.insert(_indices.end(), indices, indices + indexCount);
    _ops.push_back({Kind::Geometry, static_cast<int>(_draws.size())});
    _draws.push_back(d);
}

void SdlDrawRecording::upload(SDL_Texture* texture, const SDL_Rect* rect, const uint32_t* argb, int width,
                              int height) {
    _ops.push_back({Kind::Upload, static_cast<int>(_uploads.size())});
    // Takes width x height pixels with no gap between rows, as the pitch of width * 4 in replay()
    // expects.
    _uploads.push_back({texture, rect != nullptr, rect ? *rect : SDL_Rect{}, width,
                        std::vector<uint32_t>(argb, argb + static_cast<std::size_t>(width) * height)});
}

void SdlDrawRecording::readBack(const SDL_Rect& rect) {
    _ops.push_back({Kind::ReadBack, static_cast<int>(_readBacks.size())});
    _readBacks.push_back(rect);
}

// Breaks and notes at the same ops as replay() does for its counter, but needs no renderer.
// Clears, uploads and read-backs do not end a run here.
int SdlDrawRecording::runs() const {
    DrawRunCounter counter;
    const void* on = nullptr;
    for (const Op& op : _ops) {
        if (op.kind == Kind::Target || op.kind == Kind::Clip) {
            if (op.kind == Kind::Target) on = _targets[op.index];
            counter.breakRun();
        } else if (op.kind == Kind::Copy || op.kind == Kind::Geometry) {
            counter.note(_draws[op.index].texture, _draws[op.index].blend, on);
        }
    }
    return counter.runs();
}

void SdlDrawRecording::mark() {
    // The frame repeats, so a texture's first draw follows its last one of the frame before.
    std::unordered_map<SDL_Texture*, const Draw*> last;
    // Leaves each texture's last draw in the map. For a texture drawn red, red, white the first
    // red is then compared with white and sets state, the second does not, and white does again.
    for (const Draw& d : _draws)
        if (d.texture) last[d.texture] = &d;
    for (Draw& d : _draws) {
        if (!d.texture) continue;
        // A reference to the map's slot, so the assignment below moves it on to this draw for the
        // next comparison. The first pass has filled it, so it is not null.
        const Draw*& before = last[d.texture];
        d.setsState = before->mode != d.mode || !(before->color == d.color);
        before = &d;
    }
    _marked = _draws.size();
}

void SdlDrawRecording::use(const Draw& d) {
    SDL_SetTextureBlendMode(d.texture, d.mode);
    SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
    SDL_SetTextureAlphaMod(d.texture, d.color.a);
}

void SdlDrawRecording::replay(SDL_Renderer* renderer, DrawRunCounter* counted) {
    // Draws recorded since the last replay change the count and with it who precedes whom, so the
    // marks are worked out anew.
    if (_marked != _draws.size()) mark();
    SDL_Texture* on = nullptr;
    for (const Op& op : _ops) {
        switch (op.kind) {
            case Kind::Target:
                on = _targets[op.index];
                SDL_SetRenderTarget(renderer, on);
                // SdlRenderDevice::setTarget drops the clip too and records no clip op for it, so
                // it has to be repeated here.
                SDL_RenderSetClipRect(renderer, nullptr);
                if (counted) counted->breakRun();
                break;
            case Kind::Clip: {
                const auto& [has, rect] = _clips[op.index];
                SDL_RenderSetClipRect(renderer, has ? &rect : nullptr);
                if (counted) counted->breakRun();
                break;
            }
            case Kind::Clear: {
                const Rgba c = _clears[op.index];
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderClear(renderer);
                break;
            }
            case Kind::Copy: {
                const Draw& d = _draws[op.index];
                // On the first replay each textured draw sets its state, because the marks assume
                // that a whole frame has gone before. A texture drawn once is compared with itself
                // and would otherwise never be set.
                if (d.setsState || !_primed) use(d);
                const SDL_Rect* source = d.hasSource ? &d.source : nullptr;
                if (d.angle == 0 && d.flip == SDL_FLIP_NONE) {
                    SDL_RenderCopyF(renderer, d.texture, source, &d.destination);
                } else {
                    SDL_RenderCopyExF(renderer, d.texture, source, &d.destination, d.angle, nullptr, d.flip);
                }
                if (counted) counted->note(d.texture, d.blend, on);
                break;
            }
            case Kind::Geometry: {
                const Draw& d = _draws[op.index];
                if (!d.texture) {
                    // Without a texture the blend comes from the renderer's draw mode, which a
                    // clear in between sets to NONE, so it is set for each such draw.
                    SDL_SetRenderDrawBlendMode(renderer, d.mode);
                } else if (d.setsState || !_primed) {
                    use(d);
                }
                SDL_RenderGeometry(
                    renderer, d.texture, _vertices.data() + d.firstVertex, static_cast<int>(d.vertexCount),
                    d.indexCount ? _indices.data() + d.firstIndex : nullptr, static_cast<int>(d.indexCount));
                if (counted) counted->note(d.texture, d.blend, on);
                break;
            }
            case Kind::Upload: {
                const Upload& u = _uploads[op.index];
                SDL_UpdateTexture(u.texture, u.hasRect ? &u.rect : nullptr, u.argb.data(), u.width * 4);
                break;
            }
            case Kind::ReadBack: {
                const SDL_Rect& r = _readBacks[op.index];
                _scratch.resize(static_cast<std::size_t>(r.w) * r.h);
                SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, _scratch.data(), r.w * 4);
                break;
            }
        }
    }
    _primed = true;
}

}  // namespace platform
