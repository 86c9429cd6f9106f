#pragma once
#include <string>

#include "Games/BaseFDGames.h"
#include "Games/FDLevelDocument.h"

// A find-the-differences level: the room picture and the objects of the first layout of room
// `Room`, at the same places.
template <int N, int Room>
class FDGamesLevel : public BaseFDGames {
public:
    static constexpr int kLevel = N;
    static constexpr int kRoom = Room;

    FDGamesLevel() { name = "FDGames_" + std::to_string(N); }

protected:
    void prepareXml() override { _xmlA = FDLevelDocument::fromRoom(Room); }
};
