"""How much of each object the pictures drawn over it hide, measured on the generated pictures.

A picture is read as a mask of its pixels drawn at least half opaque, one Python int a row (bit x
set where pixel x shows), so that what one picture hides of another is a few row ands. The rule
the placement keeps (and tests/HO/RoomLayouts_test.cpp checks): of what an object draws below the
top panel, the objects drawn over it hide at most MAX_BY_OBJECTS, and those together with the
foreground pictures and the gems at most MAX_HIDDEN.
"""
import json
import struct
import zlib
from pathlib import Path

MAX_BY_OBJECTS = 0.25
MAX_HIDDEN = 1 / 3
UNDER_TOP_PANEL = 144  # the top panel lies over the room rows above this one


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if kind == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif kind == 2:
            for x in range(stride):
                line[x] = (line[x] + prev[x]) & 255
        elif kind == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + ((left + prev[x]) >> 1)) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b = prev[x]
                c = prev[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return rows


def read_mask(path):
    """(width, rows): the rows of an 8-bit RGBA or RGB PNG as ints of the pixels that show."""
    data = Path(path).read_bytes()
    at, idat, width = 8, b"", 0
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB and RGBA pictures are read")
        elif kind == b"IDAT":
            idat += body
        at += 12 + size
    bpp = 4 if colour == 6 else 3
    rows = []
    for line in _unfilter(zlib.decompress(idat), width, height, bpp):
        bits = 0
        if bpp == 3:
            bits = (1 << width) - 1
        else:
            for x in range(width):
                if line[x * 4 + 3] >= 128:
                    bits |= 1 << x
        rows.append(bits)
    return width, rows


class Pictures:
    """The masks of the library's pictures, read once each from the generated art."""

    def __init__(self, assets):
        self.library = Path(assets) / "library"
        manifest = json.loads((self.library / "manifest.json").read_text())
        self.sources = {s["name"]: s.get("source", "") for s in manifest["symbols"]}
        self.masks = {}

    def mask(self, symbol):
        if symbol not in self.masks:
            self.masks[symbol] = read_mask(self.library / self.sources[symbol])
        return self.masks[symbol]


def popcount(v):
    return bin(v).count("1")


def hidden_shares(pictures, doc, index):
    """doc: [(kind, symbol, x, y)] in drawing order; the shares of doc[index] (an object) hidden
    by the objects drawn over it and by everything drawn over it, of what shows below the panel."""
    _, symbol, ax, ay = doc[index]
    aw, arows = pictures.mask(symbol)
    ah = len(arows)
    by_objects = [0] * ah
    by_all = [0] * ah
    for kind, other, bx, by in doc[index + 1:]:
        bw, brows = pictures.mask(other)
        bh = len(brows)
        if bx >= ax + aw or bx + bw <= ax or by >= ay + ah or by + bh <= ay:
            continue
        shift = bx - ax
        for y in range(max(ay, by), min(ay + ah, by + bh)):
            row = brows[y - by]
            row = row << shift if shift >= 0 else row >> -shift
            row &= arows[y - ay]
            if row:
                by_all[y - ay] |= row
                if kind == "it":
                    by_objects[y - ay] |= row
    shown = objects = every = 0
    for y in range(max(0, UNDER_TOP_PANEL - ay), ah):
        shown += popcount(arows[y])
        objects += popcount(by_objects[y])
        every += popcount(by_all[y])
    if not shown:
        return 0.0, 0.0
    return objects / shown, every / shown


def keeps_rule(pictures, doc, index):
    objects, every = hidden_shares(pictures, doc, index)
    return objects <= MAX_BY_OBJECTS and every <= MAX_HIDDEN
