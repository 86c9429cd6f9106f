#!/usr/bin/env python3
"""Places the objects of a room table (src/HO/data/room_N.txt, format in its README.md).

A one-off tool, run by hand when a room table gains objects; its output is reviewed and committed:

    python3 tools/placement/place_objects.py src/HO/data/room_5.txt [--seed 19]

Every position still written "?" is drawn, with a fixed seed, inside the band the player sees
between the top and the item panel, so that each object stays visible: a new object may cover at
most a little of any other, and no object loses more than half its picture to the others. The
footprint of a spot is the union of every picture that stands on it in any layout (a gem spot where
a frenzy copy stands, a spot kept in a lowered layout), so the spot fits all of them. Positions
already written, and spots that refer to another ("="), are kept. The sizes are the object boxes of
assets/library/manifest.json. Candidates are drawn at random and the one farthest from the others
wins, which spreads the objects over the room.
"""
import json
import random
import re
import shlex
import sys
from pathlib import Path

ROOM_W = 1024
TOP, BOTTOM = 146, 584  # room rows seen between the top panel and the item panel
CANDIDATES = 40
TOLERANCES = (0.08, 0.15, 0.25, 0.35)  # share of a picture another may cover, loosened on failure
MAX_COVERED = 0.5
REF = re.compile(r"^=([A-Za-z0-9_]*)(?:@(-?\d+),(-?\d+))?$")


class Entry:
    def __init__(self, line_no, kind, symbol, pos, spy):
        self.line_no, self.kind, self.symbol, self.spy = line_no, kind, symbol, spy
        self.ref = None  # (symbol, dx, dy) for "=" spots
        self.fixed = [None, None]
        if pos[0].startswith("="):
            m = REF.match(pos[0])
            if not m:
                raise ValueError(f"line {line_no}: bad spot {pos[0]}")
            self.ref = (m.group(1) or symbol, int(m.group(2) or 0), int(m.group(3) or 0))
        else:
            self.fixed = [None if v == "?" else int(v) for v in pos[:2]]
        self.at = None  # resolved (x, y)
        self.target = None  # the entry an "=" spot stands on


class Section:
    def __init__(self, kind, number):
        self.kind, self.number, self.entries = kind, number, []


def parse(lines):
    sections = []
    for no, raw in enumerate(lines):
        words = shlex.split(raw, comments=True)
        if not words:
            continue
        head = words[0]
        if head in ("layout", "frenzy"):
            sections.append(Section(head, int(words[1])))
        elif head in ("it", "bd", "gem"):
            rest = [w for w in words[2:] if w != "spy"]
            if head == "it" and rest and not re.match(r"^(\?|-?\d+|=.*)$", rest[0]):
                rest = rest[1:]  # the label
            sections[-1].entries.append(Entry(no, head, words[1], rest, "spy" in words[2:]))
    return sections


def find(section, symbol, before, first):
    for e in section.entries:
        if e is before:
            break
        if e.symbol == symbol:
            return e
    return None if first is None else next((e for e in first.entries if e.symbol == symbol), None)


def link(sections):
    first = sections[0]
    for s in sections:
        for e in s.entries:
            if e.ref:
                e.target = find(s, e.ref[0], e, first if s is not first else None)
                if e.target is None:
                    raise ValueError(f"line {e.line_no}: no spot {e.ref[0]} to stand on")


def resolve(e):
    if e.ref:
        base = resolve(e.target)
        return None if base is None else (base[0] + e.ref[1], base[1] + e.ref[2])
    return e.at


def footprint(e, dependants, size):
    """The boxes that stand on e's spot, relative to it: its own picture and those referring to it."""
    boxes = [(0, 0) + size(e.symbol)]
    for d in dependants.get(id(e), []):
        dx, dy = d.ref[1], d.ref[2]
        for bx, by, bw, bh in footprint(d, dependants, size):
            boxes.append((bx + dx, by + dy, bw, bh))
    return boxes


def union(boxes):
    x0 = min(b[0] for b in boxes)
    y0 = min(b[1] for b in boxes)
    x1 = max(b[0] + b[2] for b in boxes)
    y1 = max(b[1] + b[3] for b in boxes)
    return x0, y0, x1 - x0, y1 - y0


def overlap(a, b):
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return max(0, w) * max(0, h)


def place_section(shown, pending, rng, size, dependants):
    """shown: the entries drawn with this layout (resolved); pending: those of them to place."""
    boxes = {}
    for e in shown:
        at = resolve(e)
        if at is not None:  # a spot that stands on one still to place is part of that one's footprint
            w, h = size(e.symbol)
            boxes[id(e)] = (at[0], at[1], w, h)
    covered = {k: 0 for k in boxes}
    def area(e):
        _, _, w, h = union(footprint(e, dependants, size))
        return w * h

    order = sorted(pending, key=area, reverse=True)  # the biggest first, while there is room
    for e in order:
        fx, fy, fw, fh = union(footprint(e, dependants, size))
        x_range = (e.fixed[0], e.fixed[0]) if e.fixed[0] is not None else (-fx, ROOM_W - fw - fx)
        y_range = (e.fixed[1], e.fixed[1]) if e.fixed[1] is not None else (TOP - fy, BOTTOM - fh - fy)
        best = None
        for tolerance in TOLERANCES:
            found = 0
            for _ in range(6000):
                x, y = rng.randint(*x_range), rng.randint(*y_range)
                box = (x + fx, y + fy, fw, fh)
                parts = {k: overlap(box, b) for k, b in boxes.items()}
                if sum(parts.values()) > tolerance * fw * fh:
                    continue
                if any(v > tolerance * b[2] * b[3] or covered[k] + v > MAX_COVERED * b[2] * b[3]
                       for k, b, v in ((k, boxes[k], v) for k, v in parts.items() if v)):
                    continue
                found += 1
                cx, cy = box[0] + fw / 2, box[1] + fh / 2
                gap = min((abs(cx - b[0] - b[2] / 2) + abs(cy - b[1] - b[3] / 2) for b in boxes.values()), default=1e9)
                if best is None or gap > best[0]:
                    best = (gap, x, y, parts)
                if found == CANDIDATES:
                    break
            if best:
                break
        if not best:
            raise RuntimeError(f"line {e.line_no}: no room left for {e.symbol}")
        _, x, y, parts = best
        e.at = (x, y)
        w, h = size(e.symbol)
        for k, v in parts.items():
            covered[k] += v
        boxes[id(e)] = (x, y, w, h)
        covered[id(e)] = sum(parts.values())


def main():
    args = sys.argv[1:]
    seed = 19
    if "--seed" in args:
        i = args.index("--seed")
        seed = int(args[i + 1])
        del args[i:i + 2]
    table = Path(args[0])
    root = Path(__file__).resolve().parents[2]
    manifest = json.loads((root / "assets/library/manifest.json").read_text())
    sizes = {s["name"]: (s["width"], s["height"]) for s in manifest["symbols"] if "width" in s}

    def size(symbol):
        if symbol not in sizes:
            raise KeyError(f"{symbol} is not in the art library")
        return sizes[symbol]

    lines = table.read_text().split("\n")
    sections = parse(lines)
    link(sections)
    dependants = {}
    for s in sections:
        for e in s.entries:
            if e.target is not None:
                dependants.setdefault(id(e.target), []).append(e)
    for e in (e for s in sections for e in s.entries):
        if not e.ref and None not in e.fixed:
            e.at = tuple(e.fixed)
    room = next(int(m.group(1)) for m in (re.match(r"room (\d+)", l) for l in lines) if m)
    rng = random.Random(seed * 1000 + room)
    layouts = [s for s in sections if s.kind == "layout"]
    for s in sections:
        if s.kind == "layout":
            shown = s.entries
        else:
            source = layouts[s.number - 1]
            copies = {e.symbol for e in s.entries}
            shown = [e for e in source.entries if e.kind == "it" and e.symbol not in copies] + s.entries
        pending = [e for e in s.entries if e.at is None and not e.ref]
        place_section(shown, pending, rng, size, dependants)
    for e in (e for s in sections for e in s.entries):
        if e.ref or e.fixed == [e.at[0], e.at[1]]:
            continue
        words = lines[e.line_no].split(" ")
        marks = [i for i, w in enumerate(words) if w == "?" or re.fullmatch(r"-?\d+", w)][:2]
        words[marks[0]], words[marks[1]] = str(e.at[0]), str(e.at[1])
        lines[e.line_no] = " ".join(words)
    table.write_text("\n".join(lines))


if __name__ == "__main__":
    main()
