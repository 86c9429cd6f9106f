// Render benchmark: what a hidden-object room draws each frame: one 1024 x 768 room picture, 60
// object pictures (six of them in a layer seen through a round mask, as a spyglass shows one; six
// tinted, three glowing as hints do), a clip of eight frames, an object moved by a running tween, a
// line of text and a hit test of the pointer, drawn through the display tree and, as the floor, the same draws issued straight to SDL with no
// tree (the objects on one texture, as the tree's atlas has them; and once more with a texture
// per object, to show what the atlas saves). CPU time per frame, of the process (pin
// LP_NUM_THREADS=1 so llvmpipe's drawing is counted on one thread) and of the main thread (what
// stays on the CPU with a real GPU), and draw runs per frame, for the opengles2 path (offscreen
// EGL) and the software renderer.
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
#include "platform/display/HitTest.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/DrawRunCounter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/text/TextPainter.h"
#include "platform/text/TextRasteriser.h"
#include "platform/text/TtfFontMetrics.h"
#include "platform/tween/TweenManager.h"

using namespace platform;

namespace {

constexpr int kItems = 60;
constexpr int kItemSize = 96;
constexpr int kWarmUpFrames = 20;
constexpr int kFrames = 300;
// The round layer: objects 0 .. kInLens - 1, inside a circle on the stage.
constexpr int kInLens = 6;
constexpr double kLensX = 620, kLensY = 250, kLensRadius = 140;
constexpr int kClipFrames = 8;
constexpr double kClipX = 880, kClipY = 470;
constexpr uint32_t kTint = 0x4060ff;
constexpr double kTintAmount = 0.35;
constexpr uint32_t kGlow = 0xffe080;
bool tinted(int i) { return i % 10 == 3; }
bool glowing(int i) { return i % 20 == 7; }
// The object the tween moves, to and fro by 200 px over a second.
constexpr int kTweened = kItems - 1;
double tweenedX(double x, int frame) {
    const int t = frame % 120;
    return x + 200 * (t < 60 ? t : 120 - t) / 60.0;
}
// The pointer the hit test asks about, moving over the stage.
Point pointerAt(int frame) { return {double((frame * 37) % 1024), double(100 + (frame * 11) % 400)}; }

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

// A disc in `rgb` with a wide soft edge: the floor's glow, baked once as a game without filters
// would keep it.
std::shared_ptr<PixelData> softDisc(int size, double edge, uint32_t rgb) {
    auto p = PixelData::create(size, size);
    const double c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double a = std::clamp((c - std::hypot(x + 0.5 - c, y + 0.5 - c)) / edge, 0.0, 1.0);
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

// A line of text as the game shows one over a room, measured by the current runtime.
std::shared_ptr<TextField> textLine() {
    auto tf = make<TextField>();
    tf->setDefaultFormat(TextFormat::of("_TimesBd", 24, 0xffffff));
    tf->setAutoSize(TextAutoSize::Left);
    tf->setText("Find all the hidden objects in the room: 12 left");
    tf->setPosition(200, 560);
    return tf;
}

// Keeps a result the compiler could otherwise drop.
const void* volatile gKept = nullptr;
void benchmark(const void* result) { gKept = result; }

// Reading one pixel back makes GL finish the frame, so deferred drawing is counted where it belongs.
void finish(SDL_Renderer* sdl) {
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// The scene through the display tree.
class TreeScene {
public:
    TreeScene(Renderer& renderer, SDL_Renderer* sdl, const std::shared_ptr<TtfFontMetrics>& metrics,
              const std::shared_ptr<PixelData>& room, const std::vector<std::shared_ptr<PixelData>>& items)
        : _renderer(renderer), _sdl(sdl) {
        _runtime.setFontMetrics(metrics);
        auto roomBitmap = make<Bitmap>(room);
        roomBitmap->setY(-84);  // a 768-high room shows its middle
        _runtime.stage().addChild(roomBitmap);
        const auto places = placements();
        auto lens = make<Sprite>();
        auto circle = make<Shape>();
        circle->graphics.beginFill(0xffffff);
        circle->graphics.drawCircle(kLensX, kLensY, kLensRadius);
        lens->setMask(circle);
        _runtime.stage().addChild(circle);
        for (int i = 0; i < kItems; ++i) {
            auto b = make<Bitmap>(items[i % items.size()]);
            b->setPosition(places[i].x, places[i].y);
            b->setRotation(places[i].rotation);
            b->setScaleX(places[i].mirrored ? -places[i].scale : places[i].scale);
            b->setScaleY(places[i].scale);
            if (tinted(i)) b->setTint(kTint, kTintAmount);
            if (glowing(i)) b->filters.push_back(GlowFilter{kGlow, 1, 8, 8, 2});
            if (i == kTweened) {
                _runtime.tweens().to(b, 1000, {{"x", places[i].x + 200}}, TweenOptions().repeat(-1).yoyo());
            }
            if (i == kInLens) _runtime.stage().addChild(lens);
            if (i < kInLens) lens->addChild(b);
            else _runtime.stage().addChild(b);
        }
        std::vector<std::shared_ptr<const PixelData>> frames(items.begin(), items.begin() + kClipFrames);
        auto clip = make<MovieClip>(frames);
        clip->setPosition(kClipX, kClipY);
        _runtime.stage().addChild(clip);
        _runtime.stage().addChild(textLine());
    }
    ~TreeScene() { _runtime.stage().removeChildren(); }

    int frame() {
        _runtime.advanceFrame();
        benchmark(hittest::targetAt(_runtime.stage(), pointerAt(_frame++)));
        _renderer.render(_runtime.stage());
        finish(_sdl);
        _renderer.present();
        return _renderer.lastFrame().drawRuns;
    }

private:
    Runtime _runtime;
    Renderer& _renderer;
    SDL_Renderer* _sdl;
    int _frame = 0;
};

// The floor: the same pictures and placements straight to SDL_Renderer, the objects either on
// one texture or each on its own.
class FloorScene {
public:
    enum class Objects { OneTexture, TextureEach };

    FloorScene(SDL_Renderer* sdl, const std::shared_ptr<TtfFontCache>& fonts,
               const std::shared_ptr<PixelData>& room, const std::vector<std::shared_ptr<PixelData>>& items,
               Objects objects)
        : _sdl(sdl), _places(placements()) {
        _room = upload(*room);
        SDL_SetTextureBlendMode(_room, SDL_BLENDMODE_NONE);
        if (objects == Objects::OneTexture) {
            // In rows with a transparent pixel around each: their edges are transparent already,
            // so smoothing draws what textures of their own would.
            constexpr int kCell = kItemSize + 2, kPerRow = 10;
            const int rows = (int(items.size()) + kPerRow - 1) / kPerRow;
            PixelData page(kPerRow * kCell, rows * kCell,
                           std::vector<uint32_t>(kPerRow * kCell * rows * kCell));
            for (int i = 0; i < int(items.size()); ++i) {
                const SDL_Rect cell{(i % kPerRow) * kCell + 1, (i / kPerRow) * kCell + 1, kItemSize,
                                    kItemSize};
                page.copyPixels(*items[i], {0, 0, double(kItemSize), double(kItemSize)},
                                {double(cell.x), double(cell.y)});
                _cells.push_back(cell);
            }
            _page = upload(page);
            _pageWhite = uploadWhite(page);
        } else {
            for (const auto& p : items) {
                _items.push_back(upload(*p));
                _itemsWhite.push_back(uploadWhite(*p));
            }
        }
        _glow = upload(*softDisc(kItemSize + 16, 10, kGlow));
        const int lensSize = int(2 * kLensRadius);
        _mask = upload(*softDisc(lensSize, 1, 0xffffff));
        _lens = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, lensSize, lensSize);
        SDL_SetTextureBlendMode(_lens, SDL_BLENDMODE_BLEND);
        // The layer keeps its pixels where the disc is: colour and alpha times the disc's alpha.
        const SDL_BlendMode keepInside =
            SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                       SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        _maskBlends = SDL_SetTextureBlendMode(_mask, keepInside) == 0;
        // The text drawn once, as a game without a tree would keep it.
        const auto line = textLine();
        const TextRaster raster = TextRasteriser(fonts).draw(*line, 1);
        if (raster.picture) {
            _text = upload(*raster.picture);
            _textRect = {float(line->x() + raster.origin.x), float(line->y() + raster.origin.y),
                         float(raster.picture->width()), float(raster.picture->height())};
        }
    }
    ~FloorScene() {
        SDL_DestroyTexture(_lens);
        SDL_DestroyTexture(_mask);
        SDL_DestroyTexture(_glow);
        if (_text) SDL_DestroyTexture(_text);
        for (SDL_Texture* t : _items) SDL_DestroyTexture(t);
        for (SDL_Texture* t : _itemsWhite) SDL_DestroyTexture(t);
        if (_page) SDL_DestroyTexture(_page);
        if (_pageWhite) SDL_DestroyTexture(_pageWhite);
        SDL_DestroyTexture(_room);
    }

    int frame() {
        const int frame = _frame++;
        benchmark(hitAt(pointerAt(frame)));
        _runs.reset();
        // The opaque room covers the output: no clear, and no blending for it.
        const SDL_FRect roomRect{0, -84, 1024, 768};
        SDL_RenderCopyF(_sdl, _room, nullptr, &roomRect);
        _runs.note(_room, Blend::Opaque, nullptr);
        for (int i = 0; i < kItems; ++i) {
            if (i == kInLens) drawLens(frame);
            if (i >= kInLens) drawItem(i, frame, 0, 0);
        }
        const SDL_FRect clipRect{float(kClipX), float(kClipY), float(kItemSize), float(kItemSize)};
        drawPicture(_page ? _page : _items[frame % kClipFrames],
                    _page ? &_cells[(frame + 1) % kClipFrames] : nullptr, clipRect, 0, false);
        if (_text) {
            SDL_RenderCopyF(_sdl, _text, nullptr, &_textRect);
            _runs.note(_text, Blend::Normal, nullptr);
        }
        finish(_sdl);
        SDL_RenderPresent(_sdl);
        return _runs.runs();
    }

private:
    // The objects of the round layer drawn into a texture of their own, cut to the disc (where the
    // renderer blends by custom factors; else by the disc's box), then the layer onto the room.
    void drawLens(int frame) {
        const double left = kLensX - kLensRadius, top = kLensY - kLensRadius;
        const float size = float(2 * kLensRadius);
        SDL_SetRenderTarget(_sdl, _lens);
        SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 0);
        SDL_RenderClear(_sdl);
        for (int i = 0; i < kInLens; ++i) drawItem(i, frame, left, top);
        if (_maskBlends) {
            const SDL_FRect all{0, 0, size, size};
            SDL_RenderCopyF(_sdl, _mask, nullptr, &all);
            _runs.note(_mask, Blend::KeepByAlpha, nullptr);
        }
        SDL_SetRenderTarget(_sdl, nullptr);
        const SDL_FRect onStage{float(left), float(top), size, size};
        SDL_RenderCopyF(_sdl, _lens, nullptr, &onStage);
        _runs.note(_lens, Blend::Normal, nullptr);
    }

    // Object `i` as the tree places it, less (left, top): its glow beneath, its tint as a
    // colour multiplier, and the tweened one where the tween has it.
    void drawItem(int i, int frame, double left, double top) {
        const Placement& p = _places[i];
        const double x = (i == kTweened ? tweenedX(p.x, frame) : p.x) - left, y = p.y - top;
        const double s = p.scale * kItemSize;
        // Turned about the top-left, as the tree's object is: place the centre there.
        const double a = p.rotation * M_PI / 180, flip = p.mirrored ? -1 : 1;
        const double cx = x + (std::cos(a) * s * flip - std::sin(a) * s) / 2;
        const double cy = y + (std::sin(a) * s * flip + std::cos(a) * s) / 2;
        if (glowing(i)) {
            const double g = s * (kItemSize + 16) / kItemSize;
            drawPicture(_glow, nullptr, {float(cx - g / 2), float(cy - g / 2), float(g), float(g)}, 0, false);
        }
        SDL_Texture* t = _page ? _page : _items[i % _items.size()];
        const SDL_Rect* src = _page ? &_cells[i % _cells.size()] : nullptr;
        if (tinted(i)) {
            const auto mod = [](uint32_t channel) {
                return Uint8(255 * (1 - kTintAmount) + channel * kTintAmount);
            };
            SDL_SetTextureColorMod(t, mod(kTint >> 16 & 0xff), mod(kTint >> 8 & 0xff), mod(kTint & 0xff));
        }
        const SDL_FRect dst{float(cx - s / 2), float(cy - s / 2), float(s), float(s)};
        drawPicture(t, src, dst, p.rotation, p.mirrored);
        if (tinted(i)) {
            SDL_SetTextureColorMod(t, 255, 255, 255);
            // The tint's colour, added through a white silhouette: SDL has no colour offset.
            SDL_Texture* white = _page ? _pageWhite : _itemsWhite[i % _itemsWhite.size()];
            const auto add = [](uint32_t channel) { return Uint8(channel * kTintAmount); };
            SDL_SetTextureColorMod(white, add(kTint >> 16 & 0xff), add(kTint >> 8 & 0xff), add(kTint & 0xff));
            drawPicture(white, src, dst, p.rotation, p.mirrored, Blend::Add);
        }
    }

    void drawPicture(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double rotation, bool mirrored,
                     Blend blend = Blend::Normal) {
        if (rotation == 0 && !mirrored) SDL_RenderCopyF(_sdl, t, src, &dst);
        else SDL_RenderCopyExF(_sdl, t, src, &dst, rotation, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        _runs.note(t, blend, nullptr);
    }

    // The topmost object whose box holds the point, as a game without a tree would look for it.
    const Placement* hitAt(Point point) const {
        for (int i = kItems - 1; i >= 0; --i) {
            const Placement& p = _places[i];
            const double s = p.scale * kItemSize;
            if (point.x >= p.x && point.x < p.x + s && point.y >= p.y && point.y < p.y + s) return &p;
        }
        return nullptr;
    }

    // The picture's shape in white, added in a colour to tint it.
    SDL_Texture* uploadWhite(const PixelData& p) {
        PixelData white(p.width(), p.height(), p.pixels());
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) white.setPixel32(x, y, p.getPixel32(x, y) | 0x00ffffff);
        SDL_Texture* t = upload(white);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
        return t;
    }

    SDL_Texture* upload(const PixelData& p) {
        SDL_Texture* t = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           p.width(), p.height());
        SDL_UpdateTexture(t, nullptr, p.pixels().data(), p.width() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }

    SDL_Renderer* _sdl;
    std::vector<Placement> _places;
    SDL_Texture* _room = nullptr;
    std::vector<SDL_Texture*> _items;
    SDL_Texture* _page = nullptr;  // or all of them on one
    std::vector<SDL_Texture*> _itemsWhite;  // their silhouettes, for tints
    SDL_Texture* _pageWhite = nullptr;
    std::vector<SDL_Rect> _cells;
    SDL_Texture* _text = nullptr;
    SDL_FRect _textRect{};
    SDL_Texture* _glow = nullptr;
    SDL_Texture* _mask = nullptr;
    SDL_Texture* _lens = nullptr;  // the round layer's own target
    bool _maskBlends = false;
    int _frame = 0;
    DrawRunCounter _runs;
};

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

FrameSample measured(const std::function<int()>& frame) {
    FrameSample sample;
    const double process = cpuMs(CLOCK_PROCESS_CPUTIME_ID), thread = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    sample.drawRuns = frame();
    sample.processMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process;
    sample.threadMs = cpuMs(CLOCK_THREAD_CPUTIME_ID) - thread;
    return sample;
}

// Frames of the scenes take turns, so that a busy machine (or a slow start) slows all alike.
void measureInTurn(const std::vector<std::function<int()>>& scenes, std::vector<FrameTimings>& timings) {
    for (int i = 0; i < kWarmUpFrames; ++i)
        for (const auto& scene : scenes) scene();
    for (int i = 0; i < kFrames; ++i) {
        for (std::size_t s = 0; s < scenes.size(); ++s) timings[s].add(measured(scenes[s]));
    }
}

void print(const char* backend, const char* path, const FrameTimings& t) {
    std::printf("  %-10s %-26s process median %7.3f ms p95 %7.3f ms, main thread median %7.3f ms p95 %7.3f ms, "
                "draw runs %5.1f\n",
                backend, path, t.median(), t.percentile(95), t.threadPercentile(50), t.threadPercentile(95),
                t.meanDrawRuns());
}

void runBackend(const char* name, const std::function<std::unique_ptr<SdlRenderDevice>()>& makeDevice,
                const std::shared_ptr<PixelData>& room,
                const std::vector<std::shared_ptr<PixelData>>& items) {
    auto device = makeDevice();
    if (!device) {
        std::printf("  %-10s unavailable: %s\n", name, SDL_GetError());
        return;
    }
    SDL_Renderer* sdl = device->sdlRenderer();
    Renderer renderer(std::move(device));
    const auto metrics = TtfFontMetrics::forAssets({});
    renderer.addPainter(std::make_shared<TextPainter>(metrics->fonts()));
    std::vector<FrameTimings> timings(3);
    {
        TreeScene tree(renderer, sdl, metrics, room, items);
        FloorScene floor(sdl, metrics->fonts(), room, items, FloorScene::Objects::OneTexture);
        FloorScene floorEach(sdl, metrics->fonts(), room, items, FloorScene::Objects::TextureEach);
        measureInTurn(
            {[&] { return tree.frame(); }, [&] { return floor.frame(); }, [&] { return floorEach.frame(); }},
            timings);
    }
    const FrameTimings &tree = timings[0], &floor = timings[1], &floorEach = timings[2];
    print(name, "straight SDL (floor)", floor);
    print(name, "display tree", tree);
    print(name, "straight SDL, texture each", floorEach);
    std::printf("  %-10s tree / floor: %.2f (process), %.2f (main thread); atlas pages: %zu\n", name,
                tree.median() / std::max(1e-9, floor.median()),
                tree.threadPercentile(50) / std::max(1e-9, floor.threadPercentile(50)), renderer.atlasPages());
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
    std::vector<std::shared_ptr<PixelData>> items;
    for (int i = 0; i < kItems; ++i) items.push_back(itemPicture(i));

    std::printf(
        "render_bench: 1024 x 768 room + %d objects of %d px (%d in a round masked layer, tinted, glowing) + a "
        "clip, a tween, a text line and a hit test, %d frames, CPU ms per frame\n",
        kItems, kItemSize, kInLens, kFrames);
    SDL_Window* window = SDL_CreateWindow("render_bench", 0, 0, 1024, 600, SDL_WINDOW_HIDDEN);
    if (window) {
        runBackend(
            "opengles2",
            [window] {
                return SdlRenderDevice::forWindow(window, SdlRenderDevice::Preference::Accelerated, false);
            },
            room, items);
    } else {
        std::printf("  opengles2  unavailable: %s\n", SDL_GetError());
    }
    // Software into a surface: the offscreen window with the software renderer costs far more
    // than the renderer itself, so measure the renderer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    runBackend(
        "software", [surface] { return SdlRenderDevice::forSurface(surface); }, room, items);
    SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
