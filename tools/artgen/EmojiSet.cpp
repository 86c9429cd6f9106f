#include "EmojiSet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace artgen {

bool EmojiSet::load(const std::filesystem::path& table, const std::filesystem::path& folder) {
    _folder = folder;
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "artgen: no Twemoji pictures in %s (run `make deps`)\n",
                     folder.string().c_str());
        return false;
    }
    std::ifstream in(table);
    if (!in) {
        std::fprintf(stderr, "artgen: cannot read the emoji table %s\n", table.string().c_str());
        return false;
    }
    std::string line;
    std::set<std::string> files;
    std::map<std::string, int> uses;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string label, file;
        if (!std::getline(fields, label, '\t') || !std::getline(fields, file, '\t')) continue;
        if (file == "-") continue;
        if (!exists(file)) {
            std::fprintf(stderr, "artgen: the emoji table names %s for \"%s\", which is not in %s\n",
                         file.c_str(), label.c_str(), folder.string().c_str());
            return false;
        }
        _byLabel[label] = file;
        _share[label] = uses[file]++;
        files.insert(file);
    }
    _files.assign(files.begin(), files.end());
    return true;
}

std::optional<std::string> EmojiSet::fileFor(const std::string& label) const {
    auto it = _byLabel.find(label);
    if (it == _byLabel.end()) return std::nullopt;
    return it->second;
}

int EmojiSet::shareIndex(const std::string& label) const {
    auto it = _share.find(label);
    return it == _share.end() ? 0 : it->second;
}

bool EmojiSet::exists(const std::string& file) const {
    return std::filesystem::exists(_folder / (file + ".svg"));
}

Canvas EmojiSet::picture(const std::string& file, int size) const {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _cache.find({file, size});
        if (it != _cache.end()) return it->second;
    }
    const auto path = (_folder / (file + ".svg")).string();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        std::fprintf(stderr, "artgen: cannot read %s: %s\n", path.c_str(), IMG_GetError());
        return {};
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return {};
    Canvas out(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            out.set(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_FreeSurface(surface);
    out = out.cropped();
    std::lock_guard<std::mutex> lock(_mutex);
    _cache.emplace(std::make_pair(file, size), out);
    return out;
}

}  // namespace artgen
