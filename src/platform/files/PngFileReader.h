#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads the common kind of picture file (PNG, 8-bit RGBA, not interlaced) straight into its
// 0xAARRGGBB pixels, with no decoded copy beside them: decoding a large picture costs its size
// once, not twice. Any other file is left to SDL_image.
class PngFileReader {
public:
    // True with width, height and the pixels filled; false (nothing logged) for a file it leaves
    // to SDL_image: not there, not a PNG, another kind of PNG, or broken.
    static bool read(const std::string& path, int& width, int& height, std::vector<uint32_t>& pixels);
    // Pictures larger than this each side are left to SDL_image too (and its checks).
    static constexpr uint32_t kMaxSide = 16384;
};

}  // namespace platform
