#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A face the game names, and the font files that stand for it.
struct FontFace {
    std::string name;         // as the game writes it: "_TimesBd"
    std::string file;         // upright
    std::string italicFile;   // slanted; empty: the renderer slants the upright file
    bool fileIsBold = false;  // the files are bold already: bold text is not thickened again
    // Faces of the same weight and slant that supply the letters these files lack (the comic
    // face has no Cyrillic, no Turkish Ğ or İ), tried in order.
    std::vector<const FontFace*> supplements;
};

// The faces the game uses, by the names it gives them. Any other name is drawn as "_TimesBd",
// as the game has always done.
class FontFaceTable {
public:
    static const FontFace& lookup(std::string_view name);
    static const FontFace& fallback();

    // Where font files are looked for, in order: the assets' own fonts (filled by the art
    // library), then the system's fonts.
    static std::vector<std::filesystem::path> folders(const std::filesystem::path& assetsRoot);
};

}  // namespace platform
