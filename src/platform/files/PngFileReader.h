#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/PixelData.h"

namespace platform {

// Reads the common kind of picture file (PNG, 8-bit RGBA, not interlaced) straight into its
// 0xAARRGGBB pixels, with no decoded copy beside them: decoding a large picture costs its size
// once, not twice. A large picture of one opaque colour but for a small part (a torch's mask) is
// read row by row and held as that part alone, never at its whole size. Any other file is left
// to SDL_image.
class PngFileReader {
public:
    // The picture; nullptr (nothing logged) for a file it leaves to SDL_image: not there, not a
    // PNG, another kind of PNG, or broken.
    static std::shared_ptr<PixelData> read(const std::string& path);
    // Pictures larger than this each side are left to SDL_image too (and its checks).
    static constexpr uint32_t kMaxSide = 16384;
};

}  // namespace platform
