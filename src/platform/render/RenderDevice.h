#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What the render pass needs from a graphics back end, and nothing more: textures, render
// targets, two kinds of draw, a scissor and a read-back. The SDL specifics live behind it.

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct DeviceVertex {
    float x = 0, y = 0;
    Rgba color;
    float u = 0, v = 0;
};

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    IntRect intersection(const IntRect& o) const;
    bool operator==(const IntRect&) const = default;
};

// How a draw combines with what is already there.
enum class Blend {
    Normal,         // straight alpha over
    Add,            // adds colour times alpha, keeps the destination alpha
    Premultiplied,  // premultiplied alpha over: compositing a render target
    KeepByAlpha,    // multiplies the destination (colour and alpha) by the source alpha: masking
    Opaque,         // replaces the destination: an opaque picture needs no blending
};

// A texture or render target made by the device. Destroy it before the device.
class DeviceTexture {
public:
    DeviceTexture(int width, int height, bool target) : _width(width), _height(height), _target(target) {
        s_bytes += bytes();
    }
    virtual ~DeviceTexture() { s_bytes -= bytes(); }
    DeviceTexture(const DeviceTexture&) = delete;
    DeviceTexture& operator=(const DeviceTexture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    bool isTarget() const { return _target; }
    // Texels of every texture alive, 4 bytes each (textures are made on the game thread only).
    static int64_t bytesAlive() { return s_bytes; }

private:
    int64_t bytes() const { return int64_t(_width) * _height * 4; }
    static inline int64_t s_bytes = 0;
    int _width, _height;
    bool _target;
};

// An axis-aligned textured rectangle, optionally turned about its centre and mirrored.
struct QuadCopy {
    float x = 0, y = 0, w = 0, h = 0;  // destination before the turn
    double angle = 0;                  // degrees, clockwise on screen
    bool flipX = false, flipY = false;
    Rgba color;      // multiplies the texels
    IntRect source;  // part of the texture; empty: all of it
};

class RenderDevice {
public:
    struct Capabilities {
        std::string name;          // the SDL renderer's name: "opengles2", "software", ...
        bool customBlend = false;  // Premultiplied and KeepByAlpha work
        // Textured triangles sample a picture as a copy of it does (the GL back ends; the
        // software renderer rounds texture coordinates its own way in triangles).
        bool trianglesSampleAsCopies = false;
        bool renderTargets = false;
        int maxTextureSize = 0;
        // A GL driver that draws on the CPU (llvmpipe and the like), where copying a kept
        // window-sized frame to the window each present costs more than drawing the frame whole.
        bool glOnCpu = false;
    };

    virtual ~RenderDevice() = default;

    virtual const Capabilities& capabilities() const = 0;

    // Straight-alpha 0xAARRGGBB pixels, width * height of them.
    virtual std::unique_ptr<DeviceTexture> createTexture(int width, int height, const uint32_t* argb,
                                                         bool smooth) = 0;
    // A transparent render target.
    virtual std::unique_ptr<DeviceTexture> createTarget(int width, int height) = 0;
    virtual void updateTexture(DeviceTexture& texture, const uint32_t* argb) = 0;
    // Part of a texture: rect.w * rect.h pixels, row after row.
    virtual void updateTexture(DeviceTexture& texture, const IntRect& rect, const uint32_t* argb) = 0;

    // nullptr: the window (or surface). Switching resets the clip.
    virtual void setTarget(DeviceTexture* target) = 0;
    // The whole target, or only the clip when one is set.
    virtual void clear(Rgba color) = 0;
    // nullptr: no clip. In pixels of the current target.
    virtual void setClip(const IntRect* clip) = 0;

    virtual void copy(DeviceTexture& texture, Blend blend, const QuadCopy& quad) = 0;
    // Triangles; texture nullptr draws the vertex colours.
    virtual void triangles(DeviceTexture* texture, Blend blend, const std::vector<DeviceVertex>& vertices,
                           const std::vector<int>& indices) = 0;

    // The stored 0xAARRGGBB pixels of a rectangle of the current target (render targets hold
    // premultiplied colour).
    virtual bool readPixels(const IntRect& rect, std::vector<uint32_t>& argb) = 0;
    virtual void outputSize(int& width, int& height) const = 0;
    virtual void present() = 0;
    // Shows the window where only `parts` changed since the last present (what the window
    // surface keeps between presents); present() where the device cannot tell.
    virtual void presentParts(const std::vector<IntRect>& parts) {
        (void)parts;
        present();
    }
    // Whether the window keeps its pixels between presents, so that a frame can be drawn over
    // the last one in part (the software renderer's window surface; a GL back buffer where its
    // driver says so). Asked before each frame.
    virtual bool keepsWindowPixels() const { return false; }
};

}  // namespace platform
