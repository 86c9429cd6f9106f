#pragma once
#include <SDL_ttf.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display/FontMetrics.h"

namespace platform {

struct FontFace;

// A stretch of text set in one font.
struct FontSpan {
    TTF_Font* font = nullptr;
    std::size_t begin = 0, end = 0;  // bytes of the text
    std::size_t firstChar = 0;       // code points before it
};

// Open SDL_ttf fonts by face, pixel size and style, shared by the metrics and the text painter
// so that text is drawn with the very fonts it was measured with. Font files are looked for
// in a list of folders, the first that has one wins. A face without a usable file says so in
// one line and gives no font. Needs no window: SDL_ttf draws into memory.
class TtfFontCache {
public:
    // Larger text is measured at this size and scaled; drawn glyphs stay this size at most.
    static constexpr int kMaxPixelSize = 400;
    // Sizes and styles in use are few; past this many open fonts, all are closed and reopened.
    static constexpr std::size_t kMaxOpenFonts = 64;

    explicit TtfFontCache(std::vector<std::filesystem::path> folders);
    ~TtfFontCache();
    TtfFontCache(const TtfFontCache&) = delete;
    TtfFontCache& operator=(const TtfFontCache&) = delete;

    // The font for `style` (its face, bold and italic; its size is not looked at) at a whole
    // pixel size, or nullptr when the face has no usable file. Bold is added only to faces
    // whose files are not bold already; italic comes from the face's italic file where there
    // is one, else by slanting.
    TTF_Font* font(const FontStyle& style, int pixels);

    // `utf8` cut into stretches of one font each: a character is set in the face's own font where
    // its file has it, else in the first of the face's supplements whose file has it, else in the
    // face's own (which shows its missing-letter box). Empty when the face has no usable file.
    // Text is both measured and drawn by these stretches, so the two agree. Each file is asked
    // once whether it has a character.
    std::vector<FontSpan> spans(const FontStyle& style, int pixels, std::string_view utf8);

    // The whole pixel size a size is drawn at: rounded, within 1..kMaxPixelSize.
    static int pixelSize(double size);

    const std::vector<std::filesystem::path>& folders() const { return _folders; }
    std::size_t openFonts() const { return _fonts.size(); }

private:
    struct Key {
        std::string file;
        int size = 0;
        int style = 0;
        auto operator<=>(const Key&) const = default;
    };

    // Which font of a face and its supplements sets each character: 0 the face's own.
    using Choices = std::unordered_map<char32_t, std::size_t>;

    TTF_Font* open(const FontFace& face, const FontStyle& style, int pixels, bool supplement);
    // spans(), unless a font it gave was closed on the way to make room for the next.
    std::vector<FontSpan> setIn(const FontFace& face, const FontStyle& style, int pixels,
                                std::string_view utf8);
    // The file of that name in the first folder that has it; nullptr when none does (and one
    // log line for it, saying `then`, unless `then` is empty).
    const std::filesystem::path* locate(const std::string& file, const std::string& face,
                                        std::string_view then);
    void closeAll();

    std::vector<std::filesystem::path> _folders;
    bool _ready = false;
    std::map<std::string, std::optional<std::filesystem::path>> _located;
    std::map<Key, TTF_Font*> _fonts;
    uint64_t _closings = 0;
    std::map<std::pair<const FontFace*, bool>, Choices> _choices;  // by face and italic
};

}  // namespace platform
