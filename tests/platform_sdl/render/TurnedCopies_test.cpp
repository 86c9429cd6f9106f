#include "platform/render/TurnedCopies.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/SdlRenderDevice.h"

namespace platform {
namespace {

constexpr int kW = 240, kH = 180;

// Texels of every kind a blend treats apart: clear with colour, opaque black and white, half seen.
std::vector<uint32_t> noise(int w, int h, uint32_t seed) {
    std::vector<uint32_t> px(std::size_t(w) * h);
    for (auto& p : px) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t kind = seed >> 29;
        p = kind == 0 ? seed & 0x00ffffffu : kind == 1 ? 0xff000000u : kind == 2 ? 0xffffffffu : seed;
    }
    return px;
}

// The software renderer drawing into a surface, as SDL does it and through the device.
struct Surface {
    Surface() : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(surface); }
    void paintBackground() {
        const auto back = noise(kW, kH, 7);
        for (int y = 0; y < kH; ++y)
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                        &back[std::size_t(y) * kW], kW * 4);
    }
    SDL_Surface* surface;
};

struct Turn {
    const char* name;
    int texW, texH;
    IntRect part;  // empty: all of it
    float x, y, w, h;
    double angle;
    bool flipX, flipY;
    Rgba color;
    bool smooth;
    bool kept;  // worth keeping
};

// A turned copy drawn again (moved, clipped) from what was kept of it makes the pixels SDL makes
// turning it anew, and a texture updated after it was kept shows its new content.
TEST(TurnedCopies, ACopyDrawnFromWhatWasKeptIsTheCopySdlMakes) {
    // clang-format off
    const Turn turns[] = {
        {"tilted", 64, 48, {}, 40.6f, 30.2f, 64, 48, -7, false, false, {}, true, true},
        {"from a page, darkened", 128, 128, {10, 20, 60, 44}, 90.3f, 60.9f, 60, 44, 13, false, false, {128, 128, 128, 255}, true, true},
        {"scaled, half seen", 40, 30, {}, 30, 20, 61.5f, 44.25f, 21, false, false, {255, 255, 255, 128}, true, true},
        {"a quarter turn", 64, 40, {}, 100, 40, 64, 40, 90, false, false, {}, true, true},
        {"half a turn, mirrored", 64, 40, {}, 100.5f, 40, 64, 40, 180, true, false, {}, true, true},
        {"mirrored only", 64, 40, {}, 20, 100, 64, 40, 0, false, true, {200, 100, 50, 255}, true, true},
        {"unsmoothed", 60, 40, {}, 120, 90, 60, 40, 4.5, false, false, {}, false, true},
        {"off the top left", 60, 40, {}, -20.7f, -10.2f, 60, 40, -21, false, false, {}, true, true},
        {"small: turned anew", 30, 30, {}, 50, 50, 30, 30, 30, false, false, {}, true, false},
    };
    // clang-format on
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        Surface direct, kept;
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(direct.surface);
        auto device = SdlRenderDevice::forSurface(kept.surface);
        ASSERT_TRUE(sdl && device);
        auto texels = noise(t.texW, t.texH, 11);
        SDL_Texture* plain =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.texW, t.texH);
        SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(plain, t.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(plain, t.color.r, t.color.g, t.color.b);
        SDL_SetTextureAlphaMod(plain, t.color.a);
        SDL_UpdateTexture(plain, nullptr, texels.data(), t.texW * 4);
        auto texture = device->createTexture(t.texW, t.texH, texels.data(), t.smooth);
        ASSERT_TRUE(plain && texture);
        // One frame each: seen, kept, then drawn from what was kept (in place, moved, clipped, moved
        // and clipped), and after an upload.
        for (int draw = 0; draw < 6; ++draw) {
            SCOPED_TRACE(draw);
            if (draw == 5) {
                texels = noise(t.texW, t.texH, 13);
                SDL_UpdateTexture(plain, nullptr, texels.data(), t.texW * 4);
                device->updateTexture(*texture, texels.data());
            }
            const float dx = draw >= 2 ? 7.4f * draw : 0, dy = draw >= 2 ? -3.2f * draw : 0;
            const IntRect clip{int(t.x) + 12, int(t.y) + 6, 30, 20};
            const bool clipped = draw == 3 || draw == 4;
            direct.paintBackground();
            kept.paintBackground();
            const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
            SDL_RenderSetClipRect(sdl, clipped ? &sdlClip : nullptr);
            device->setClip(clipped ? &clip : nullptr);
            const SDL_Rect part{t.part.x, t.part.y, t.part.w, t.part.h};
            const SDL_FRect dst{t.x + dx, t.y + dy, t.w, t.h};
            QuadCopy q;
            q.x = dst.x, q.y = dst.y, q.w = dst.w, q.h = dst.h;
            q.angle = t.angle, q.flipX = t.flipX, q.flipY = t.flipY, q.color = t.color, q.source = t.part;
            // The first frame draws it twice (two parts of one frame): not kept for that.
            for (int twice = draw == 0 ? 2 : 1; twice > 0; --twice) {
                SDL_RenderCopyExF(sdl, plain, t.part.empty() ? nullptr : &part, &dst, t.angle, nullptr,
                                  SDL_RendererFlip((t.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                   (t.flipY ? SDL_FLIP_VERTICAL : 0)));
                device->copy(*texture, Blend::Normal, q);
            }
            SDL_RenderFlush(sdl);
            device->present();
            ASSERT_EQ(std::memcmp(direct.surface->pixels, kept.surface->pixels,
                                  std::size_t(kH) * direct.surface->pitch),
                      0);
            // Kept from its second frame on; an upload lets it go.
            ASSERT_EQ(device->turnedCopies()->kept(), t.kept && draw >= 1 && draw < 5 ? 1u : 0u);
        }
        texture.reset();
        SDL_DestroyTexture(plain);
        SDL_DestroyRenderer(sdl);
    }
}

// A copy kept of part of a page stays while other parts of the page change, and goes when its own
// part (or a texel beside it) does.
TEST(TurnedCopies, AnUploadBesideAKeptPartKeepsItAndOneIntoItLetsItGo) {
    Surface direct, kept;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(direct.surface);
    auto device = SdlRenderDevice::forSurface(kept.surface);
    ASSERT_TRUE(sdl && device);
    auto texels = noise(128, 128, 11);
    SDL_Texture* plain = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 128, 128);
    SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(plain, SDL_ScaleModeLinear);
    SDL_UpdateTexture(plain, nullptr, texels.data(), 128 * 4);
    auto page = device->createTexture(128, 128, texels.data(), true);
    const SDL_Rect part{10, 20, 60, 44};
    const SDL_FRect dst{60.5f, 50.25f, 60, 44};
    struct Upload {
        IntRect rect;
        std::size_t keptAfter;
    };
    const Upload uploads[] = {{{0, 0, 0, 0}, 1}, {{80, 80, 20, 20}, 1}, {{70, 20, 8, 8}, 0}};
    for (int frame = 0; frame < 2; ++frame) {
        device->copy(*page, Blend::Normal,
                     QuadCopy{dst.x, dst.y, dst.w, dst.h, 8, false, false, {}, {10, 20, 60, 44}});
        device->present();
    }
    for (const Upload& u : uploads) {
        SCOPED_TRACE(u.rect.x);
        if (!u.rect.empty()) {
            const std::vector<uint32_t> patch(std::size_t(u.rect.w) * u.rect.h, 0xff3060c0u);
            const SDL_Rect r{u.rect.x, u.rect.y, u.rect.w, u.rect.h};
            SDL_UpdateTexture(plain, &r, patch.data(), u.rect.w * 4);
            device->updateTexture(*page, u.rect, patch.data());
        }
        EXPECT_EQ(device->turnedCopies()->kept(), u.keptAfter);
        direct.paintBackground();
        kept.paintBackground();
        SDL_RenderCopyExF(sdl, plain, &part, &dst, 8, nullptr, SDL_FLIP_NONE);
        device->copy(*page, Blend::Normal,
                     QuadCopy{dst.x, dst.y, dst.w, dst.h, 8, false, false, {}, {10, 20, 60, 44}});
        SDL_RenderFlush(sdl);
        device->present();
        EXPECT_EQ(std::memcmp(direct.surface->pixels, kept.surface->pixels,
                              std::size_t(kH) * direct.surface->pitch),
                  0);
    }
    page.reset();
    SDL_DestroyTexture(plain);
    SDL_DestroyRenderer(sdl);
}

// A screen of turned cards all seen again in one frame keeps a few of them a frame, not all at
// once; the others are turned by SDL meanwhile, and every frame is SDL's own pixels.
TEST(TurnedCopies, ManyCopiesSeenAgainAreKeptAFewAFrame) {
    Surface direct, kept;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(direct.surface);
    auto device = SdlRenderDevice::forSurface(kept.surface);
    ASSERT_TRUE(sdl && device);
    const auto texels = noise(40, 32, 11);
    SDL_Texture* plain = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 40, 32);
    SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(plain, SDL_ScaleModeLinear);
    SDL_UpdateTexture(plain, nullptr, texels.data(), 40 * 4);
    auto texture = device->createTexture(40, 32, texels.data(), true);
    constexpr int kCards = 10;
    const std::size_t keptAfter[] = {0, 4, 8, 10, 10};
    for (std::size_t frame = 0; frame < std::size(keptAfter); ++frame) {
        SCOPED_TRACE(frame);
        direct.paintBackground();
        kept.paintBackground();
        for (int card = 0; card < kCards; ++card) {
            const SDL_FRect dst{4.5f + 22 * card, 30.25f + 9 * card, 40, 32};
            const double angle = 3 + 7 * card;
            SDL_RenderCopyExF(sdl, plain, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
            device->copy(*texture, Blend::Normal, QuadCopy{dst.x, dst.y, dst.w, dst.h, angle, false, false, {}, {}});
        }
        SDL_RenderFlush(sdl);
        device->present();
        ASSERT_EQ(std::memcmp(direct.surface->pixels, kept.surface->pixels,
                              std::size_t(kH) * direct.surface->pitch),
                  0);
        EXPECT_EQ(device->turnedCopies()->kept(), keptAfter[frame]);
    }
    texture.reset();
    SDL_DestroyTexture(plain);
    SDL_DestroyRenderer(sdl);
}

}  // namespace
}  // namespace platform
