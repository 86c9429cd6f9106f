#!/usr/bin/env python3
"""Sizes the object boxes of assets/library/manifest.json by what the things are and where they stand.

A one-off helper, run by hand after the object table, the size classes or the room tables change;
its output is reviewed and committed:

    python3 tools/artlib/size_objects.py assets/library/manifest.json tools/artlib/size_classes.txt \
        src/HO/data/room_*.txt

Each object takes the size class of its label (tools/artlib/size_classes.txt). Its drawn size, the
longer side of its box, goes from the class's smallest, where its spots stand high in the seen band
(at the back of the room), to the class's largest at the band's bottom (the front), by the mean
depth of its spots over every layout that shows it (the look-alikes of one group share the mean of
theirs, so they stay alike). The box keeps the shape of its picture; a thin one grows until its
shorter side is MIN_SHORTER, which the classes of thin things leave room for; a spot the table
fixes near the band's edge keeps its thing inside the band. Every object entry records its
class ("size"), and the manifest's "sizeClasses" the ranges, for the generator's clutter and the
tests. The spots written in the room tables move with their boxes, so that a thing standing on a
line (or lying in an area) keeps its bottom middle there and a hanging one its top middle; the
coordinates a table marks "# fixed" stay. The item-panel pictures ("_hud") follow their objects.
"""
import json
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "placement"))
import place_objects as po  # noqa: E402

TOP, BOTTOM = po.TOP, po.BOTTOM
UNDER_TOP_PANEL = 144  # the first room row below the top panel
BOTTOM_EDGE = 590  # the lowest row a picture may reach (the game's rule for the seen band)
MIN_SHORTER = 40  # the shorter side of a box, however thin its thing
MARGIN = 2.5  # kItemMargin of tools/artgen: the box is the picture's shape plus this on each side
HUD_BOX = (120, 84)


def read_classes(path):
    ranges, of_label = {}, {}
    for line in Path(path).read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        head, labels = line.split(":", 1)
        name, lo, hi = head.split()
        ranges[name] = [int(lo), int(hi)]
        for label in labels.split(","):
            if label.strip():
                of_label[label.strip()] = name
    return ranges, of_label


def depth(bottom):
    """0 at the back of the seen band, 1 at its front."""
    return min(1.0, max(0.0, (bottom - TOP) / (BOTTOM - TOP)))


def sized(w, h, lo, hi, t, room=None):
    """The box for a picture whose box is w x h now, at depth t; room: the most (w, h) and the least
    height its fixed spot leaves."""
    longer = lo + (hi - lo) * t
    if room is not None:
        longer = max(lo, min(longer, room[0] * max(w, h) / w, room[1] * max(w, h) / h))
        longer = min(hi, max(longer, room[2] * max(w, h) / h))
    # The box keeps the picture's shape plus the margin; a thin thing grows until its shorter side
    # is one a finger finds.
    iw, ih = w - 2 * MARGIN, h - 2 * MARGIN
    inner = longer - 2 * MARGIN
    scale = inner / max(iw, ih)
    if min(iw, ih) * scale < MIN_SHORTER - 2 * MARGIN:
        scale = (MIN_SHORTER - 2 * MARGIN) / min(iw, ih)
    return round(iw * scale + 2 * MARGIN), round(ih * scale + 2 * MARGIN)


class Table:
    def __init__(self, path):
        self.path = path
        self.lines = path.read_text().split("\n")
        self.sections = po.parse(self.lines, False)
        po.link(self.sections)
        for e in self.entries():
            if not e.ref and None not in e.written:
                e.at = tuple(e.written)
        room = next(int(m.group(1)) for m in (re.match(r"room (\d+)", l) for l in self.lines) if m)
        self.room = room

    def entries(self):
        return (e for s in self.sections for e in s.entries)


def hangs(at, w, bg, places):
    for p in places:
        if p[0] == "hang" and at[1] == p[3] + bg[1] and p[1] + bg[0] <= at[0] + w / 2 <= p[2] + bg[0]:
            return True
    return False


def main():
    manifest_path, classes_path, table_paths = Path(sys.argv[1]), sys.argv[2], [Path(p) for p in sys.argv[3:]]
    ranges, class_of = read_classes(classes_path)
    lines = manifest_path.read_text().split("\n")
    entries = {}
    for i, line in enumerate(lines):
        body = line.rstrip(",")
        if body.startswith('{"name"'):
            entries[i] = json.loads(body)
    items = {e["name"]: e for e in entries.values() if e.get("art") == "item"}
    places = {e["room"]: e.get("places", []) for e in entries.values() if e.get("art") == "room"}
    tables = [Table(p) for p in table_paths]

    bottoms = {}
    for t in tables:
        for s in t.sections:
            for e in s.entries:
                if e.kind != "it" or e.symbol not in items:
                    continue
                at = po.resolve(e)
                if at is not None:
                    bottoms.setdefault(e.symbol, []).append(at[1] + items[e.symbol]["height"])

    # What a fixed spot leaves its thing before the band's right or bottom edge.
    room_left = {}
    for t in tables:
        for s in t.sections:
            for e in s.entries:
                if e.kind == "it" and not e.ref and e.symbol in items and None not in e.written and marker(
                        t.lines[e.line_no]):
                    x, y = e.written
                    key = items[e.symbol].get("group", e.symbol)
                    w0, h0, least = room_left.get(key, (10**6, 10**6, 0))
                    # One fixed high must show a third of itself below the top panel.
                    least = max(least, 1.5 * (UNDER_TOP_PANEL - y) + 1) if FIXED_Y(t.lines[e.line_no]) else least
                    room_left[key] = (min(w0, po.ROOM_W - x), min(h0, BOTTOM_EDGE - y), least)

    old = {n: (e["width"], e["height"]) for n, e in items.items()}
    missing = []
    grouped = {}
    for name, e in items.items():
        grouped.setdefault(e.get("group", name), []).extend(bottoms.get(name, []))
    for name, e in items.items():
        cls = class_of.get(e["label"])
        if cls is None:
            missing.append(e["label"])
            continue
        spots = grouped[e.get("group", name)]
        t = depth(sum(spots) / len(spots)) if spots else 0.5
        e["width"], e["height"] = sized(e["width"], e["height"], *ranges[cls], t, room_left.get(e.get("group", name)))
        e["size"] = cls
    if missing:
        sys.exit("no size class for: " + ", ".join(sorted(set(missing))))
    for name, e in items.items():
        lo, hi = ranges[e["size"]]
        if not lo <= max(e["width"], e["height"]) <= hi:
            print(f"{name} (\"{e['label']}\", {e['size']}): {e['width']} x {e['height']}", file=sys.stderr)
    for e in entries.values():
        if e.get("art") == "hud":
            w, h = items[e["of"]]["width"], items[e["of"]]["height"]
            scale = min(HUD_BOX[0] / w, HUD_BOX[1] / h)
            e["width"], e["height"] = round(w * scale), round(h * scale)

    for t in tables:
        changed = False
        for s in t.sections:
            for e in s.entries:
                if e.kind != "it" or e.ref or e.symbol not in items or None in e.written:
                    continue
                (ow, oh), nw, nh = old[e.symbol], items[e.symbol]["width"], items[e.symbol]["height"]
                x, y = e.written
                hanging = hangs((x, y), ow, s.bg, places.get(t.room, []))
                nx = x if FIXED_X(t.lines[e.line_no]) else x + round((ow - nw) / 2)
                ny = y if hanging or FIXED_Y(t.lines[e.line_no]) else y + (oh - nh)
                # Kept inside the band where it was inside.
                if not FIXED_X(t.lines[e.line_no]):
                    nx = min(nx, po.ROOM_W - nw) if x + ow <= po.ROOM_W else nx
                    nx = max(nx, 0) if x >= 0 else nx
                if not FIXED_Y(t.lines[e.line_no]) and y + oh <= BOTTOM_EDGE:
                    ny = min(ny, BOTTOM_EDGE - nh)
                if (nx, ny) == (x, y):
                    continue
                code, hash_, comment = t.lines[e.line_no].partition("#")
                words = code.split(" ")
                marks = [i for i, w in enumerate(words) if re.fullmatch(r"-?\d+", w)][:2]
                words[marks[0]], words[marks[1]] = str(nx), str(ny)
                t.lines[e.line_no] = " ".join(words) + hash_ + comment
                changed = True
        if changed:
            t.path.write_text("\n".join(t.lines))

    for i, entry in entries.items():
        ending = "," if lines[i].endswith(",") else ""
        lines[i] = json.dumps(entry, separators=(",", ":")) + ending
    text = "\n".join(lines)
    head = '{"sizeClasses":' + json.dumps(ranges, separators=(",", ":")) + ",\n"
    text = re.sub(r'^\{("sizeClasses":\{[^\n]*\},\n)?', "", text, count=1)
    manifest_path.write_text(head + text)


def marker(line):
    m = po.FIXED.search(line)
    return None if not m else (m.group(1) or "both")


def FIXED_X(line):
    return marker(line) in ("both", "x")


def FIXED_Y(line):
    return marker(line) in ("both", "y")


if __name__ == "__main__":
    main()
