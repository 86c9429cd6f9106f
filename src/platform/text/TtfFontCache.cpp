#include "platform/text/TtfFontCache.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/text/FontFaceTable.h"

namespace platform {

TtfFontCache::TtfFontCache(std::vector<std::filesystem::path> folders) : _folders(std::move(folders)) {
    // SDL_ttf counts its starts, so every cache may start it and end it once.
    _ready = TTF_Init() == 0;
    if (!_ready) log("fonts: SDL_ttf did not start: ", TTF_GetError(), "; text is measured, not drawn");
}

TtfFontCache::~TtfFontCache() {
    closeAll();
    if (_ready) TTF_Quit();
}

int TtfFontCache::pixelSize(double size) {
    if (!(size >= 1)) return 1;  // NaN too
    if (size >= kMaxPixelSize) return kMaxPixelSize;
    return static_cast<int>(std::lround(size));
}

TTF_Font* TtfFontCache::font(const FontStyle& style, int pixels) {
    if (!_ready) return nullptr;
    const FontFace& face = FontFaceTable::lookup(style.face);
    int ttfStyle = 0;
    const std::filesystem::path* file = nullptr;
    // A missing italic file is no fault: the upright one is slanted instead.
    const bool fromItalicFile = style.italic && !face.italicFile.empty() &&
                                (file = locate(face.italicFile, face.name, true)) != nullptr;
    if (!file) {
        file = locate(face.file, face.name, false);
        if (!file) return nullptr;
        if (style.italic) ttfStyle |= TTF_STYLE_ITALIC;
    }
    if (style.bold && !face.fileIsBold) ttfStyle |= TTF_STYLE_BOLD;

    Key key{file->string(), std::clamp(pixels, 1, kMaxPixelSize), ttfStyle};
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    if (_fonts.size() >= kMaxOpenFonts) closeAll();
    TTF_Font* opened = TTF_OpenFont(key.file.c_str(), key.size);
    if (!opened) {
        log("fonts: cannot read ", key.file, " for \"", face.name, "\": ", TTF_GetError());
        // Not usable at any size: the face measures with stand-in metrics from now on.
        for (auto& [name, where] : _located) {
            if (where && where->string() == key.file) where.reset();
        }
        return fromItalicFile ? font(style, pixels) : nullptr;  // the upright file, slanted
    }
    TTF_SetFontStyle(opened, ttfStyle);
    _fonts.emplace(std::move(key), opened);
    return opened;
}

const std::filesystem::path* TtfFontCache::locate(const std::string& file, const std::string& face,
                                                  bool quiet) {
    auto it = _located.find(file);
    if (it == _located.end()) {
        std::optional<std::filesystem::path> found;
        for (const auto& folder : _folders) {
            std::error_code error;
            const auto candidate = folder / file;
            if (std::filesystem::is_regular_file(candidate, error)) {
                found = candidate;
                break;
            }
        }
        if (!found && !quiet) {
            std::string where;
            for (const auto& folder : _folders) where += (where.empty() ? "" : ", ") + folder.string();
            log("fonts: no ", file, " for \"", face, "\" in ", where.empty() ? "no folder" : where,
                "; its text is measured with stand-in metrics and not drawn");
        }
        it = _located.emplace(file, std::move(found)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void TtfFontCache::closeAll() {
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    _fonts.clear();
}

}  // namespace platform
