// The generated art library: a file for every symbol, each picture and clip frame a PNG of the
// size the manifest gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = GLOAMHALL_ASSETS_DIR;

// Width and height from a PNG's header, or {0, 0} when the file is no PNG.
std::pair<int, int> pngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    // A file that is missing or shorter than 24 bytes fails this read and ends as {0, 0}. The 24
    // bytes hold the 8-byte signature, the first chunk's length and type, then the width and
    // height.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {0, 0};
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, head) || std::string(head + 12, head + 16) != "IHDR")
        return {0, 0};
    // PNG stores its numbers with the highest byte first, so the bytes 0, 0, 4, 0 give 4 << 8 =
    // 1024, whatever the byte order of the machine.
    auto be = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    return {be(16), be(20)};
}

// Parses with exceptions turned off: a missing or broken manifest comes back as a discarded value,
// which each test must rule out before it reads a key.
json manifest() {
    std::ifstream in(kAssets / "library/manifest.json");
    return json::parse(in, nullptr, false);
}

TEST(GeneratedArt, EveryPictureAndFrameIsAPngOfItsSize) {
    const json m = manifest();
    ASSERT_FALSE(m.is_discarded()) << "no generated manifest in " << kAssets;
    int checked = 0;
    auto check = [&](const fs::path& path, int w, int h, const std::string& what) {
        const auto [pw, ph] = pngSize(path);
        EXPECT_EQ(pw, w) << what << ": " << path;
        EXPECT_EQ(ph, h) << what << ": " << path;
        ++checked;
    };
    for (const auto& s : m["symbols"]) {
        const std::string kind = s["kind"], name = s["name"];
        const fs::path source = kAssets / "library" / s.value("source", "");
        if (kind == "picture") check(source, s["width"], s["height"], name);
        if (kind == "clip") {
            // Frames count from 1 and lie in the clip's own folder, so a clip of 3 frames needs
            // 1.png, 2.png and 3.png.
            for (int f = 1; f <= s["frames"].get<int>(); ++f) {
                check(source / (std::to_string(f) + ".png"), s["width"], s["height"],
                      name + " frame " + std::to_string(f));
            }
        }
    }
    // These paths start at the assets folder, not at its library folder as the symbols' sources
    // do.
    for (const auto& f : m["files"])
        check(kAssets / f["path"].get<std::string>(), f["width"], f["height"], f["path"]);
    // Without a lower bound, a manifest that had lost most of its entries would still pass, as the
    // loops would have little to check.
    EXPECT_GT(checked, 1600);
}

TEST(GeneratedArt, SoundsAreWavesAndFontsAreCopied) {
    const json m = manifest();
    ASSERT_FALSE(m.is_discarded());
    int sounds = 0, fonts = 0;
    for (const auto& s : m["symbols"]) {
        const fs::path source = kAssets / "library" / s.value("source", "");
        if (s["kind"] == "sound") {
            std::ifstream in(source, std::ios::binary);
            char head[12] = {};
            // The buffer starts as zeros, so a file too short for the header fails the comparisons
            // below instead of comparing stray bytes.
            in.read(head, sizeof head);
            EXPECT_EQ(std::string(head, 4), "RIFF") << source;
            EXPECT_EQ(std::string(head + 8, 4), "WAVE") << source;
            EXPECT_GT(fs::file_size(source), 1000u) << source;
            ++sounds;
        }
        if (s["kind"] == "font") {
            // Ends the test here when the font is missing, because file_size below would throw.
            ASSERT_TRUE(fs::exists(source)) << source;
            // Copied from the system's font folder, where "from" names it.
            EXPECT_EQ(fs::file_size(source), fs::file_size(fs::path("/usr/share/fonts") / s["from"].get<std::string>()))
                << source;
            ++fonts;
        }
    }
    EXPECT_EQ(sounds, 15);
    EXPECT_GE(fonts, 2);
}

}  // namespace
