#pragma once
#include <string>

#include "platform/display/PixelData.h"

namespace platform {

// Writes a picture as a PNG file (SDL_image); false, with a logged line, when it cannot.
bool writePng(const PixelData& picture, const std::string& path);

}  // namespace platform
