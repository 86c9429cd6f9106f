#!/usr/bin/env python3
"""Writes src/Games/MemoryLevelTables.cpp: the card tables of the card memory levels 1, 2 and 4-10,
taken from the first layout of the room of the same number (src/HO/data/room_N.txt): thirty
consecutive hidden objects, their panel pictures ("_hud") as faces, on the objects' own spots.
Level 3 is written by hand in MemoryLevelTables.cpp's template below, as the game has always had it.

Run it again after a room's first layout changes:
    tools/memorylevels/make_memory_levels.py
"""
import pathlib
import re
import shlex

ROOT = pathlib.Path(__file__).resolve().parents[2]
DATA = ROOT / "src/HO/data"
OUT = ROOT / "src/Games/MemoryLevelTables.cpp"

# level: (first object taken, counted from 0; faces that keep the object's own picture;
#         spots that differ from the room's)
LEVELS = {
    1: (1, set(), {}),
    2: (0, {"horse_item_14"}, {}),
    4: (0, set(), {}),
    5: (1, {"match_item_5_jednaki_1"}, {}),
    6: (0, {"clock_item_6_jednaki_10"}, {}),
    7: (1, set(), {"origami_camel_item_7": (None, 429)}),
    8: (0, set(), {}),
    9: (0, set(), {}),
    10: (1, set(), {}),
}
CARDS = 30


def label_of(symbol):
    return symbol.split("_item_")[0].replace("_", " ")


def first_layout(room):
    """The `it` lines of the room's first layout: (symbol, label, x, y), spots resolved."""
    items, spots, inside = [], {}, False
    for raw in (DATA / f"room_{room}.txt").read_text().splitlines():
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = shlex.split(line)
        if words[0] in ("layout", "frenzy"):
            if inside:
                break
            inside = words[0] == "layout" and words[1] == "1"
            continue
        if not inside or words[0] not in ("it", "bd", "gem"):
            continue
        symbol, rest = words[1], words[2:]
        label = None
        if rest and not re.fullmatch(r"-?\d+|=.*|\?", rest[0]):
            label, rest = rest[0], rest[1:]
        if rest[0].startswith("="):
            m = re.fullmatch(r"=([^@]*)(?:@(-?\d+),(-?\d+))?", rest[0])
            base = spots[m.group(1) or symbol]
            x, y = base[0] + int(m.group(2) or 0), base[1] + int(m.group(3) or 0)
        else:
            x, y = int(rest[0]), int(rest[1])
        spots[symbol] = (x, y)
        if words[0] == "it":
            items.append((symbol, label or label_of(symbol), x, y))
    return items


def main():
    body = []
    for level, (first, own_faces, moved) in LEVELS.items():
        items = first_layout(level)[first:first + CARDS]
        assert len(items) == CARDS, f"room {level} has too few objects"
        rows = []
        for symbol, label, x, y in items:
            face = symbol if symbol in own_faces else symbol + "_hud"
            if symbol in moved:
                mx, my = moved[symbol]
                x, y = mx if mx is not None else x, my if my is not None else y
            if level == 9 and symbol == items[-1][0]:
                label = "bird"  # the level has always called its last card so
            rows.append(f'         {{"{face}", "{label}", {x}, {y}}},')
        body.append(f"        {{{level}, {{\n" + "\n".join(rows) + "\n        }},")
    text = TEMPLATE.replace("@LEVELS@", "\n".join(body))
    OUT.write_text(text)


TEMPLATE = """// Written by tools/memorylevels/make_memory_levels.py from the rooms' first layouts; level 3 by hand.
#include "Games/MemoryLevelTables.h"

#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string>

namespace {

const std::map<int, std::vector<MemoryLevelTables::Card>>& tables() {
    static const std::map<int, std::vector<MemoryLevelTables::Card>> kTables = {
        // Level 3 shows the attic's second layout; its bird waits on the window sill.
        {3, {
         {"hammer_item_3_hud", "hammer", 965, 286},
         {"wrench_item_3_hud", "wrench", 641, 491},
         {"axe_item_3_hud", "axe", 37, 404},
         {"cartwheel_item_3_hud", "cartwheel", 528, 380},
         {"kettle_item_3_hud", "kettle", 853, 375},
         {"dummbell_item_3_hud", "dummbell", 454, 426},
         {"robot_item_2_hud", "robot", 678, 340},
         {"globe_item_3_hud", "globe", 745, 435},
         {"gramophone_item_3_hud", "gramophone", 391, 287},
         {"guitar_item_3_hud", "guitar", 624, 292},
         {"battle_helmet_item_3_hud", "battle helmet", 110, 484},
         {"car_item_3_hud", "car", 512, 344},
         {"nest_box_item_3_hud", "nest box", 31, 201},
         {"padlock_item_3_hud", "padlock", 795, 482},
         {"airplane_item_3_hud", "airplane", 798, 139},
         {"tuba_item_3_hud", "tuba", 405, 478},
         {"wicker_box_item_3_hud", "wicker box", 122, 301},
         {"angel_item_3_hud", "angel", 827, 116},
         {"chair_item_3_hud", "chair", 196, 289},
         {"balloon_item_3_hud", "balloon", 164, 133},
         {"books_item_3_hud", "books", 307, 510},
         {"noose_item_3_hud", "noose", 679, 177},
         {"figurine_item_3_hud", "figurine", 574, 508},
         {"number_19_item_3_hud", "number 19", 76, 387},
         {"gargoyle_item_3_hud", "gargoyle", 454, 196},
         {"pumpkin_item_3_hud", "pumpkin", 454, 371},
         {"mask_item_3_hud", "mask", 396, 403},
         {"bat_item_3_hud", "bat", 930, 205},
         {"fish_item_3_hud", "fish", 298, 397},
         {"bird_item_3_hud", "bird", 509, 107},
        }},
@LEVELS@
    };
    return kTables;
}

}  // namespace

const std::vector<MemoryLevelTables::Card>& MemoryLevelTables::cards(int level) {
    static const std::vector<Card> kNone;
    const auto found = tables().find(level);
    return found == tables().end() ? kNone : found->second;
}

std::string MemoryLevelTables::layout(int level) {
    pugi::xml_document document;
    pugi::xml_node data = document.append_child("data");
    const auto asset = [&data](const char* type, const char* face) {
        pugi::xml_node node = data.append_child("asset");
        node.append_attribute("type") = type;
        node.append_attribute("name") = face;
        return node;
    };
    const auto placed = [](pugi::xml_node node, int x, int y) {
        node.append_attribute("pX") = x;
        node.append_attribute("pY") = y;
        for (const char* one : {"sX", "sY", "alpha"}) node.append_attribute(one) = 1;
        node.append_attribute("rot") = 0;
    };
    // Level 9's table stands 84 points lower, level with the stage's top.
    pugi::xml_node background = asset("bd", "memoryBg");
    background.append_attribute("planLayer") = 0;
    placed(background, 0, level == 9 ? 0 : -84);
    for (const Card& card : cards(level)) {
        pugi::xml_node node = asset("m", card.face);
        node.append_attribute("item_name") = card.label;
        node.append_attribute("active") = 0;
        placed(node, card.x, card.y);
    }
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    return out.str();
}
"""

if __name__ == "__main__":
    main()
