#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

// Where an object label's picture comes from: a Twemoji file, a colour picture of an Iconify set
// (Fluent Emoji, Noto, OpenMoji), a Game-icons shape painted in two colours, or a drawing of the
// generator's own.
struct ObjectSource {
    enum class Kind { Emoji, Colour, Shape, Drawing };
    Kind kind = Kind::Emoji;
    std::string set;   // the Iconify set of a colour picture: "fluent-emoji", "noto", "openmoji"
    std::string name;  // "1f34e", "gas-mask" or "letter-a"
    Rgba body{}, detail{};
    bool fillAllOpenings = false;  // a shape drawn as an outline (a plum): fill its inside too
    // How an emoji or colour picture is made into the thing the label names: "" as it is, "wood"
    // (carved and painted wood on a wheeled board), "toy" (on a wheeled board), "paper" (folded
    // paper), "silver" (metal).
    std::string finish;
    int copies = 1;  // a plural: that many of the picture, one behind the other ("1f511*2")
    // The source as the table names it ("1f34e", "game-icons/gas-mask"): two objects of one
    // layout never share it.
    std::string key;
};

// The object labels' pictures (a committed table label -> source) and the rasterised pictures,
// made once each through SDL2_image's SVG reader. The Game-icons shapes are read from the
// folder beside the Twemoji one.
class EmojiSet {
public:
    // False (with a message) when the table or a picture folder cannot be read, or the table
    // names a picture that is not there.
    bool load(const std::filesystem::path& table, const std::filesystem::path& twemojiFolder);

    // The source of an object: the table's row for the symbol itself (a second picture of one
    // label) or else for its label; nothing when the table has neither.
    std::optional<ObjectSource> sourceFor(const std::string& symbol, const std::string& label) const;
    // Every emoji file the table uses, sorted (for background clutter).
    const std::vector<std::string>& files() const { return _files; }

    // The emoji cropped to its drawn pixels, rendered about `size` pixels on its longer side;
    // empty (with a message) when the file is missing or does not parse.
    Canvas picture(const std::string& file, int size = 256) const;
    bool exists(const std::string& file) const;
    // A Game-icons shape in its two colours, cropped, about `size` pixels on its longer side.
    Canvas shape(const ObjectSource& source, int size = 256) const;
    // A colour picture of an Iconify set, cropped, about `size` pixels on its longer side.
    Canvas colour(const ObjectSource& source, int size = 256) const;

private:
    std::filesystem::path _folder;
    std::map<std::string, ObjectSource> _byLabel;
    std::map<std::string, std::string> _shapeBodies;  // Game-icons name -> SVG body
    int _shapeViewBox = 512;
    struct Icon {
        std::string body;
        int width = 0, height = 0;
    };
    std::map<std::string, Icon> _colourIcons;  // "noto/key" -> its SVG body and view box
    std::vector<std::string> _files;
    mutable std::mutex _mutex;
    mutable std::map<std::pair<std::string, int>, Canvas> _cache;
};

}  // namespace artgen
