// The seventeen rooms: each its own place, furniture, palette and light, filled with clutter made
// of object pictures that the room never asks for, drawn as the objects are (full colour, full
// opacity), so the objects must be searched for. The stage shows picture rows 84 to about 590
// (the scene stands at y -84 and the item panel covers the bottom): everything that matters lies
// there.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "Art.h"
#include "Paint.h"
#include "Random.h"

namespace artgen {

namespace {

// Draws one room picture from its number, in two stages. A room function paints walls, floor,
// furniture and windows straight onto the surface, while shelves, tables, rails and floors only
// queue clutter jobs and record where things may rest. Finishing then adds the queued light and
// darker corners, fills bare cells of the seen band, and works through the jobs in order, taking
// object pictures from a pool built beforehand. A single random stream per room feeds the pool's
// shuffle, the structure and the jobs, so adding, dropping or moving a draw changes what comes
// after it.
constexpr double kSeenTop = 84, kSeenBottom = 592;
// The rows the player sees between the panels at normal scale: a thing at the top of them stands
// at the back of the room, one at their bottom at its front.
constexpr double kBack = 146, kFront = 584;
// Turns a resting height into a depth from 0 (back) to 1 (front). A bottom at 365 gives (365 -
// 146) / 438 = 0.5. Bottoms outside 146 to 584 are clamped, so a thing on a high shelf counts as
// fully at the back.
double depthAt(double bottom) { return std::clamp((bottom - kBack) / (kFront - kBack), 0.0, 1.0); }

// A word as a key: lower case, plurals folded ("strawberries" and "strawberry" are one thing).
std::string stem(std::string w) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for bytes beyond ASCII.
    for (auto& ch : w) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The length guards keep short words away from the longer endings: "pies" has four letters, so
    // it skips this rule and loses just its s below, giving "pie" and not "py". In the same way
    // "axes" becomes "axe".
    if (w.size() > 4 && w.ends_with("ies")) return w.substr(0, w.size() - 3) + "y";
    if (w.size() > 4 && (w.ends_with("ches") || w.ends_with("shes") || w.ends_with("xes")))
        return w.substr(0, w.size() - 2);
    // Words in "ss" stay whole, so "compass" is not cut. The result is a key compared with other
    // stems and is never shown, so it need not be a real word as long as both sides pass through
    // here.
    if (w.size() > 3 && w.ends_with('s') && !w.ends_with("ss")) return w.substr(0, w.size() - 1);
    return w;
}

// Gives the stem of the text after the last space, or of the whole label when it has one word. The
// test is deliberately broad: a room that seeks a "tin can" gets the key "can", which also bars a
// "watering can" from its clutter.
std::string lastWord(const std::string& label) {
    const auto at = label.find_last_of(' ');
    return stem(at == std::string::npos ? label : label.substr(at + 1));
}

// Stems a label word by word, so that "tin cans" and "tin can" give the same key. The room's own
// labels and the candidates in clutterPool both go through it, and the two sides must keep using
// the same folding.
std::string wholeLabel(const std::string& label) {
    std::string out;
    for (size_t i = 0; i < label.size();) {
        // When no space is left, find returns npos and min turns that into the label's length. The
        // last word is then cut correctly, and i = end + 1 passes the end and stops the loop.
        const auto end = std::min(label.find(' ', i), label.size());
        if (!out.empty()) out += ' ';
        out += stem(label.substr(i, end - i));
        i = end + 1;
    }
    return out;
}

// What belongs in each room, by object label: its clutter comes first from these, so that a tent
// is full of camping gear and a greenhouse of pots and plants.
const std::map<int, std::set<std::string>>& roomThemes() {
    // Built on the first call and kept for the life of the program, so callers may hold references
    // into it. The lookup uses the lower-cased label exactly, without stemming: entries must be in
    // lower case, and a singular and a plural both need listing if both labels should match.
    static const std::map<int, std::set<std::string>> themes = {
        {1, {"apple", "apple core", "banana", "bananas", "bowl", "bottle", "bottle opener", "candy", "cherries",
             "chili pepper", "coffee pot", "cookie", "cookies", "frying pan", "funnel", "grapes", "jar", "kettle",
             "knife", "moka pot", "muffin", "mushroom", "mushrooms", "oven glove", "pepper", "pickles", "plate",
             "plums", "pumpkin", "rolling pin", "slotted spoon", "spoon", "strawberry", "strawberries", "tea mug",
             "teapot", "tin can", "tin cans", "water tap", "artichoke", "bean pod", "blackberry", "coconut",
             "pecan nut", "fortune cookie", "eggs", "mortar", "bucket", "broom", "matches"}},
        {2, {"book", "books", "candle", "candlestick", "candle holder", "crystal", "glass ball", "globe", "moon",
             "star", "scroll", "spyglass", "wizard hat", "owl", "raven", "bat", "inkwell", "nib pen",
             "magnifying glass", "chalice", "goblet", "map", "compass", "genie lamp", "lantern", "feather",
             "skeleton key", "ankh", "microscope"}},
        {3, {"books", "chair", "clock", "cuckoo clock", "doll", "teddy bear", "toy house", "wooden toy", "lamp",
             "lantern", "photo", "mirror frame", "umbrella", "hat", "top hat", "gramophone", "vinyl record", "violin",
             "drum", "spinning top", "broom", "bucket", "wicker box", "hand fan", "spider", "rat", "moth", "candle",
             "wooden wheel", "antique camera", "rocking horse", "horse"}},
        {4, {"axe", "mitten", "gloves", "hat", "lantern", "kettle", "candle", "pine cone", "acorn", "antler",
             "snowflake", "snowman", "owl", "squirrel", "tea mug", "coffee pot", "matches", "ice pick", "frying pan",
             "horseshoe", "cartwheel", "wooden wheel", "sock", "map", "compass", "tin can", "bell", "polar bear",
             "wooden dummy", "fishing reel"}},
        {5, {"flower", "flowerpot", "hibiscus flower", "orchid", "roses", "sunflower", "leaves", "clover leaf",
             "shed leaf", "silver leaf", "watering can", "trowel", "bucket", "gloves", "bee", "beetle", "bug",
             "butterfly", "dragonfly", "grasshopper", "snail", "fly", "frog", "lizard", "chameleon", "mushroom",
             "mushrooms", "bean pod", "pepper", "chili pepper", "artichoke", "strawberry", "pumpkin", "gnome",
             "nest box", "acorn", "pine cone", "vase", "scissors"}},
        {6, {"lantern", "flashlight", "compass", "map", "knot", "carabiner", "axe", "kettle", "tin can", "tin cans",
             "matches", "spyglass", "frying pan", "coffee pot", "tea mug", "hat", "cap", "shoe", "sneakers",
             "fishing reel", "fishing lure", "hook", "pine cone", "acorn", "mushroom", "feather", "umbrella",
             "bucket", "boomerang", "arrow", "whistle", "horseshoe", "mitten", "camel", "sunglasses"}},
        {7, {"bottle", "ceramic bottle", "jar", "candle", "candlestick", "lantern", "key", "padlock", "rat",
             "spider", "bat", "sommelier knife", "cork", "goblet", "chalice", "grapes", "bucket", "broom", "tin can",
             "mushroom", "skeleton key", "rodent", "pickles", "antique pitcher"}},
        {8, {"flowerpot", "flower", "watering can", "tea mug", "teapot", "umbrella", "hand fan", "bird", "robin",
             "pigeon", "goldfinch", "firecrest", "nest box", "chimes", "hat", "chair", "book", "eyeglasses",
             "sunflower", "roses", "butterfly", "bee", "cat", "dog"}},
        {9, {"book", "books", "nib pen", "inkwell", "globe", "magnifying glass", "microscope", "eyeglasses", "clock",
             "pocket watch", "compass", "map", "scroll", "calculator", "candle", "paperclip", "binder clip",
             "thumbtack", "envelope", "postage stamp", "triangle ruler", "carpenter rule", "tobacco pipe", "lamp",
             "spyglass", "sealing wax", "light bulb"}},
        {10, {"figurine", "sculpture", "vase", "cameo", "mask", "japanese doll", "crystal", "jewelry", "ruby gem",
              "ankh", "fossil", "antique pitcher", "chalice", "goblet", "genie lamp", "antique camera",
              "gramophone", "tribal drum", "dragon", "gargoyle", "coin", "medal", "plate armour", "battle helmet",
              "antique cannon", "dagger", "cuckoo clock", "fish skeleton"}},
        {11, {"hammer", "wrench", "screw", "springs", "gear", "hand drill", "circular saw", "pincers",
              "carpenter rule", "triangle ruler", "paint brush", "spray paint", "bucket", "funnel", "hook", "coil",
              "padlock", "gloves", "flashlight", "light bulb", "utility knife", "scissors", "thumbtack",
              "razor blade", "broom", "wheel", "bicycle", "paint palette", "dumbbell", "weight"}},
        {12, {"ball", "balloon", "teddy bear", "doll", "robot", "clown", "toy airplane", "toy ship", "toy rocket",
              "toy hammer", "toy house", "toy ape", "toy lion", "toy owl", "toy roe deer", "wooden toy",
              "wooden puzzle", "puzzle piece", "spinning top", "die", "domino", "drum", "party hat",
              "rubber duckling", "car", "bunny", "letter a", "letter s", "number 2", "number 4", "number 9",
              "paper ship", "origami bird", "slingshot", "swim ring", "piggy bank", "gift box", "playing card"}},
        {13, {"teapot", "tea mug", "clock", "wall clock", "cuckoo clock", "vase", "candlestick", "candle holder",
              "violin", "gramophone", "vinyl record", "photo", "mirror frame", "book", "cameo", "hand fan",
              "chess king", "chess knight", "pawn", "playing card", "top hat", "tobacco pipe", "goblet", "plate",
              "bell", "nutcracker"}},
        {14, {"envelope", "postage stamp", "rubber stamp", "stamp sponge", "sealing wax", "nib pen", "inkwell",
              "scissors", "paperclip", "binder clip", "thumbtack", "paper bag", "wicker box", "scroll", "calculator",
              "email at", "magnifying glass", "map", "phone", "antique phone", "clock", "ribbon", "knot",
              "gift box", "bicycle", "letter a", "letter s", "pigeon"}},
        {15, {"hat", "top hat", "party hat", "shoe", "shoes", "high heel", "sneaker", "sock", "glove", "gloves",
              "belt", "bow", "ribbon", "bracelet", "ring", "rings", "jewelry", "heart jewelry", "bead", "button",
              "lipstick", "perfume", "perfume bottle", "atomizer", "hairbrush", "hairclip", "mirror", "eyeglasses",
              "sunglasses", "hand fan", "purse", "wallet", "walet", "umbrella", "wristwatch", "clothespin", "iron",
              "electric iron", "safety razor", "shave brush", "toothbrush", "mask", "cap"}},
        {16, {"seashell", "starfish", "crab", "lobster", "fish", "seahorse", "coconut", "banana", "bananas",
              "hibiscus flower", "orchid", "parrot", "sunglasses", "swim ring", "anchor", "fishing lure",
              "fishing reel", "hook", "hat", "umbrella", "tribal drum", "boomerang", "chameleon", "lizard", "monkey",
              "rubber duckling", "paper ship", "toy ship", "knot", "flower"}},
        {17, {"battle helmet", "plate armour", "dagger", "crown", "chalice", "goblet", "candlestick", "candle", "key",
              "skeleton key", "padlock", "antique cannon", "horse", "chess knight", "flag", "bell", "horseshoe",
              "coin", "medal", "scroll", "bow", "arrow", "lantern", "door knocker", "eagle"}},
    };
    return themes;
}

// Loud things that give a room away as a heap of stickers (a clown, a snowman on an island, a gun
// in a greenhouse): clutter only where the room's theme asks for them.
const std::set<std::string>& outOfPlace() {
    // Matched like the themes, by exact lower-case label. The theme is tested first, so it wins
    // over this list: "clown" is barred here, yet room 12 still gets it because its theme names
    // it.
    static const std::set<std::string> loud = {
        "clown", "playing card", "chinese warrior", "piggy bank", "gift box", "phone", "antique phone",
        "santa claus", "snowman", "gun", "witch", "robot", "grenade", "bullet", "cartridge", "noose", "handcuffs",
        "skeleton hand", "eyeball", "eye", "dragon", "cat mask", "mask", "party hat", "hand pictogram", "email at",
        "letter a", "letter s", "number 19", "number 2", "number 4", "number 9", "number four", "number nine",
        "number seven", "heart", "polar bear", "snowflake", "alien", "angel", "balloon", "car", "airplane",
        "bicycle", "scorpion", "skull", "animal skull", "bird skull", "gas mask", "dvd disc", "mobile phone",
        "headphones", "digital camera", "calculator", "megaphone", "pills", "stethoscope", "toothbrush",
        "battle helmet", "firefighting helmet", "plate armour", "antique cannon", "dagger", "gargoyle"};
    return loud;
}

// The object pictures a room may use as clutter: those of other rooms whose thing is not sought
// here under any name (same label, same last word, same source picture), one of each label;
// first, twice over, what the room's theme holds, then the rest but the loud things, each part in
// a shuffled order of the room's own.
std::vector<const json*> clutterPool(int n, const Art& art, Random& rnd) {
    const json& symbols = art.symbols();
    // Keyed by name in a sorted map, so the walk below has a fixed order before the shuffle,
    // whatever the order of the symbols. If two item entries share a name, the later one replaces
    // the earlier. The pointers lead into the symbols, which must outlive the pool.
    std::map<std::string, const json*> byName;
    const json* roomEntry = nullptr;
    for (const auto& s : symbols) {
        if (s.value("art", "") == "item") byName[s.value("name", "")] = &s;
        // The entry named "deco_<n>_0" carries the list of objects the room asks for. It may be
        // absent or have no list; the names are then gathered from the suffix rule alone.
        if (s.value("name", "") == "deco_" + std::to_string(n) + "_0") roomEntry = &s;
    }
    std::set<std::string> names, labels, lastWords, files;
    if (roomEntry && roomEntry->contains("objects")) {
        for (const auto& o : (*roomEntry)["objects"]) names.insert(o.get<std::string>());
    }
    // The room's number names its own objects too, wherever the list comes from.
    const std::string own = "_item_" + std::to_string(n);
    // The leading underscore and the match at the very end keep room numbers apart: "_item_11"
    // does not end with "_item_1", so room 1 does not claim the objects of room 11.
    for (const auto& [name, e] : byName) {
        if (name.ends_with(own)) names.insert(name);
    }
    // Collects three ways to recognise a sought thing: its whole label, its last word and the key
    // of its source picture. A listed name without an item entry adds nothing to them.
    for (const auto& name : names) {
        auto it = byName.find(name);
        if (it == byName.end()) continue;
        const std::string label = it->second->value("label", "");
        labels.insert(wholeLabel(label));
        lastWords.insert(lastWord(label));
        if (auto f = art.emoji().sourceFor(name, label)) files.insert(f->key);
    }
    const auto themeAt = roomThemes().find(n);
    const std::set<std::string> none;
    // A room number without a theme gets the empty set. Nothing is themed then, and the pool
    // consists of the rest without the loud things.
    const std::set<std::string>& theme = themeAt == roomThemes().end() ? none : themeAt->second;
    std::vector<const json*> themed, rest;
    std::set<std::string> taken;
    for (const auto& [name, e] : byName) {
        // Entries that carry a "group" are left out of the clutter, and so are the room's own
        // objects by name, before the looser tests on label and picture.
        if (e->contains("group") || names.count(name)) continue;
        const std::string label = e->value("label", "");
        const auto f = art.emoji().sourceFor(name, label);
        // One match is enough to reject a candidate. The picture key catches what words miss: two
        // labels with nothing in common may be drawn from the same source, and the player could
        // then take the clutter for the sought object.
        if (labels.count(wholeLabel(label)) || lastWords.count(lastWord(label)) || (f && files.count(f->key)))
            continue;
        // The first name in map order claims a label, and later ones with the same stemmed label
        // are dropped. "banana" and "bananas" therefore yield one candidate between them, judged
        // by the label of the one that came first.
        if (!taken.insert(wholeLabel(label)).second) continue;
        std::string lowered = label;
        for (auto& ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (theme.count(lowered)) themed.push_back(e);
        else if (!outOfPlace().count(lowered)) rest.push_back(e);
    }
    // A Fisher-Yates shuffle of each part by itself, so themed things stay ahead of the rest. It
    // takes one draw fewer than the part has entries, from the room's own stream. A change in the
    // number of candidates therefore also shifts the wall and furniture details drawn later.
    for (auto* part : {&themed, &rest})
        for (size_t i = part->size(); i > 1; --i) std::swap((*part)[i - 1], (*part)[rnd.next() % i]);
    // With 30 themed and 200 other entries the pool has 260 slots, and the first 60 jobs get
    // themed things. Jobs are served in the order they were queued, so the furniture a room
    // function places first is the surest to hold fitting clutter.
    std::vector<const json*> pool = themed;
    pool.insert(pool.end(), themed.begin(), themed.end());
    pool.insert(pool.end(), rest.begin(), rest.end());
    return pool;
}

// Selects the colours and the extra layers in view(). Day and Field share the default colours and
// the same green trees; Night and Snow have stars, Snow also has flakes, and Sea replaces the
// hills with water.
enum class Sky { Day, Dusk, Night, Snow, Sea, Forest, Desert, Field };

struct Look {
    Rgba wall, wallDark, floor, floorDark, wood, woodDark, cloth, light;
};

// One room being drawn: its structure first (walls, floor, furniture, light), then the clutter
// that the structure asked for, so that light and shade never dim the clutter.
class Room {
public:
    Room(int n, const Art& art, Look look)
        : p(1024, 768), rnd("room" + std::to_string(n)), k(look), _n(n), _art(art) {
        // Done in the body, because the shuffle needs rnd already seeded. These are the first
        // draws from the stream, made before the room function paints anything.
        _pool = clutterPool(n, art, rnd);
    }

    Paint p;
    // One stream for the pool, the structure and the clutter jobs. Views are the exception: they
    // use a generator of their own.
    Random rnd;
    Look k;

    // --- walls and floors -----------------------------------------------------------------
    void plaster(double top, double bottom) {
        // The gradient covers the band completely, so a wall goes down before whatever stands
        // against it. The 260 blotches have alpha 14 of 255, about 5 percent each, and show mostly
        // where several overlap.
        p.vgradient(0, top, 1024, bottom - top, shade(k.wall, 1.06), k.wall);
        for (int i = 0; i < 260; ++i) {
            const double x = rnd.range(0, 1024), y = rnd.range(top, bottom);
            p.ellipse(x, y, rnd.range(6, 30), rnd.range(4, 14), withAlpha(k.wallDark, 14));
        }
    }
    void stripes(double top, double bottom, double step, Rgba ink) {
        p.vgradient(0, top, 1024, bottom - top, shade(k.wall, 1.05), k.wall);
        // The ink covers 45 percent of each step: with a step of 80 a stripe is 36 wide and 44 of
        // the wall stays bare. An ink with lower alpha lets the wall's gradient show through. No
        // random draws are made here.
        for (double x = 0; x < 1024; x += step) p.rect(x, top, step * 0.45, bottom - top, ink);
    }
    void diamonds(double top, double bottom, double step, Rgba ink) {
        p.vgradient(0, top, 1024, bottom - top, shade(k.wall, 1.05), k.wall);
        // Runs one step past the bottom so that the pattern does not stop short of it. In the
        // study the last row lies at y 468, below the wall's end at 460; the floor painted
        // afterwards covers the overhang, so the wall must come first.
        for (double y = top; y < bottom + step; y += step) {
            // Odd rows start half a step in: with a step of 52, row 0 starts at x 0 and row 1 at x
            // 26. The row number is recovered by division, which is exact for whole-number steps
            // such as that one.
            for (double x = (static_cast<int>((y - top) / step) % 2) * step / 2; x < 1024 + step; x += step)
                p.polygon({{x, y - step * 0.3}, {x + step * 0.18, y}, {x, y + step * 0.3}, {x - step * 0.18, y}}, ink);
        }
    }
    void boardsVertical(double top, double bottom, double w) {
        for (double x = 0; x < 1024; x += w) {
            const Rgba c = shade(k.wall, rnd.range(0.85, 1.08));
            p.vgradient(x, top, w, bottom - top, shade(c, 1.04), c);
            p.rect(x, top, 2, bottom - top, withAlpha(k.wallDark, 200));
            // The knots keep 6 away from both edges, so w must be more than 12 for the range to
            // run the right way.
            for (int i = 0; i < 3; ++i)
                p.ellipse(x + rnd.range(6, w - 6), rnd.range(top, bottom), 3, 6, withAlpha(k.wallDark, 110));
        }
    }
    void planksHorizontal(double top, double bottom, double h) {
        // The last plank keeps its full height even if it passes the bottom. In the cabin the
        // planks are 34 high and the last runs from 442 to 476, beyond the wall's end at 460,
        // until the floor is painted over it.
        for (double y = top; y < bottom; y += h) {
            const Rgba c = shade(k.wall, rnd.range(0.86, 1.06));
            p.vgradient(0, y, 1024, h, shade(c, 1.05), shade(c, 0.93));
            p.rect(0, y + h - 2, 1024, 2, withAlpha(k.wallDark, 200));
            for (double x = rnd.range(0, 300); x < 1024; x += rnd.range(220, 420)) p.rect(x, y, 2, h, withAlpha(k.wallDark, 160));
        }
    }
    void stones(double top, double bottom, double h, double w) {
        // The mortar is this dark ground seen through the gaps: a stone is inset by 2 on each
        // side, which leaves about 4 between neighbours.
        p.rect(0, top, 1024, bottom - top, k.wallDark);
        int row = 0;
        for (double y = top; y < bottom; y += h, ++row) {
            // Odd rows start half a stone to the left, outside the picture, so the upright joints
            // do not line up: with w 90 they begin at -45.
            for (double x = (row % 2) * -w / 2; x < 1024; x += w) {
                // Widths vary but the stride stays w, so the rows keep their rhythm. With w 90 a
                // stone is 68 to 95 wide after the inset; a wide one runs past the start of the
                // next, which is drawn later and covers the overlap.
                const double ww = w * rnd.range(0.8, 1.1);
                p.roundRect(x + 2, y + 2, ww - 4, h - 4, 5, shade(k.wall, rnd.range(0.82, 1.1)));
            }
        }
    }
    void floorBoards(double top) {
        p.vgradient(0, top, 1024, 768 - top, k.floorDark, k.floor);
        // Boards run towards the back wall, meeting far behind it.
        for (double x = -1400; x < 2424; x += 70) {
            // The upper end is drawn in towards x 512 to 28 percent of the lower end's distance.
            // That is why the loop starts so far outside: x -1400 meets the wall at about -23 and
            // the last line, x 2380, at about 1035, so the seams span the full width even at the
            // back.
            p.line(512 + (x - 512) * 0.28, top, x, 768, 2, withAlpha(k.floorDark, 150));
        }
        // The rows of board ends spread towards the viewer. The step grows before it is added:
        // from a top of 440 they lie at 462, 489.5 and about 523.9.
        for (double y = top + 22, step = 22; y < 768; step *= 1.25, y += step) {
            for (double x = rnd.range(0, 90); x < 1024; x += rnd.range(140, 260))
                p.line(x, y, x + 24, y, 1.5, withAlpha(k.floorDark, 110));
        }
    }
    void floorTiles(double top, Rgba a, Rgba b) {
        p.rect(0, top, 1024, 768 - top, a);
        double y = top;
        for (int row = 0; y < 768; ++row) {
            // Rows grow by 9 towards the viewer: 16, 25, 34 and so on. The fractions t0 and t1
            // measure how far down the floor a row's two edges lie, and the last row may pass 1,
            // where the picture's edge cuts it off.
            const double h = 16 + row * 9;
            const double t0 = (y - top) / (768 - top), t1 = (y + h - top) / (768 - top);
            for (int col = -14; col < 14; ++col) {
                // Skipped tiles show the ground colour a, so only half the board is drawn. For
                // negative columns the remainder can be -1, which is why the test compares with 0
                // and not with 1.
                if ((row + col) % 2 == 0) continue;
                // Tiles are 46 wide at the wall (t 0) and 46 * 3.6 = 165.6 at the lower edge (t
                // 1). A row's lower edge and the next row's upper edge use the same t, so they
                // meet without a step. Fourteen columns each way reach 644 from the middle at the
                // wall, more than the 512 needed.
                auto at = [&](double t, int c) { return 512 + c * 46 * (1 + t * 2.6); };
                p.polygon({{at(t0, col), y}, {at(t0, col + 1), y}, {at(t1, col + 1), y + h}, {at(t1, col), y + h}}, b);
            }
            y += h;
        }
        // Painted after the tiles, since it has to darken them: a shadow along the foot of the
        // wall that fades out over 60 rows.
        p.vgradient(0, top, 1024, 60, withAlpha(rgb(0), 90), withAlpha(rgb(0), 0));
    }
    void floorStone(double top) {
        p.vgradient(0, top, 1024, 768 - top, k.floorDark, k.floor);
        // The seams move apart by a factor of 1.2 each time. From the second seam on, y - h is the
        // seam before, so an upright joint exactly fills its course. The joints spread as well:
        // 300 below the top their spacing has doubled.
        for (double y = top + 14, h = 18; y < 768; h *= 1.2, y += h) {
            p.rect(0, y, 1024, 2.5, withAlpha(k.floorDark, 190));
            for (double x = rnd.range(0, 120); x < 1024; x += rnd.range(90, 200) * (1 + (y - top) / 300))
                p.rect(x, y - h, 2.5, h, withAlpha(k.floorDark, 170));
        }
    }
    void skirting(double y, double h) {
        // Here y is the lower edge. The tower passes 446 with its floor at 440, so the board
        // covers the last 10 rows of wall and the first 6 of floor and hides the join. For that it
        // has to follow both.
        p.rect(0, y - h, 1024, h, k.woodDark);
        p.rect(0, y - h, 1024, 3, shade(k.woodDark, 1.3));
    }
    void cornice(double y) {
        // Covers everything from the top of the picture down to y, so it belongs after the wall
        // and before lamps, rails or windows that reach into that band. Its shadow falls 5
        // further, below y.
        p.rect(0, 0, 1024, y, shade(k.wall, 0.8));
        p.rect(0, y - 10, 1024, 10, shade(k.wood, 1.1));
        p.rect(0, y, 1024, 5, withAlpha(rgb(0), 70));
    }

    // --- windows ---------------------------------------------------------------------------
    void view(double x, double y, double w, double h, Sky sky) {
        // These defaults serve Day and Field; the switch replaces them for the other skies.
        Rgba top = rgb(0x6fa8dc), low = rgb(0xd4e9f7), ground = rgb(0x5d8a4e);
        switch (sky) {
            case Sky::Dusk: top = rgb(0x36305c), low = rgb(0xf0a05a), ground = rgb(0x6a3c24); break;
            case Sky::Night: top = rgb(0x0d1430), low = rgb(0x2c3d6e), ground = rgb(0x1b2438); break;
            case Sky::Snow: top = rgb(0x24325a), low = rgb(0x8fa4c8), ground = rgb(0xe8eef6); break;
            case Sky::Sea: top = rgb(0x4fa3e0), low = rgb(0xbfe6f7), ground = rgb(0x1f7fb0); break;
            case Sky::Forest: top = rgb(0x8fb8d8), low = rgb(0xf3d9a0), ground = rgb(0xb8642a); break;
            case Sky::Desert: top = rgb(0xe59a5c), low = rgb(0xf8dca0), ground = rgb(0xc9955a); break;
            default: break;
        }
        // Remembered for two uses: fillGaps drops nothing in cells that touch this box, and
        // placesRecord reports it as "sky". The box is recorded whole, even where the caller's
        // clip shows only an arch, a circle or a triangle of it.
        _skies.push_back({x, y, x + w, y + h});
        // Cairo intersects a new clip with the one in force, so this rectangle narrows an arch or
        // circle set by the caller and does not replace it. The restore at the end brings the
        // caller's clip back.
        cairo_save(p.cr());
        cairo_rectangle(p.cr(), x, y, w, h);
        cairo_clip(p.cr());
        p.vgradient(x, y, w, h, top, low);
        // Seeded by the room number and not drawn from rnd, so adding or resizing a window leaves
        // the rest of the room's draws alone. Each call starts the same sequence again: two
        // windows of equal size and sky in one room show the same scene.
        Random r("view" + std::to_string(_n));
        if (sky == Sky::Night || sky == Sky::Snow) {
            // The count follows the area, so small and large windows look equally dense: 260 by
            // 260 gives 135.2, hence 136 stars, kept to the upper 70 percent.
            for (int i = 0; i < w * h / 500; ++i)
                p.ellipse(x + r.range(0, w), y + r.range(0, h * 0.7), 1.2, 1.2, rgb(0xffffff, 200));
        }
        // The outline starts and ends at the lower corners, with a ridge between 60 and 72 percent
        // of the way down. Its points run past the right edge, where the clip cuts them. They are
        // drawn from r even for the sea, which does not use them, so the later draws do not depend
        // on that choice.
        std::vector<PointF> hill{{x, y + h}};
        for (double t = 0; t <= w + 20; t += 20) hill.push_back({x + t, y + h * 0.72 - r.range(0, h * 0.12)});
        hill.push_back({x + w, y + h});
        if (sky == Sky::Sea) {
            p.rect(x, y + h * 0.62, w, h * 0.38, ground);
            for (int i = 0; i < 20; ++i) {
                const double wx = x + r.range(0, w), wy = y + h * r.range(0.66, 0.98);
                p.line(wx, wy, wx + 18, wy, 2, rgb(0xe8f6ff, 170));
            }
        } else {
            p.polygon(hill, ground);
            if (sky == Sky::Forest || sky == Sky::Field || sky == Sky::Day) {
                // About one tree for every 14 of width, rooted around the ridge line and painted
                // over the hill. The hue tells the seasons apart: 10 to 45 for Forest, 90 to 130
                // for Day and Field.
                for (int i = 0; i < w / 14; ++i) {
                    const double tx = x + r.range(0, w), ty = y + h * r.range(0.62, 0.8);
                    const Rgba leaf = sky == Sky::Forest ? hsv(r.range(10, 45), 0.8, r.range(0.6, 0.9))
                                                         : hsv(r.range(90, 130), 0.55, r.range(0.35, 0.55));
                    p.ellipse(tx, ty, r.range(10, 20), r.range(14, 26), leaf);
                }
            }
            // The flakes come last so that they fall in front of the hill as well; the stars above
            // were painted before it and are hidden where it rises.
            if (sky == Sky::Snow) {
                for (int i = 0; i < w * h / 300; ++i)
                    p.ellipse(x + r.range(0, w), y + r.range(0, h), 1.8, 1.8, rgb(0xffffff, 230));
            }
        }
        cairo_restore(p.cr());
    }
    void window(double x, double y, double w, double h, Sky sky, bool arched = false, bool curtains = true) {
        // An arch uses half the width as its corner radius. The frame is 12 larger on each side
        // and its radius grows by the same 12, so the wood keeps an even width around the curve.
        const double r = arched ? w / 2 : 4;
        p.set(k.woodDark);
        p.roundRectPath(x - 12, y - 12, w + 24, h + 24, r + 12);
        cairo_fill(p.cr());
        // The view and its glow are painted inside the pane's clip. The restore must come before
        // the bars, the sill and the curtains, or those that reach beyond the pane would be cut
        // off.
        cairo_save(p.cr());
        p.roundRectPath(x, y, w, h, r);
        cairo_clip(p.cr());
        view(x, y, w, h, sky);
        p.glow(x + w / 2, y + h / 2, w * 0.7, h * 0.7, withAlpha(k.light, 60));
        cairo_restore(p.cr());
        p.rect(x + w / 2 - 4, y, 8, h, k.wood);
        p.rect(x, y + h * 0.55 - 4, w, 8, k.wood);
        // The sill, and the light the window throws into the room.
        p.rect(x - 22, y + h + 8, w + 44, 14, shade(k.wood, 1.1));
        p.rect(x - 22, y + h + 22, w + 44, 5, withAlpha(rgb(0), 80));
        if (curtains) {
            // The panels hang beside the opening, from x - 50 to x - 2 and from x + w + 2 to x + w
            // + 50, so they hide none of the view. Their upper end lies at y - 30, and the rail
            // painted afterwards at y - 38 crosses above it.
            for (int side = 0; side < 2; ++side) {
                const double cx = side ? x + w + 2 : x - 50;
                std::vector<PointF> drape{{cx, y - 30}, {cx + 48, y - 30}, {cx + (side ? 20 : 40), y + h * 0.6},
                                          {cx + 48, y + h + 40}, {cx, y + h + 40}};
                p.polygon(drape, k.cloth);
                for (double f = 8; f < 44; f += 12) p.line(cx + f, y - 28, cx + f * 0.8, y + h + 36, 3, shade(k.cloth, 0.78));
            }
            p.rect(x - 70, y - 38, w + 140, 9, k.woodDark);
        }
    }
    void porthole(double cx, double cy, double r, Sky sky) {
        p.ellipse(cx, cy, r + 16, r + 16, rgb(0xb08d3c));
        p.ellipse(cx, cy, r + 9, r + 9, rgb(0x6b5220));
        cairo_save(p.cr());
        // The circle becomes the clip, and view() then gets the square around it, since it works
        // in rectangles. Fillers therefore also stay out of the square's corners, where wall is
        // showing.
        cairo_arc(p.cr(), cx, cy, r, 0, 2 * M_PI);
        cairo_clip(p.cr());
        view(cx - r, cy - r, 2 * r, 2 * r, sky);
        cairo_restore(p.cr());
        // Eight studs, 45 degrees apart, on the brass rim: for a radius of 80 they sit at 92,
        // between the dark ring's edge at 89 and the outer edge at 96.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.ellipse(cx + std::cos(a) * (r + 12), cy + std::sin(a) * (r + 12), 3, 3, rgb(0xe8d08a));
        }
    }

    // --- furniture (each asks for the clutter that belongs on it) ---------------------------
    void shelf(double x, double y, double w, int things) {
        p.rect(x, y, w, 10, k.wood);
        p.rect(x, y + 10, w, 4, k.woodDark);
        p.rect(x, y + 14, w, 6, withAlpha(rgb(0), 60));
        for (double bx : {x + 14, x + w - 24}) p.polygon({{bx, y + 14}, {bx + 10, y + 14}, {bx + 10, y + 36}}, k.woodDark);
        // The line lies 2 below the board's upper edge, so things overlap the wood slightly and do
        // not seem to float. Nothing is drawn here; standOn queues jobs, and the clutter appears
        // in finish().
        standOn(x + 4, x + w - 4, y + 2, things);
    }
    // An open cabinet of shelves, with things on every shelf.
    void shelves(double x, double y, double w, double h, int rows, int perRow) {
        p.rect(x, y, w, h, k.woodDark);
        p.rect(x + 8, y + 8, w - 16, h - 8, shade(k.woodDark, 0.55));
        // The boards sit at y + r * rowH. With y 140, h 310 and 3 rows, rowH is about 100.7 and
        // the boards are at about 240.7, 341.3 and 442.
        const double rowH = (h - 8) / rows;
        for (int r = 1; r <= rows; ++r) {
            const double sy = y + 8 + r * rowH - 8;
            p.vgradient(x + 8, sy - rowH + 8, w - 16, 30, withAlpha(rgb(0), 90), withAlpha(rgb(0), 0));
            p.rect(x + 4, sy, w - 8, 9, k.wood);
            // The lowest board gets things only when it lies above 552, 40 short of the seen
            // band's end, so that clutter is not spent where the item panel covers it. The upper
            // boards are filled without this test.
            if (r < rows || sy < kSeenBottom - 40) standOn(x + 10, x + w - 10, sy + 2, perRow);
        }
        p.rect(x - 6, y - 12, w + 12, 14, k.wood);
        // The cabinet's top takes about half as many as a shelf, and the added 1 keeps it from
        // being bare: 3 per row gives 2 here, which standOn raises to 3.
        standOn(x, x + w, y - 10, perRow / 2 + 1);
    }
    void bookcase(double x, double y, double w, double h, int rows) {
        p.rect(x, y, w, h, k.woodDark);
        // A row has to be more than 28 high, because books range from half the row to the row less
        // 14. The tower's 330 by 3 gives 106, hence books 53 to 92 tall.
        const double rowH = (h - 12) / rows;
        for (int r = 0; r < rows; ++r) {
            const double top = y + 6 + r * rowH, bottom = top + rowH - 8;
            p.rect(x + 6, top, w - 12, rowH - 8, shade(k.woodDark, 0.5));
            double bx = x + 8;
            while (bx < x + w - 14) {
                const double bw = rnd.range(7, 15), bh = rnd.range(rowH * 0.5, rowH - 14);
                // In about one step in seven a gap of 50 to 80 replaces the book. A gap too close
                // to the right side stays empty, but bx moves on all the same, so the loop ends.
                // The book size drawn just before is dropped, which keeps the order of draws the
                // same in both branches.
                if (rnd.chance(0.14)) {  // a gap, with a thing standing in it
                    const double gap = rnd.range(50, 80);
                    if (bx + gap < x + w - 8) standIn(bx + 2, bx + gap - 2, bottom, 1);
                    bx += gap;
                    continue;
                }
                const Rgba spine = hsv(rnd.range(0, 360), rnd.range(0.3, 0.6), rnd.range(0.3, 0.6));
                p.rect(bx, bottom - bh, bw, bh, spine);
                p.rect(bx, bottom - bh + 6, bw, 2, shade(spine, 1.3));
                bx += bw + 1;
            }
            p.rect(x + 4, bottom, w - 8, 7, k.wood);
        }
    }
    void table(double x, double top, double w, double legs, Rgba cloth, int things) {
        // Painted from the floor upwards: shadow, legs, cloth, then the board that covers the
        // cloth's upper edge. The parameter top is close to the board's upper edge, and legs is
        // the length of the legs beneath it.
        p.ellipse(x + w / 2, top + legs + 6, w * 0.55, 14, withAlpha(rgb(0), 70));
        p.rect(x + 14, top + 14, 14, legs, k.woodDark);
        p.rect(x + w - 28, top + 14, 14, legs, k.woodDark);
        p.rect(x + w * 0.3, top + 14, 10, legs * 0.8, shade(k.woodDark, 0.8));
        // A colour with alpha 0, such as rgb(0, 0), means a bare table; its red, green and blue
        // values are then ignored.
        if (cloth.a) {
            p.polygon({{x - 8, top}, {x + w + 8, top}, {x + w + 18, top + 60}, {x - 18, top + 60}}, cloth);
            // The folds fan outwards from the middle. For a table at x 330 with w 330, the lower
            // end of the fold at the left edge is shifted by -3, one at the middle by 0, and those
            // near the right edge by almost +3.
            for (double f = x; f < x + w; f += 26) p.line(f, top + 4, f - 6 * (x + w / 2 - f) / w, top + 58, 2, shade(cloth, 0.85));
        }
        p.rect(x - 10, top - 6, w + 20, 16, k.wood);
        p.rect(x - 10, top + 10, w + 20, 4, k.woodDark);
        standOn(x, x + w, top - 4, things);
    }
    // A closed cabinet or counter with drawers; things stand on top.
    void cabinet(double x, double top, double w, double h, int things) {
        p.ellipse(x + w / 2, top + h, w * 0.55, 10, withAlpha(rgb(0), 70));
        p.rect(x, top, w, h, k.wood);
        // One column of fronts for each full 110 of width: 340 gives 3. At least one is kept,
        // because the column count is a divisor below. The height should exceed 40, since each of
        // the two rows loses its share of the margins.
        const int cols = std::max(1, static_cast<int>(w / 110));
        for (int c = 0; c < cols; ++c) {
            const double dx = x + 10 + c * (w - 20) / cols, dw = (w - 20) / cols - 8;
            for (int r = 0; r < 2; ++r) {
                const double dy = top + 14 + r * (h - 24) / 2, dh = (h - 24) / 2 - 8;
                p.rect(dx, dy, dw, dh, shade(k.wood, 0.88));
                p.frame(dx, dy, dw, dh, 3, k.woodDark);
                p.ellipse(dx + dw / 2, dy + 12, 5, 4, rgb(0xd9b04a));
            }
        }
        p.rect(x - 8, top - 10, w + 16, 12, k.woodDark);
        standOn(x, x + w, top - 8, things);
    }
    void rug(double cx, double cy, double rx, double ry, Rgba a, Rgba b) {
        p.ellipse(cx, cy, rx, ry, shade(a, 0.6));
        p.ellipse(cx, cy, rx - 10, ry - 5, a);
        p.ellipse(cx, cy, rx * 0.72, ry * 0.72, b);
        p.ellipse(cx, cy, rx * 0.45, ry * 0.45, a);
    }
    void beam(double x0, double y0, double x1, double y1, double width) {
        // Three strokes in a fixed order: the shadow shifted down by 40 percent of the width, the
        // beam itself, then a thin light line along its upper side.
        p.line(x0, y0 + width * 0.4, x1, y1 + width * 0.4, width, withAlpha(rgb(0), 70));
        p.line(x0, y0, x1, y1, width, k.woodDark);
        p.line(x0, y0 - width * 0.25, x1, y1 - width * 0.25, width * 0.3, shade(k.woodDark, 1.25));
    }
    void crate(double x, double bottom, double w, double h, int things) {
        // Placed by its bottom edge, unlike the table and the cabinet, so crates of different
        // heights can share a floor line. Things stand at bottom - h + 2, on the lid.
        p.rect(x, bottom - h, w, h, shade(k.wood, 1.15));
        for (double y = bottom - h; y < bottom; y += h / 3) p.rect(x, y, w, 2, k.woodDark);
        p.frame(x, bottom - h, w, h, 6, k.woodDark);
        p.line(x + 6, bottom - 6, x + w - 6, bottom - h + 6, 6, k.woodDark);
        standOn(x, x + w, bottom - h + 2, things);
    }
    void barrel(double cx, double bottom, double w, double h) {
        p.ellipse(cx, bottom, w * 0.55, 10, withAlpha(rgb(0), 80));
        p.set(k.wood);
        // A unit circle drawn under this scaling becomes an ellipse of w by h. The transform is
        // undone before the path is used, and the path survives because Cairo does not keep it in
        // the saved state; later drawing is back in picture coordinates.
        cairo_save(p.cr());
        cairo_translate(p.cr(), cx, bottom - h / 2);
        cairo_scale(p.cr(), w / 2, h / 2);
        cairo_arc(p.cr(), 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(p.cr());
        // The gradients and hoops are plain rectangles wider or squarer than the barrel; this clip
        // gives them its outline.
        cairo_clip(p.cr());
        p.hgradient(cx - w / 2, bottom - h, w, h, shade(k.wood, 0.6), shade(k.wood, 0.6));
        p.hgradient(cx - w / 2, bottom - h, w / 2, h, shade(k.wood, 0.6), shade(k.wood, 1.15));
        p.hgradient(cx, bottom - h, w / 2, h, shade(k.wood, 1.15), shade(k.wood, 0.6));
        for (double t : {0.18, 0.82}) p.rect(cx - w, bottom - h * t - 5, 2 * w, 10, rgb(0x3a3a3a));
        // Drops the whole clip and not just the barrel's, so a barrel must not be drawn while a
        // caller has a clip of its own in force.
        cairo_reset_clip(p.cr());
    }
    void lampGlow(double cx, double cy, double r) {
        // Only noted here and painted by finish() over the completed structure, so a lamp may be
        // placed before the furniture it lights.
        _lights.push_back({cx, cy, r});
    }
    void hangingLamp(double x, double y, Rgba shadeColour) {
        p.line(x, 0, x, y - 30, 3, k.woodDark);
        p.polygon({{x - 46, y}, {x + 46, y}, {x + 20, y - 34}, {x - 20, y - 34}}, shadeColour);
        p.ellipse(x, y + 2, 26, 7, rgb(0xfff2b0));
        // The pool's centre lies 40 below the shade, so the light spreads into the room and not up
        // the cord.
        lampGlow(x, y + 40, 260);
    }

    // --- clutter ---------------------------------------------------------------------------
    // Things standing side by side on a line (a shelf, a table, the floor), overlapping a little,
    // some leaning, bottoms on the line.
    void standOn(double x0, double x1, double y, int count) {
        // Dense: about one and a half times what a tidy room would hold.
        count = count + (count + 1) / 2;
        // After the raise 1 has become 2, 5 has become 8, and 0 is still 0. An empty or very
        // narrow line returns before it is recorded, so it does not appear among the resting
        // places either.
        if (count <= 0 || x1 - x0 < 20) return;
        _places.push_back({Place::Stand, x0, y, x1, y});
        // An even step with up to 30 percent of jitter either way keeps neighbours in order from
        // left to right. Queued in that order, a thing covers part of the one to its left. About
        // three in ten lean by up to 18 degrees, the others by no more than 5.
        const double step = (x1 - x0) / count;
        for (int i = 0; i < count; ++i) {
            const double cx = x0 + step * (i + 0.5) + rnd.range(-step * 0.3, step * 0.3);
            const double scale = rnd.range(0.75, 1.1), turn = rnd.chance(0.3) ? rnd.range(-18, 18) : rnd.range(-5, 5);
            _jobs.push_back({Job::Stand, cx, y, scale, turn});
        }
    }
    // Things standing in a narrow gap (between books).
    void standIn(double x0, double x1, double y, int count) {
        if (count > 0) _places.push_back({Place::Stand, x0, y, x1, y});
        // Here the scale field carries the width of the gap, which finish() turns into a real
        // scale once it knows the picture. The count is not raised, and the jobs share one middle,
        // so more than one would lie on top of each other.
        for (int i = 0; i < count; ++i) _jobs.push_back({Job::Fit, (x0 + x1) / 2, y, (x1 - x0), 0});
    }
    // Things lying about in an area at any angle (a floor, a table top, a heap).
    void scatter(double x0, double y0, double x1, double y1, int count, double lo = 0.8, double hi = 1.15) {
        // The count is doubled, so 6 queues 12 things. The area is recorded once, while the jobs
        // are built in a list of their own and sorted before they join the rest.
        count *= 2;
        if (count > 0) _places.push_back({Place::Lie, x0, y0, x1, y1});
        std::vector<Job> jobs;
        for (int i = 0; i < count; ++i)
            jobs.push_back({Job::Lie, rnd.range(x0, x1), rnd.range(y0, y1), rnd.range(lo, hi), rnd.range(-70, 70)});
        // Far ones first, so nearer things overlap them.
        std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.y < b.y; });
        // Sorting covers just this group. Between groups the order of the calls decides, so a
        // scatter placed after a table lies in front of the things on it.
        _jobs.insert(_jobs.end(), jobs.begin(), jobs.end());
    }
    // Things hanging from hooks on a rail.
    void hang(double x0, double x1, double y, int count) {
        p.rect(x0 - 10, y - 6, x1 - x0 + 20, 8, k.woodDark);
        // The recorded line and the jobs share y + 8, near the lower end of the hooks, which reach
        // y + 10. Unlike standOn and scatter this keeps the count as given. The place is recorded
        // even for a count of 0.
        _places.push_back({Place::Hang, x0, y + 8, x1, y + 8});
        const double step = (x1 - x0) / count;
        for (int i = 0; i < count; ++i) {
            const double hx = x0 + step * (i + 0.5);
            p.line(hx, y, hx, y + 10, 3, rgb(0x404040));
            _jobs.push_back({Job::Hang, hx, y + 8, rnd.range(0.75, 1.0), rnd.range(-14, 14)});
        }
    }

    // Pools of light and darker corners on the structure, then the clutter over them.
    Canvas finish() {
        // Meant to run once, after the room function: the light, the darkening and the clutter are
        // painted onto the surface for good. The lamps' pools come first and the darkening goes
        // over them.
        for (const auto& l : _lights) p.glow(l.x, l.y, l.r, l.r * 0.8, withAlpha(k.light, 70));
        cairo_t* cr = p.cr();
        // Clear within 260 of (512, 340), then darker out to an alpha of 0.45 at 760. A lower
        // corner lies about 667 away and so gets about 0.45 * (667 - 260) / 500 = 0.37.
        cairo_pattern_t* shadeOut = cairo_pattern_create_radial(512, 340, 260, 512, 340, 760);
        cairo_pattern_add_color_stop_rgba(shadeOut, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(shadeOut, 1, 0.05, 0.03, 0.02, 0.45);
        cairo_set_source(cr, shadeOut);
        cairo_paint(cr);
        cairo_pattern_destroy(shadeOut);
        // Needs the complete list of jobs to know what is bare, so it runs after the furniture and
        // before the first job is painted. Its own jobs go to the end of the list and are drawn on
        // top.
        fillGaps();
        std::vector<std::string> used;
        // Keeps, for each picture, the smallest and largest size it was given, as the longer side
        // in pixels.
        std::map<std::string, std::pair<double, double>> drawn;
        size_t next = 0;
        for (const Job& j : _jobs) {
            if (_pool.empty()) break;
            // The index moves on for each job and wraps around, so things repeat only once the
            // pool is used up, apart from the themed ones that are in it twice.
            const json& e = *_pool[next++ % _pool.size()];
            const Canvas& pic = picture(e);
            // An object that could not be painted costs its job: the place stays empty and the
            // next job takes the next entry.
            if (pic.empty()) continue;
            const std::string name = e.value("name", "");
            if (std::find(used.begin(), used.end(), name) == used.end()) used.push_back(name);
            const double w = pic.width(), h = pic.height(), longer = std::max(w, h);
            // Its size follows what the thing is and how far back it rests, a little varied.
            const double bottom = j.kind == Job::Hang ? j.y + h : j.kind == Job::Lie ? j.y + longer * 0.35 : j.y;
            // The scale is not known yet, since it depends on the depth, so the bottom above is
            // estimated from the unscaled picture. The limits apply to the longer side in pixels;
            // when hi is not positive there are none, and the job's own scale is used.
            const auto [lo, hi] = _art.sizeRange(e);
            double s = j.scale;
            if (hi > 0) {
                // The job's scale becomes a small variation: 0.75 gives about 0.96 and 1.1 gives
                // 1.045. With a longer side of 200 and a size of 90 at this depth, 1.1 leads to
                // 94.05 / 200 = 0.47, if the limits allow it. Fit is left out because its scale
                // field holds a width.
                const double jitter = 1 + (j.kind == Job::Fit ? 0.0 : (j.scale - 0.92) * 0.25);
                s = std::clamp(_art.sizeAt(e, depthAt(bottom)) * jitter, lo, hi) / longer;
            }
            if (hi > 0) {
                // emplace does nothing when the name is present already, so the first drawing sets
                // both ends and later ones widen them.
                auto [at, added] = drawn.emplace(name, std::make_pair(s * longer, s * longer));
                at->second = {std::min(at->second.first, s * longer), std::max(at->second.second, s * longer)};
            }
            switch (j.kind) {
                // Both kinds rest on j.y, so the centre goes half the scaled height above it. For
                // a gap of 50, a picture of 100 by 200, s 0.6 and a lower limit of 60, the fit is
                // min(0.6, 0.5) = 0.5, which stays because 60 / 200 = 0.3 is less.
                case Job::Stand:
                case Job::Fit: {
                    // Between books: as narrow as the gap, but never below its class.
                    if (j.kind == Job::Fit) s = std::max(std::min(s, j.scale / w), lo / longer);
                    // The contact shadow is painted before its picture, so it lies under this
                    // thing but over those drawn earlier.
                    p.ellipse(j.x, j.y, w * s * 0.42, 4 + h * s * 0.04, withAlpha(rgb(0x1a1008), 70));
                    p.picture(pic, j.x, j.y - h * s / 2, s, j.turn);
                    break;
                }
                case Job::Lie:
                    p.ellipse(j.x + 3, j.y + h * s * 0.3, w * s * 0.45, h * s * 0.16, withAlpha(rgb(0x1a1008), 60));
                    p.picture(pic, j.x, j.y, s, j.turn);
                    break;
                case Job::Hang:
                    // j.y is the top here, so the centre goes half the scaled height below it.
                    // There is no shadow, as the thing does not rest on a surface.
                    p.picture(pic, j.x, j.y + h * s / 2, s, j.turn);
                    break;
            }
        }
        // Sorted so that the report does not depend on the order of drawing. Both collections are
        // moved out on the next line and must not be read after it.
        std::sort(used.begin(), used.end());
        _art.noteClutter(_n, std::move(used), std::move(drawn));
        _art.notePlaces(_n, placesRecord());
        return p.canvas();
    }

private:
    // Wherever the furniture left a stretch of the seen band bare, a thing pinned to the wall or
    // dropped on the floor, so that no object the game places there stands alone.
    void fillGaps() {
        // The band is divided into 10 columns of 112 and 5 rows of 96, covering y 84 to 564. The
        // tenth column starts at 1008, so most of it lies outside the picture.
        constexpr double cw = 112, ch = 96;
        const int cols = static_cast<int>(std::ceil(1024 / cw)), rows = static_cast<int>((kSeenBottom - kSeenTop) / ch);
        std::vector<bool> taken(static_cast<size_t>(cols * rows), false);
        for (const Job& j : _jobs) {
            // A job's y is a bottom, a top or a middle depending on its kind; shifting by 34
            // estimates the middle. A thing standing at x 400 on a line at 388 counts at y 354,
            // which is column 3, row 2 and thus cell 23.
            const double cy = j.kind == Job::Stand || j.kind == Job::Fit ? j.y - 34 : j.kind == Job::Hang ? j.y + 34 : j.y;
            const int c = static_cast<int>(j.x / cw), r = static_cast<int>((cy - kSeenTop) / ch);
            // Jobs outside the grid are ignored, which also keeps the index within the vector. One
            // job is enough to mark a cell, whatever the size of the thing.
            if (c >= 0 && c < cols && r >= 0 && r < rows) taken[static_cast<size_t>(r * cols + c)] = true;
        }
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (taken[static_cast<size_t>(r * cols + c)]) continue;
                // Nothing is left lying on a window's sky or sea.
                const double gx0 = c * cw, gy0 = kSeenTop + r * ch;
                // Touching the box is enough to skip a cell. The greenhouse's view reaches down to
                // 470 and the last row starts at 468, so nothing is filled there; the veranda's
                // ends at 460, which leaves just the last row open.
                if (std::any_of(_skies.begin(), _skies.end(), [&](const Area& a) {
                        return gx0 < a.x1 && gx0 + cw > a.x0 && gy0 < a.y1 && gy0 + ch > a.y0;
                    }))
                    continue;
                // Records the same box from which the next draws choose a spot. Capping at 1000
                // matters for the last column, where 1008 + 24 would lie outside the picture: its
                // box shrinks to the single x 1000.
                _places.push_back({Place::Gap, std::min(c * cw + 24, 1000.0), kSeenTop + r * ch + 30,
                                   std::min(c * cw + cw - 24, 1000.0), kSeenTop + r * ch + ch - 20});
                const double x = c * cw + rnd.range(24, cw - 24), y = kSeenTop + r * ch + rnd.range(30, ch - 20);
                _jobs.push_back({Job::Lie, std::min(x, 1000.0), y, rnd.range(0.75, 1.05), rnd.range(-25, 25)});
            }
        }
    }

    // A piece of clutter waiting to be painted, without saying which object it will be. The kind
    // decides how y is read: the bottom for Stand and Fit, the middle for Lie, the top for Hang.
    // The scale is a factor, except for Fit, where it is the width available.
    struct Job {
        enum Kind { Stand, Fit, Lie, Hang } kind;
        double x, y, scale, turn;
    };
    // Where the clutter rests, for the game's own objects to rest there too: a line a thing
    // stands on (its bottom at y0, its middle between x0 and x1), an area a thing lies in (its
    // middle inside), a rail a thing hangs from (its top at y0, its middle between x0 and x1),
    // and a bare stretch of wall or floor that fillGaps filled (its middle inside).
    struct Place {
        enum Kind { Stand, Lie, Hang, Gap } kind;
        double x0, y0, x1, y1;
    };
    // Each entry is an array with its kind first, but the numbers differ: "lie", "gap" and "sky"
    // give x0, y0, x1, y1, while "stand" and "hang" give x0, x1 and then the one y. The tower's
    // window sill becomes ["stand", 370, 650, 388]. A reader has to look at the kind before the
    // numbers.
    json placesRecord() const {
        json out = json::array();
        const auto whole = [](double v) { return static_cast<int>(std::lround(v)); };
        for (const Place& pl : _places) {
            if (pl.kind == Place::Lie || pl.kind == Place::Gap)
                out.push_back({pl.kind == Place::Lie ? "lie" : "gap", whole(pl.x0), whole(pl.y0), whole(pl.x1),
                               whole(pl.y1)});
            else
                out.push_back({pl.kind == Place::Stand ? "stand" : "hang", whole(pl.x0), whole(pl.x1), whole(pl.y0)});
        }
        // A window's sky or sea, where only a hanging thing may be.
        for (const Area& a : _skies) out.push_back({"sky", whole(a.x0), whole(a.y0), whole(a.x1), whole(a.y1)});
        return out;
    }
    struct Light {
        double x, y, r;
    };
    // Holds two corners, not a corner and a size, so the overlap test in fillGaps can compare
    // edges directly.
    struct Area {
        double x0, y0, x1, y1;
    };
    // An object picture as this room's clutter: in this room's light, as the room's own objects are.
    const Canvas& picture(const json& e) {
        // Painted and lit once per room, then kept, since the pool repeats entries. An empty
        // picture is kept too, so a failure is not tried again. The returned reference stays valid
        // while more pictures are added, because inserting into a std::map does not move its
        // elements.
        const std::string name = e.value("name", "");
        auto it = _pictures.find(name);
        if (it == _pictures.end()) {
            Canvas pic = paintItem(e, _art, e.value("width", 0), e.value("height", 0), name);
            it = _pictures.emplace(name, pic.empty() ? pic : inRoomLight(std::move(pic), _n)).first;
        }
        return it->second;
    }

    int _n;
    // Held by reference, so the Art must outlive the Room; the pointers in the pool also depend on
    // the symbols it hands out.
    const Art& _art;
    std::vector<const json*> _pool;
    std::map<std::string, Canvas> _pictures;
    std::vector<Job> _jobs;
    std::vector<Place> _places;
    std::vector<Light> _lights;
    std::vector<Area> _skies;
};

// Five given colours make eight: the dark forms of wall, floor and wood are derived with factors
// of 0.7, 0.62 and 0.6, so retinting a room means changing a single value for each material.
Look look(uint32_t wall, uint32_t floor, uint32_t wood, uint32_t cloth, uint32_t light) {
    Look k;
    k.wall = rgb(wall), k.wallDark = shade(k.wall, 0.7);
    k.floor = rgb(floor), k.floorDark = shade(k.floor, 0.62);
    k.wood = rgb(wood), k.woodDark = shade(k.wood, 0.6);
    k.cloth = rgb(cloth), k.light = rgb(light);
    return k;
}

// --- the rooms ------------------------------------------------------------------------------

// A country kitchen: tiled wall, a dresser of plates and jars, pans on a rail, a laid table.
void kitchen(Room& r) {
    r.plaster(0, 330);
    // Staggered rows in two colours. At y 330, 330 / 30 is 11, so the row starts at x 15; there
    // 0.5 + 11 is cut to 11, odd and cream, and the next tile at x 45 gives 12, even and blue. The
    // row below starts at 0.
    for (double y = 330; y < 450; y += 30) {
        for (double x = (static_cast<int>(y / 30) % 2) * 15; x < 1024; x += 30)
            r.p.rect(x + 1, y + 1, 28, 28, (static_cast<int>(x / 30 + y / 30) % 2) ? rgb(0xf2efe4) : rgb(0x7fa7c9));
    }
    r.floorTiles(450, rgb(0x9c4f32), rgb(0xc46a42));
    // Comes before the window, whose curtain rail at 150 - 38 = 112 then clears the cornice's
    // shadow, which ends at 105.
    r.cornice(100);
    r.window(420, 150, 220, 170, Sky::Day, false, true);
    r.shelves(40, 140, 250, 310, 3, 4);
    r.hang(680, 960, 170, 6);
    r.shelf(680, 300, 290, 5);
    r.cabinet(660, 380, 340, 110, 6);
    r.table(330, 470, 330, 110, rgb(0xd9524a, 255), 6);
    r.scatter(20, 520, 320, 590, 6);
    r.scatter(700, 520, 1000, 590, 6);
    r.hangingLamp(500, 130, rgb(0x3f6f4a));
}

// A winter study high in a tower: a tall arched window on a snowy night, star-painted walls.
void tower(Room& r) {
    r.stones(0, 440, 40, 90);
    // A night-blue wash over the finished stones. It goes before the painted stars, which would
    // otherwise be dulled by it.
    r.p.rect(0, 0, 1024, 440, withAlpha(rgb(0x1c2a55), 120));
    for (int i = 0; i < 50; ++i)
        r.p.ellipse(r.rnd.range(0, 1024), r.rnd.range(90, 420), 3, 3, rgb(0xf2d26a, 150));
    r.floorBoards(440);
    r.skirting(446, 16);
    r.window(380, 110, 260, 260, Sky::Snow, true, false);
    // The sill under this window spans y 378 to 392, so a line at 388 stands things on it. The
    // window paints the sill but queues nothing by itself.
    r.standOn(370, 650, 388, 5);
    r.hang(420, 600, 160, 3);
    r.bookcase(40, 120, 230, 330, 3);
    r.shelves(780, 140, 210, 310, 3, 3);
    r.table(300, 470, 420, 110, rgb(0x30407a), 7);
    r.rug(512, 580, 360, 60, rgb(0x3c4f8f), rgb(0x9e3b3b));
    r.scatter(40, 500, 300, 590, 7);
    r.scatter(730, 500, 1000, 590, 7);
    r.lampGlow(512, 240, 340);
}

// A haunted attic: sloping rafters, a round window on the moon, trunks and cobwebs.
void attic(Room& r) {
    r.boardsVertical(0, 470, 64);
    r.floorBoards(470);
    // The two dark corners are the slopes of the roof; the slanting beams after them cover their
    // diagonal edges.
    r.p.polygon({{0, 0}, {330, 0}, {0, 330}}, withAlpha(r.k.woodDark, 230));
    r.p.polygon({{1024, 0}, {694, 0}, {1024, 330}}, withAlpha(r.k.woodDark, 230));
    r.beam(0, 330, 360, -10, 26);
    r.beam(1024, 330, 664, -10, 26);
    r.beam(0, 150, 1024, 150, 22);
    r.porthole(512, 260, 80, Sky::Night);
    // Three webs of six threads, each fanning out from a point at y 165, just below the cross
    // beam, which is 22 wide around y 150. The rails further down, at 164, also appear to be fixed
    // to that beam.
    for (int i = 0; i < 3; ++i) {
        const double cx = i == 0 ? 150 : i == 1 ? 880 : 512, cy = 165;
        for (int s = 0; s < 6; ++s) r.p.line(cx, cy, cx + std::cos(s * 0.5) * 70, cy + std::sin(s * 0.5 + 0.3) * 60, 1, rgb(0xe8e8e8, 120));
    }
    r.hang(160, 420, 164, 4);
    r.hang(610, 870, 164, 4);
    r.crate(60, 500, 170, 110, 3);
    r.crate(250, 480, 120, 90, 2);
    r.cabinet(720, 380, 260, 110, 4);
    r.shelf(380, 390, 260, 4);
    r.scatter(20, 490, 1000, 590, 18);
    r.p.glow(512, 480, 260, 140, rgb(0xbcd0ff, 40));
}

// A log cabin in the snow: log walls, two windows on a snowy night with snow heaped on their
// sills, railed shelves, a chest of firewood.
void cabin(Room& r) {
    r.planksHorizontal(0, 460, 34);
    r.floorBoards(460);
    r.beam(0, 110, 1024, 110, 24);
    // Both windows have the same size and sky, and view() starts its generator afresh, so they
    // show the same snow scene.
    for (double x : {214.0, 674.0}) {
        r.window(x, 180, 132, 140, Sky::Snow, false, true);
        // Snow drifted against the panes and heaped on the sill.
        r.p.ellipse(x + 66, 322, 76, 16, rgb(0xf4f8ff));
        r.p.ellipse(x + 30, 314, 34, 12, rgb(0xe6eefa));
        r.p.ellipse(x + 104, 316, 30, 10, rgb(0xffffff));
    }
    r.shelf(400, 200, 220, 4);
    r.shelf(400, 320, 220, 4);
    // A thin rail 20 above the upper shelf. It belongs to the structure, so the things on that
    // shelf are later drawn in front of it.
    r.p.line(396, 180, 624, 180, 3, rgb(0xb08d3c));
    r.shelves(850, 140, 160, 320, 3, 2);
    r.hang(40, 180, 150, 3);
    r.crate(40, 470, 200, 120, 4);
    r.table(330, 470, 360, 110, rgb(0, 0), 7);
    r.scatter(20, 510, 320, 590, 6);
    r.scatter(700, 500, 1000, 590, 7);
    r.lampGlow(512, 380, 300);
}

// A greenhouse: glass panes on a green day, benches of pots, hanging baskets.
void greenhouse(Room& r) {
    r.p.rect(0, 0, 1024, 470, rgb(0xdfeede));
    // The whole glass wall is one view and is recorded as sky down to 470. The gap filler stays
    // out of it, so what fills the wall has to be queued here, through the shelves and hanging
    // rails.
    r.view(0, 0, 1024, 470, Sky::Field);
    r.p.rect(0, 0, 1024, 470, rgb(0xe6f5e8, 70));
    for (double x = 0; x <= 1024; x += 128) r.p.rect(x - 5, 0, 10, 470, rgb(0xf2f5f0));
    for (double y = 90; y < 470; y += 120) r.p.rect(0, y - 4, 1024, 8, rgb(0xf2f5f0));
    r.floorStone(470);
    // These pots are painted as structure and take nothing from the pool. They go before the
    // benches, whose boards begin at 434 and so cover the pots' feet at 440.
    for (int i = 0; i < 9; ++i) {
        const double x = 40 + i * 118 + r.rnd.range(-10, 10);
        r.p.polygon({{x, 400}, {x + 44, 400}, {x + 38, 440}, {x + 6, 440}}, rgb(0xc0683a));
        for (int l = 0; l < 7; ++l)
            r.p.ellipse(x + 22 + r.rnd.range(-24, 24), 385 - r.rnd.range(0, 40), 12, 6 + r.rnd.range(0, 8), hsv(r.rnd.range(85, 140), 0.6, 0.5));
    }
    r.table(40, 440, 400, 130, rgb(0, 0), 6);
    r.table(590, 440, 400, 130, rgb(0, 0), 6);
    r.hang(120, 420, 120, 3);
    r.hang(600, 900, 120, 3);
    r.shelf(420, 260, 190, 3);
    // Staging along the glass, so that pots and tools stand there rather than in the air.
    r.shelf(40, 250, 330, 4);
    r.shelf(650, 250, 330, 4);
    r.crate(462, 586, 110, 64, 2);
    r.scatter(20, 520, 1000, 590, 14);
    r.p.glow(512, 100, 600, 260, rgb(0xffffff, 60));
}

// An expedition tent: canvas walls between poles, a flap open on the desert, crates and a map table.
void tent(Room& r) {
    r.plaster(0, 460);
    for (double x = 0; x < 1024; x += 170) {
        r.p.polygon({{x, 0}, {x + 170, 0}, {x + 150, 460}, {x + 20, 460}}, withAlpha(r.k.wallDark, 40));
        r.p.line(x, 0, x + 10, 460, 3, withAlpha(r.k.wallDark, 120));
    }
    // The open flap: dunes under an evening sky, seen through a triangle of the canvas.
    cairo_save(r.p.cr());
    r.p.polygonPath({{392, 460}, {512, 130}, {632, 460}});
    cairo_clip(r.p.cr());
    // The view gets the box around the opening, while the triangle set as the clip shows only part
    // of it. The box as a whole counts as sky, so no filler lands on the canvas right beside the
    // flap.
    r.view(392, 130, 240, 330, Sky::Desert);
    cairo_restore(r.p.cr());
    // The turned-back flaps overlap the edges of the opening. They have to follow the restore, or
    // the triangle's clip would cut away what lies outside it.
    r.p.polygon({{380, 460}, {512, 120}, {470, 460}}, shade(r.k.wall, 0.9));
    r.p.polygon({{644, 460}, {512, 120}, {560, 460}}, shade(r.k.wall, 0.9));
    r.floorStone(460);
    r.rug(512, 560, 420, 70, rgb(0xa0432c), rgb(0xd9a441));
    r.p.rect(100, 90, 14, 380, r.k.woodDark);
    r.p.rect(910, 90, 14, 380, r.k.woodDark);
    r.hang(120, 360, 140, 4);
    r.hang(660, 900, 140, 4);
    r.crate(30, 480, 150, 110, 3);
    r.crate(190, 470, 110, 80, 2);
    r.table(660, 440, 320, 120, rgb(0, 0), 6);
    r.crate(40, 590, 160, 90, 3);
    r.scatter(220, 480, 660, 590, 12);
    r.scatter(660, 510, 1000, 590, 5);
    r.lampGlow(820, 360, 260);
}

// A wine cellar: brick vaults, barrels along the wall, a rack of bottles, one warm lamp.
void cellar(Room& r) {
    r.stones(0, 470, 26, 60);
    // The recesses and the arches take two passes: an arch reaches about 191 from its centre,
    // beyond the 170 of its recess, and a dark recess painted later would cover part of the
    // neighbouring arch.
    for (double cx : {170.0, 512.0, 854.0}) {
        r.p.ellipse(cx, 260, 170, 150, withAlpha(rgb(0x140c08), 160));
        r.p.rect(cx - 170, 260, 340, 210, withAlpha(rgb(0x140c08), 160));
    }
    for (double cx : {170.0, 512.0, 854.0}) {
        r.p.set(r.k.wall);
        cairo_set_line_width(r.p.cr(), 22);
        // From pi to 2 pi is the upper half of the circle, because y grows downwards in Cairo.
        cairo_arc(r.p.cr(), cx, 260, 180, M_PI, 2 * M_PI);
        cairo_stroke(r.p.cr());
    }
    r.floorStone(470);
    r.barrel(100, 470, 150, 160);
    r.barrel(250, 470, 150, 160);
    // The third barrel sits on the other two: its foot at 330 lies 20 below their tops at 310, and
    // being drawn later it overlaps them.
    r.barrel(175, 330, 140, 140);
    r.standOn(110, 240, 262, 2);
    r.shelves(420, 150, 190, 320, 4, 3);
    r.cabinet(700, 380, 300, 90, 6);
    r.shelf(710, 240, 290, 5);
    r.scatter(20, 490, 1000, 590, 16);
    r.hangingLamp(512, 120, rgb(0x5a3a22));
}

// A veranda at the edge of the woods in autumn: posts, a rail, the forest at dusk behind.
void veranda(Room& r) {
    r.view(0, 0, 1024, 460, Sky::Forest);
    r.p.rect(0, 0, 1024, 90, r.k.woodDark);
    r.beam(0, 96, 1024, 96, 24);
    for (double x : {30.0, 350.0, 674.0, 994.0}) r.p.rect(x - 14, 90, 28, 380, r.k.wood);
    r.p.rect(0, 360, 1024, 14, r.k.wood);
    for (double x = 10; x < 1024; x += 34) r.p.rect(x, 374, 10, 96, shade(r.k.wood, 0.9));
    r.floorBoards(470);
    // Three separate lines, one for each stretch of rail between the posts, so that nothing stands
    // in front of a post. The rail begins at 360, and 362 sets things slightly into it.
    r.standOn(50, 330, 362, 5);
    r.standOn(370, 650, 362, 5);
    r.standOn(700, 980, 362, 5);
    r.hang(100, 330, 120, 3);
    r.hang(700, 930, 120, 3);
    r.table(380, 480, 260, 100, rgb(0xc8792f), 5);
    r.crate(40, 540, 160, 90, 3);
    r.crate(820, 550, 170, 100, 3);
    r.scatter(200, 510, 820, 590, 10);
    r.p.glow(512, 300, 600, 240, rgb(0xffb060, 40));
}

// A naturalist's study: green walls, a glass-fronted specimen cabinet, a desk under a lamp.
void study(Room& r) {
    r.diamonds(0, 460, 52, withAlpha(rgb(0x1f3a24), 70));
    r.floorBoards(460);
    r.cornice(100);
    r.skirting(464, 20);
    r.shelves(40, 130, 280, 340, 4, 4);
    // No framed pictures here: the room asks for a photo.
    r.shelf(370, 190, 300, 5);
    r.hang(380, 660, 290, 5);
    r.window(740, 150, 180, 200, Sky::Day, true, false);
    // The sill lies at 358 to 372 and reaches from 718 to 942, so this line keeps its things
    // within it.
    r.standOn(720, 940, 368, 4);
    r.table(360, 440, 340, 130, rgb(0, 0), 7);
    r.cabinet(760, 420, 230, 100, 4);
    r.rug(530, 590, 380, 50, rgb(0x6b3a2a), rgb(0xc49a56));
    r.scatter(30, 500, 340, 590, 7);
    r.hangingLamp(530, 180, rgb(0x2e6b3c));
}

// A curio shop from the far east: red lacquer, a wall of cubbies, paper lanterns, a counter.
void curios(Room& r) {
    r.stripes(0, 460, 80, withAlpha(rgb(0x5a0c0c), 60));
    r.floorTiles(460, rgb(0x3a2418), rgb(0x5a3a26));
    r.cornice(96);
    // A wall of cubbies, a thing in each.
    const double x0 = 40, y0 = 120, cw = 96, ch = 88;
    r.p.rect(x0 - 8, y0 - 8, cw * 5 + 16, ch * 4 + 16, r.k.woodDark);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            const double x = x0 + col * cw, y = y0 + row * ch;
            r.p.rect(x + 4, y + 4, cw - 8, ch - 8, shade(r.k.woodDark, 0.5));
            // The line lies 2 above the lower edge of the dark recess. Each call asks for 1, which
            // standOn raises to 2, so a cubby 80 wide has two things about 40 apart. The 20
            // cubbies queue the first 40 jobs and so take the front of the pool.
            r.standOn(x + 8, x + cw - 8, y + ch - 6, 1);
        }
    }
    for (double x : {640.0, 760.0, 880.0}) {
        r.p.line(x, 96, x, 140, 2, rgb(0x202020));
        r.p.ellipse(x, 170, 34, 42, rgb(0xd83a2a));
        r.p.rect(x - 20, 126, 40, 8, rgb(0x2a1a10));
        r.p.rect(x - 20, 208, 40, 8, rgb(0x2a1a10));
        r.lampGlow(x, 170, 120);
    }
    r.shelf(600, 290, 390, 6);
    r.cabinet(580, 400, 420, 110, 8);
    r.scatter(20, 500, 560, 590, 10);
    r.scatter(600, 530, 1000, 590, 5);
}

// A barn workshop: upright boards, a wall of tools, a workbench, hay, the door open on a field.
void workshop(Room& r) {
    r.boardsVertical(0, 470, 52);
    r.floorStone(470);
    r.beam(0, 100, 1024, 100, 26);
    // The frame shows as a border of 14 around the view, which is inset by that much on the left,
    // right and top. The brace across the opening comes after the view so that it stays visible.
    r.p.rect(720, 120, 260, 350, r.k.woodDark);
    r.view(734, 134, 232, 336, Sky::Field);
    r.p.line(734, 134, 966, 470, 8, withAlpha(r.k.woodDark, 160));
    // The tool wall: a pegboard with things hung on it.
    r.p.rect(60, 130, 520, 220, rgb(0xc9a87a));
    for (double y = 140; y < 350; y += 18) {
        for (double x = 70; x < 580; x += 18) r.p.ellipse(x, y, 2, 2, rgb(0x7a5a3a));
    }
    r.hang(80, 560, 150, 7);
    r.hang(80, 560, 260, 7);
    r.table(60, 420, 520, 150, rgb(0, 0), 9);
    r.p.roundRect(620, 470, 150, 100, 18, rgb(0xd9b45a));
    for (int i = 0; i < 30; ++i)
        r.p.line(630 + r.rnd.range(0, 130), 480 + r.rnd.range(0, 80), 630 + r.rnd.range(0, 130), 480 + r.rnd.range(0, 80), 1.5, rgb(0xb08d3c));
    // The bale's top is at 470 and this line lies 4 below it, so the things seem to sink a little
    // into the hay.
    r.standOn(630, 760, 474, 2);
    r.hang(760, 950, 160, 4);
    r.crate(790, 480, 170, 120, 3);
    r.scatter(20, 520, 1000, 590, 14);
    r.hangingLamp(320, 100, rgb(0x3a3a3a));
}

// A playroom: a pastel wall with painted stars, toy cubbies, a bed, a bright rug.
void playroom(Room& r) {
    r.plaster(0, 450);
    for (int i = 0; i < 28; ++i) {
        const double x = r.rnd.range(0, 1024), y = r.rnd.range(100, 420), s = r.rnd.range(8, 16);
        r.p.ellipse(x, y, s, s, hsv(r.rnd.range(0, 360), 0.35, 0.95, 140));
    }
    r.floorBoards(450);
    r.skirting(452, 14);
    r.window(420, 140, 190, 170, Sky::Day, false, true);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const double x = 40 + col * 100, y = 130 + row * 110;
            r.p.rect(x, y, 96, 106, hsv(col * 70 + row * 40, 0.5, 0.85));
            r.p.rect(x + 6, y + 6, 84, 94, hsv(col * 70 + row * 40, 0.45, 0.6));
            // Three by three compartments with 2 asked for in each, which standOn raises to 3, so
            // this wall alone queues 27 jobs.
            r.standOn(x + 8, x + 88, y + 98, 2);
        }
    }
    r.p.roundRect(680, 330, 320, 160, 20, rgb(0x5a8fd0));
    r.p.roundRect(680, 300, 40, 200, 10, r.k.wood);
    r.p.roundRect(690, 330, 300, 60, 16, rgb(0xf2efe4));
    // A separate scatter for the bed, limited to the area of its pillow and cover. It queues 12
    // things; the wide scatter below stays on the floor.
    r.scatter(730, 320, 990, 380, 6);
    r.shelf(700, 210, 280, 5);
    r.rug(440, 560, 330, 70, rgb(0xf2b33a), rgb(0x5cc07a));
    r.scatter(120, 490, 780, 590, 16);
    r.standOn(400, 640, 330, 4);
}

// A parlour at midwinter: a fireplace with a garland, a decorated tree, snow at the window.
void parlour(Room& r) {
    r.stripes(0, 460, 44, withAlpha(rgb(0x6a1414), 60));
    r.floorBoards(460);
    r.cornice(96);
    r.skirting(462, 18);
    // The fireplace.
    r.p.rect(360, 260, 300, 210, rgb(0xe8dccb));
    r.p.rect(410, 320, 200, 150, rgb(0x2a1a12));
    r.p.glow(510, 440, 110, 60, rgb(0xff9a3a, 230));
    r.p.ellipse(510, 450, 70, 24, rgb(0xffcf5a));
    r.p.rect(340, 246, 340, 20, r.k.woodDark);
    for (double x = 350; x < 680; x += 24) r.p.ellipse(x, 262, 14, 10, rgb(0x2f6b34));
    r.standOn(350, 670, 248, 6);
    r.lampGlow(510, 420, 260);
    // The tree.
    for (int i = 0; i < 4; ++i) {
        // Each tier starts 80 lower and reaches 40 further to each side than the one before, and
        // covers its lower edge. The baubles follow the same shape: their spread grows from 33 at
        // the top to 110 at the last one.
        const double y = 150 + i * 80, w = 70 + i * 40;
        r.p.polygon({{880, y - 40}, {880 + w, y + 70}, {880 - w, y + 70}}, hsv(130, 0.6, 0.35 + i * 0.03));
    }
    r.p.rect(868, 470, 24, 30, r.k.woodDark);
    for (int i = 0; i < 22; ++i)
        r.p.ellipse(880 + r.rnd.range(-110, 110) * (0.3 + i / 30.0), 170 + i * 13, 5, 5, hsv(r.rnd.range(0, 360), 0.7, 0.95));
    r.scatter(760, 480, 1000, 560, 7);
    r.window(80, 150, 180, 190, Sky::Snow, true, true);
    r.standOn(60, 280, 368, 4);
    r.table(80, 470, 230, 100, rgb(0x8a1e1e), 5);
    r.rug(512, 570, 300, 50, rgb(0x2f5a34), rgb(0xb8322a));
    r.scatter(300, 500, 740, 590, 12);
}

// A village post office: a wall of pigeonholes, a counter, parcels tied with string, posters.
void postOffice(Room& r) {
    r.planksHorizontal(250, 470, 44);
    // The plaster and the planks meet at 250 without overlapping: five planks of 44 fill 250 to
    // 470 exactly, down to where the tiles start.
    r.plaster(0, 250);
    r.floorTiles(470, rgb(0x3d4a52), rgb(0x5c6b72));
    r.cornice(96);
    const double x0 = 560, y0 = 120;
    r.p.rect(x0 - 8, y0 - 8, 440, 300, r.k.woodDark);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 6; ++col) {
            const double x = x0 + col * 71, y = y0 + row * 71;
            r.p.rect(x + 3, y + 3, 65, 65, shade(r.k.woodDark, 0.5));
            // A pigeonhole has either a painted letter, with a chance of 0.4, or clutter. The
            // second case makes further draws in standOn, so changing the chance alters the random
            // details of everything after it.
            if (r.rnd.chance(0.4)) r.p.rect(x + 10, y + 40, 50, 24, rgb(0xf0e8d0));
            else r.standOn(x + 6, x + 62, y + 64, 1);
        }
    }
    for (int i = 0; i < 3; ++i) {
        const double x = 60 + i * 150, y = 130 + (i % 2) * 20;
        r.p.rect(x, y, 120, 150, hsv(i * 90 + 20, 0.3, 0.88));
        r.p.rect(x + 10, y + 14, 100, 50, hsv(i * 90 + 200, 0.45, 0.6));
        for (int l = 0; l < 4; ++l) r.p.rect(x + 12, y + 80 + l * 14, 96 - l * 14, 6, rgb(0x3a3a3a, 150));
    }
    r.cabinet(40, 380, 480, 110, 8);
    for (int i = 0; i < 3; ++i) {
        const double x = 560 + i * 140, h = 70 + i * 10;
        r.p.rect(x, 590 - h, 120, h, rgb(0xc9a06a));
        r.p.line(x + 60, 590 - h, x + 60, 590, 3, rgb(0x7a5a3a));
        r.p.line(x, 590 - h / 2, x + 120, 590 - h / 2, 3, rgb(0x7a5a3a));
    }
    r.standOn(560, 980, 520, 6);
    r.scatter(20, 520, 540, 590, 8);
}

// A circus dressing room: a striped tent wall, a mirror ringed with bulbs, a rail of costumes.
void dressingRoom(Room& r) {
    r.stripes(0, 470, 70, rgb(0xc8282a, 200));
    r.floorBoards(470);
    for (double x = 0; x < 1024; x += 70) r.p.polygon({{x, 90}, {x + 70, 90}, {x + 35, 130}}, rgb(0xf2c84a));
    r.p.rect(0, 80, 1024, 12, rgb(0xf2c84a));
    // The mirror.
    r.p.roundRect(360, 140, 300, 220, 20, rgb(0x3a2a1a));
    r.p.vgradient(380, 160, 260, 180, rgb(0xc8d8e8), rgb(0x8aa0b8));
    // Fourteen bulbs from x 370 to 650, each with a small light of radius 40. The lights overlap,
    // since the bulbs are about 21.5 apart, and merge into one bright strip.
    for (int i = 0; i < 14; ++i) {
        const double a = i / 13.0;
        r.p.ellipse(370 + a * 280, 150, 8, 8, rgb(0xfff4c0));
        r.lampGlow(370 + a * 280, 150, 40);
    }
    r.cabinet(340, 380, 340, 110, 7);
    // The rail of costumes.
    r.p.rect(40, 130, 260, 8, rgb(0x707070));
    // The costumes are painted as structure in random colours. They are not jobs, so fillGaps sees
    // the cells behind them as bare and may put a thing there.
    for (int i = 0; i < 6; ++i) {
        const double x = 60 + i * 40;
        r.p.polygon({{x - 6, 140}, {x + 30, 140}, {x + 40, 360}, {x - 16, 360}}, hsv(r.rnd.range(0, 360), 0.55, 0.6));
    }
    r.hang(740, 980, 140, 4);
    r.shelf(730, 290, 270, 5);
    r.crate(760, 480, 220, 110, 4);
    r.scatter(20, 500, 1000, 590, 16);
}

// A bungalow on an island: bamboo walls, the sea through a wide opening, rattan shelves.
void bungalow(Room& r) {
    for (double x = 0; x < 1024; x += 26) {
        r.p.hgradient(x, 0, 26, 470, shade(r.k.wall, 0.8), shade(r.k.wall, 1.1));
        for (double y = r.rnd.range(40, 100); y < 470; y += r.rnd.range(80, 140)) r.p.rect(x, y, 26, 4, r.k.wallDark);
    }
    r.p.rect(300, 110, 440, 280, r.k.woodDark);
    // Inset by 16 on the left, right and top, while the lower edges of view and frame meet at 390.
    // The palm fronds after it are painted over both.
    r.view(316, 126, 408, 264, Sky::Sea);
    for (int i = 0; i < 5; ++i) {
        const double a = -0.4 + i * 0.35;
        r.p.polygon({{330, 130}, {330 + std::cos(a) * 160, 130 + std::sin(a) * 80 + 40},
                     {330 + std::cos(a + 0.1) * 150, 130 + std::sin(a + 0.1) * 80 + 60}}, rgb(0x2f7a3a));
    }
    r.floorBoards(470);
    r.shelves(40, 140, 220, 330, 3, 3);
    r.shelves(790, 160, 200, 310, 3, 3);
    r.hang(350, 700, 150, 6);
    r.table(420, 320, 200, 70, rgb(0xd9b45a), 4);
    r.standOn(300, 740, 408, 6);
    r.rug(512, 560, 380, 60, rgb(0xd9b45a), rgb(0x2a8a8a));
    r.scatter(40, 490, 1000, 560, 14);
    r.p.glow(520, 250, 420, 220, rgb(0xfff0c8, 60));
}

// The great hall of a castle: stone walls, banners, a tall window, torches, a long table.
void castleHall(Room& r) {
    r.stones(0, 470, 44, 96);
    r.floorStone(470);
    // Woven hangings (not flags: the hall asks for a flag), bordered in gold.
    for (double x : {150.0, 870.0}) {
        // The side of the hall picks the colour, blue on the left and red on the right; the
        // diamonds are then derived from it, so they match their cloth.
        const Rgba cloth = x < 500 ? rgb(0x2a3e8a) : rgb(0x6a1e2a);
        r.p.rect(x - 70, 100, 140, 240, rgb(0xc9a24a));
        r.p.rect(x - 62, 108, 124, 224, cloth);
        for (double y = 120; y < 330; y += 22) {
            for (double dx = -50; dx <= 50; dx += 25)
                r.p.polygon({{x + dx, y - 6}, {x + dx + 6, y}, {x + dx, y + 6}, {x + dx - 6, y}}, shade(cloth, 1.35));
        }
        r.p.rect(x - 80, 94, 160, 10, r.k.woodDark);
    }
    r.window(430, 110, 170, 230, Sky::Dusk, true, false);
    for (double x : {320.0, 710.0}) {
        r.p.rect(x - 6, 220, 12, 40, r.k.woodDark);
        r.p.ellipse(x, 208, 12, 20, rgb(0xffa23a));
        r.p.ellipse(x, 212, 6, 10, rgb(0xfff0a0));
        r.lampGlow(x, 210, 200);
    }
    r.standOn(410, 620, 368, 4);
    r.shelf(200, 300, 200, 3);
    r.shelf(630, 300, 200, 3);
    r.hang(220, 380, 130, 3);
    r.hang(650, 800, 130, 3);
    r.shelf(40, 380, 220, 4);
    r.shelf(770, 380, 230, 4);
    // Ten asked for become 15 in standOn, about 41 apart along the 620 of the table.
    r.table(200, 460, 620, 120, rgb(0x5a1e22), 10);
    r.scatter(20, 520, 1000, 590, 12);
}

// A room's drawing function paired with its palette. This is not Room::Place, the resting place
// for clutter, which hides this name inside the class.
struct Place {
    void (*draw)(Room&);
    Look look;
};

// The one list that ties numbers to rooms. Both paintRoom and inRoomLight read it, so a room's
// objects are tinted by the same light as its walls and lamps.
Place placeFor(int n) {
    switch (n) {
        case 1: return {kitchen, look(0xe8cf8a, 0xc46a42, 0x8a5a32, 0x4f7fae, 0xfff0c0)};
        case 2: return {tower, look(0x4a5a86, 0x6a4a32, 0x5a3a28, 0x2a3a6a, 0xcfe0ff)};
        case 3: return {attic, look(0x7a6a5a, 0x6a5a4a, 0x5a4a3a, 0x6a6a6a, 0xbcd0ff)};
        case 4: return {cabin, look(0x9a6a3a, 0x7a5030, 0x6a4424, 0x2a4a6a, 0xffe0a0)};
        case 5: return {greenhouse, look(0xdfeede, 0x9a9488, 0x4a7a4a, 0x4a7a4a, 0xffffff)};
        case 6: return {tent, look(0xd8c49a, 0x9a7a52, 0x6a4a2a, 0x8a4a2a, 0xffd890)};
        case 7: return {cellar, look(0x9a5a3e, 0x6a5a50, 0x7a4a2a, 0x5a2a2a, 0xffc070)};
        case 8: return {veranda, look(0x8a6a4a, 0x9a6a42, 0x8a5a32, 0xc8792f, 0xffb060)};
        case 9: return {study, look(0x4f7a5a, 0x7a5232, 0x6a3e22, 0x2e5a3a, 0xfff0c0)};
        case 10: return {curios, look(0xa8302a, 0x4a2a1a, 0x3a2418, 0xd83a2a, 0xffc080)};
        case 11: return {workshop, look(0xa07040, 0x8a8070, 0x7a5030, 0x6a6a4a, 0xfff0d0)};
        case 12: return {playroom, look(0xbfe0e8, 0xd8a870, 0xe0a060, 0xf28a8a, 0xffffff)};
        case 13: return {parlour, look(0x2f6a3a, 0x8a5030, 0x5a2e1e, 0xa8242a, 0xffc080)};
        case 14: return {postOffice, look(0xd8d0b0, 0x5c6b72, 0x6a4a2a, 0x3a5a7a, 0xfff0d0)};
        case 15: return {dressingRoom, look(0xf2e6c8, 0x7a4a2a, 0x5a3a6a, 0x8a2a6a, 0xfff4c0)};
        case 16: return {bungalow, look(0xc8a868, 0xd8b478, 0x8a6a3a, 0x2a8a8a, 0xfff0c8)};
        // Stands for room 17, but other unknown numbers end here too and get the castle hall, so a
        // new room needs a case of its own above.
        default: return {castleHall, look(0x8a8478, 0x6a645a, 0x5a3a22, 0x5a1e22, 0xffb060)};
    }
}

}  // namespace

Canvas inRoomLight(Canvas pic, int n) {
    // Only the light is used here, but it comes from the same table as the room itself. The
    // picture is taken by value, so the caller's copy stays as it was unless it was moved in.
    const Look k = placeFor(n).look;
    // The room's light tints its lit parts (a dark thing keeps its own colour in any light), and
    // the side away from the light (the upper left, where the rooms' lamps and windows are) falls
    // a little into shade.
    const Rgba light = k.light;
    const int w = pic.width(), h = pic.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba c = pic.at(x, y);
            if (c.a == 0) continue;
            // Runs from 0 at the upper left to 1 at the lower right, so the brightness factor goes
            // from 1.04 down to 0.96. The max keeps a picture one pixel wide or high from dividing
            // by zero.
            const double away = 0.5 * x / std::max(1, w - 1) + 0.5 * y / std::max(1, h - 1);
            const double lit = 1.04 - 0.08 * away;
            const double bright = (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0;
            // Greys keep the faint cast that makes them steel, paper or stone.
            const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            // The tint grows with the square of the brightness, up to 0.4. A yellow of (250, 230,
            // 100) has a brightness of about 0.88 and a tint of 0.31; under a light whose blue is
            // 112 its blue falls from 100 to about 82. When the channels differ by less than a
            // fifth of the highest, the tint is 0.
            const double tinted = hi - lo < 0.2 * hi ? 0.0 : 0.4 * bright * bright;
            const auto channel = [&](uint8_t v, uint8_t t) {
                const double toward = v * (1 - tinted) + v * t / 255.0 * tinted;
                // The clamp is needed at the bright end: 255 * 1.04 is about 265, which does not
                // fit into 8 bits. Alpha is not touched, so the outline stays the same.
                return static_cast<uint8_t>(std::clamp(toward * lit, 0.0, 255.0));
            };
            c.r = channel(c.r, light.r), c.g = channel(c.g, light.g), c.b = channel(c.b, light.b);
            pic.set(x, y, c);
        }
    }
    return pic;
}

// The order is fixed: building the Room shuffles its clutter pool, the room function paints the
// structure and queues the jobs, and finish() paints the clutter and reports it to the Art. A Room
// serves one picture and is then dropped with its cache.
Canvas paintRoom(int n, const Art& art) {
    const Place place = placeFor(n);
    Room room(n, art, place.look);
    place.draw(room);
    return room.finish();
}

}  // namespace artgen
