#!/usr/bin/env python3
"""Builds tools/artlib/emoji_table.tsv: object label -> picture source, with a note.

A one-off helper, run by hand; its output is reviewed and committed:

    python3 tools/artlib/build_emoji_table.py assets/library/manifest.json \
        /usr/share/unicode/emoji/emoji-test.txt TWEMOJI_DIR > tools/artlib/emoji_table.tsv

A label takes, in this order: a Game-icons shape or a generator drawing from SHAPES (things no emoji
shows, each with its colours and what it shows), an emoji from OVERRIDES (label -> CLDR short name,
reviewed by hand), the emoji of its own name, or of its last word. The table's columns: label,
source (Twemoji code points, "game-icons/NAME" or "drawn/NAME"), colours ("-", or a body colour
and a detail colour for shapes), and what the picture shows: the CLDR name, followed by the reason
where the match is not literal (REASONS). A label left without a source fails this script, and
the generator.
"""
import json
import re
import sys
from pathlib import Path

# label -> (source, colours, what it shows). Game-icons shapes are one-colour silhouettes: the
# generator paints the body in the first colour and its small closed openings in the second (all
# of them with a trailing "+").
SHAPES = {
    "gas mask": ("game-icons/gas-mask", "6b7f3a/a8d8ea", "gas mask"),
    "domino": ("game-icons/domino-tiles", "292f33/f5f5f0", "domino tiles"),
    "pincers": ("game-icons/pincers", "66757f/c1694f", "pincers"),
    "watering can": ("game-icons/watering-can", "3b88c3/9fd4f5", "watering can"),
    "horseshoe": ("game-icons/horseshoe", "8a6d3b/d9c08c", "horseshoe"),
    "tuba": ("game-icons/tuba", "e8a317/fde68a", "tuba"),
    "wooden dummy": ("game-icons/puppet", "b5793f/e6c08f", "a jointed wooden figure"),
    "jewelry amber": ("game-icons/amber-mosquito", "e68a00/ffd27a", "amber with an insect inside"),
    "humming bird": ("game-icons/hummingbird", "2e9e6b/f2b5d4", "humming bird"),
    "crystal": ("game-icons/crystal-cluster", "9b6fd6/e5d4ff", "crystal cluster"),
    "spray paint": ("game-icons/spray", "dd2e44/ffd0d6", "spray can"),
    "perfume": ("game-icons/perfume-bottle", "d36fa6/ffd1ea", "perfume bottle"),
    "perfume bottle": ("game-icons/delicate-perfume", "b36fd6/f2dbff", "perfume bottle"),
    "atomizer": ("game-icons/perfume-bottle", "d36fa6/ffd1ea", "a perfume bottle with a bulb sprayer"),
    "genie lamp": ("game-icons/magic-lamp", "e0a526/fff0b3", "genie lamp"),
    "lamp": ("game-icons/desk-lamp", "3d8f5a/fff3a8", "desk lamp"),
    "clothespin": ("game-icons/clothespin", "c1864f/efd3a8", "clothespin"),
    "Clothespin": ("game-icons/clothespin", "c1864f/efd3a8", "clothespin"),
    "ankh": ("game-icons/ankh", "e0a526/fff0b3", "ankh"),
    "cartridge": ("game-icons/bullets", "c99a2e/f5dc8a", "cartridges"),
    "match": ("game-icons/match-tip", "d24a2b/f3d19b", "match"),
    "matches": ("game-icons/matchbox", "c0392b/f3d19b", "a box of matches"),
    "lighter": ("game-icons/lighter", "c0392b/ffd27a", "lighter"),
    "nest box": ("game-icons/bird-house", "a0622d/e8c48f", "bird house"),
    "binder clip": ("game-icons/alligator-clip", "4a5a66/c2ccd3", "a spring clip"),
    "slingshot": ("game-icons/slingshot", "9c5b2e/e0b48a", "slingshot"),
    "door knocker": ("game-icons/door-ring-handle", "c9a227/fff0b3", "a ring door knocker"),
    "belt": ("game-icons/belt", "7a4a26/e0b44c", "belt"),
    "whip": ("game-icons/whip", "7a4a26/d9a86c", "whip"),
    "scourge": ("game-icons/whip", "5e3a1f/d9a86c", "a whip"),
    "Door handle": ("game-icons/door-handle", "c9a227/fff0b3", "door handle"),
    "door handle": ("game-icons/door-handle", "c9a227/fff0b3", "door handle"),
    "Plate armour": ("game-icons/breastplate", "8899a6/dfe6ec", "breastplate"),
    "antique cannon": ("game-icons/cannon", "4a4f55/a57c52", "cannon"),
    "apple core": ("game-icons/apple-core", "d9c27a/dd2e44", "apple core"),
    "artichoke": ("game-icons/artichoke", "5c913b/c6e48b", "artichoke"),
    "baseball glove": ("game-icons/baseball-glove", "b5651d/f0c08a", "baseball glove"),
    "calculator": ("game-icons/calculator", "3d4a57/9fd4f5", "calculator"),
    "chalice": ("game-icons/jeweled-chalice", "e0a526/dd2e44", "chalice"),
    "goblet": ("game-icons/jeweled-chalice", "b8bec4/55acee", "a jeweled goblet"),
    "chess king": ("game-icons/chess-king", "3d4a57/c2ccd3", "chess king"),
    "coil": ("game-icons/wire-coil", "c87533/f2c28f", "a coil of copper wire"),
    "springs": ("game-icons/bouncing-spring", "7d8b96/d5dde3", "spring"),
    "cork": ("game-icons/champagne-cork", "c1935f/f1d6a8", "cork"),
    "cuckoo clock": ("game-icons/cuckoo-clock", "8b5a2b/f1d6a8", "cuckoo clock"),
    "weight": ("game-icons/weight", "3d4a57/a9b4bd", "weight"),
    "film canister": ("game-icons/film-spool", "4a4f55/c2ccd3", "a film spool"),
    "film reel": ("game-icons/film-projector", "4a4f55/c2ccd3", "a film projector with its reels"),
    "fish skeleton": ("game-icons/fishbone", "d9d2c0/8899a6", "fish bone"),
    "fishing lure": ("game-icons/fishing-lure", "f4900c/ffe08a", "fishing lure"),
    "funnel": ("game-icons/funnel", "8899a6/dfe6ec", "funnel"),
    "grenade": ("game-icons/stick-grenade", "5c6b3a/b7c48a", "grenade"),
    "hairbrush": ("game-icons/comb", "a0622d/e8c48f", "a comb (no hairbrush shape)"),
    "handcuffs": ("game-icons/handcuffs", "8899a6/dfe6ec", "handcuffs"),
    "inkwell": ("game-icons/quill-ink", "2b4a7a/d9e4f5", "an inkwell with its quill"),
    "mortar": ("game-icons/pestle-mortar", "8b7d6b/d9cbb3", "mortar and pestle"),
    "paper bag": ("game-icons/paper-bag-folded", "c49a6c/ecd6b3", "paper bag"),
    "party hat": ("game-icons/party-hat", "aa5ad8/ffd27a", "party hat"),
    "pecan nut": ("game-icons/peanut", "a0622d/e0b070", "a nut in its shell"),
    "pocket watch": ("game-icons/pocket-watch", "c9a227/fff6d5", "pocket watch"),
    "postage stamp": ("game-icons/post-stamp", "dd2e44/ffe3b3", "postage stamp"),
    "propeller": ("game-icons/boat-propeller", "c9a227/fff0b3", "propeller"),
    "rubber stamp": ("game-icons/stamper", "a0522d/dd2e44", "rubber stamp"),
    "razor blade": ("game-icons/razor-blade", "8899a6/dfe6ec", "razor blade"),
    "Razor blade": ("game-icons/razor-blade", "8899a6/dfe6ec", "razor blade"),
    "sealing wax": ("game-icons/wax-seal", "b5222f/f08a8a", "wax seal"),
    "seahorse": ("game-icons/seahorse", "f4900c/ffd27a", "seahorse"),
    "spinning top": ("game-icons/spinning-top", "dd2e44/ffd27a", "spinning top"),
    "tobacco pipe": ("game-icons/smoking-pipe", "7a4a26/d9a86c", "tobacco pipe"),
    "trowel": ("game-icons/trowel", "8899a6/a0622d", "trowel"),
    "whistle": ("game-icons/whistle", "c9a227/fff0b3", "whistle"),
    "wizard hat": ("game-icons/pointy-hat", "3b4cc0/ffd27a", "wizard hat"),
    "easter egg": ("game-icons/easter-egg", "aa5ad8/ffd27a", "easter egg"),
    "piggy bank": ("game-icons/piggy-bank", "f4abba/fde4ea", "piggy bank"),
    "button": ("game-icons/shirt-button", "3b88c3/bfe0f5", "a sewing button"),
    "dragonfly": ("game-icons/dragonfly", "2a9d8f/bdeee8", "dragonfly"),
    "rubber duckling": ("game-icons/plastic-duck", "ffcc4d/f4900c", "rubber duck"),
    "origami bird": ("game-icons/paper-crane", "e85d75/ffd1da", "a paper crane"),
    "paper ship": ("game-icons/paper-boat", "f2d59b/c9a86c", "paper boat"),
    "fossil": ("game-icons/ammonite-fossil", "a88b6a/e6d5bd", "ammonite fossil"),
    "gargoyle": ("game-icons/gargoyle", "6d7a84/b8c2c9", "gargoyle"),
    "antler": ("game-icons/deer-head", "a0622d/e0b070", "a deer head with its antlers (no lone antler)"),
    "shave brush": ("game-icons/paint-brush", "a0622d/ece2d0", "a brush (no shaving brush shape)"),
    "vinyl record": ("game-icons/compact-disc", "292f33/dd2e44", "a record disc"),
    "figurine": ("game-icons/discobolus", "d9c9a3/f5ecd7", "a statuette"),
    "moka pot": ("game-icons/moka-pot", "8899a6/3d4a57", "moka pot"),
    "coffee pot": ("game-icons/coffee-pot", "6d4c2f/e6c9a8", "coffee pot"),
    "cartwheel": ("game-icons/cartwheel", "a0622d/e0b070", "cartwheel"),
    "wooden wheel": ("game-icons/cartwheel", "a0622d/e0b070", "wooden wheel"),
    "wheel": ("game-icons/car-wheel", "3d4a57/c2ccd3", "wheel"),
    "polar bear": ("game-icons/polar-bear", "f0e6c8/8899a6", "polar bear"),
    "ruby gem": ("game-icons/cut-diamond", "c0142c/ff8a9a", "a cut ruby"),
    "sommelier knife": ("game-icons/corkscrew", "8899a6/7a4a26", "a corkscrew, the sommelier's knife"),
    "water tap": ("game-icons/tap", "3b88c3/bfe0f5", "water tap"),
    "animal skull": ("game-icons/animal-skull", "e8dcc0/8a6d3b", "a horned animal's skull"),
    "bird skull": ("game-icons/condylura-skull", "e8dcc0/8a6d3b", "a small skull with a long snout, like a beak"),
    "gun": ("game-icons/revolver", "4a4f55/a0622d", "revolver"),
    "skeleton hand": ("game-icons/skeletal-hand", "e8dcc0/8a6d3b", "skeleton hand"),
    "heart jewelry": ("game-icons/heart-necklace", "c9a227/dd2e44", "heart necklace"),
    "dispenser": ("game-icons/liquid-soap", "55acee/d9f0ff", "soap dispenser"),
    "carabiner": ("game-icons/carabiner", "3b88c3/c2ccd3", "carabiner"),
    "oven glove": ("game-icons/cooking-glove", "dd2e44/ffd0d6", "oven glove"),
    "circular saw": ("game-icons/circular-sawblade", "8899a6/dd2e44", "circular saw blade"),
    # Drawn by the generator (tools/artgen/ItemArt.cpp): neither set has them.
    "letter a": ("drawn/letter-a", "dd2e44", "the letter A as a wooden toy letter"),
    "letter s": ("drawn/letter-s", "3b88c3", "the letter S as a wooden toy letter"),
    "number 19": ("drawn/number-19", "f4900c", "the number 19 as wooden toy figures"),
    "number 2": ("drawn/number-2", "77b255", "the figure 2 as a wooden toy figure"),
    "number 4": ("drawn/number-4", "aa5ad8", "the figure 4 as a wooden toy figure"),
    "number four": ("drawn/number-4", "f4900c", "the figure 4 as a wooden toy figure"),
    "number 9": ("drawn/number-9", "dd2e44", "the figure 9 as a wooden toy figure"),
    "number nine": ("drawn/number-9", "3b88c3", "the figure 9 as a wooden toy figure"),
    "number seven": ("drawn/number-7", "f4900c", "the figure 7 as a wooden toy figure"),
    "acorn": ("drawn/acorn", "c1864f/7a4a26", "acorn"),
    "starfish": ("drawn/starfish", "f4900c/ffd27a", "starfish"),
    "bullet": ("drawn/bullet", "c99a2e/b87333", "bullet"),
    "kettle": ("drawn/kettle", "dd5a44/292f33", "an enamel stove kettle"),
    "antique camera": ("drawn/antique-camera", "7a4a26/292f33", "a bellows camera on its tripod"),
    "rolling pin": ("drawn/rolling-pin", "e0b070/a0622d", "rolling pin"),
    "cameo": ("drawn/cameo", "d9735f/c9a227", "a cameo brooch: a head in profile on a shell-pink oval"),
    "wooden toy": ("drawn/pull-toy", "dd2e44/c1864f", "a wooden duck on wheels, pulled on a string"),
    "pine cone": ("drawn/pine-cone", "8b5a2b/5c913b", "pine cone"),
    "bottle caps": ("drawn/bottle-caps", "dd2e44/3b88c3", "two crown bottle caps"),
    "hand drill": ("drawn/drill", "f4900c/66757f", "a drill with its bit"),
    "gnome": ("drawn/gnome", "dd2e44/3b88c3", "a garden gnome"),
    "woodpecker": ("drawn/woodpecker", "292f33/dd2e44", "a woodpecker clinging to a branch"),
    "plums": ("drawn/plum", "744eaa/5c913b", "plum"),
    "dumbbell": ("drawn/dumbbell", "3d4a57/8899a6", "dumbbell"),
    "dummbell": ("drawn/dumbbell", "3b88c3/8899a6", "dumbbell"),
    "harmonica": ("drawn/harmonica", "3b88c3/c2ccd3", "harmonica"),
    "gramophone": ("drawn/gramophone", "e0a526/8b5a2b", "gramophone"),
    "bottle opener": ("drawn/bottle-opener", "8899a6/dd2e44", "bottle opener"),
    "bowtie pasta": ("drawn/bowtie-pasta", "f4c542", "bowtie pasta"),
    "email at": ("drawn/at-sign", "3b88c3", "the at sign as a wooden toy sign"),
    "pacifier": ("drawn/pacifier", "5dadec/ffe08a", "pacifier"),
    "iron": ("drawn/iron", "8899a6/3b88c3", "clothes iron"),
    "electric iron": ("drawn/iron", "8899a6/dd2e44", "clothes iron"),
}

# Objects that are a second picture of a label another object of their layout also shows, by symbol.
SYMBOLS = {
    "antique_camera_11": ("1f4f8", "-", "camera with flash: a second, newer-looking camera"),
    "fish_item_11": ("1f420", "-", "tropical fish: another fish than fish_item_1, which shares a layout"),
}

# Emoji that stand for a label without naming it: why the picture fits.
REASONS = {
    "robin": "a small bird (no robin emoji)",
    "starling": "a small bird (no starling emoji)",
    "goldfinch": "a small bird (no goldfinch emoji)",
    "firecrest": "a small bird (no firecrest emoji)", "antique phone": "an old desk telephone",
    "antique pitcher": "a two-handled pitcher", "vase": "a two-handled vase",
    "bead": "a string of beads", "bracelet": "a string of beads worn round the wrist",
    "candle holder": "a candle in its holder", "candlestick": "a candle in its holder",
    "ceramic bottle": "a ceramic sake bottle", "chess knight": "the knight's horse head",
    "chinese warrior": "a warrior in dark armour", "cleaning brush": "a brush broom",
    "sculpture": "a stone sculpture", "hairclip": "a bent wire clip", "ice pick": "a pick",
    "jar": "a jar of honey", "mirror frame": "a frame on the wall", "photo": "a framed photo",
    "noose": "a knotted rope", "nutcracker": "a soldier in uniform",
    "pickles": "a pickled cucumber", "praline": "chocolate", "stamp sponge": "a sponge",
    "thumbtack": "a pin", "tin can": "a tin", "tin cans": "a tin", "wall clock": "a clock face",
    "wicker box": "a woven basket", "toy ship": "a sailboat", "toy ape": "a monkey",
    "chameleon": "a lizard", "grasshopper": "a cricket", "moth": "a butterfly-winged moth",
    "plate": "a plate with its cutlery", "cat mask": "a cat's face", "mask": "the theatre masks",
    "hand pictogram": "a raised hand", "fishing reel": "a rod with its reel", "eyeball": "an eye",
    "bowling pin": "pins and ball", "bottle": "a bottle", "lantern": "a paper lantern",
    "king": "the king's crown", "jewelry": "a cut gem", "rings": "a ring", "toy house": "a house",
    "slotted spoon": "a spoon", "shoehorn": "a spoon-shaped horn", "screw": "a bolt and its nut",
    "utility knife": "a knife", "nib pen": "a fountain pen", "tea mug": "a cup of tea",
    "mitten": "gloves", "glove": "gloves", "wallet": "a purse", "walet": "a purse",
    "wooden mouse": "a mouse", "rodent": "a mouse", "wooden turtle": "a turtle",
    "wooden puzzle": "a puzzle piece", "toy roe deer": "a deer", "origami camel": "a camel",
    "umbrella stand": "an umbrella", "leaves": "a maple leaf", "silver leaf": "leaves in the wind",
    "blackberry": "a bunch of dark berries",
}

# label -> CLDR short name, reviewed by hand.
OVERRIDES = {
    "sneakers": "running shoe", "sneaker": "running shoe", "shoes": "man’s shoe",
    "shoe": "man’s shoe", "gloves": "gloves", "glove": "gloves", "mitten": "gloves",
    "boxing glove": "boxing glove", "cap": "billed cap", "purse": "purse", "walet": "purse",
    "wallet": "purse", "hare": "rabbit", "bunny": "rabbit face", "apple": "red apple",
    "roses": "rose", "orchid": "hibiscus", "hibiscus flower": "hibiscus", "ceramic bottle": "sake",
    "frying pan": "cooking", "slotted spoon": "spoon", "high heel": "high-heeled shoe",
    "mask": "performing arts", "cat mask": "cat face", "doll": "nesting dolls",
    "japanese doll": "Japanese dolls", "moon": "crescent moon", "seashell": "spiral shell",
    "wooden turtle": "turtle", "mirror frame": "framed picture", "top hat": "top hat",
    "pumpkin": "jack-o-lantern", "airplane": "airplane", "toy airplane": "small airplane",
    "star": "star", "horse": "horse", "book": "closed book", "books": "books",
    "flashlight": "flashlight", "clock": "mantelpiece clock", "wall clock": "ten o’clock",
    "alarm clock": "alarm clock", "photo": "framed picture", "jewelry": "gem stone",
    "glass ball": "crystal ball", "bracelet": "prayer beads", "bead": "prayer beads",
    "rings": "ring", "key": "old key", "keys": "key", "skeleton key": "old key",
    "pawn": "chess pawn", "chess knight": "horse face", "king": "crown", "ice pick": "pick",
    "wrench": "wrench", "hammer": "hammer", "toy hammer": "hammer", "axe": "axe",
    "bowling pin": "bowling", "teapot": "teapot", "globe": "globe showing Europe-Africa",
    "guitar": "guitar", "battle helmet": "military helmet",
    "firefighting helmet": "rescue worker’s helmet", "car": "automobile", "toy house": "house",
    "padlock": "locked", "wicker box": "basket", "angel": "baby angel", "broom": "broom",
    "chair": "chair", "balloon": "balloon", "noose": "knot", "knot": "knot", "sculpture": "moai",
    "die": "game die", "bat": "bat", "fish": "fish", "bird": "bird", "raven": "black bird",
    "blackbird": "black bird", "robot": "robot", "goose": "goose", "pigeon": "dove",
    "witch": "woman mage", "cat": "cat", "teddy bear": "teddy bear",
    "banana": "banana", "bananas": "banana", "mushroom": "mushroom", "mushrooms": "mushroom",
    "sunglasses": "sunglasses", "eyeglasses": "glasses", "rat": "rat", "rodent": "mouse",
    "wooden mouse": "mouse", "snail": "snail", "squirrel": "chipmunk", "frog": "frog",
    "vase": "amphora", "bucket": "bucket", "cross": "latin cross", "hook": "hook",
    "tribal drum": "long drum", "drum": "drum", "digital camera": "camera with flash",
    "movie camera": "movie camera", "flower": "blossom", "phone": "telephone",
    "antique phone": "telephone", "mobile phone": "mobile phone", "megaphone": "megaphone",
    "lantern": "red paper lantern", "elephant": "elephant", "feather": "feather",
    "toy roe deer": "deer", "crown": "crown", "knife": "kitchen knife",
    "utility knife": "kitchen knife", "magnifying glass": "magnifying glass tilted left",
    "spyglass": "telescope", "light bulb": "light bulb", "candle holder": "candle",
    "candlestick": "candle", "candle": "candle", "lizard": "lizard", "chameleon": "lizard",
    "toy ape": "monkey", "monkey": "monkey", "toy lion": "lion", "toy owl": "owl", "owl": "owl",
    "toy rocket": "rocket", "toy ship": "sailboat", "origami camel": "camel",
    "camel": "two-hump camel", "ball": "soccer ball", "baby bottle": "baby bottle",
    "puzzle piece": "puzzle piece", "butterfly": "butterfly", "clown": "clown face",
    "pills": "pill", "cherries": "cherries", "fly": "fly", "compass": "compass",
    "headphones": "headphone", "shoehorn": "spoon", "boomerang": "boomerang", "crab": "crab",
    "scissors": "scissors", "scissor": "scissors", "playing card": "joker", "coconut": "coconut",
    "anchor": "anchor", "paperclip": "paperclip", "hairclip": "paperclip", "thumbtack": "pushpin",
    "tin can": "canned food", "tin cans": "canned food", "bottle": "bottle with popping cork",
    "bell": "bell", "chimes": "wind chime", "glass": "glass of milk",
    "tea mug": "teacup without handle", "bowl": "bowl with spoon",
    "plate": "fork and knife with plate", "spoon": "spoon", "screw": "nut and bolt", "gear": "gear",
    "carpenter rule": "straight ruler", "triangle ruler": "triangular ruler",
    "microscope": "microscope", "stethoscope": "stethoscope", "envelope": "envelope",
    "stamp sponge": "sponge", "scroll": "scroll", "map": "world map", "nib pen": "fountain pen",
    "paint brush": "paintbrush", "paint palette": "artist palette", "dvd disc": "dvd",
    "violin": "violin", "lipstick": "lipstick", "toothbrush": "toothbrush",
    "cleaning brush": "broom", "safety razor": "razor", "dagger": "dagger", "medal": "sports medal",
    "flag": "white flag", "umbrella": "umbrella", "bow": "ribbon", "ribbon": "ribbon",
    "sock": "socks", "hat": "woman’s hat", "swim ring": "ring buoy",
    "wooden puzzle": "puzzle piece", "heart": "red heart", "hand": "raised hand",
    "hand pictogram": "raised hand", "hand fan": "folding hand fan", "eye": "eye", "eyeball": "eye",
    "skull": "skull", "fishing reel": "fishing pole", "shed leaf": "fallen leaf",
    "silver leaf": "leaf fluttering in wind", "leaves": "maple leaf",
    "clover leaf": "four leaf clover", "sunflower": "sunflower", "strawberry": "strawberry",
    "strawberries": "strawberry", "blackberry": "grapes", "grapes": "grapes", "bean pod": "pea pod",
    "chili pepper": "hot pepper", "pepper": "bell pepper", "pickles": "cucumber",
    "muffin": "cupcake", "cookie": "cookie", "cookies": "cookie",
    "fortune cookie": "fortune cookie", "candy": "candy", "praline": "chocolate bar", "eggs": "egg",
    "jar": "honey pot", "bandage": "adhesive bandage", "adhesive bandages": "adhesive bandage",
    "coin": "coin", "gift box": "wrapped gift", "santa claus": "Santa Claus", "snowman": "snowman",
    "snowflake": "snowflake", "dog": "dog", "rabbit": "rabbit", "parrot": "parrot",
    "eagle": "eagle", "robin": "bird", "starling": "bird", "goldfinch": "bird", "firecrest": "bird",
    "bee": "honeybee", "beetle": "lady beetle", "bug": "bug", "grasshopper": "cricket",
    "moth": "butterfly", "spider": "spider", "scorpion": "scorpion", "lobster": "lobster",
    "dragon": "dragon", "hippo": "hippopotamus", "chinese warrior": "ninja", "nutcracker": "guard",
    "wristwatch": "watch", "umbrella stand": "umbrella", "antique pitcher": "amphora",
    "shoeprint": "footprints", "mirror": "mirror", "plate armour": "shield",
    "arrow": "bow and arrow", "wing": "wing", "flowerpot": "potted plant",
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
    rows = []
    for label in labels:
        if label in SHAPES:
            rows.append((label,) + SHAPES[label])
            continue
        wanted = OVERRIDES.get(label, OVERRIDES.get(label.lower(), label.lower()))
        candidates = [wanted.lower(), label.lower(), label.lower().split()[-1], label.lower().rstrip("s")]
        found = None
        for c in candidates:
            if c in names:
                file = twemoji_name(names[c], folder)
                if file:
                    found = (file, c)
                    break
        if not found:
            missing.append(label)
            continue
        reason = REASONS.get(label, "")
        rows.append((label, found[0], "-", found[1] + (": " + reason if reason else "")))
    rows += [(symbol,) + row for symbol, row in sorted(SYMBOLS.items())]
    print("# label (or symbol)\tsource\tcolours\twhat the picture shows (the CLDR name for emoji): why, where not literal")
    for row in rows:
        print("\t".join(row))
    shapes = sum(1 for r in rows if "/" in r[1])
    print(f"{len(rows)} labels, {len(rows) - shapes} emoji, {shapes} shapes and drawings; none for {missing}",
          file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
