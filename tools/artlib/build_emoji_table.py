#!/usr/bin/env python3
"""Builds tools/artlib/emoji_table.tsv: object label -> Twemoji file (code points).

A one-off helper, run by hand; its output is reviewed and committed:

    python3 tools/artlib/build_emoji_table.py assets/library/manifest.json \
        /usr/share/unicode/emoji/emoji-test.txt TWEMOJI_DIR > tools/artlib/emoji_table.tsv

Labels are matched to the CLDR short names of emoji-test.txt (Debian unicode-data), first through
the overrides below, then by exact name, then by the label's last word. Labels left over get no
emoji: the generator draws them as a labelled shape.
"""
import json
import re
import sys
from pathlib import Path

# label -> CLDR short name (or a code point list "1f4f7"), reviewed by hand.
OVERRIDES = {
    "sneakers": "running shoe", "sneaker": "running shoe", "shoes": "mans shoe", "shoe": "mans shoe",
    "gloves": "gloves", "glove": "gloves", "mitten": "gloves", "oven glove": "gloves",
    "boxing glove": "boxing glove", "baseball glove": "baseball", "cap": "billed cap",
    "purse": "purse", "walet": "purse", "wallet": "purse", "animal skull": "skull",
    "bird skull": "skull", "humming bird": "bird", "hare": "rabbit", "bunny": "rabbit face",
    "apple": "red apple", "apple core": "green apple", "roses": "rose", "orchid": "hibiscus",
    "hibiscus flower": "hibiscus", "ceramic bottle": "amphora", "frying pan": "cooking",
    "slotted spoon": "spoon", "high heel": "high-heeled shoe", "mask": "performing arts",
    "cat mask": "cat face", "number 4": "keycap: 4", "number four": "keycap: 4",
    "number 2": "keycap: 2", "number 9": "keycap: 9", "number nine": "keycap: 9",
    "number seven": "keycap: 7", "number 19": "input numbers", "doll": "nesting dolls",
    "japanese doll": "Japanese dolls", "moon": "crescent moon", "genie lamp": "genie",
    "seashell": "spiral shell", "wooden turtle": "turtle", "mirror frame": "framed picture",
    "top hat": "top hat", "pumpkin": "jack-o-lantern", "airplane": "airplane",
    "toy airplane": "small airplane", "gramophone": "radio", "star": "star", "horse": "horse",
    "book": "closed book", "books": "books", "flashlight": "flashlight", "match": "fire",
    "matches": "fire", "clock": "mantelpiece clock", "wall clock": "ten o’clock",
    "cuckoo clock": "mantelpiece clock", "alarm clock": "alarm clock", "photo": "framed picture",
    "jewelry": "gem stone", "jewelry amber": "gem stone", "ruby gem": "gem stone",
    "crystal": "crystal ball", "glass ball": "crystal ball", "heart jewelry": "heart with ribbon",
    "bracelet": "prayer beads", "bead": "prayer beads", "cameo": "woman’s hat", "rings": "ring",
    "key": "old key", "keys": "key", "skeleton key": "old key", "lighter": "fire", "pawn": "chess pawn",
    "chess king": "crown", "chess knight": "horse face", "king": "crown", "ice pick": "pick",
    "wrench": "wrench", "hammer": "hammer", "toy hammer": "hammer", "axe": "axe",
    "bowling pin": "bowling", "cartwheel": "wheel", "wooden wheel": "wheel", "wheel": "wheel",
    "kettle": "teapot", "teapot": "teapot", "coffee pot": "hot beverage", "moka pot": "hot beverage",
    "door knocker": "bell", "door handle": "door", "dumbbell": "person lifting weights",
    "dummbell": "person lifting weights", "weight": "person lifting weights", "globe": "globe showing Europe-Africa",
    "guitar": "guitar", "battle helmet": "military helmet", "firefighting helmet": "rescue worker’s helmet",
    "car": "automobile", "nest box": "house", "toy house": "house", "padlock": "locked",
    "propeller": "helicopter", "tuba": "trumpet", "wicker box": "basket", "angel": "baby angel",
    "broom": "broom", "chair": "chair", "balloon": "balloon", "noose": "knot", "knot": "knot",
    "figurine": "moai", "sculpture": "moai", "die": "game die", "gargoyle": "dragon face",
    "bat": "bat", "fish": "fish", "bird": "bird", "raven": "black bird", "blackbird": "black bird",
    "robot": "robot", "goose": "swan", "pigeon": "dove", "wizard hat": "mage", "witch": "woman mage",
    "cat": "cat", "teddy bear": "teddy bear", "woodpecker": "bird", "banana": "banana",
    "bananas": "banana", "mushroom": "mushroom", "mushrooms": "mushroom", "sunglasses": "sunglasses",
    "eyeglasses": "glasses", "rat": "rat", "rodent": "mouse", "wooden mouse": "mouse",
    "snail": "snail", "squirrel": "chipmunk", "frog": "frog", "vase": "amphora",
    "bucket": "bucket", "cross": "latin cross", "hook": "hook", "tribal drum": "long drum",
    "drum": "drum", "antique camera": "camera", "digital camera": "camera with flash",
    "movie camera": "movie camera", "horseshoe": "horseshoe", "watering can": "potted plant",
    "flower": "blossom", "pincers": "pinching hand", "phone": "telephone", "antique phone": "telephone",
    "mobile phone": "mobile phone", "megaphone": "megaphone", "lantern": "red paper lantern",
    "lamp": "diya lamp", "elephant": "elephant", "iron": "cloud", "electric iron": "cloud",
    "goblet": "trophy", "chalice": "trophy", "feather": "feather", "antler": "deer",
    "toy roe deer": "deer", "crown": "crown", "gnome": "elf", "circular saw": "carpentry saw",
    "water tap": "potable water", "knife": "kitchen knife", "utility knife": "kitchen knife",
    "sommelier knife": "kitchen knife", "magnifying glass": "magnifying glass tilted left",
    "spyglass": "telescope", "wooden dummy": "person standing", "coil": "coil", "springs": "coil",
    "light bulb": "light bulb", "candle holder": "candle", "candlestick": "candle", "candle": "candle",
    "lizard": "lizard", "chameleon": "lizard", "pine cone": "evergreen tree", "toy ape": "monkey",
    "monkey": "monkey", "toy lion": "lion", "toy owl": "owl", "owl": "owl", "toy rocket": "rocket",
    "toy ship": "sailboat", "paper ship": "sailboat", "origami bird": "bird", "origami camel": "camel",
    "camel": "two-hump camel", "ball": "soccer ball", "baby bottle": "baby bottle",
    "rubber duckling": "duck", "puzzle piece": "puzzle piece", "butterfly": "butterfly",
    "clown": "clown face", "pacifier": "baby", "pills": "pill", "perfume": "lotion bottle",
    "perfume bottle": "lotion bottle", "atomizer": "lotion bottle", "cherries": "cherries",
    "dragonfly": "fly", "fly": "fly", "compass": "compass", "carabiner": "link", "domino": "dotted six-pointed star",
    "headphones": "headphone", "shoehorn": "spoon", "slingshot": "boomerang", "boomerang": "boomerang",
    "crab": "crab", "whistle": "bell", "scissors": "scissors", "scissor": "scissors",
    "playing card": "joker", "acorn": "chestnut", "pecan nut": "peanuts", "coconut": "coconut",
    "anchor": "anchor", "binder clip": "paperclip", "paperclip": "paperclip", "hairclip": "paperclip",
    "thumbtack": "pushpin", "tin can": "canned food", "tin cans": "canned food", "bottle caps": "coin",
    "bottle opener": "bottle with popping cork", "bottle": "bottle with popping cork", "cork": "wood",
    "bell": "bell", "chimes": "wind chime", "glass": "glass of milk", "tea mug": "teacup without handle",
    "bowl": "bowl with spoon", "plate": "fork and knife with plate", "spoon": "spoon",
    "rolling pin": "wood", "trowel": "shovel" , "hand drill": "screwdriver", "screw": "nut and bolt",
    "gear": "gear", "carpenter rule": "straight ruler", "triangle ruler": "triangular ruler",
    "calculator": "abacus", "microscope": "microscope", "stethoscope": "stethoscope",
    "envelope": "envelope", "email at": "e-mail", "postage stamp": "envelope with arrow",
    "rubber stamp": "postbox", "stamp sponge": "sponge", "sealing wax": "candle", "scroll": "scroll",
    "map": "world map", "inkwell": "black nib", "nib pen": "fountain pen", "paint brush": "paintbrush",
    "paint palette": "artist palette", "spray paint": "lotion bottle", "film canister": "film frames",
    "film reel": "film projector", "vinyl record": "optical disk", "dvd disc": "dvd",
    "violin": "violin", "harmonica": "saxophone", "lipstick": "lipstick", "hairbrush": "toothbrush",
    "toothbrush": "toothbrush", "cleaning brush": "broom", "shave brush": "toothbrush",
    "safety razor": "razor", "razor blade": "razor", "Razor blade": "razor",
    "handcuffs": "link", "gun": "water pistol", "bullet": "bullet", "cartridge": "bullet", "grenade": "bomb",
    "dagger": "dagger", "whip": "knot", "scourge": "knot", "gas mask": "alien monster", "medal": "sports medal",
    "flag": "white flag", "umbrella": "umbrella", "belt": "knot", "bow": "ribbon", "ribbon": "ribbon",
    "bowtie pasta": "spaghetti", "sock": "socks", "hat": "womans hat", "party hat": "party popper",
    "swim ring": "ring buoy", "spinning top": "yo-yo", "wooden toy": "kite", "wooden puzzle": "puzzle piece",
    "heart": "red heart", "hand": "raised hand", "hand pictogram": "raised hand", "skeleton hand": "raised hand",
    "hand fan": "fan", "eye": "eye", "eyeball": "eye", "skull": "skull", "fish skeleton": "fish",
    "fishing lure": "fishing pole", "fishing reel": "fishing pole", "fossil": "spiral shell",
    "shed leaf": "fallen leaf", "silver leaf": "leaf fluttering in wind", "leaves": "maple leaf",
    "clover leaf": "four leaf clover", "sunflower": "sunflower", "strawberry": "strawberry",
    "strawberries": "strawberry", "blackberry": "grapes", "grapes": "grapes", "plums": "peach",
    "artichoke": "broccoli", "bean pod": "pea pod", "chili pepper": "hot pepper", "pepper": "bell pepper",
    "pickles": "cucumber", "muffin": "cupcake", "cookie": "cookie", "cookies": "cookie",
    "fortune cookie": "fortune cookie", "candy": "candy", "praline": "chocolate bar", "eggs": "egg",
    "easter egg": "egg", "jar": "honey pot", "paper bag": "shopping bags", "funnel": "test tube",
    "dispenser": "soap", "mortar": "bowl with spoon", "bandage": "adhesive bandage",
    "adhesive bandages": "adhesive bandage", "button": "radio button", "coin": "coin",
    "piggy bank": "pig face", "gift box": "wrapped gift", "santa claus": "Santa Claus",
    "snowman": "snowman", "snowflake": "snowflake", "polar bear": "polar bear", "dog": "dog",
    "rabbit": "rabbit", "parrot": "parrot", "eagle": "eagle", "robin": "bird", "starling": "bird",
    "goldfinch": "bird", "firecrest": "bird", "bee": "honeybee", "beetle": "lady beetle",
    "bug": "bug", "grasshopper": "cricket", "moth": "butterfly", "spider": "spider",
    "scorpion": "scorpion", "lobster": "lobster", "seahorse": "tropical fish", "starfish": "star",
    "dragon": "dragon", "hippo": "hippopotamus", "chinese warrior": "ninja", "nutcracker": "guard",
    "pocket watch": "stopwatch", "wristwatch": "watch", "tobacco pipe": "smoking",
    "umbrella stand": "umbrella", "antique cannon": "bomb", "antique pitcher": "amphora",
    "letter a": "regional indicator symbol letter a", "letter s": "regional indicator symbol letter s",
    "shoeprint": "footprints", "Clothespin": "clothespin", "clothespin": "clothespin",
    "Door handle": "door", "Plate armour": "shield", "ankh": "ankh", "mirror": "mirror",
    "plate armour": "shield", "arrow": "bow and arrow", "wing": "wing",
    "shoe": "man’s shoe", "shoes": "man’s shoe", "hat": "woman’s hat", "horseshoe": "magnet",
    "flowerpot": "potted plant", "hand fan": "folding hand fan", "tobacco pipe": "cigarette",
    "trowel": "pick", "coil": "cyclone", "springs": "cyclone", "ceramic bottle": "sake",
    "genie lamp": "diya lamp", "lamp": "diya lamp", "cameo": "woman’s hat",
    # No fitting emoji: drawn as a labelled badge.
    "iron": "-", "electric iron": "-", "number 19": "-", "ankh": "-", "letter a": "-", "letter s": "-",
    "Clothespin": "-", "clothespin": "-", "bullet": "-", "cartridge": "-",
}


def twemoji_name(points, folder):
    points = [p.lstrip("0") for p in points]
    name = "-".join(points)
    if (folder / f"{name}.svg").exists():
        return name
    stripped = "-".join(p for p in points if p != "fe0f")
    if (folder / f"{stripped}.svg").exists():
        return stripped
    return None


def main():
    manifest = json.loads(Path(sys.argv[1]).read_text())
    folder = Path(sys.argv[3])
    names = {}
    for line in Path(sys.argv[2]).read_text().splitlines():
        m = re.match(r"^([0-9A-F ]+?)\s*;\s*fully-qualified\s*#\s*\S+\s+E[0-9.]+\s+(.+)$", line)
        if m:
            names.setdefault(m.group(2).strip().lower(), [p.lower() for p in m.group(1).split()])
    labels = sorted({s["label"] for s in manifest["symbols"] if s.get("art") == "item"})
    missing = []
    print("# label\tTwemoji file (code points)\tCLDR name")
    for label in labels:
        wanted = OVERRIDES.get(label, OVERRIDES.get(label.lower(), label.lower()))
        candidates = [wanted.lower(), label.lower(), label.lower().split()[-1], label.lower().rstrip("s")]
        found = None
        if wanted == "-":
            candidates = []
        for c in candidates:
            if re.fullmatch(r"[0-9a-f-]+", c) and (folder / f"{c}.svg").exists():
                found = (c, c)
                break
            if c in names:
                file = twemoji_name(names[c], folder)
                if file:
                    found = (file, c)
                    break
        if found:
            print(f"{label}\t{found[0]}\t{found[1]}")
        else:
            missing.append(label)
    for label in missing:
        print(f"{label}\t-\t(drawn)")
    print(f"{len(labels) - len(missing)} labels with an emoji, {len(missing)} drawn: {missing}", file=sys.stderr)


if __name__ == "__main__":
    main()
