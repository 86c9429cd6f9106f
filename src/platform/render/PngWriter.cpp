/*
 * Copies a picture's pixels, wraps them in an SDL surface and has SDL_image save that; a picture
 * with no pixels loaded is written as opaque white.
 */
#include "platform/render/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"
#include "platform/render/PixelEffects.h"

namespace platform {

bool writePng(const PixelData& picture, const std::string& path) {
    if (picture.width() <= 0 || picture.height() <= 0) {
        log("screenshot: nothing to write to ", path);
        return false;
    }
    std::vector<uint32_t> argb = pixels::of(picture);
    // The surface borrows argb's memory, so the vector has to outlive it; freeing the surface
    // leaves the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        argb.data(), picture.width(), picture.height(), 32, picture.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("screenshot: ", SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log("screenshot: cannot write ", path, ": ", IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform
