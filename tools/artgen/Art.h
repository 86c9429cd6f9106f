#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "Canvas.h"
#include "EmojiSet.h"

namespace artgen {

using nlohmann::json;

// How one object picture differs from others that share its emoji: a hue turn and a mirror.
struct Variant {
    double hue = 0;
    bool mirror = false;
};

// What every painter may use: the emoji, a font for labelled badges, the variants of the
// object pictures and the rooms (painted once, shared by thumbnails and puzzles).
class Art {
public:
    Art(const EmojiSet& emoji, std::string badgeFont);
    ~Art();

    const EmojiSet& emoji() const { return _emoji; }
    // An emoji fitted into w x h, centred, keeping its shape; empty when the file is missing.
    Canvas emojiFitted(const std::string& file, int w, int h, double margin = 0.06) const;
    // A line of text in the badge font, `px` high, in one colour.
    Canvas text(const std::string& line, int px, Rgba colour) const;

    void setVariant(const std::string& symbol, Variant v) { _variants[symbol] = v; }
    Variant variant(const std::string& symbol) const;

    const Canvas& room(int n) const;

private:
    const EmojiSet& _emoji;
    std::string _fontPath;
    mutable std::mutex _textMutex;
    std::map<std::string, Variant> _variants;
    mutable std::mutex _roomMutex;
    struct RoomSlot;
    mutable std::map<int, std::shared_ptr<RoomSlot>> _rooms;
};

// Painters, by the manifest's "art" style. Each returns the picture at the entry's size, or an
// empty canvas (with a message) when its source is missing.
Canvas paintPicture(const json& entry, const Art& art);
Canvas paintClipFrame(const json& entry, int frame, const Art& art);

// Painters by area (ItemArt.cpp, RoomArt.cpp, InterfaceArt.cpp, ClipArt.cpp, MapArt.cpp).
Canvas paintItem(const json& e, const Art& art, int w, int h, const std::string& symbol);
Canvas paintGem(int n, int w, int h);
Canvas paintStamp(const json& e, const Art& art);
Canvas paintTie(const json& e);
Canvas paintForeground(const json& e, const Art& art);
Canvas paintRoom(int n, const Art& art);
Canvas paintRoomLike(const std::string& style, const json& e, const Art& art);
Canvas paintInterface(const std::string& style, const json& e, const Art& art);
Canvas paintClip(const std::string& style, const json& e, int frame, const Art& art);
// The story's maps, their marks, photos and the key-mission door (MapArt.cpp).
Canvas paintMapArt(const std::string& style, const json& e, const Art& art);
Canvas paintMapClip(const std::string& style, const json& e, int frame, const Art& art);

}  // namespace artgen
