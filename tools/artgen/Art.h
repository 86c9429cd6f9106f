#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Canvas.h"
#include "EmojiSet.h"

namespace artgen {

using nlohmann::json;

// What every painter may use: the emoji and shapes, a font, and the rooms (painted once, shared
// by thumbnails and puzzles).
class Art {
public:
    Art(const EmojiSet& emoji, std::string badgeFont);
    ~Art();

    const EmojiSet& emoji() const { return _emoji; }
    // An emoji fitted into w x h, centred, keeping its shape; empty when the file is missing.
    Canvas emojiFitted(const std::string& file, int w, int h, double margin = 0.06) const;
    // A line of text in the comic font, `px` high, in one colour.
    Canvas text(const std::string& line, int px, Rgba colour) const;

    const Canvas& room(int n) const;

    // The manifest's symbols, for painters that draw other symbols' pictures (room clutter).
    void setSymbols(const json& symbols) { _symbols = &symbols; }
    const json& symbols() const { return *_symbols; }
    // The manifest's size classes: class -> [smallest, largest] drawn size (an object's longer side).
    void setSizeClasses(json classes) { _sizeClasses = std::move(classes); }
    // The drawn size of a thing of the object's class at a depth from 0 (the back of the room) to
    // 1 (its front); 0 when the object has no class.
    double sizeAt(const json& object, double depth) const;
    // The class's [smallest, largest], {0, 0} when the object has none.
    std::pair<double, double> sizeRange(const json& object) const;
    // Which object pictures each room's clutter was made of, by room number.
    // and the least and most each was drawn at (the longer side of its drawn box).
    void noteClutter(int room, std::vector<std::string> symbols,
                     std::map<std::string, std::pair<double, double>> sizes = {}) const;
    std::map<int, std::vector<std::string>> clutter() const;
    std::map<int, std::map<std::string, std::pair<double, double>>> clutterSizes() const;
    // Where each room's clutter rests (lines, areas, rails), by room number.
    void notePlaces(int room, json places) const;
    std::map<int, json> places() const;

private:
    const EmojiSet& _emoji;
    std::string _fontPath;
    mutable std::mutex _textMutex;
    mutable std::mutex _roomMutex;
    struct RoomSlot;
    mutable std::map<int, std::shared_ptr<RoomSlot>> _rooms;
    const json* _symbols = nullptr;
    json _sizeClasses = json::object();
    mutable std::map<int, std::vector<std::string>> _clutter;
    mutable std::map<int, std::map<std::string, std::pair<double, double>>> _clutterSizes;
    mutable std::map<int, json> _places;
};

// Painters, by the manifest's "art" style. Each returns the picture at the entry's size, or an
// empty canvas (with a message) when its source is missing.
Canvas paintPicture(const json& entry, const Art& art);
Canvas paintClipFrame(const json& entry, int frame, const Art& art);

// An object's picture (by its symbol or label, see EmojiSet::sourceFor), cropped to its drawn pixels, about 256 pixels on its longer side;
// long thin objects lie at a slant. Empty when the label has no source. An object's box is this
// picture's shape plus kItemMargin on each side.
Canvas objectArt(const std::string& symbol, const std::string& label, const Art& art);
constexpr double kItemMargin = 2.5;

// Painters by area (ItemArt.cpp, RoomArt.cpp, InterfaceArt.cpp, ClipArt.cpp, MapArt.cpp).
Canvas paintItem(const json& e, const Art& art, int w, int h, const std::string& symbol);
Canvas paintGem(int n, int w, int h);
Canvas paintStamp(const json& e, const Art& art);
Canvas paintTie(const json& e);
Canvas paintForeground(const json& e, const Art& art);
Canvas paintRoom(int n, const Art& art);
// A picture in room n's light: tinted by it and shaded on the side away from it.
Canvas inRoomLight(Canvas pic, int n);
// The room whose objects list holds the symbol (or whose number ends its name), 0 for none.
int roomOfObject(const std::string& symbol, const Art& art);
Canvas paintRoomLike(const std::string& style, const json& e, const Art& art);
Canvas paintInterface(const std::string& style, const json& e, const Art& art);
Canvas paintClip(const std::string& style, const json& e, int frame, const Art& art);
// The story's maps, their marks, photos and the key-mission door (MapArt.cpp).
Canvas paintMapArt(const std::string& style, const json& e, const Art& art);
Canvas paintMapClip(const std::string& style, const json& e, int frame, const Art& art);

}  // namespace artgen
