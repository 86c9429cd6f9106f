// artgen: writes the default art library (pictures, clip frames, sounds, fonts) that the manifest
// lists into an assets folder. Same inputs, same bytes. Any missing source fails the run.
//
//   artgen --manifest M --emoji-table T --twemoji DIR [--fonts FONTS] --out ASSETS [--jobs N]
//   artgen --manifest M --emoji-table T --twemoji DIR [--fonts FONTS] --measure-objects FILE
//
// The Game-icons shapes are read from the folder beside DIR (game-icons/icons.json). A font's
// "from" names its file in FONTS (the system's font folder by default). Every name the manifest
// gives for a file follows the game's asset-name rule, so nothing is read or written outside
// those folders; a manifest with another name is refused whole.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Art.h"
#include "EmojiSet.h"
#include "platform/files/AssetNames.h"
#include "SoundSynth.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace artgen;

namespace {

struct Options {
    fs::path manifest, emojiTable, twemoji, out, measure, fonts = "/usr/share/fonts";
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--manifest")
            o.manifest = value;
        else if (key == "--emoji-table")
            o.emojiTable = value;
        else if (key == "--twemoji")
            o.twemoji = value;
        else if (key == "--out")
            o.out = value;
        else if (key == "--measure-objects")
            o.measure = value;
        else if (key == "--fonts")
            o.fonts = value;
        else if (key == "--jobs")
            o.jobs = static_cast<unsigned>(std::max(1, std::stoi(value)));
        else
            return false;
    }
    return !o.manifest.empty() && !o.emojiTable.empty() && !o.twemoji.empty() &&
           (!o.out.empty() || !o.measure.empty());
}

// The layout an object picture belongs to: the room number its name ends with
// ("apple_item_1", "book_item_1_jednaki_3", "antique_camera_11").
std::string layoutOf(const std::string& name) {
    static const std::regex kRoom(R"(_item_(\d+)|_(\d+)$)");
    std::smatch m;
    if (!std::regex_search(name, m, kRoom)) return name;
    return m[1].matched ? m[1].str() : m[2].str();
}

// Every object label has a picture, and no two objects of one layout share one (they would be
// the same shape in the silhouette modes); the look-alikes of one group are meant to.
bool checkObjectSources(const json& symbols, const EmojiSet& emoji) {
    std::map<std::pair<std::string, std::string>, std::string> owner;  // (layout, source) -> group
    bool ok = true;
    for (const auto& s : symbols) {
        if (s.value("art", "") != "item") continue;
        const std::string name = s["name"], label = s.value("label", "");
        const auto source = emoji.sourceFor(name, label);
        if (!source) {
            std::fprintf(stderr, "artgen: the object table has no picture for \"%s\" (%s)\n", label.c_str(),
                         name.c_str());
            ok = false;
            continue;
        }
        const std::string group = s.contains("group") ? s["group"].get<std::string>() : name;
        auto [it, added] = owner.emplace(std::make_pair(layoutOf(name), source->key), group);
        if (!added && it->second != group) {
            std::fprintf(stderr, "artgen: %s and %s share the picture %s in one layout\n", it->second.c_str(),
                         name.c_str(), source->key.c_str());
            ok = false;
        }
    }
    return ok;
}

// Writes "symbol, width, height" of every object's picture, the shapes that the object boxes of
// the manifest follow (tools/artlib/fit_object_boxes.py).
bool measureObjects(const json& symbols, const Art& art, const fs::path& out) {
    std::ofstream file(out);
    for (const auto& s : symbols) {
        if (s.value("art", "") != "item") continue;
        const std::string name = s["name"];
        const Canvas pic = objectArt(name, s.value("label", ""), art);
        if (pic.empty()) return false;
        file << name << '\t' << pic.width() << '\t' << pic.height() << '\n';
    }
    return static_cast<bool>(file);
}

// Every file name of the manifest (where a symbol is written, where a font is copied from, where
// a file the game reads by path goes) as the game's asset-name rule allows: relative, and never
// out of its folder.
bool checkManifestNames(const json& manifest) {
    bool ok = true;
    auto check = [&ok](const json& entry, const char* field, const std::string& of) {
        if (!entry.contains(field)) return;
        const json& value = entry[field];
        if (value.is_string() && platform::AssetNames::isConfined(value.get<std::string>())) return;
        std::fprintf(stderr, "artgen: refused the %s name %s of %s: not a plain name inside its folder\n", field,
                     value.dump().c_str(), of.c_str());
        ok = false;
    };
    for (const auto& s : manifest["symbols"]) {
        const std::string name = s.value("name", std::string("(no name)"));
        check(s, "source", name);
        check(s, "from", name);
    }
    if (manifest.contains("files")) {
        for (const auto& f : manifest["files"]) check(f, "path", "a file");
    }
    return ok;
}

bool copyFile(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "artgen: missing source file %s\n", from.string().c_str());
        return false;
    }
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: artgen --manifest M --emoji-table T --twemoji DIR (--out ASSETS [--jobs N] | "
                     "--measure-objects FILE)\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    std::ifstream in(opt.manifest);
    const json manifest = json::parse(in, nullptr, false);
    if (manifest.is_discarded() || !manifest.contains("symbols")) {
        std::fprintf(stderr, "artgen: %s is not a manifest\n", opt.manifest.string().c_str());
        return 1;
    }
    if (!checkManifestNames(manifest)) return 1;
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    EmojiSet emoji;
    if (!emoji.load(opt.emojiTable, opt.twemoji) || !checkObjectSources(manifest["symbols"], emoji)) return 1;

    // Drawn letters and numbers use the comic font of the library, copied like the other fonts.
    std::string badgeFont;
    for (const auto& s : manifest["symbols"]) {
        if (s.value("name", "") == "_Komix") badgeFont = (opt.fonts / s.value("from", "")).string();
    }
    Art art(emoji, badgeFont);
    art.setSymbols(manifest["symbols"]);
    if (manifest.contains("sizeClasses")) art.setSizeClasses(manifest["sizeClasses"]);
    if (!opt.measure.empty()) return measureObjects(manifest["symbols"], art, opt.measure) ? 0 : 1;

    const fs::path library = opt.out / "library";
    std::vector<std::function<bool()>> jobs;
    std::atomic<uint64_t> bytes{0};
    std::atomic<int> files{0};
    auto written = [&](const fs::path& p) {
        std::error_code ec;
        const auto size = fs::file_size(p, ec);
        if (!ec) bytes += size;
        ++files;
    };
    auto picture = [&](const json& e, const fs::path& path, int frame) {
        return [&e, path, frame, &art, &written] {
            fs::create_directories(path.parent_path());
            const Canvas c = frame ? paintClipFrame(e, frame, art) : paintPicture(e, art);
            if (c.empty()) return false;
            if (c.width() != e.value("width", 0) || c.height() != e.value("height", 0)) {
                std::fprintf(stderr, "artgen: %s came out %dx%d\n", path.string().c_str(), c.width(),
                             c.height());
                return false;
            }
            if (!c.savePng(path.string())) return false;
            written(path);
            return true;
        };
    };
    // Rooms first: thumbnails, puzzles and the intro paint on them.
    std::vector<const json*> ordered;
    for (const auto& s : manifest["symbols"]) {
        if (s.value("art", "") == "room") ordered.push_back(&s);
    }
    for (const auto& s : manifest["symbols"]) {
        if (s.value("art", "") != "room") ordered.push_back(&s);
    }
    std::set<std::string> fontFiles;
    for (const json* sp : ordered) {
        const json& s = *sp;
        const std::string kind = s.value("kind", "");
        const fs::path path = library / s.value("source", "");
        if (kind == "picture") {
            jobs.push_back(picture(s, path, 0));
        } else if (kind == "clip") {
            for (int f = 1; f <= s.value("frames", 1); ++f)
                jobs.push_back(picture(s, path / (std::to_string(f) + ".png"), f));
        } else if (kind == "sound") {
            jobs.push_back([&s, path, &written] {
                fs::create_directories(path.parent_path());
                const auto samples =
                    SoundSynth().make(s.value("art", ""), s.value("seconds", 0.2), s.value("name", ""));
                if (samples.empty() || !SoundSynth::writeWav(path.string(), samples)) return false;
                written(path);
                return true;
            });
        } else if (kind == "font") {
            // Several font names share one file; copy it once.
            if (!fontFiles.insert(path.string()).second) continue;
            jobs.push_back([from = opt.fonts / s.value("from", ""), path, &written] {
                fs::create_directories(path.parent_path());
                if (!copyFile(from, path)) return false;
                written(path);
                return true;
            });
        }
    }
    if (manifest.contains("files")) {
        for (const auto& f : manifest["files"]) jobs.push_back(picture(f, opt.out / f.value("path", ""), 0));
    }

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < opt.jobs; ++t) {
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < jobs.size();) {
                if (!jobs[i]()) failed = true;
            }
        });
    }
    for (auto& w : workers) w.join();
    if (failed) {
        std::fprintf(stderr, "artgen: the art library is incomplete (see above)\n");
        return 1;
    }
    // The rooms' records are written whether or not the manifest has rooms (an empty record then).
    fs::create_directories(library / "rooms");
    // A record of each room's clutter, so the tests can check it never shows the room's objects.
    {
        json record = json::object();
        for (const auto& [room, symbols] : art.clutter()) record["deco_" + std::to_string(room) + "_0"] = symbols;
        const fs::path path = library / "rooms/clutter.json";
        std::ofstream out(path);
        out << record.dump(1) << "\n";
        if (!out.flush()) {
            std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
        written(path);
    }
    // The sizes each room's clutter was drawn at, so the tests can check them against their classes.
    {
        json record = json::object();
        for (const auto& [room, sizes] : art.clutterSizes()) {
            json one = json::object();
            for (const auto& [name, range] : sizes)
                one[name] = {std::round(range.first * 10) / 10, std::round(range.second * 10) / 10};
            record["deco_" + std::to_string(room) + "_0"] = one;
        }
        const fs::path path = library / "rooms/clutter_sizes.json";
        std::ofstream out(path);
        out << record.dump() << "\n";
        if (!out.flush()) {
            std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
        written(path);
    }
    // Where each room's clutter rests, which tools/artlib/store_room_places.py copies into the
    // manifest for the placement of the game's objects; a test checks the two agree.
    {
        json record = json::object();
        for (const auto& [room, places] : art.places()) record["deco_" + std::to_string(room) + "_0"] = places;
        const fs::path path = library / "rooms/places.json";
        std::ofstream out(path);
        out << record.dump() << "\n";
        if (!out.flush()) {
            std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
        written(path);
    }
    if (!copyFile(opt.manifest, library / "manifest.json")) return 1;
    written(library / "manifest.json");
    TTF_Quit();
    SDL_Quit();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("art library: %d files, %.1f MB, %.1f s\n", files.load(), bytes.load() / 1e6, seconds);
    return 0;
}
