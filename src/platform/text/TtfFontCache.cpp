/*
 * Opens font files through SDL_ttf on demand and keeps them by file, pixel size and style. A
 * request goes from the face table to locate(), which searches the folders once per file name, and
 * on to open(), which hands back a cached font or loads one. spans() takes the same path for a
 * face and its supplements. A full cache is emptied at one stroke, so _closings counts these
 * events and lets spans() notice that fonts it has collected are gone.
 */
#include "platform/text/TtfFontCache.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Unicode.h"
#include "platform/text/FontFaceTable.h"

namespace platform {

TtfFontCache::TtfFontCache(std::vector<std::filesystem::path> folders) : _folders(std::move(folders)) {
    // SDL_ttf counts its starts, so every cache may start it and end it once.
    _ready = TTF_Init() == 0;
    if (!_ready) log("fonts: SDL_ttf did not start: ", TTF_GetError(), "; text is measured, not drawn");
}

TtfFontCache::~TtfFontCache() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit().
    closeAll();
    if (_ready) TTF_Quit();
}

int TtfFontCache::pixelSize(double size) {
    if (!(size >= 1)) return 1;  // NaN too
    if (size >= kMaxPixelSize) return kMaxPixelSize;
    return static_cast<int>(std::lround(size));
}

// The cache keeps ownership. The pointer holds only until a later call has to open a font while
// kMaxOpenFonts are open, so fetch it again rather than store it.
TTF_Font* TtfFontCache::font(const FontStyle& style, int pixels) {
    return open(FontFaceTable::lookup(style.face), style, pixels, false);
}

std::vector<FontSpan> TtfFontCache::spans(const FontStyle& style, int pixels, std::string_view utf8) {
    const FontFace& face = FontFaceTable::lookup(style.face);
    // A second try starts with room for every font of the face.
    for (int tries = 0; tries < 2; ++tries) {
        const uint64_t closings = _closings;
        auto out = setIn(face, style, pixels, utf8);
        // A changed count means that closeAll() ran during setIn(), and spans made before it may
        // point at closed fonts. With 63 fonts open, a face's own font could be the 64th and its
        // first supplement would then close it.
        if (_closings == closings) return out;
    }
    return {};
}

std::vector<FontSpan> TtfFontCache::setIn(const FontFace& face, const FontStyle& style, int pixels,
                                          std::string_view utf8) {
    std::vector<FontSpan> out;
    TTF_Font* own = open(face, style, pixels, false);
    if (!own) return out;
    if (face.supplements.empty()) {
        // Without supplements there is nothing to choose, so one span covers the whole text, even
        // an empty one.
        out.push_back({own, 0, utf8.size(), 0});
        return out;
    }
    // The supplements are opened only for text that needs them.
    std::vector<TTF_Font*> fonts(1 + face.supplements.size(), nullptr);
    std::vector<bool> tried(fonts.size(), false);
    fonts[0] = own, tried[0] = true;
    // Index 0 is the face's own font and k stands for supplement k - 1. `tried` also remembers a
    // failed open, so a missing supplement is not looked up again for each character.
    const auto fontAt = [&](std::size_t k) {
        if (!tried[k]) fonts[k] = open(*face.supplements[k - 1], style, pixels, true), tried[k] = true;
        return fonts[k];
    };
    Choices& choices = _choices[{&face, style.italic}];
    std::size_t pos = 0, chars = 0;
    while (pos < utf8.size()) {
        const std::size_t at = pos;
        const char32_t c = unicode::nextCodePoint(utf8, pos);
        auto [choice, fresh] = choices.try_emplace(c, 0);
        for (std::size_t k = 0; fresh && k < fonts.size(); ++k) {
            if (fontAt(k) && TTF_GlyphIsProvided32(fonts[k], c)) choice->second = k, fresh = false;
        }
        TTF_Font* font = fontAt(choice->second);
        if (!font) font = own;
        // A span grows while the font stays the same. For "aéb" with only the é from a supplement,
        // the byte ranges are 0-1, 1-3 and 3-4, and firstChar is 0, 1 and 2.
        if (out.empty() || out.back().font != font) out.push_back({font, at, at, chars});
        out.back().end = pos;
        ++chars;
    }
    return out;
}

TTF_Font* TtfFontCache::open(const FontFace& face, const FontStyle& style, int pixels, bool supplement) {
    if (!_ready) return nullptr;
    int ttfStyle = 0;
    const std::filesystem::path* file = nullptr;
    // A missing italic file is no fault: the upright one is slanted instead.
    const bool fromItalicFile = style.italic && !face.italicFile.empty() &&
                                (file = locate(face.italicFile, face.name, {})) != nullptr;
    if (!file) {
        file = locate(face.file, face.name,
                      supplement ? "; the letters it would supply show as boxes"
                                 : "; its text is measured with stand-in metrics and not drawn");
        if (!file) return nullptr;
        if (style.italic) ttfStyle |= TTF_STYLE_ITALIC;
    }
    if (style.bold && !face.fileIsBold) ttfStyle |= TTF_STYLE_BOLD;

    Key key{file->string(), std::clamp(pixels, 1, kMaxPixelSize), ttfStyle};
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    // This closes every font handed out so far, so it may only happen before the new one is
    // opened.
    if (_fonts.size() >= kMaxOpenFonts) closeAll();
    TTF_Font* opened = TTF_OpenFont(key.file.c_str(), key.size);
    if (!opened) {
        log("fonts: cannot read ", key.file, " for \"", face.name, "\": ", TTF_GetError());
        // Not usable at any size: the face measures with stand-in metrics from now on.
        for (auto& [name, where] : _located) {
            if (where && where->string() == key.file) where.reset();
        }
        _choices.clear();  // made while the file looked usable
        // The italic path was reset above, so the second call finds no italic file and goes on to
        // the upright one; it cannot recurse again.
        return fromItalicFile ? open(face, style, pixels, supplement) : nullptr;  // upright, slanted
    }
    TTF_SetFontStyle(opened, ttfStyle);
    _fonts.emplace(std::move(key), opened);
    return opened;
}

const std::filesystem::path* TtfFontCache::locate(const std::string& file, const std::string& face,
                                                  std::string_view then) {
    // Misses are remembered as well as hits, so a file added to a folder later is not noticed by
    // this cache.
    auto it = _located.find(file);
    if (it == _located.end()) {
        std::optional<std::filesystem::path> found;
        for (const auto& folder : _folders) {
            std::error_code error;
            const auto candidate = folder / file;
            // With the error code, a folder that cannot be read counts as not having the file
            // instead of throwing.
            if (std::filesystem::is_regular_file(candidate, error)) {
                found = candidate;
                break;
            }
        }
        if (!found && !then.empty()) {
            std::string where;
            for (const auto& folder : _folders) where += (where.empty() ? "" : ", ") + folder.string();
            log("fonts: no ", file, " for \"", face, "\" in ", where.empty() ? "no folder" : where, then);
        }
        it = _located.emplace(file, std::move(found)).first;
    }
    // The pointer leads into the map, whose elements stay in place as others are added; it holds
    // until open() resets that path.
    return it->second ? &*it->second : nullptr;
}

void TtfFontCache::closeAll() {
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    _fonts.clear();
    ++_closings;
}

}  // namespace platform
