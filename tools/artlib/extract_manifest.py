#!/usr/bin/env python3
"""Writes assets/library/manifest.json: every art symbol the game names, with its kind, size and
how the generator draws it.

A one-off tool, run by hand over the game's Markdown design documents:

    python3 tools/artlib/extract_manifest.py DESIGN_DIR > assets/library/manifest.json

Object pictures are collected from the documents (symbol, label); interface art is listed below
by hand, and every hand-listed name is checked against the documents so that a typo shows up.
Names that look like art but are neither listed nor rejected are reported on stderr for review.
The build never runs this: the manifest it writes is committed.
"""
import hashlib
import json
import re
import sys
from pathlib import Path

# ---------------------------------------------------------------------------------------------
# Interface art, reviewed by hand: name -> (kind, width, height, generator style, extra).
# Styles name a drawing routine of the generator (tools/artgen).
FULL = (1024, 768)


def pic(w, h, style, **extra):
    return ("picture", w, h, style, extra)


def clip(w, h, frames, style, loop=True, **extra):
    return ("clip", w, h, style, dict(extra, frames=frames, loop=loop))


UI = {
    # Backdrops of screens and windows (placed at y -84, so as tall as a room).
    "tutorial_bg": pic(*FULL, "backdrop", hue=30, paper=1),
    "score_deco": pic(*FULL, "backdrop", hue=210),
    "popUpBg": pic(*FULL, "backdrop", hue=25),
    "main_deco_bg": pic(*FULL, "backdrop", hue=280),
    "dialog_deco_bg": pic(*FULL, "backdrop", hue=190),
    "msg_deco": pic(*FULL, "backdrop", hue=120),
    "modeBG": pic(*FULL, "backdrop", hue=45),
    "rewardBg": pic(*FULL, "backdrop", hue=330),
    "info_big_2": pic(*FULL, "backdrop", hue=160),
    "info_big_3": pic(*FULL, "backdrop", hue=60),
    "memoryBg": pic(*FULL, "table", hue=130),
    "bg_puzzle": pic(*FULL, "table", hue=20),
    "menu_bg_1": pic(*FULL, "menu_sky"),
    "menu_bg_2": pic(1100, 610, "menu_house"),
    "menu_bg_3": pic(*FULL, "menu_frame"),
    # The path of the 55 mission buttons, drawn under them.
    "bigStoryMapBg": pic(*FULL, "big_map", path=[
        [68, 579], [28, 534], [23, 479], [54, 434], [111, 432], [162, 407], [156, 351], [116, 313],
        [60, 292], [30, 243], [20, 187], [36, 127], [84, 85], [142, 72], [201, 82], [240, 127],
        [299, 144], [355, 133], [397, 90], [450, 69], [508, 69], [567, 85], [623, 93], [674, 82],
        [731, 106], [752, 166], [793, 205], [844, 223], [902, 238], [923, 284], [884, 331],
        [870, 390], [915, 418], [953, 465], [956, 522], [928, 574], [877, 604], [812, 601],
        [752, 588], [697, 561], [660, 510], [607, 494], [552, 507], [501, 542], [439, 561],
        [375, 558], [327, 523], [312, 465], [340, 410], [401, 395], [470, 395], [536, 381],
        [584, 307], [555, 249], [485, 230]]),
    "mapQuest_bg": pic(*FULL, "mission_map"),
    "wood": pic(*FULL, "wood_frame"),
    "stagePaper": pic(1024, 600, "paper_edges"),
    "pattern_1": pic(*FULL, "pattern", n=1),
    "pattern_2": pic(*FULL, "pattern", n=2),
    "pattern_3": pic(*FULL, "pattern", n=3),
    "deco_0_email": pic(1024, 600, "backdrop", hue=200),
    "intro_ramka": pic(1024, 600, "photo_frame_big"),
    "redAlert": pic(*FULL, "red_vignette"),
    # Sheets, strips and ornaments.
    "paper": pic(828, 420, "paper"),
    "paperDialog": pic(700, 170, "paper"),
    "phone": pic(300, 420, "phone"),
    "artLine": pic(420, 26, "ornament"),
    "lineSilver": pic(360, 8, "silver_line"),
    "silverLineLong": pic(700, 8, "silver_line"),
    "bad_click_info": pic(1024, 600, "warning_panel"),
    "panelBg": pic(1024, 90, "top_panel"),
    "text_field_background": pic(500, 60, "text_field"),
    "txt_email": pic(500, 80, "label_plate", hue=200),
    "deco_1_email": pic(200, 180, "envelope"),
    # Buttons (pictures; the game writes the labels).
    "btn_deco": pic(220, 60, "button", hue=30),
    "btn_deco_small": pic(150, 48, "button", hue=30),
    "unActiveBtnDeco": pic(150, 48, "button", hue=0, grey=1),
    "button_bg": pic(230, 56, "button", hue=210),
    "butt_small": pic(140, 46, "button", hue=120),
    "labelSelect": pic(320, 64, "button", hue=45),
    "labelRed": pic(260, 64, "button", hue=0),
    "label_green": pic(260, 64, "button", hue=120),
    "dialog_go": pic(160, 60, "button", hue=120),
    "go_btn": pic(120, 60, "button", hue=120),
    "follow_us_btn": pic(210, 60, "button", hue=220),
    "more_games_btn": pic(260, 60, "button", hue=280),
    "main_menu_btn": pic(260, 60, "button", hue=30),
    "games_bg": pic(400, 110, "button", hue=260),
    "KestruneMoreGames": pic(160, 60, "button", hue=200),
    "closeBtn": pic(56, 56, "round_button", icon="close", hue=0),
    "pause_btn": pic(52, 52, "round_button", icon="pause", hue=30),
    "music_on": pic(52, 52, "round_button", icon="music", hue=120),
    "music_off": pic(52, 52, "round_button", icon="music_off", hue=0),
    "more_btn": pic(80, 80, "round_button", icon="more", hue=280),
    "face_btn": pic(70, 70, "round_button", icon="face", hue=220),
    "addBtn": pic(36, 36, "round_button", icon="plus", hue=120),
    "ico_duskmoor": pic(120, 110, "emoji_icon", emoji="1f3f0"),
    "btn_common_menu_up": pic(200, 60, "button", hue=30),
    "btn_common_menu_over": pic(200, 60, "button", hue=40),
    "btn_common_menu_down": pic(196, 58, "button", hue=20),
    "deco_art": pic(120, 56, "label_plate", hue=30),
    "panel_deco_art": pic(1024, 97, "item_panel"),
    # Icons.
    "energyIcon": pic(44, 44, "icon", icon="energy"),
    "hintIcon": pic(44, 44, "icon", icon="hint"),
    "hintIcon2": pic(50, 44, "icon", icon="hint3"),
    "timeIcon": pic(44, 44, "icon", icon="time"),
    "gemIcon": pic(40, 40, "icon", icon="gem"),
    "keyIcon": pic(40, 40, "icon", icon="key"),
    "separatorIcon": pic(6, 40, "separator"),
    "starBtn": pic(40, 40, "icon", icon="star"),
    "starActProgress": pic(28, 28, "icon", icon="star"),
    "starUnacProgress": pic(28, 28, "icon", icon="star_grey"),
    "starUnactive": pic(36, 36, "icon", icon="star_grey"),
    "silverStar": pic(36, 36, "icon", icon="star_silver"),
    "starSelect": pic(90, 90, "icon", icon="star"),
    "gift_big": pic(160, 140, "emoji_icon", emoji="1f381"),
    "gift_progress": pic(30, 30, "emoji_icon", emoji="1f381"),
    "energyPack": pic(100, 100, "icon", icon="energy"),
    "hintPack": pic(100, 100, "icon", icon="hint"),
    "timePack": pic(100, 100, "icon", icon="time"),
    "pineskaSelect": pic(36, 40, "emoji_icon", emoji="1f4cc"),
    "zoom_lupa": pic(80, 80, "emoji_icon", emoji="1f50d"),
    "shellOpen": pic(80, 60, "emoji_icon", emoji="1f41a"),
    "shellClose": pic(80, 60, "emoji_icon", emoji="1f41a", tint="808080"),
    "pearl": pic(24, 24, "pearl"),
    "blik": pic(40, 40, "sparkle"),
    "itemBg": pic(110, 110, "tile"),
    "morvane": pic(260, 80, "label_plate", hue=0),
    "morvaneIcon": pic(80, 80, "emoji_icon", emoji="1f989"),
    "showStatueStar": pic(160, 110, "label_plate", hue=45),
    "doorsOpen": pic(240, 300, "door", open=1),
    "doorsClosed": pic(240, 300, "door", open=0),
    # Tutorial pictures.
    "tutHoIcon": pic(260, 260, "emoji_icon", emoji="1f50e"),
    "tut_hintsIco": pic(260, 260, "emoji_icon", emoji="1f4a1"),
    # Our own page on gems and keys, beside the two above.
    "tut_gemsKeysIco": pic(260, 260, "emoji_icon", emoji="1f48e"),
    "starsTutIcon": pic(120, 120, "icon", icon="star"),
    "tut_memoCard": pic(300, 300, "emoji_icon", emoji="1f0cf"),
    "tut_differ": pic(300, 300, "emoji_icon", emoji="1f440"),
    "tut_puzIcon": pic(300, 300, "emoji_icon", emoji="1f9e9"),
    "tut_classicMemo": pic(300, 300, "emoji_icon", emoji="1f3b4"),
    # Photos and scene thumbnails of the maps and menus.
    "fotoMenu": pic(360, 300, "photo", scene=1),
    "foto": pic(240, 180, "photo", scene=4),
    "picture": pic(136, 96, "photo", scene=2),
    "minigame_btn": pic(136, 96, "photo", scene=0),
    "h_1": pic(180, 140, "photo", scene=5),
    "h_2": pic(180, 140, "photo", scene=6),
    "h_3": pic(180, 140, "photo", scene=7),
    "enter_game_btn": pic(150, 110, "slot_frame"),
    "mission_btn": pic(40, 40, "mission_button", open=1),
    "mission_unactive_btn": pic(40, 40, "mission_button", open=0),
    # Bars.
    "missionFrame": pic(240, 30, "bar_frame"),
    "missionProgressBg": pic(240, 30, "bar_back"),
    "MissionProgressBar": pic(240, 30, "bar_fill", hue=120),
    "missionProgressBarYellow": pic(240, 30, "bar_fill", hue=50),
    "progressRed": pic(240, 30, "bar_fill", hue=0),
    "progress2a": pic(240, 30, "bar_fill", hue=300),
    "ice": pic(240, 30, "bar_fill", hue=190, grey=1),
    "timeFrame": pic(180, 30, "bar_frame"),
    "clock_bg": pic(180, 30, "bar_back"),
    "progress": pic(180, 30, "bar_fill", hue=120),
    "slot_time_bar_frame": pic(9, 84, "bar_frame"),
    "slot_time_bar_background": pic(9, 84, "bar_back"),
    "mapaProgressFrame": pic(400, 30, "bar_frame"),
    "mapaProgressBackground": pic(400, 30, "bar_back"),
    "mapaProgressProgress": pic(400, 30, "bar_fill", hue=120),
    # Cards.
    "rewers_tlo": pic(136, 92, "card_face"),
    "awers": pic(136, 92, "card_back"),
    "glowFrame": pic(136, 92, "card_glow"),
    # Weather.
    "rain1": pic(4, 26, "rain_drop"),
    "rain2": pic(3, 20, "rain_drop"),
    "rain3": pic(2, 14, "rain_drop"),
    "sn1": pic(20, 20, "snow_flake"),
    "sn2": pic(16, 16, "snow_flake"),
    "sn3": pic(12, 12, "snow_flake"),
    "sn1_m": pic(12, 12, "snow_flake"),
    "sn2_m": pic(10, 10, "snow_flake"),
    "sn3_m": pic(8, 8, "snow_flake"),
    # Spyglass: containers whose pictures are centred on the container's origin.
    "zaslona_pochodnia_art": pic(1400, 1100, "cover"),
    "maska_art": pic(2432, 2032, "mask"),
    "pochodnia_art": pic(260, 260, "torch"),
    # Clips.
    "blik_m": clip(60, 60, 20, "glint_clip", loop=False),
    "blikCombo": clip(70, 70, 20, "glint_clip", loop=False),
    "hint1_mc": clip(60, 60, 40, "hint_clip", loop=False, icon="hint"),
    "hint2_mc": clip(60, 60, 40, "hint_clip", loop=False, icon="hint3"),
    "ring_m": clip(80, 80, 30, "ring_clip"),
    "mark_diff": clip(60, 60, 20, "mark_clip", loop=False),
    "splash": clip(600, 300, 24, "splash_clip", loop=False),
    "intro_mc": clip(480, 320, 61, "intro_clip", loop=False),
    "MusicBtn": clip(120, 60, 2, "switch_clip", loop=False, icon="music"),
    "SoundBtn": clip(120, 60, 2, "switch_clip", loop=False, icon="sound"),
}

for n in range(1, 9):
    UI[f"foto{n}a"] = pic(120, 90, "photo", scene=n, sepia=1)
    UI[f"foto{n}b"] = pic(120, 90, "photo", scene=n)
for n in range(1, 18):
    UI[f"ho{n}"] = pic(136, 96, "photo", scene=n)
for n in range(1, 11):
    UI[f"puzzle{n}"] = pic(*FULL, "puzzle", n=n)

CONTAINERS = {
    "panel_deco": [("panel_deco_art", 0, 0)],
    "deco": [("deco_art", 0, 0)],
    "zaslona_pochodnia": [("zaslona_pochodnia_art", -700, -550)],
    "maska": [("maska_art", -1216, -1016)],
    "pochodnia": [("pochodnia_art", -130, -130)],
}
BUTTONS = {
    "btn_common_menu": {"up": "btn_common_menu_up", "over": "btn_common_menu_over",
                        "down": "btn_common_menu_down"},
}
# Sounds, in the order the game registers them: name -> (seconds, style).
SOUNDS = {
    "muza": (16.0, "music_game"), "muzaMenu": (16.0, "music_menu"), "strzal": (0.25, "take"),
    "comboItemTaken": (0.35, "combo_take"), "zamiana": (0.2, "swap"), "zamiana_no": (0.3, "swap_no"),
    "gwiazdka": (0.5, "twinkle"), "bonus": (0.6, "bonus"), "puzz": (0.2, "card"),
    "hintAppear": (0.6, "chime"), "click": (0.06, "click"), "lock": (0.35, "lock"),
    "trybHo": (0.15, "select"), "comboDown": (0.12, "tick"), "bad": (0.4, "buzz"),
}
# Font names -> stand-in files from the Debian font packages.
# A font's "from" is its file in the system's font folder (artgen --fonts).
FONT_FOLDER = "/usr/share/fonts"
SERIF = "/usr/share/fonts/truetype/liberation2/"
COMIC = "/usr/share/fonts/opentype/comic-neue/"
FONTS = {
    "_TimesBd": SERIF + "LiberationSerif-Bold.ttf",
    "_Komix": COMIC + "ComicNeue-Bold.otf",
    "_FrizQuadrata": SERIF + "LiberationSerif-Regular.ttf",
    "_FrizQuadrataBold": SERIF + "LiberationSerif-Bold.ttf",
    "_AldineBt": SERIF + "LiberationSerif-Italic.ttf",
    "_Call421": COMIC + "ComicNeue-Regular.otf",
    "_TektonProBold": COMIC + "ComicNeue-Bold.otf",
    "_TektonProBoldCond": COMIC + "ComicNeue-Bold.otf",
    "BelweLt": SERIF + "LiberationSerif-Regular.ttf",
    "BelweLtBt": SERIF + "LiberationSerif-Regular.ttf",
}
# Files the game reads by path (match-three pictures, the local cross-promotion pictures),
# relative to the assets folder.
FILES = {
    "Blue.png": pic(72, 72, "m3_gem", hue=215),
    "Green.png": pic(72, 72, "m3_gem", hue=120),
    "Purple.png": pic(72, 72, "m3_gem", hue=280),
    "Red.png": pic(72, 72, "m3_gem", hue=0),
    "Yellow.png": pic(72, 72, "m3_gem", hue=50),
    "arrow.png": pic(72, 72, "m3_special", icon="arrow"),
    "cross.png": pic(72, 72, "m3_special", icon="cross"),
    "bg_match.png": pic(*FULL, "table", hue=260),
    "adMorvane/Resources/arrow_left.png": pic(60, 90, "arrow", dir=-1),
    "adMorvane/Resources/arrow_right.png": pic(60, 90, "arrow", dir=1),
}

# Names in the documents that look like art but are not (registry keys, button names, texts...).
REJECT = set("""
a b bd g mc it gem txt text m p fd bkg name type sb_btn sp_btn mc_btn main_btn switch_btn bdf prl
trash itmulti multi asset data btnText bdName btnName up down layer planLayer hoType active item_name
x w h pX pY sX sY alpha rot adjustPos windowToDestroy removeListener sceneNum info font size width color
align bold textName memoCount showDialog enabled px py box bm lup stars side_1 side_2 deco_1 foto8a
point matrix graph common gems specialGraph scene1 deco url xPos yPos arrow cross blue green purple red
yellow picture_ gemsy_ deco_N_0 duskmoor1 duskmoor2 txt0 txt1 txt2 txt3 tf_1 skip skipTxt
mode fadeObject unknownType addGraph currentStart getLevelTime bird createScene currentModeNum mes_41 c
puz classicmem playButtonGraphicName gameGraphicName
""".split())

ITEM_RE = re.compile(r'`((?:[A-Za-z0-9]+_)+item_[0-9]+(?:_jednaki_[0-9]+)?|antique_camera_11)`(\s+"([^"]+)")?')
ROOM_RE = re.compile(r'`(deco_([0-9]+)_([01]))`')
OVERLAY_RE = re.compile(r'`((?:postage_stamp_14|tie_15|tie_2)_[1-5])`')
GEM_RE = re.compile(r'`(gemsy_([0-9]+))`')


def digest(name, salt=""):
    return int(hashlib.sha256((salt + name).encode()).hexdigest()[:8], 16)


def item_size(key):
    """Objects are 40 to 110 px and varied, as drawn art would be; the shape follows the name."""
    h = digest(key)
    big = 52 + h % 56                       # the longer side, 52..107
    ratio = 0.62 + ((h >> 8) % 39) / 100    # the shorter side, 62 %..100 % of it
    short = max(40, round(big * ratio))
    return (big, short) if (h >> 16) & 1 else (short, big)


def hud_size(w, h):
    s = min(120 / w, 84 / h)
    return max(1, round(w * s)), max(1, round(h * s))


# A room's chapter: its heading ends with "Scene N" (or "Spyglass scene N").
SCENE_HEADING_RE = re.compile(r"^# [^\n]*: (?:Spyglass )?[Ss]cene ([0-9]+)[ \t]*$", re.M)


def room_objects(text, known):
    """Room number -> every object symbol its chapters name (its own and those borrowed from other
    rooms), so the generator keeps all of them out of the room's clutter."""
    heads = list(re.finditer(r"^# ", text, re.M))
    found = {}
    for i, h in enumerate(heads):
        m = SCENE_HEADING_RE.match(text, h.start())
        if not m:
            continue
        end = heads[i + 1].start() if i + 1 < len(heads) else len(text)
        syms = {x.group(1) for x in ITEM_RE.finditer(text, h.start(), end)}
        for sym in list(syms):  # a frenzy copy named once stands for its ten look-alikes
            if "_jednaki_" in sym:
                stem = sym.rsplit("_", 1)[0]
                syms |= {f"{stem}_{n}" for n in range(1, 11)}
        found.setdefault(int(m.group(1)), set()).update(syms & known)
    return {n: sorted(v) for n, v in found.items()}


def main():
    docs = Path(sys.argv[1])
    text = "\n".join(p.read_text() for p in sorted(docs.glob("*.md")))
    problems = 0

    # Objects: symbol -> first label seen (from "`symbol` "label"" pairs, else the stem).
    labels = {}
    order = []
    for m in ITEM_RE.finditer(text):
        sym, label = m.group(1), m.group(3)
        if sym not in labels:
            order.append(sym)
            labels[sym] = None
        if label and labels[sym] is None:
            labels[sym] = label
    # A frenzy copy named once stands for its ten look-alikes.
    for sym in list(order):
        if "_jednaki_" in sym:
            stem = sym.rsplit("_", 1)[0]
            for n in range(1, 11):
                s = f"{stem}_{n}"
                if s not in labels:
                    order.append(s)
                    labels[s] = None
    for sym in order:
        if labels[sym] is None:
            stem = sym.split("_item_")[0] if "_item_" in sym else "antique_camera"
            labels[sym] = stem.replace("_", " ").lower()

    symbols = []
    for sym in sorted(order):
        frenzy = "_jednaki_" in sym
        key = sym.split("_jednaki_")[0] if frenzy else sym
        w, h = item_size(key)
        entry = {"name": sym, "kind": "picture", "width": w, "height": h,
                 "source": f"items/{sym}.png", "label": labels[sym], "art": "item"}
        if frenzy:
            entry["group"] = key
        symbols.append(entry)
        if not frenzy or sym in ("match_item_5_jednaki_1", "clock_item_6_jednaki_10"):
            hw, hh = hud_size(w, h)
            symbols.append({"name": sym + "_hud", "kind": "picture", "width": hw, "height": hh,
                            "source": f"hud/{sym}_hud.png", "label": labels[sym], "art": "hud",
                            "of": sym})

    hud_named = set(re.findall(r"`([A-Za-z0-9_]+)_hud`", text))
    for base in sorted(hud_named - set(order)):
        print(f"review: {base}_hud names no object", file=sys.stderr)
        problems += 1

    objects = room_objects(text, set(order))
    rooms = sorted({m.group(1) for m in ROOM_RE.finditer(text)}, key=lambda s: [int(x) for x in s.split("_")[1:]])
    for r in rooms:
        n, layer = int(r.split("_")[1]), r.split("_")[2]
        if layer == "0":
            symbols.append({"name": r, "kind": "picture", "width": 1024, "height": 768,
                            "source": f"rooms/{r}.png", "art": "room", "room": n,
                            "objects": objects.get(n, [])})
        else:  # a foreground picture drawn over the objects
            w, h = {15: (300, 210), 16: (1024, 220), 17: (320, 260)}[n]
            symbols.append({"name": r, "kind": "picture", "width": w, "height": h,
                            "source": f"rooms/{r}.png", "art": "foreground", "room": n})
    for o in sorted({m.group(1) for m in OVERLAY_RE.finditer(text)} |
                    {f"{p}_{i}" for p in ("postage_stamp_14", "tie_15", "tie_2") for i in range(1, 6)}):
        stamp = o.startswith("postage")
        w, h = (62, 74) if stamp else (40, 108)
        symbols.append({"name": o, "kind": "picture", "width": w, "height": h,
                        "source": f"items/{o}.png", "art": "stamp" if stamp else "tie",
                        "n": int(o.rsplit("_", 1)[1])})
    gems = {int(m.group(2)) for m in GEM_RE.finditer(text)} | set(range(1, 16))
    for n in sorted(gems):
        s = 34 + n % 4 * 2
        symbols.append({"name": f"gemsy_{n}", "kind": "picture", "width": s, "height": s,
                        "source": f"gems/gemsy_{n}.png", "art": "gem", "n": n})

    for name, (kind, w, h, style, extra) in sorted(UI.items()):
        entry = {"name": name, "kind": kind, "width": w, "height": h}
        if kind == "clip":
            entry["frames"] = extra.pop("frames")
            entry["loop"] = extra.pop("loop")
            entry["source"] = f"clips/{name}"
        else:
            entry["source"] = f"ui/{name}.png"
        entry["art"] = style
        entry.update(extra)
        symbols.append(entry)
    for name, parts in sorted(CONTAINERS.items()):
        first = UI[parts[0][0]]
        symbols.append({"name": name, "kind": "container", "width": first[1], "height": first[2],
                        "parts": [{"symbol": s, "x": x, "y": y, "name": s} for s, x, y in parts]})
    for name, states in sorted(BUTTONS.items()):
        up = UI[states["up"]]
        symbols.append({"name": name, "kind": "button", "width": up[1], "height": up[2], "states": states})
    for name, (seconds, style) in SOUNDS.items():
        symbols.append({"name": name, "kind": "sound", "source": f"sounds/{name}.wav",
                        "seconds": seconds, "art": style})
    for name, path in sorted(FONTS.items()):
        symbols.append({"name": name, "kind": "font", "source": "fonts/" + Path(path).name,
                        "from": str(Path(path).relative_to(FONT_FOLDER))})

    files = []
    for path, (kind, w, h, style, extra) in sorted(FILES.items()):
        files.append(dict({"path": path, "width": w, "height": h, "art": style}, **extra))

    # Hand-listed names must be in the documents; art-looking names there must be listed.
    listed = {s["name"] for s in symbols}
    own = {n for n in UI if n.endswith(("_art", "_up", "_over", "_down"))} | {
        f"foto{n}{c}" for n in range(1, 9) for c in "ab"} | {f"ho{n}" for n in range(1, 18)} | {
        f"puzzle{n}" for n in range(1, 11)} | {"gemsy_14", "tut_gemsKeysIco"}
    for name in sorted((set(UI) | set(CONTAINERS) | set(BUTTONS) | set(SOUNDS) | set(FONTS)) - own):
        if not re.search(r'[`"]' + re.escape(name) + r'[`"]', text):
            print(f"review: {name} is not named in the documents", file=sys.stderr)
            problems += 1
    art_words = re.compile(r"picture|pictures|clip|symbol|art|backdrop|frame|background|icon|strip|pin|"
                           r'"bd"|`bd`|"mc"|`mc`|"g"|`g`|main_btn|sb_btn|mc_btn|filling|overlay')
    for m in re.finditer(r"(?:" + art_words.pattern + r")\s+(?:\w+\s+){0,2}[`\"]([a-z][A-Za-z0-9_]*)[`\"]", text):
        name = m.group(1)
        if name in listed or name in REJECT or "_item_" in name or name.endswith("_hud"):
            continue
        print(f"review: unlisted {name!r} in: ...{text[max(0, m.start() - 40):m.end() + 20]!r}",
              file=sys.stderr)

    manifest = {"symbols": symbols, "files": files}
    out = json.dumps(manifest, indent=None, separators=(",", ":"))
    # One entry a line keeps the file readable and its diffs small.
    out = out.replace('{"symbols":[', '{"symbols":[\n').replace('},{"name"', '},\n{"name"')
    out = out.replace('],"files":[', '\n],\n"files":[\n').replace('},{"path"', '},\n{"path"')
    print(out[:-2] + "\n]}")
    counts = {}
    for s in symbols:
        counts[s["kind"]] = counts.get(s["kind"], 0) + 1
    print(f"{len(symbols)} symbols {counts}, {len(files)} files, {problems} problems", file=sys.stderr)


if __name__ == "__main__":
    main()
