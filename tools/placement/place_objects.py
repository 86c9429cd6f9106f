#!/usr/bin/env python3
"""Places the objects of a room table (src/HO/data/room_N.txt, format in its README.md).

A one-off tool, run by hand when a room table gains objects; its output is reviewed and committed:

    python3 tools/placement/place_objects.py src/HO/data/room_5.txt [--seed 19] [--redraw | --untangle]

Every position still written "?" is drawn, with a fixed seed, on a place where the room's own
clutter rests (the "places" of the room's deco_N_0 entry in assets/library/manifest.json, which
the room generator records): an object stands with its box bottom on a line (a shelf, a table, a
cabinet top), hangs with its box top from a rail, or lies with its middle inside an area (a floor,
a heap); only a thing hanging or standing on a line has its middle on a window's sky or sea (a
"sky" place). Only when those are full does it take a bare stretch of wall or floor the generator
filled (a picture then covering more of its neighbours on a surface before it goes there), and
only when none is left (or a coordinate fixed off every place admits none) is it drawn anywhere,
with a note on stderr. Spots stay inside the band the player sees between the top panel and the item
panel, and each object stays visible: a new object may cover at most a little of any other's box,
and, measured on the generated pictures (build/assets, see cover.py), the objects drawn over an
object hide at most a quarter of it, and they with the room's foreground pictures and the gems at
most a third. The foreground pictures themselves do not keep objects away: an object may stand
partly behind them, within that third. The footprint of a spot is the union of
every picture that stands on it in any layout (a gem spot where a frenzy copy stands, a spot kept
in a lowered layout), so the spot fits all of them; the resting rule holds for the spot's own
picture. A layout whose room picture stands lowered (`bg 0 5`) lowers its places with it.
Candidates are drawn at random and the one farthest from the others wins, which spreads the
objects over the room. The sizes are the object boxes of the manifest.

Positions already written, and spots that refer to another ("="), are kept. With --untangle, only
the objects that break the rule above move (or, where one may not, the object over it that hides
the most), each to a resting place where it and everything it overlaps keep the rule; spots that
refer to a moved one move with it. With --redraw, every
written position is drawn again, but for "=" spots and lines marked "# fixed" (a spot the game's
rules fix): "# fixed" keeps both coordinates, "# fixed x" or "# fixed y" keeps that one and draws
the other.
"""
import json
import random
import re
import shlex
import sys
from pathlib import Path

import cover

ROOM_W = 1024
TOP, BOTTOM = 146, 584  # room rows seen between the top panel and the item panel
LEFT = 2  # the tower room's glass ball stands at x 1, further left than any drawn spot
CANDIDATES = 40
TRIES = 6000
TOLERANCES = (0.08, 0.15, 0.25, 0.35)  # share of a picture another may cover, loosened on failure
MAX_COVERED = 0.5
REF = re.compile(r"^=([A-Za-z0-9_]*)(?:@(-?\d+),(-?\d+))?$")
FIXED = re.compile(r"#.*\bfixed\b(?:\s+([xy])\b)?")
SURFACES = ("stand", "hang", "lie")  # tried first; "gap" places only after these


class Entry:
    def __init__(self, line_no, kind, symbol, pos, spy, marker, redraw):
        self.line_no, self.kind, self.symbol, self.spy, self.marker = line_no, kind, symbol, spy, marker
        self.ref = None  # (symbol, dx, dy) for "=" spots
        self.fixed = [None, None]
        self.written = None
        if pos[0].startswith("="):
            m = REF.match(pos[0])
            if not m:
                raise ValueError(f"line {line_no + 1}: bad spot {pos[0]}")
            self.ref = (m.group(1) or symbol, int(m.group(2) or 0), int(m.group(3) or 0))
        else:
            self.written = [None if v == "?" else int(v) for v in pos[:2]]
            self.fixed = list(self.written)
            if redraw:
                keep = {"both": (0, 1), "x": (0,), "y": (1,), None: ()}[marker]
                self.fixed = [v if i in keep else None for i, v in enumerate(self.written)]
        self.at = None  # resolved (x, y)
        self.target = None  # the entry an "=" spot stands on


class Section:
    def __init__(self, kind, number, bg):
        self.kind, self.number, self.bg, self.entries = kind, number, bg, []


def parse(lines, redraw):
    sections = []
    for no, raw in enumerate(lines):
        words = shlex.split(raw, comments=True)
        if not words:
            continue
        head = words[0]
        if head in ("layout", "frenzy"):
            bg = (int(words[3]), int(words[4])) if len(words) >= 5 and words[2] == "bg" else (0, 0)
            sections.append(Section(head, int(words[1]), bg))
        elif head in ("it", "bd", "gem"):
            rest = [w for w in words[2:] if w != "spy"]
            if head == "it" and rest and not re.match(r"^(\?|-?\d+|=.*)$", rest[0]):
                rest = rest[1:]  # the label
            m = FIXED.search(raw)
            marker = None if not m else (m.group(1) or "both")
            sections[-1].entries.append(Entry(no, head, words[1], rest, "spy" in words[2:], marker, redraw))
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
                    raise ValueError(f"line {e.line_no + 1}: no spot {e.ref[0]} to stand on")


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


class Resting:
    """Where an object of size (w, h) may stand in one layout: the room's places, moved with its
    picture, that admit the spot's fixed coordinates. Draws spots (x, y) on them."""

    def __init__(self, places, bg, w, h, fixed):
        self.w, self.h, self.fixed = w, h, fixed
        self.groups = {}
        self.skies = [(p[1] + bg[0], p[2] + bg[1], p[3] + bg[0], p[4] + bg[1]) for p in places if p[0] == "sky"]
        for p in places:
            kind, nums = p[0], p[1:]
            if kind == "sky":
                continue
            if kind in ("stand", "hang"):
                x0, x1, y = nums[0] + bg[0], nums[1] + bg[0], nums[2] + bg[1]
                area = (x0, x1, y - h if kind == "stand" else y, None)
            else:
                x0, x1 = nums[0] + bg[0], nums[2] + bg[0]
                area = (x0, x1, nums[1] + bg[1] - h / 2, nums[3] + bg[1] - h / 2)
            if self.admits(area):
                self.groups.setdefault("gap" if kind == "gap" else "surface", []).append(area + (kind,))

    def admits(self, area):
        x0, x1, y0, y1 = area[:4]
        fx, fy = self.fixed
        if x1 < x0:
            return False
        if fx is not None and not x0 <= fx + self.w / 2 <= x1:
            return False
        if fy is not None and not (fy == round(y0) if y1 is None else y0 <= fy <= y1):
            return False
        return True

    def draw(self, rng, group):
        if group == "anywhere":
            x = self.fixed[0] if self.fixed[0] is not None else rng.randint(LEFT, ROOM_W - self.w)
            y = self.fixed[1] if self.fixed[1] is not None else rng.randint(TOP, BOTTOM - self.h)
            return x, y, "anywhere"
        areas = self.groups[group]
        x0, x1, y0, y1, kind = rng.choices(areas, weights=[a[1] - a[0] + 1 for a in areas])[0]
        x = self.fixed[0] if self.fixed[0] is not None else round(rng.uniform(x0, x1) - self.w / 2)
        if self.fixed[1] is not None:
            y = self.fixed[1]
        else:
            y = round(y0 if y1 is None else rng.uniform(y0, y1))
        return x, y, kind

    def over_sky(self, x, y):
        """Whether a picture at (x, y) would stand in the air of a window: its middle on the sky."""
        cx, cy = x + self.w / 2, y + self.h / 2
        return any(a[0] <= cx <= a[2] and a[1] <= cy <= a[3] for a in self.skies)


def place_section(section, shown, pending, rng, size, dependants, places, first, pictures=None, orders=()):
    """shown: the entries drawn with this layout (resolved); pending: those of them to place;
    first: layout 1, whose spots a later layout's own spot for the same symbol must leave."""
    # A spot holds its whole footprint, so that what another layout shows there stays clear too.
    boxes = {}
    for e in shown:
        if e.kind == "bd" and pictures:  # the room's foreground: measured by what it draws
            continue
        at = resolve(e)
        if at is not None:  # a spot that stands on one still to place is part of that one's footprint
            bx, by, bw, bh = (0, 0) + size(e.symbol) if e.ref else union(footprint(e, dependants, size))
            boxes[id(e)] = (at[0] + bx, at[1] + by, bw, bh)
    covered = {k: 0 for k in boxes}
    def area(e):
        _, _, w, h = union(footprint(e, dependants, size))
        return w * h

    order = sorted(pending, key=area, reverse=True)  # the biggest first, while there is room
    for e in order:
        fx, fy, fw, fh = union(footprint(e, dependants, size))
        w, h = size(e.symbol)
        # A spot of its own in a later layout means elsewhere: not where layout 1 has the symbol.
        before = None if section is first else find(first, e.symbol, None, None)
        left = set()
        if before is not None and resolve(before) is not None:
            bx, by = resolve(before)
            left = {(bx, by), (bx + section.bg[0] - first.bg[0], by + section.bg[1] - first.bg[1])}
        rest = Resting(places, section.bg, w, h, e.fixed)
        groups = [g for g in ("surface", "gap") if g in rest.groups] + ["anywhere"]

        def draw(group):
            if group != "anywhere":
                return rest.draw(rng, group)
            x = e.fixed[0] if e.fixed[0] is not None else rng.randint(LEFT - fx, ROOM_W - fw - fx)
            y = e.fixed[1] if e.fixed[1] is not None else rng.randint(TOP - fy, BOTTOM - fh - fy)
            return x, y, "anywhere"

        best = None
        for group in groups:
            for tolerance in TOLERANCES:
                found = 0
                for _ in range(TRIES):
                    x, y, kind = draw(group)
                    if (x, y) in left:
                        continue
                    # Only a thing hanging there or standing on a sill may be in front of a window's sky or sea.
                    if kind not in ("hang", "stand") and rest.over_sky(x, y):
                        continue
                    box = (x + fx, y + fy, fw, fh)
                    # Inside the seen band, but where a fixed coordinate puts it.
                    if e.fixed[0] is None and (box[0] < LEFT or box[0] + fw > ROOM_W):
                        continue
                    if e.fixed[1] is None and (box[1] < TOP or box[1] + fh > BOTTOM):
                        continue
                    parts = {k: overlap(box, b) for k, b in boxes.items()}
                    if sum(parts.values()) > tolerance * fw * fh:
                        continue
                    if any(v > tolerance * b[2] * b[3] or covered[k] + v > MAX_COVERED * b[2] * b[3]
                           for k, b, v in ((k, boxes[k], v) for k, v in parts.items() if v)):
                        continue
                    if pictures and breaks_rule(pictures, orders, e, (x, y), size):
                        continue
                    found += 1
                    cx, cy = box[0] + fw / 2, box[1] + fh / 2
                    gap = min((abs(cx - b[0] - b[2] / 2) + abs(cy - b[1] - b[3] / 2) for b in boxes.values()),
                              default=1e9)
                    if best is None or gap > best[0]:
                        best = (gap, x, y, parts)
                    if found == CANDIDATES:
                        break
                if best:
                    break
            if best:
                if group == "anywhere":
                    print(f"line {e.line_no + 1}: no place left for {e.symbol}; drawn anywhere", file=sys.stderr)
                break
        if not best:
            raise RuntimeError(f"line {e.line_no + 1}: no room left for {e.symbol}")
        _, x, y, parts = best
        e.at = (x, y)
        for k, v in parts.items():
            covered[k] += v
        boxes[id(e)] = (x + fx, y + fy, fw, fh)
        covered[id(e)] = sum(parts.values())


def drawing_orders(sections):
    """Each section with its entries in the order its document draws them, each with the kind it
    has there: a normal layout's items, then its other lines; a frenzy layout's copies, then the
    items of the layout it shows (as pictures), then its other lines."""
    layouts = [s for s in sections if s.kind == "layout"]
    out = []
    for s in sections:
        own = [(e.kind, e) for e in s.entries if e.kind == "it"]
        rest = [(e.kind, e) for e in s.entries if e.kind != "it"]
        shown = []
        if s.kind == "frenzy":
            copies = {e.symbol for _, e in own}
            shown = [("bd", e) for e in layouts[s.number - 1].entries if e.kind == "it" and e.symbol not in copies]
        out.append((s, own + shown + rest))
    return out


def as_document(order, moved=None, at=None):
    doc = []
    for kind, e in order:
        where = at if e is moved else resolve(e)
        if where is not None:
            doc.append((kind, e.symbol, where[0], where[1]))
    return doc


def stands_on(e, moved):
    """Whether e is `moved` or a spot referring to it, directly or through others."""
    while e is not None:
        if e is moved:
            return True
        e = e.target
    return False


def breaks_rule(pictures, orders, moved, at, size):
    """Whether an object moved to `at` (with the spots that stand on it) leaves anything it then
    overlaps more hidden than the rule lets it be, in any document."""
    before, moved.at = moved.at, at
    try:
        for _, order in orders:
            doc = as_document(order)
            entries = [e for _, e in order if resolve(e) is not None]
            boxes = [(d[2], d[3]) + size(d[1]) for d, e in zip(doc, entries) if stands_on(e, moved)]
            for i, (kind, symbol, x, y) in enumerate(doc):
                if kind == "it" and any(overlap((x, y) + size(symbol), b) for b in boxes):
                    if not cover.keeps_rule(pictures, doc, i):
                        return True
        return False
    finally:
        moved.at = before


def untangle(sections, pictures, rng, size, dependants, places):
    """Moves the objects that pictures drawn over them hide more than the rule lets them, each to
    a resting place of the room where it and everything it overlaps keep the rule."""
    orders = drawing_orders(sections)
    layouts = [s for s in sections if s.kind == "layout"]
    spots = {}  # symbol -> the spots it has in every layout, which a move must not take
    for s in layouts:
        for e in s.entries:
            if resolve(e) is not None:
                spots.setdefault(e.symbol, []).append((e, resolve(e)))
    taken = {resolve(e) for s in sections for e in s.entries if resolve(e) is not None}

    def movable(e, section):
        # Its spot moves with the spots that stand on it, but for a gem's.
        if e.ref or e.marker or section.kind != "layout":
            return False
        if any(d.kind != "it" for d in dependants.get(id(e), [])):
            return False
        # A spot another layout keeps for the same object stays with it.
        here = resolve(e)
        return not any(not stands_on(o, e) and abs(p[0] - here[0]) <= 8 and abs(p[1] - here[1]) <= 8
                       for o, p in spots.get(e.symbol, []))

    owner = {id(e): s for s in layouts for e in s.entries}
    stuck, tries = set(), {}
    for _ in range(400):
        worst = None
        for s, order in orders:
            doc = as_document(order)
            entries = [e for _, e in order if resolve(e) is not None]
            for i, (kind, symbol, x, y) in enumerate(doc):
                if kind != "it":
                    continue
                objects, every = cover.hidden_shares(pictures, doc, i)
                excess = max(objects - cover.MAX_BY_OBJECTS, every - cover.MAX_HIDDEN)
                if excess > 0 and (worst is None or excess > worst[0]):
                    # It moves, or else the movable object over it that hides the most of it.
                    box = (x, y) + size(symbol)
                    over = [e for e in entries[i + 1:] if e.kind == "it" and overlap(box, resolve(e) + size(e.symbol))]
                    choice = [entries[i]] + sorted(over, key=lambda e: -overlap(box, resolve(e) + size(e.symbol)))
                    choice = [e for e in choice if id(e) in owner and movable(e, owner[id(e)])
                              and id(e) not in stuck]
                    if choice and tries.get((id(s), symbol), 0) < 4:
                        worst = (excess, choice[0], s, symbol)
        if worst is None:
            break
        _, e, s, symbol = worst
        tries[(id(s), symbol)] = tries.get((id(s), symbol), 0) + 1
        section = owner[id(e)]
        w, h = size(e.symbol)
        before = resolve(e)
        others = [(o, p) for o, p in spots.get(e.symbol, []) if not stands_on(o, e)]
        rest = Resting(places, section.bg, w, h, [None, None])
        best = None
        for group in [g for g in ("surface", "gap") if g in rest.groups] + ["anywhere"]:
            found = 0
            for _ in range(TRIES):
                x, y, kind = rest.draw(rng, group)
                if (x, y) in taken or any(abs(x - p[0]) <= 2 and abs(y - p[1]) <= 2 for _, p in others):
                    continue
                if x < LEFT or x + w > ROOM_W or y < TOP or y + h > BOTTOM:
                    continue
                if kind not in ("hang", "stand") and rest.over_sky(x, y):
                    continue
                if breaks_rule(pictures, orders, e, (x, y), size):
                    continue
                found += 1
                cx, cy = x + w / 2, y + h / 2
                gap = min((abs(cx - p[0] - size(o.symbol)[0] / 2) + abs(cy - p[1] - size(o.symbol)[1] / 2)
                           for o in section.entries if o is not e and (p := resolve(o)) is not None), default=1e9)
                if best is None or gap > best[0]:
                    best = (gap, x, y)
                if found == CANDIDATES:
                    break
            if best:
                break
        if not best:
            print(f"line {e.line_no + 1}: no place keeps {e.symbol} and its neighbours in sight", file=sys.stderr)
            stuck.add(id(e))
            continue
        e.at = (best[1], best[2])
        taken.discard(before)
        taken.add(e.at)
        for symbol_spots in spots.values():
            symbol_spots[:] = [(o, resolve(o)) for o, _ in symbol_spots]
        taken = {resolve(o) for s in sections for o in s.entries if resolve(o) is not None}
        print(f"line {e.line_no + 1}: {e.symbol} moved from {before[0]},{before[1]} to {e.at[0]},{e.at[1]}"
              f" (it hid or was hidden by {symbol})", file=sys.stderr)


def report_hidden(sections, pictures):
    for s, order in drawing_orders(sections):
        doc = as_document(order)
        for i, (kind, symbol, _, _) in enumerate(doc):
            if kind == "it" and not cover.keeps_rule(pictures, doc, i):
                objects, every = cover.hidden_shares(pictures, doc, i)
                print(f"{s.kind} {s.number}: {symbol} stays hidden ({objects:.2f} by objects, {every:.2f} in all)",
                      file=sys.stderr)


def main():
    args = sys.argv[1:]
    seed = 19
    if "--seed" in args:
        i = args.index("--seed")
        seed = int(args[i + 1])
        del args[i:i + 2]
    redraw = "--redraw" in args
    tangled = "--untangle" in args
    args = [a for a in args if a not in ("--redraw", "--untangle")]
    table = Path(args[0])
    root = Path(__file__).resolve().parents[2]
    manifest = json.loads((root / "assets/library/manifest.json").read_text())
    sizes = {s["name"]: (s["width"], s["height"]) for s in manifest["symbols"] if "width" in s}

    def size(symbol):
        if symbol not in sizes:
            raise KeyError(f"{symbol} is not in the art library")
        return sizes[symbol]

    lines = table.read_text().split("\n")
    sections = parse(lines, redraw or tangled)
    link(sections)
    dependants = {}
    for s in sections:
        for e in s.entries:
            if e.target is not None:
                dependants.setdefault(id(e.target), []).append(e)
    for e in (e for s in sections for e in s.entries):
        if tangled and not e.ref:
            e.at = tuple(e.written)
        elif not e.ref and None not in e.fixed:
            e.at = tuple(e.fixed)
    room = next(int(m.group(1)) for m in (re.match(r"room (\d+)", l) for l in lines) if m)
    deco = next((s for s in manifest["symbols"] if s["name"] == f"deco_{room}_0"), {})
    places = deco.get("places", [])
    if not places:
        print(f"deco_{room}_0 has no places: objects are drawn anywhere in the band", file=sys.stderr)
    rng = random.Random(seed * 1000 + room)
    if tangled:
        pictures = cover.Pictures(root / "build/assets")
        untangle(sections, pictures, rng, size, dependants, places)
        report_hidden(sections, pictures)
        write_spots(table, lines, sections)
        return
    layouts = [s for s in sections if s.kind == "layout"]
    art = root / "build/assets/library/manifest.json"
    pictures = cover.Pictures(root / "build/assets") if art.exists() else None
    if not pictures:
        print("no generated art in build/assets: objects are kept apart by their boxes only", file=sys.stderr)
    orders = drawing_orders(sections)
    for s in sections:
        if s.kind == "layout":
            shown = s.entries
        else:
            source = layouts[s.number - 1]
            copies = {e.symbol for e in s.entries}
            shown = [e for e in source.entries if e.kind == "it" and e.symbol not in copies] + s.entries
        pending = [e for e in s.entries if e.at is None and not e.ref]
        place_section(s, shown, pending, rng, size, dependants, places, layouts[0], pictures, orders)
    if pictures:
        report_hidden(sections, pictures)
    write_spots(table, lines, sections)


def write_spots(table, lines, sections):
    for e in (e for s in sections for e in s.entries):
        if e.ref or e.written == [e.at[0], e.at[1]]:
            continue
        code, hash_, comment = lines[e.line_no].partition("#")
        words = code.split(" ")
        marks = [i for i, w in enumerate(words) if w == "?" or re.fullmatch(r"-?\d+", w)][:2]
        words[marks[0]], words[marks[1]] = str(e.at[0]), str(e.at[1])
        lines[e.line_no] = " ".join(words) + hash_ + comment
    table.write_text("\n".join(lines))


if __name__ == "__main__":
    main()
