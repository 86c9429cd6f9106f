// Render benchmark: one 1024 x 768 room picture and 60 object pictures, drawn through the
// display tree and, as the floor, the same draws issued straight to SDL with no tree. CPU time
// per frame (process time: pin LP_NUM_THREADS=1 so llvmpipe's drawing is counted on one thread)
// and draw runs per frame, for the opengles2 path (offscreen EGL) and the software renderer.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/FrameTimings.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/render/DrawRunCounter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderDevice.h"

using namespace platform;

namespace {

constexpr int kItems = 60;
constexpr int kItemSize = 96;
constexpr int kWarmUpFrames = 20;
constexpr int kFrames = 300;

// A room: soft gradient with some structure, opaque.
std::shared_ptr<PixelData> roomPicture() {
    auto p = PixelData::create(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const uint32_t r = 60 + (x * 80 / 1024), g = 40 + (y * 60 / 768), b = 50 + ((x ^ y) & 31);
            p->setPixel32(x, y, 0xff000000 | (r << 16) | (g << 8) | b);
        }
    return p;
}

// An object: a disc with a soft edge in its own colour, transparent around it.
std::shared_ptr<PixelData> itemPicture(int i) {
    auto p = PixelData::create(kItemSize, kItemSize);
    const double c = kItemSize / 2.0;
    const uint32_t rgb =
        ((37u * i + 90) & 0xff) << 16 | ((71u * i + 40) & 0xff) << 8 | ((113u * i + 20) & 0xff);
    for (int y = 0; y < kItemSize; ++y)
        for (int x = 0; x < kItemSize; ++x) {
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
            const double a = std::clamp(c - 3 - d, 0.0, 1.0);
            p->setPixel32(x, y, (static_cast<uint32_t>(a * 255) << 24) | rgb);
        }
    return p;
}

struct Placement {
    double x, y, rotation, scale;
    bool mirrored;
};

std::vector<Placement> placements() {
    std::vector<Placement> out;
    for (int i = 0; i < kItems; ++i) {
        // Scattered over the room, a third turned, some mirrored, sizes varied as objects are.
        const double x = 40 + (i * 149) % 900, y = 30 + (i * 83 + i * i * 7) % 520;
        out.push_back({x, y, i % 3 == 0 ? (i * 37) % 360 - 180.0 : 0.0, 0.6 + (i % 5) * 0.12, i % 7 == 0});
    }
    return out;
}

struct Result {
    FrameTimings timings;
};

// Reading one pixel back makes GL finish the frame, so deferred drawing is counted where it belongs.
void finish(SDL_Renderer* sdl) {
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

Result measure(const std::function<int()>& frame) {
    Result r;
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    for (int i = 0; i < kFrames; ++i) {
        const std::clock_t start = std::clock();
        const int runs = frame();
        r.timings.add(static_cast<double>(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC, runs);
    }
    return r;
}

void print(const char* backend, const char* path, const Result& r) {
    std::printf("  %-10s %-26s median %7.3f ms  p95 %7.3f ms  draw runs %5.1f\n", backend, path,
                r.timings.median(), r.timings.percentile(95), r.timings.meanDrawRuns());
}

// The scene through the display tree.
Result treeRun(Renderer& renderer, SDL_Renderer* sdl, const std::shared_ptr<PixelData>& room,
               const std::vector<std::shared_ptr<PixelData>>& items) {
    Runtime runtime;
    auto roomBitmap = make<Bitmap>(room);
    roomBitmap->setY(-84);  // a 768-high room shows its middle
    runtime.stage().addChild(roomBitmap);
    const auto places = placements();
    for (int i = 0; i < kItems; ++i) {
        auto b = make<Bitmap>(items[i % items.size()]);
        b->setPosition(places[i].x, places[i].y);
        b->setRotation(places[i].rotation);
        b->setScaleX(places[i].mirrored ? -places[i].scale : places[i].scale);
        b->setScaleY(places[i].scale);
        runtime.stage().addChild(b);
    }
    Result r = measure([&] {
        renderer.render(runtime.stage());
        finish(sdl);
        renderer.present();
        return renderer.lastFrame().drawRuns;
    });
    runtime.stage().removeChildren();
    return r;
}

// The floor: the same pictures and placements straight to SDL_Renderer.
Result floorRun(SDL_Renderer* sdl, const std::shared_ptr<PixelData>& room,
                const std::vector<std::shared_ptr<PixelData>>& items) {
    auto upload = [sdl](const PixelData& p) {
        SDL_Texture* t =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width(), p.height());
        SDL_UpdateTexture(t, nullptr, p.pixels().data(), p.width() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    };
    SDL_Texture* roomTexture = upload(*room);
    std::vector<SDL_Texture*> itemTextures;
    for (const auto& p : items) itemTextures.push_back(upload(*p));
    const auto places = placements();
    DrawRunCounter runs;
    Result r = measure([&] {
        runs.reset();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        const SDL_FRect roomRect{0, -84, 1024, 768};
        SDL_RenderCopyF(sdl, roomTexture, nullptr, &roomRect);
        runs.note(roomTexture, Blend::Normal, nullptr);
        for (int i = 0; i < kItems; ++i) {
            const Placement& p = places[i];
            SDL_Texture* t = itemTextures[i % itemTextures.size()];
            const double s = p.scale * kItemSize;
            if (p.rotation == 0 && !p.mirrored) {
                const SDL_FRect dst{float(p.x), float(p.y), float(s), float(s)};
                SDL_RenderCopyF(sdl, t, nullptr, &dst);
            } else {
                // Turned about the top-left, as the tree's object is: place the centre there.
                const double a = p.rotation * M_PI / 180;
                const double cx = p.x + (std::cos(a) * s * (p.mirrored ? -1 : 1) - std::sin(a) * s) / 2;
                const double cy = p.y + (std::sin(a) * s * (p.mirrored ? -1 : 1) + std::cos(a) * s) / 2;
                const SDL_FRect dst{float(cx - s / 2), float(cy - s / 2), float(s), float(s)};
                SDL_RenderCopyExF(sdl, t, nullptr, &dst, p.rotation, nullptr,
                                  p.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            }
            runs.note(t, Blend::Normal, nullptr);
        }
        finish(sdl);
        SDL_RenderPresent(sdl);
        return runs.runs();
    });
    for (SDL_Texture* t : itemTextures) SDL_DestroyTexture(t);
    SDL_DestroyTexture(roomTexture);
    return r;
}

void runBackend(const char* name, const std::function<std::unique_ptr<SdlRenderDevice>()>& makeDevice,
                const std::shared_ptr<PixelData>& room,
                const std::vector<std::shared_ptr<PixelData>>& distinct,
                const std::vector<std::shared_ptr<PixelData>>& shared) {
    auto device = makeDevice();
    if (!device) {
        std::printf("  %-10s unavailable: %s\n", name, SDL_GetError());
        return;
    }
    SDL_Renderer* sdl = device->sdlRenderer();
    Renderer renderer(std::move(device));
    const Result tree = treeRun(renderer, sdl, room, distinct);
    const Result floorDistinct = floorRun(sdl, room, distinct);
    const Result treeShared = treeRun(renderer, sdl, room, shared);
    const Result floorShared = floorRun(sdl, room, shared);
    print(name, "straight SDL (floor)", floorDistinct);
    print(name, "display tree", tree);
    print(name, "floor, one shared picture", floorShared);
    print(name, "tree, one shared picture", treeShared);
    std::printf("  %-10s tree / floor: %.2f (distinct), %.2f (shared)\n", name,
                tree.timings.median() / std::max(1e-9, floorDistinct.timings.median()),
                treeShared.timings.median() / std::max(1e-9, floorShared.timings.median()));
}

}  // namespace

int main() {
    // The GPU path without a display, and llvmpipe on one thread so CPU time means something.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "1", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("render_bench: no video: %s\n", SDL_GetError());
        return 1;
    }
    const auto room = roomPicture();
    std::vector<std::shared_ptr<PixelData>> distinct, shared;
    for (int i = 0; i < kItems; ++i) distinct.push_back(itemPicture(i));
    shared.push_back(distinct.front());  // what an atlas gives: one texture for every object

    std::printf("render_bench: 1024 x 768 room + %d objects of %d px, %d frames, CPU ms per frame\n", kItems,
                kItemSize, kFrames);
    SDL_Window* window = SDL_CreateWindow("render_bench", 0, 0, 1024, 600, SDL_WINDOW_HIDDEN);
    if (window) {
        runBackend(
            "opengles2",
            [window] {
                return SdlRenderDevice::forWindow(window, SdlRenderDevice::Preference::Accelerated, false);
            },
            room, distinct, shared);
    } else {
        std::printf("  opengles2  unavailable: %s\n", SDL_GetError());
    }
    // Software into a surface: the offscreen window with the software renderer costs far more
    // than the renderer itself, so measure the renderer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    runBackend(
        "software", [surface] { return SdlRenderDevice::forSurface(surface); }, room, distinct, shared);
    SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
