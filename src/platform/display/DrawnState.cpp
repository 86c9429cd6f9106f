/*
 * Flattens a display tree, depth first, into a list of 64-bit words and compares it with the list
 * kept from the last drawn frame, to tell whether to draw again and which objects differ.
 * takeChanges() has read() fill the _now lists, lets findChanges() match their entries against the
 * _drawn lists, then swaps the two sets. An entry marks off one object's run of words and of weak
 * pointers, so it can be compared without the rest. The weak pointers catch an address that was
 * freed and used again, which equal words would hide.
 */
#include "platform/display/DrawnState.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <variant>

#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform {

bool DrawnState::takeChanges(const DisplayObject& root) {
    _now.clear();
    _nowLives.clear();
    _nowEntries.clear();
    read(root, false, true, -1, false);
    bool changed = !_kept || _now != _drawn;
    for (std::size_t i = 0; !changed && i < _drawnLives.size(); ++i) changed = _drawnLives[i].expired();
    _changes.now.clear();
    _changes.before.clear();
    _changes.any = changed;
    _changes.whole = !_kept;
    if (!changed) return false;
    // Has to run before the swaps, since it compares _now with _drawn. With nothing kept there is
    // nothing to match, and `whole` alone tells the caller.
    if (_kept) findChanges();
    _drawn.swap(_now);
    _drawnLives.swap(_nowLives);
    _drawnEntries.swap(_nowEntries);
    _kept = true;
    return true;
}

bool DrawnState::drawnAsOne(const DisplayObject& node) {
    return !node.filters.empty() || node.mask() || node.kind() == NodeKind::Button;
}

void DrawnState::findChanges() {
    // Objects mostly come in the order they were drawn in: each is looked for first where the one
    // before it was met, and by its address only when it is not there.
    std::unordered_map<const DisplayObject*, std::size_t> before;
    auto drawnAt = [&](const DisplayObject* node, std::size_t expected) -> std::optional<std::size_t> {
        if (expected < _drawnEntries.size() && _drawnEntries[expected].node == node) return expected;
        // Built at the first miss and used for the rest of the pass; emplace keeps the first index
        // if a node was listed twice.
        if (before.empty()) {
            before.reserve(_drawnEntries.size());
            for (std::size_t i = 0; i < _drawnEntries.size(); ++i) before.emplace(_drawnEntries[i].node, i);
        }
        const auto it = before.find(node);
        if (it == before.end()) return std::nullopt;
        return it->second;
    };
    std::vector<bool>& met = _met;
    std::vector<bool>& changed = _changed;
    met.assign(_drawnEntries.size(), false);
    changed.assign(_nowEntries.size(), false);
    // Lengths are compared first: std::equal takes its length from the new run alone and could
    // read past a shorter old one.
    auto sameWords = [this](const Entry& was, const Entry& now) {
        return was.words == now.words &&
               std::equal(_now.begin() + now.firstWord, _now.begin() + now.firstWord + now.words,
                          _drawn.begin() + was.firstWord);
    };
    auto expired = [this](const Entry& e) {
        for (uint32_t i = 0; i < e.lives; ++i) {
            if (_drawnLives[e.firstLife + i].expired()) return true;
        }
        return false;
    };
    // An object met out of the order it was drawn in swapped places with one drawn before it:
    // where they overlap, its pixels change.
    std::size_t latest = 0, expected = 0;
    bool anyMet = false;
    for (std::size_t j = 0; j < _nowEntries.size(); ++j) {
        const Entry& e = _nowEntries[j];
        const auto found = drawnAt(e.node, expected);
        // A drawn entry can be claimed once. A node that is new, or met a second time, goes into
        // `now` alone.
        if (!found || met[*found]) {
            changed[j] = true;
            _changes.now.push_back(e.node);
            continue;
        }
        const std::size_t i = *found;
        expected = i + 1;
        met[i] = true;
        const Entry& was = _drawnEntries[i];
        // Drawn A B C, now C A B: C is found at 2 and sets latest to 2, then A at 0 and B at 1 lie
        // below it and count as moved, while C does not.
        const bool moved = anyMet && i < latest;
        if (!moved) latest = i;
        anyMet = true;
        // Ancestors come first: what one of them changed reaches this one too.
        if (moved || (e.parent >= 0 && changed[std::size_t(e.parent)]) || !sameWords(was, e) ||
            expired(was)) {
            // Descendants look this flag up through their parent index. A parent's entry is added
            // before those of its children, so one pass is enough.
            changed[j] = true;
            _changes.now.push_back(e.node);
            _changes.before.push_back(e.node);
        }
    }
    // Entries left unclaimed belong to objects that are gone or no longer read on their own, such
    // as the children of a container that was hidden.
    for (std::size_t i = 0; i < _drawnEntries.size(); ++i) {
        if (!met[i]) _changes.before.push_back(_drawnEntries[i].node);
    }
    // A change no object accounts for: the whole frame, to be safe.
    if (_changes.now.empty() && _changes.before.empty()) _changes.whole = true;
}

// Kept as a bit pattern, so a NaN equals itself and does not read as a change every frame, while
// 0.0 and -0.0 count as different.
void DrawnState::number(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    word(bits);
}

// A null picture leaves a single zero word and no weak pointer. Otherwise the version follows the
// address, so the same picture with a new version reads as a change.
void DrawnState::readPicture(const std::shared_ptr<const PixelData>& picture) {
    pointer(picture.get());
    if (!picture) return;
    word(picture->version());
    _nowLives.emplace_back(picture);
}

// A flag, pointer or count comes ahead of the optional and repeated parts, so that different trees
// do not run together into the same words.
void DrawnState::read(const DisplayObject& node, bool whole, bool root, int32_t parent, bool inOne) {
    // This object's entry, unless it is drawn as part of one above it.
    const int32_t entry = inOne ? -1 : int32_t(_nowEntries.size());
    // True when the entry must stay open until the children are read: they then get no entries of
    // their own, and their words and lives count as this node's.
    const bool one = !inOne && drawnAsOne(node);
    if (!inOne)
        _nowEntries.push_back({&node, parent, uint32_t(_now.size()), 0, uint32_t(_nowLives.size()), 0});
    // Closes the entry on the words and lives read since it began.
    auto seal = [&] {
        if (entry < 0) return;
        Entry& e = _nowEntries[std::size_t(entry)];
        e.words = uint32_t(_now.size() - e.firstWord);
        e.lives = uint32_t(_nowLives.size() - e.firstLife);
    };
    pointer(&node);
    // An object that no shared_ptr owns gives an expired pointer here. If that were stored,
    // takeChanges() would report a change on each call.
    if (auto life = node.weak_from_this(); !life.expired()) _nowLives.emplace_back(std::move(life));
    const bool visible = root || node.visible();
    // Visibility goes into bit 8 and the mask flag into bit 9, above the kind. The root counts as
    // visible whatever its own flag says.
    word(uint64_t(node.kind()) | uint64_t(visible) << 8 | uint64_t(node.isMask()) << 9);
    // A hidden object draws nothing; a mask is drawn through the object it cuts.
    if (!whole && (!visible || (node.isMask() && !root))) {
        seal();
        return;
    }

    const Matrix& m = node.matrix();
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty, node.alpha()}) number(v);
    const ColorTransform& ct = node.colorTransform();
    for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier, ct.redOffset,
                     ct.greenOffset, ct.blueOffset, ct.alphaOffset})
        number(v);
    const auto& clip = node.clipRect();
    word(clip.has_value());
    if (clip) {
        for (double v : {clip->x, clip->y, clip->width, clip->height}) number(v);
    }
    pointer(node.mask().get());
    if (const auto& mask = node.mask()) {
        // Placed in its parent's space, whose ancestors may be hidden.
        const Matrix placed = mask->concatenatedMatrix();
        for (double v : {placed.a, placed.b, placed.c, placed.d, placed.tx, placed.ty}) number(v);
        // `whole` is set because a mask would otherwise stop at the early return above; `inOne`
        // makes its words part of the entry that is open now.
        read(*mask, true, false, -1, true);
    }

    word(node.filters.size());
    for (const Filter& filter : node.filters) {
        word(filter.index());
        if (const auto* glow = std::get_if<GlowFilter>(&filter)) {
            // Colour in the low 32 bits, the flags above it: 0xff0000 with knockout alone gives
            // 0x200ff0000.
            word(glow->color | uint64_t(glow->inner) << 32 | uint64_t(glow->knockout) << 33);
            for (double v : {glow->alpha, glow->blurX, glow->blurY, glow->strength}) number(v);
        } else if (const auto* shadow = std::get_if<DropShadowFilter>(&filter)) {
            word(shadow->color | uint64_t(shadow->inner) << 32 | uint64_t(shadow->knockout) << 33);
            for (double v : {shadow->distance, shadow->angle, shadow->alpha, shadow->blurX, shadow->blurY,
                             shadow->strength})
                number(v);
        } else if (const auto* matrix = std::get_if<ColorMatrixFilter>(&filter)) {
            for (double v : matrix->matrix) number(v);
        }
    }
    // Once set it holds for the whole subtree, so hidden descendants of a filtered object are read
    // in full.
    const bool wholeBelow = whole || !node.filters.empty();

    switch (node.kind()) {
        case NodeKind::Bitmap: {
            const auto& bitmap = static_cast<const Bitmap&>(node);
            readPicture(bitmap.pixelData());
            word(bitmap.smoothing);
            break;
        }
        case NodeKind::Shape:
            word(static_cast<const Shape&>(node).graphics.version());
            break;
        case NodeKind::MovieClip:
            readPicture(static_cast<const MovieClip&>(node).framePicture());
            [[fallthrough]];
        case NodeKind::Sprite:
            word(static_cast<const Sprite&>(node).graphics.version());
            break;
        case NodeKind::Text: {
            const auto& text = static_cast<const TextField&>(node);
            word(text.layoutVersion());
            for (double v : {text.boxWidth(), text.boxHeight()}) number(v);
            break;
        }
        case NodeKind::Button:
            if (const DisplayObject* shown = static_cast<const SimpleButton&>(node).currentStateObject()) {
                read(*shown, wholeBelow, false, -1, true);
            } else {
                // Stands for no state; a shown one would begin with its address, which is not
                // zero.
                word(0);
            }
            break;
        default:
            break;
    }
    // Closed before the children, so their count lies outside this object's entry. If C moves from
    // inside B to just after it, the entries read the same and only the counts differ:
    // findChanges() then has no object to name and asks for the whole frame.
    if (!one) seal();
    if (node.isContainer()) {
        const auto& children = static_cast<const DisplayObjectContainer&>(node).children();
        word(children.size());
        for (const auto& child : children) read(*child, wholeBelow, false, entry, inOne || one);
    }
    if (one) seal();
}

}  // namespace platform
