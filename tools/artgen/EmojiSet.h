#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

// The object labels' emoji (a committed table label -> Twemoji file) and the rasterised
// pictures, made once each through SDL2_image's SVG reader.
class EmojiSet {
public:
    // False (with a message) when the table or the Twemoji folder cannot be read.
    bool load(const std::filesystem::path& table, const std::filesystem::path& twemojiFolder);

    // The Twemoji file of a label ("1f34e"), or nothing for a label drawn as a badge.
    std::optional<std::string> fileFor(const std::string& label) const;
    // Every emoji file the table uses, sorted (for background clutter).
    const std::vector<std::string>& files() const { return _files; }
    // How many labels before this one (in sorted order) use the same emoji: 0 for the first.
    int shareIndex(const std::string& label) const;

    // The emoji cropped to its drawn pixels, rendered about `size` pixels on its longer side;
    // empty (with a message) when the file is missing or does not parse.
    Canvas picture(const std::string& file, int size = 256) const;
    bool exists(const std::string& file) const;

private:
    std::filesystem::path _folder;
    std::map<std::string, std::string> _byLabel;
    std::map<std::string, int> _share;
    std::vector<std::string> _files;
    mutable std::mutex _mutex;
    mutable std::map<std::pair<std::string, int>, Canvas> _cache;
};

}  // namespace artgen
