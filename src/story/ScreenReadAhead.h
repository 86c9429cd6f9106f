#pragma once
#include <string>
#include <vector>

// The pictures a screen still to come will show, for the library to read ahead while the screen
// that leads there is up: the big map's board for the menu, a room's backdrop and the mode
// choice's for the mission map, every picture of a room (and the torch's, where the room has a
// torch-lit class) for the mode choice, the mission map's own for the big map and for a play
// (which goes back to the map), and for a play the windows it may open. Only the large pictures
// of the windows are named: each costs a long frame to decode when the window opens.
class ScreenReadAhead {
public:
    // "deco_N_0" for "ho_N", the name of a mission map's picture button; empty for the others.
    static std::string backdropFor(const std::string& pictureButton);
    // The pictures of a play of room `room` (a number as the controller keeps it, "2").
    static std::vector<std::string> roomPictures(const std::string& room);
    // The current mission's map: its board, its patterns, the pictures pinned on it and its panel.
    static std::vector<std::string> missionMapPictures();
    // The big map's board, read while the menu shows.
    static std::vector<std::string> bigMapPictures();
    // For the big map: the mission map and the stars tutorial that may open over it.
    static std::vector<std::string> missionMapFromBigMap();
    // For the mission map: the rooms' backdrops given and the mode choice.
    static std::vector<std::string> missionMapAhead(std::vector<std::string> backdrops);
    // A room's panel and the tutorials and notes over it, read with the room's own pictures.
    static std::vector<std::string> roomWindowPictures();
    // While a play goes on: the map it goes back to, the room's panel and tutorials, the pause
    // window, and the gift and result windows at its end.
    static std::vector<std::string> playPictures();
    // Asks the library to read them (those named by an earlier call and not now are let go).
    static void read(const std::vector<std::string>& pictures);
};
