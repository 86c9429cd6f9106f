#!/usr/bin/env python3
"""Fits the object boxes of assets/library/manifest.json to their pictures.

A one-off helper, run by hand after the object table changes; its output is reviewed and committed:

    build/artgen --manifest assets/library/manifest.json --emoji-table tools/artlib/emoji_table.tsv \
        --twemoji build/deps/twemoji-svg --measure-objects /tmp/objects.tsv
    python3 tools/artlib/fit_object_boxes.py assets/library/manifest.json /tmp/objects.tsv

Run tools/artlib/size_objects.py after it: that gives each box the size of its class and depth.

Each object keeps its longer side (so sizes stay realistic) and takes the shape of its picture plus
the generator's margin, its shorter side at least MIN_SIDE; its item-panel picture ("_hud") is the
object scaled into HUD_BOX.
"""
import json
import sys
from pathlib import Path

MARGIN = 2.5  # kItemMargin of tools/artgen
MIN_SIDE, MAX_SIDE = 40, 110
HUD_BOX = (120, 84)


def fitted(width, height, aspect):
    longer = min(MAX_SIDE, max(MIN_SIDE, width, height)) - 2 * MARGIN
    w, h = (longer, longer / aspect) if aspect >= 1 else (longer * aspect, longer)
    shorter = MIN_SIDE - 2 * MARGIN
    if min(w, h) < shorter:
        grow = shorter / min(w, h)
        w, h = w * grow, h * grow
    return round(w + 2 * MARGIN), round(h + 2 * MARGIN)


def main():
    manifest_path = Path(sys.argv[1])
    aspects = {}
    for line in Path(sys.argv[2]).read_text().splitlines():
        name, w, h = line.split("\t")
        aspects[name] = int(w) / int(h)
    lines = manifest_path.read_text().split("\n")
    entries = {}
    for i, line in enumerate(lines):
        body = line.rstrip(",")
        if body.startswith('{"name"'):
            entries[i] = json.loads(body)
    boxes = {}
    for entry in entries.values():
        if entry.get("art") == "item":
            entry["width"], entry["height"] = fitted(entry["width"], entry["height"], aspects[entry["name"]])
            boxes[entry["name"]] = (entry["width"], entry["height"])
    for entry in entries.values():
        if entry.get("art") == "hud":
            w, h = boxes[entry["of"]]
            scale = min(HUD_BOX[0] / w, HUD_BOX[1] / h)
            entry["width"], entry["height"] = round(w * scale), round(h * scale)
    for i, entry in entries.items():
        ending = "," if lines[i].endswith(",") else ""
        lines[i] = json.dumps(entry, separators=(",", ":")) + ending
    manifest_path.write_text("\n".join(lines))


if __name__ == "__main__":
    main()
