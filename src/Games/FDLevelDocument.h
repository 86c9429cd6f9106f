#pragma once
#include <string>

// The document of a find-the-differences level, made from the first layout of the room it
// borrows: the room picture becomes the "bkg" asset, each object ("it") an "fd" asset with the
// same attributes in the same order, gem spots are left out, and the frame and the Skip button
// follow. Empty, with a log line, when the room has no such layout.
class FDLevelDocument {
public:
    static std::string fromRoom(int room);
    // The same from a room's layout document as it stands.
    static std::string fromLayout(const std::string& roomLayout);
};
