#!/usr/bin/env python3
"""Copies where each room's clutter rests into assets/library/manifest.json, for the placement of
the game's own objects (tools/placement/place_objects.py).

A one-off helper, run by hand after the room drawings change; its output is reviewed and committed:

    make build    # the generator records the places in build/assets/library/rooms/places.json
    python3 tools/artlib/store_room_places.py assets/library/manifest.json build/assets/library/rooms/places.json

Each room's `deco_N_0` entry gets "places": a list of
    ["stand", x0, x1, y]      a line things stand on: bottom at y, middle between x0 and x1
    ["hang", x0, x1, y]       a rail things hang from: top at y, middle between x0 and x1
    ["lie", x0, y0, x1, y1]   an area things lie in (a floor, a table top): middle inside
    ["gap", x0, y0, x1, y1]   a bare stretch of wall or floor the generator filled: middle inside
in the room picture's coordinates. A test checks that the manifest holds what the generator records.
"""
import json
import sys
from pathlib import Path


def main():
    manifest_path, places_path = Path(sys.argv[1]), Path(sys.argv[2])
    places = json.loads(places_path.read_text())
    lines = manifest_path.read_text().split("\n")
    stored = 0
    for i, line in enumerate(lines):
        body = line.rstrip(",")
        if not body.startswith('{"name":"deco_'):
            continue
        entry = json.loads(body)
        if entry["name"] not in places:
            continue
        entry["places"] = places[entry["name"]]
        ending = "," if line.endswith(",") else ""
        lines[i] = json.dumps(entry, separators=(",", ":")) + ending
        stored += 1
    manifest_path.write_text("\n".join(lines))
    print(f"places stored for {stored} rooms")


if __name__ == "__main__":
    main()
