#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/GlBackBuffer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SdlDrawRecording.h"
#include "platform/render/TurnedCopies.h"

namespace platform {

// RenderDevice on SDL_Renderer.
class SdlRenderDevice : public RenderDevice {
public:
    // Auto: GL unless its renderer is a software rasteriser, which costs several times what the
    // software renderer does (found out by opening GL, whose driver then stays loaded: the game
    // asks a child process instead, see GlProbe); Accelerated: GL whatever draws it.
    enum class Preference { Auto, Accelerated, Software };

    // A renderer for a window: opengles2 first, then any accelerated one, then software
    // (SDL_RENDER_DRIVER in the environment still wins). The software renderer presents its
    // pixels straight to the window, never through a GL texture. nullptr when none can be made.
    static std::unique_ptr<SdlRenderDevice> forWindow(SDL_Window* window, Preference preference, bool vsync);
    // GL_RENDERER of the accelerated renderer forWindow would open on the window ("" when that
    // renderer is not GL), which is closed again; nullopt when none can be made (SDL_GetError).
    static std::optional<std::string> acceleratedGlRenderer(SDL_Window* window);
    // Whether a GL_RENDERER string names a rasteriser that draws on the CPU.
    static bool softwareRasteriser(const std::string& glRenderer);
    // Software drawing into a surface the caller keeps alive; needs no video driver.
    static std::unique_ptr<SdlRenderDevice> forSurface(SDL_Surface* surface);

    // Takes the renderer over.
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;

    SDL_Renderer* sdlRenderer() const { return _renderer; }
    // GL_RENDERER of a GL back end ("" on the others).
    const std::string& glRenderer() const { return _glRenderer; }
    bool vsync() const { return _vsync; }
    // Every later submission also goes into `into`, until record(nullptr): the benchmark's
    // straight-SDL floor of a frame. Off, it costs one test per submission.
    void record(SdlDrawRecording* into) { _recording = into; }
    // The software renderer's kept turned copies (nullptr on the others).
    const TurnedCopies* turnedCopies() const { return _turned.get(); }

    const Capabilities& capabilities() const override { return _caps; }
    std::unique_ptr<DeviceTexture> createTexture(int width, int height, const uint32_t* argb,
                                                 bool smooth) override;
    std::unique_ptr<DeviceTexture> createTarget(int width, int height) override;
    void updateTexture(DeviceTexture& texture, const uint32_t* argb) override;
    void updateTexture(DeviceTexture& texture, const IntRect& rect, const uint32_t* argb) override;
    void setTarget(DeviceTexture* target) override;
    void clear(Rgba color) override;
    void setClip(const IntRect* clip) override;
    void copy(DeviceTexture& texture, Blend blend, const QuadCopy& quad) override;
    void triangles(DeviceTexture* texture, Blend blend, const std::vector<DeviceVertex>& vertices,
                   const std::vector<int>& indices) override;
    bool readPixels(const IntRect& rect, std::vector<uint32_t>& argb) override;
    void outputSize(int& width, int& height) const override;
    void present() override;
    void presentParts(const std::vector<IntRect>& parts) override;
    // The software renderer's window surface always does; a GL window where its driver says the
    // back buffer still holds the last frame (asked each frame).
    bool keepsWindowPixels() const override {
        return _caps.name == "software" || (_backBuffer && _backBuffer->holdsLastFrame());
    }

private:
    class Texture;
    bool cutToShown(SDL_Rect& src, SDL_FRect& dst) const;
    SDL_BlendMode sdlBlend(Blend blend) const;
    void probeCustomBlend();
    // A GL window that keeps its back buffer by never swapping: `parts` (none: the whole window)
    // shown from it, and true.
    bool showOnGl(const std::vector<IntRect>& parts);

    SDL_Renderer* _renderer;
    Capabilities _caps;
    std::string _glRenderer;
    bool _vsync = false;
    std::vector<SDL_Vertex> _vertices;  // reused between draws
    std::vector<SDL_Rect> _rects;
    SdlDrawRecording* _recording = nullptr;
    std::unique_ptr<TurnedCopies> _turned;  // the software renderer's
    uint64_t _nextTextureId = 1;
    std::unique_ptr<GlBackBuffer> _backBuffer;  // on a GL back end
};

}  // namespace platform
