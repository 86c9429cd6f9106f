/*
 * Carries out the platform's drawing calls with SDL_Renderer, on a GL driver or on SDL's software
 * renderer. forWindow() and forSurface() open the renderer, and the constructor asks it what it
 * can do; later calls branch on those answers in _caps. Textures are handed out in a wrapper that
 * remembers the state last set, so a draw sends SDL only what changed. On the software renderer,
 * scaled copies may be cut and turned ones may come from _turned; on GL, _backBuffer may show a
 * frame without SDL's present. While _recording is set, drawing calls and texture updates are
 * passed on to it as well.
 */
#include "platform/render/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {

namespace {
// Result = source + destination * (1 - source alpha), for colour and alpha alike. The source
// colour must already be multiplied by its alpha: 128 at alpha 128 over 200 gives 128 + 200 * 127
// / 255, about 228.
const SDL_BlendMode kPremultiplied = SDL_ComposeCustomBlendMode(
    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
// Result = destination * source alpha; the source's colour plays no part. A destination of 200
// under alpha 64 becomes 200 * 64 / 255, about 50.
const SDL_BlendMode kKeepByAlpha =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

// driver nullptr: whichever SDL picks (or SDL_RENDER_DRIVER from the environment).
SDL_Renderer* tryCreate(SDL_Window* window, const char* driver, Uint32 flags, bool vsync) {
    // The hint is global and outlives this call, so the nullptr case must reset it, or the driver
    // named by an earlier attempt would still be asked for.
    if (driver)
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    else
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_Renderer* renderer = nullptr;
    if (vsync) renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_PRESENTVSYNC);
    // Some drivers (the dummy video driver) refuse vsync: try again without.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, flags);
    return renderer;
}

// GL_RENDERER of the GL context a renderer just made current ("" when it has none).
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Comparing six characters takes in "opengl", "opengles" and "opengles2". Other back ends stop
    // here, as glGetString needs a current GL context.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// opengles2 first, then any accelerated renderer SDL has.
SDL_Renderer* createAccelerated(SDL_Window* window, bool vsync) {
    // tryCreate drops vsync before it gives up, so opengles2 without vsync is preferred to another
    // driver that has it.
    SDL_Renderer* renderer = tryCreate(window, "opengles2", SDL_RENDERER_ACCELERATED, vsync);
    return renderer ? renderer : tryCreate(window, nullptr, SDL_RENDERER_ACCELERATED, vsync);
}

SDL_Renderer* createSoftware(SDL_Window* window, bool vsync) {
    // Without this SDL shows the software renderer's pixels through a GL texture, and the GL
    // driver (with its threads and memory) comes along.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return tryCreate(window, "software", SDL_RENDERER_SOFTWARE, vsync);
}
}  // namespace

bool SdlRenderDevice::softwareRasteriser(const std::string& glRenderer) {
    // Looks for the name anywhere in the string, since drivers add details such as vector width
    // after it. The match is case-sensitive.
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
        if (glRenderer.find(name) != std::string::npos) return true;
    }
    return false;
}

// Owns the SDL texture and borrows the device's TurnedCopies, so it must be destroyed before the
// device. Turned copies are filed under `id` and not under the SDL pointer, because SDL may give a
// new texture the address of a destroyed one, while ids are counted upwards.
class SdlRenderDevice::Texture : public DeviceTexture {
public:
    Texture(SDL_Texture* texture, int width, int height, bool target, TurnedCopies* turned, uint64_t id)
        : DeviceTexture(width, height, target), sdl(texture), id(id), _turned(turned) {}
    ~Texture() override {
        changed();
        SDL_DestroyTexture(sdl);
    }
    // Its content changed (within `part`, when given) or goes: turned copies kept of that go.
    void changed(const SDL_Rect* part = nullptr) {
        if (_turned) _turned->forget(id, part);
    }

    // Texture state as last set, so unchanged state is not set again.
    void use(SDL_BlendMode mode, Rgba color) {
        // The comparison holds only while nothing else sets this texture's state. Code that calls
        // SDL on `sdl` directly must leave the mode and colour as remembered here, or a later draw
        // skips a call it needs.
        if (mode != blend) {
            SDL_SetTextureBlendMode(sdl, mode);
            blend = mode;
        }
        if (!(color == mod)) {
            SDL_SetTextureColorMod(sdl, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(sdl, color.a);
            mod = color;
        }
    }

    SDL_Texture* sdl;
    const uint64_t id;
    // Matches the mode that createTexture and createTarget set on the SDL texture. If they changed
    // theirs alone, a first draw with BLEND would set nothing and use the wrong mode.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Rgba mod;

private:
    TurnedCopies* _turned;
};

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::forWindow(SDL_Window* window, Preference preference,
                                                            bool vsync) {
    // Batching is on by default only when no driver is named; we name one.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = nullptr;
    if (preference != Preference::Software) {
        renderer = createAccelerated(window, vsync);
        if (!renderer) log("renderer: no accelerated renderer (", SDL_GetError(), "), drawing in software");
    }
    // A driver named in the environment is an explicit choice, so the check for CPU rasterisers is
    // left out for it, as it is for Preference::Accelerated.
    const char* named = SDL_getenv("SDL_RENDER_DRIVER");
    if (renderer && preference == Preference::Auto && !(named && *named)) {
        const std::string gl = glRendererOf(renderer);
        if (softwareRasteriser(gl)) {
            log("renderer: the GL renderer is '", gl, "', which draws on the CPU: drawing with the software "
                "renderer (--gl keeps GL)");
            // SDL allows a window one renderer at a time, so this one has to go before
            // createSoftware can succeed.
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    // Reached with no renderer in three cases: software was asked for, no accelerated one could be
    // made, or the one made turned out to draw on the CPU.
    if (!renderer) renderer = createSoftware(window, vsync);
    if (!renderer) {
        log("renderer: cannot create a renderer: ", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderDevice>(renderer);
}

std::optional<std::string> SdlRenderDevice::acceleratedGlRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = createAccelerated(window, false);
    if (!renderer) return std::nullopt;
    // Copied into a string before the renderer goes, as the text GL returns belongs to the context
    // that is destroyed with it.
    std::string gl = glRendererOf(renderer);
    SDL_DestroyRenderer(renderer);
    return gl;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::forSurface(SDL_Surface* surface) {
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        log("renderer: cannot draw into the surface: ", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderDevice>(renderer);
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    _caps.name = info.name ? info.name : "";
    _caps.maxTextureSize = std::min(info.max_texture_width, info.max_texture_height);
    // A driver that states no limit reports 0, which would otherwise rule out every texture size.
    if (_caps.maxTextureSize <= 0) _caps.maxTextureSize = 16384;
    _caps.renderTargets = SDL_RenderTargetSupported(_renderer) == SDL_TRUE;
    // Read from the renderer and not from what was asked for, because tryCreate may have fallen
    // back to one without vsync.
    _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    probeCustomBlend();
    _caps.trianglesSampleAsCopies = _caps.name != "software";
    _glRenderer = glRendererOf(_renderer);
    _caps.glOnCpu = _caps.name != "software" && softwareRasteriser(_glRenderer);
    // Has to exist before the first texture is created: createTexture and createTarget hand the
    // bare pointer to each texture. On other back ends they hand out nullptr and nothing is kept.
    if (_caps.name == "software") _turned = std::make_unique<TurnedCopies>(_renderer);
    // Made now, while the renderer's context is current on its window.
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    // A prefix test that lets the GL drivers through. A renderer on a surface has no window and
    // gets no back buffer object.
    if (_caps.name.rfind("opengl", 0) == 0 && window && SDL_GL_GetCurrentWindow() == window) {
        _backBuffer = std::make_unique<GlBackBuffer>();
        // Else each changed frame is drawn whole (see Renderer::keepFrameOnTarget).
        if (_caps.glOnCpu && !_backBuffer->holdsLastFrame()) _backBuffer->keepFrames();
        if (_backBuffer->holdsLastFrame())
            log("renderer: the window keeps its pixels between presents (", _backBuffer->how(),
                "): frames are drawn on it only where they changed");
    }
}

SdlRenderDevice::~SdlRenderDevice() {
    // Built on _renderer, so it is released while that still exists. Left to the member
    // destructors it would go after this body, when the renderer is gone.
    _turned.reset();
    SDL_DestroyRenderer(_renderer);
}

void SdlRenderDevice::probeCustomBlend() {
    // The software renderer refuses custom blend modes; the GL ones take them.
    SDL_Texture* probe =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return;
    // All three must be accepted: textures are drawn with both modes, and untextured triangles
    // take theirs from the renderer's draw mode. One refusal makes sdlBlend use its substitutes
    // throughout.
    _caps.customBlend = SDL_SetTextureBlendMode(probe, kPremultiplied) == 0 &&
                        SDL_SetTextureBlendMode(probe, kKeepByAlpha) == 0 &&
                        SDL_SetRenderDrawBlendMode(_renderer, kPremultiplied) == 0;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_DestroyTexture(probe);
    // A refusal is an expected answer here; its message must not turn up in a later log line that
    // prints SDL_GetError.
    SDL_ClearError();
}

// Without custom modes the substitutes are only close. BLEND multiplies the source by its alpha
// once more, and MOD scales the destination's colour by the source's colour instead of its alpha,
// which agrees only where the two are equal, and leaves the destination's alpha as it was.
SDL_BlendMode SdlRenderDevice::sdlBlend(Blend blend) const {
    switch (blend) {
        case Blend::Normal:
            break;
        case Blend::Add:
            return SDL_BLENDMODE_ADD;
        case Blend::Premultiplied:
            return _caps.customBlend ? kPremultiplied : SDL_BLENDMODE_BLEND;
        case Blend::KeepByAlpha:
            return _caps.customBlend ? kKeepByAlpha : SDL_BLENDMODE_MOD;
        case Blend::Opaque:
            return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

std::unique_ptr<DeviceTexture> SdlRenderDevice::createTexture(int width, int height, const uint32_t* argb,
                                                              bool smooth) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        log("renderer: cannot create a ", width, " x ", height, " texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Rows are packed, width * 4 bytes apart. With no pixels given the content is undefined until
    // updateTexture fills it. This first upload is not recorded: a replay finds it in the texture
    // already.
    if (argb) SDL_UpdateTexture(t, nullptr, argb, width * 4);
    return std::make_unique<Texture>(t, width, height, false, _turned.get(), _nextTextureId++);
}

std::unique_ptr<DeviceTexture> SdlRenderDevice::createTarget(int width, int height) {
    // Callers must expect nullptr, also on a renderer without render targets, where no size works.
    if (width <= 0 || height <= 0 || !_caps.renderTargets) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        log("renderer: cannot create a ", width, " x ", height, " render target: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return std::make_unique<Texture>(t, width, height, true, _turned.get(), _nextTextureId++);
}

void SdlRenderDevice::updateTexture(DeviceTexture& texture, const uint32_t* argb) {
    auto& t = static_cast<Texture&>(texture);
    // A target gets its content by being drawn on, so uploads to one are ignored.
    if (!argb || t.isTarget()) return;
    t.changed();
    SDL_UpdateTexture(t.sdl, nullptr, argb, t.width() * 4);
    if (_recording) _recording->upload(t.sdl, nullptr, argb, t.width(), t.height());
}

// `argb` points at the rectangle's own pixels, not at a whole texture's: a 16 x 8 rectangle takes
// 128 values in rows of 64 bytes. Only turned copies touched by that part are dropped.
void SdlRenderDevice::updateTexture(DeviceTexture& texture, const IntRect& rect, const uint32_t* argb) {
    auto& t = static_cast<Texture&>(texture);
    if (!argb || t.isTarget() || rect.empty()) return;
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    t.changed(&r);
    if (SDL_UpdateTexture(t.sdl, &r, argb, rect.w * 4) != 0)
        log("renderer: cannot update part of a texture: ", SDL_GetError());
    if (_recording) _recording->upload(t.sdl, &r, argb, rect.w, rect.h);
}

void SdlRenderDevice::setTarget(DeviceTexture* target) {
    SDL_Texture* sdl = target ? static_cast<Texture*>(target)->sdl : nullptr;
    SDL_SetRenderTarget(_renderer, sdl);
    // Each switch starts without a clip, so a caller that wants one must set it after the target,
    // not before.
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_recording) _recording->target(sdl);
}

void SdlRenderDevice::clear(Rgba c) {
    // With NONE the rectangle fill below writes the colour and its alpha as they are; with a
    // blending mode a clipped clear to transparent would change nothing.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    // SDL clears the whole target whatever the clip: a clipped clear fills the clip.
    if (SDL_RenderIsClipEnabled(_renderer))
        SDL_RenderFillRect(_renderer, nullptr);
    else
        SDL_RenderClear(_renderer);
    if (_recording) _recording->clear(c);
}

void SdlRenderDevice::setClip(const IntRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        if (_recording) _recording->clip(nullptr);
        return;
    }
    // An empty SDL clip rectangle means "no clip": keep one pixel off-target instead.
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    if (clip->empty()) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &r);
    if (_recording) _recording->clip(&r);
}

void SdlRenderDevice::copy(DeviceTexture& texture, Blend blend, const QuadCopy& q) {
    auto& t = static_cast<Texture&>(texture);
    const SDL_BlendMode mode = sdlBlend(blend);
    t.use(mode, q.color);
    const SDL_FRect dst{q.x, q.y, q.w, q.h};
    const SDL_Rect src{q.source.x, q.source.y, q.source.w, q.source.h};
    // An empty source stands for the whole texture, which SDL expects as a null pointer.
    const SDL_Rect* part = q.source.empty() ? nullptr : &src;
    const auto flip = static_cast<SDL_RendererFlip>((q.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (q.flipY ? SDL_FLIP_VERTICAL : 0));
    if (q.angle == 0 && flip == SDL_FLIP_NONE) {
        SDL_FRect cutDst = dst;
        SDL_Rect cutSrc = src;
        if (!part) SDL_QueryTexture(t.sdl, nullptr, nullptr, &cutSrc.w, &cutSrc.h);
        // cutToShown changes its two rectangles only when it returns true, yet it works on copies
        // so that `part` and `dst` stay as asked for the call below. The cut form is what gets
        // recorded, so a replay issues the same copy.
        if (_caps.name == "software" && cutToShown(cutSrc, cutDst)) {
            SDL_RenderCopyF(_renderer, t.sdl, &cutSrc, &cutDst);
            if (_recording) _recording->copy(t.sdl, blend, mode, q.color, &cutSrc, cutDst, 0, flip);
            return;
        }
        SDL_RenderCopyF(_renderer, t.sdl, part, &dst);
    } else if (!_turned || t.isTarget() || mode != SDL_BLENDMODE_BLEND ||
               !_turned->draw(t.sdl, t.id, part, dst, q.angle, flip, q.color)) {
        // A target's content changes without an upload: its turned copies are not kept.
        SDL_RenderCopyExF(_renderer, t.sdl, part, &dst, q.angle, nullptr, flip);
    }
    // A turned copy served by _turned is recorded as the turn it stands for, so a replay has SDL
    // turn it again.
    if (_recording) _recording->copy(t.sdl, blend, mode, q.color, part, dst, q.angle, flip);
}

// SDL's software renderer scales a copy that reaches past its target into a scratch surface of
// the copy's whole size first (a zoomed room's cover: 2800 x 2200 pixels, every frame). A scaled
// copy that reaches past its target is cut here, in whole texels, to what the clip and the target
// show, so that only its shown part is scaled. False when nothing needs cutting.
bool SdlRenderDevice::cutToShown(SDL_Rect& src, SDL_FRect& dst) const {
    // An unscaled copy needs no scratch surface, so it is left whole however far it reaches out.
    if (src.w <= 0 || src.h <= 0 || (dst.w == float(src.w) && dst.h == float(src.h))) return false;
    SDL_Rect shown{0, 0, 0, 0};
    if (SDL_Texture* target = SDL_GetRenderTarget(_renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &shown.w, &shown.h);
    else
        SDL_GetRendererOutputSize(_renderer, &shown.w, &shown.h);
    // Inside the target SDL scales only what the clip lets through: nothing to cut.
    if (dst.x >= shown.x && dst.y >= shown.y && dst.x + dst.w <= shown.x + shown.w &&
        dst.y + dst.h <= shown.y + shown.h)
        return false;
    // Nor where most of it shows: its scratch surface costs little more than the copy, and a cut
    // copy rounds its texels a little otherwise than a whole one (a zoomed room's do, unseen).
    const double inside = std::max(0.0, std::min<double>(dst.x + dst.w, shown.x + shown.w) - std::max<double>(dst.x, shown.x)) *
                          std::max(0.0, std::min<double>(dst.y + dst.h, shown.y + shown.h) - std::max<double>(dst.y, shown.y));
    // Measured against the target, before the clip is applied: a copy that mostly lies on the
    // target stays whole even under a small clip. At 2800 x 2200 on an 800 x 600 target at most
    // 480000 of 6160000 pixels show, so it is cut.
    if (inside * 2 >= double(dst.w) * dst.h) return false;
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(_renderer, &clip);
        SDL_IntersectRect(&shown, &clip, &shown);
    }
    // Example: a 1400 x 1100 source drawn 2800 x 2200 at (-1000, -700) on 800 x 600 has scale 2.
    // Columns run from 1000 / 2 - 1 = 499 to 1800 / 2 + 1 = 901 and rows from 349 to 651, so 402 x
    // 302 texels are drawn 804 x 604 at (-2, -2).
    const double scaleX = double(dst.w) / src.w, scaleY = double(dst.h) / src.h;
    if (scaleX <= 0 || scaleY <= 0) return false;
    // The texels whose scaled pixels reach the shown part, one more on each side for smoothing.
    const int x0 = std::max(0, int(std::floor((shown.x - dst.x) / scaleX)) - 1);
    const int y0 = std::max(0, int(std::floor((shown.y - dst.y) / scaleY)) - 1);
    const int x1 = std::min(src.w, int(std::ceil((shown.x + shown.w - dst.x) / scaleX)) + 1);
    const int y1 = std::min(src.h, int(std::ceil((shown.y + shown.h - dst.y) / scaleY)) + 1);
    if (x0 == 0 && y0 == 0 && x1 == src.w && y1 == src.h) return false;
    // Happens when the copy lies beside the target: at x = 900, scale 2 and a width of 800, x1 is
    // -49 while x0 is 0. The answer is still true, so the caller issues an empty copy instead of
    // falling back to the uncut one.
    if (x1 <= x0 || y1 <= y0) {
        dst.w = dst.h = 0;  // nothing of it shows
        src.w = src.h = 0;
        return true;
    }
    // Placed from texel edges at the unchanged scale, so the texels kept land where the whole copy
    // would have put them. x0 and y0 count from the source part's corner, hence the sums in the
    // next statement.
    dst = SDL_FRect{float(dst.x + x0 * scaleX), float(dst.y + y0 * scaleY), float((x1 - x0) * scaleX),
                    float((y1 - y0) * scaleY)};
    src = SDL_Rect{src.x + x0, src.y + y0, x1 - x0, y1 - y0};
    return true;
}

void SdlRenderDevice::triangles(DeviceTexture* texture, Blend blend,
                                const std::vector<DeviceVertex>& vertices, const std::vector<int>& indices) {
    if (vertices.empty()) return;
    // A member buffer, so its memory is kept from one call to the next.
    _vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const DeviceVertex& v = vertices[i];
        _vertices[i] = SDL_Vertex{{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}};
    }
    SDL_Texture* sdl = nullptr;
    const SDL_BlendMode mode = sdlBlend(blend);
    if (texture) {
        auto& t = static_cast<Texture&>(*texture);
        t.use(mode, Rgba{});  // vertex colours carry the tint
        sdl = t.sdl;
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    }
    // With a null list SDL takes the vertices in order, three to a triangle.
    const int* listed = indices.empty() ? nullptr : indices.data();
    SDL_RenderGeometry(_renderer, sdl, _vertices.data(), static_cast<int>(_vertices.size()), listed,
                       static_cast<int>(indices.size()));
    if (_recording)
        _recording->geometry(sdl, blend, mode, _vertices.data(), static_cast<int>(_vertices.size()), listed,
                             static_cast<int>(indices.size()));
}

bool SdlRenderDevice::readPixels(const IntRect& rect, std::vector<uint32_t>& argb) {
    if (rect.empty()) return false;
    // Sized and zeroed before the read, so after a failed one the caller holds rect.w * rect.h
    // values and must go by the return value.
    argb.assign(static_cast<std::size_t>(rect.w) * rect.h, 0);
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    if (_recording) _recording->readBack(r);
    if (SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_ARGB8888, argb.data(), rect.w * 4) != 0) {
        log("renderer: cannot read pixels back: ", SDL_GetError());
        return false;
    }
    return true;
}

void SdlRenderDevice::outputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) width = height = 0;
}

void SdlRenderDevice::present() {
    // An empty list asks for the whole window. When that succeeds the frame is on screen and SDL's
    // present must not follow; _turned needs no word of it, as it exists only on the software
    // renderer.
    if (showOnGl({})) return;
    SDL_RenderPresent(_renderer);
    if (_turned) _turned->frameShown();
}

bool SdlRenderDevice::showOnGl(const std::vector<IntRect>& parts) {
    if (!_backBuffer || !_backBuffer->showsParts()) return false;
    int width = 0, height = 0;
    outputSize(width, height);
    // SDL holds batched draws back, so they must reach GL before the back buffer is shown, or the
    // frame would lack its last ones.
    SDL_RenderFlush(_renderer);
    return _backBuffer->showParts(parts.empty() ? std::vector<IntRect>{{0, 0, width, height}} : parts, height);
}

void SdlRenderDevice::presentParts(const std::vector<IntRect>& parts) {
    if (!parts.empty() && showOnGl(parts)) return;
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    // An empty list means a full present and not "nothing changed". Other back ends, and a surface
    // without a window, cannot show parts this way either.
    if (_caps.name != "software" || !window || parts.empty()) {
        present();
        return;
    }
    // The software renderer's present shows its window surface whole; show only what changed.
    _rects.clear();
    for (const IntRect& p : parts) _rects.push_back(SDL_Rect{p.x, p.y, p.w, p.h});
    // As on GL, queued draws must be in the window surface before its rectangles are shown.
    SDL_RenderFlush(_renderer);
    // On failure the full present takes over and calls frameShown itself, so the frame is reported
    // to _turned once on either path.
    if (SDL_UpdateWindowSurfaceRects(window, _rects.data(), int(_rects.size())) != 0)
        present();
    else if (_turned)
        _turned->frameShown();
}

}  // namespace platform
