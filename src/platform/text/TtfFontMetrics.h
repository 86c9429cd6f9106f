#pragma once
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>

#include "platform/display/FakeFontMetrics.h"
#include "platform/display/FontMetrics.h"
#include "platform/text/TtfFontCache.h"

namespace platform {

// Text measured with the game's real fonts through SDL_ttf: advances by TTF_SizeUTF8 (kerning
// and shaping included), ascent, descent and line height from the font. Sizes are drawn at
// whole pixels, so they are measured at whole pixels too; sizes past the cache's largest are
// measured there and scaled. A face without a font file measures with the fake metrics, so
// layout still works. Needs no window.
class TtfFontMetrics : public FontMetrics {
public:
    explicit TtfFontMetrics(std::shared_ptr<TtfFontCache> fonts);
    // Fonts from the assets' fonts folder, then the system's.
    static std::shared_ptr<TtfFontMetrics> forAssets(const std::filesystem::path& assetsRoot);

    double advance(const FontStyle& style, std::string_view utf8) const override;
    double ascent(const FontStyle& style) const override;
    double descent(const FontStyle& style) const override;
    double lineHeight(const FontStyle& style) const override;

    const std::shared_ptr<TtfFontCache>& fonts() const { return _fonts; }

private:
    struct Sized {
        TTF_Font* font = nullptr;
        double factor = 1;  // from the measured size to the size asked for
    };
    Sized sized(const FontStyle& style) const;

    std::shared_ptr<TtfFontCache> _fonts;
    FakeFontMetrics _fake;
};

}  // namespace platform
