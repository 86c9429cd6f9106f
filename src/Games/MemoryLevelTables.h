#pragma once
#include <string>
#include <vector>

// The card tables of the card memory levels: level N shows thirty objects of room N on its cards,
// each card first lying where its object lies in the room.
struct MemoryLevelTables {
    struct Card {
        const char* face;   // the library picture of the card's face
        const char* label;  // the object's words; no screen shows them
        int x, y;           // where the card lies before the first deal
    };

    // Empty for a level that does not exist.
    static const std::vector<Card>& cards(int level);
    // The level's layout document: the table's background, then one "m" asset per card.
    static std::string layout(int level);
};
