#pragma once
#include <string>
#include <vector>

// The pictures a screen still to come will show, for the library to read ahead while the screen
// that leads there is up: a room's backdrop for the mission map, every picture of a room (and
// the torch's, where the room has a torch-lit class) for the mode choice, the mission map's own for
// the big map and for a play (which goes back to the map).
class ScreenReadAhead {
public:
    // "deco_N_0" for "ho_N", the name of a mission map's picture button; empty for the others.
    static std::string backdropFor(const std::string& pictureButton);
    // The pictures of a play of room `room` (a number as the controller keeps it, "2").
    static std::vector<std::string> roomPictures(const std::string& room);
    // The current mission's map: its board, its patterns and the pictures pinned on it.
    static std::vector<std::string> missionMapPictures();
    // Asks the library to read them (those named by an earlier call and not now are let go).
    static void read(const std::vector<std::string>& pictures);
};
