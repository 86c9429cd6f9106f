#include "platform/text/FontFaceTable.h"

#include <array>

namespace platform {

namespace {

// Named by no text: they only set the letters a face's own files lack. Liberation has every
// letter of the game's languages.
const FontFace kSansBold{
    "Liberation Sans Bold", "LiberationSans-Bold.ttf", "LiberationSans-BoldItalic.ttf", true, {}};

const std::array<FontFace, 2> kFaces{{
    {"_TimesBd", "LiberationSerif-Bold.ttf", "LiberationSerif-BoldItalic.ttf", true, {}},
    {"_Komix", "ComicNeue-Bold.otf", "ComicNeue-BoldItalic.otf", true, {&kSansBold}},
}};

// Where Debian's font packages put the files.
const char* const kSystemFolders[] = {
    "/usr/share/fonts/truetype/liberation2",
    "/usr/share/fonts/opentype/comic-neue",
};

}  // namespace

const FontFace& FontFaceTable::fallback() {
    return kFaces[0];
}

const FontFace& FontFaceTable::lookup(std::string_view name) {
    for (const auto& face : kFaces) {
        if (face.name == name) return face;
    }
    return fallback();
}

std::vector<std::filesystem::path> FontFaceTable::folders(const std::filesystem::path& assetsRoot) {
    std::vector<std::filesystem::path> out;
    if (!assetsRoot.empty()) out.push_back(assetsRoot / "fonts");
    for (const char* folder : kSystemFolders) out.emplace_back(folder);
    return out;
}

}  // namespace platform
