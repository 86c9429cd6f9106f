/*
 * Builds a screen's objects from its layout document and later takes them down. createScene()
 * parses the document and hands each asset node to buildAsset(), which looks up the library
 * symbol, picks a builder by type and ends with place() to position and add the result. Builders
 * and subclass hooks pass their work along in three shared members, `ob` for the asset, `c` for
 * its symbol and `it` for the object made, which hold something only while an asset is built.
 * destroy() ends clicks, events and tweens before it removes children and drops the document.
 */
#include "display/BaseDisplayObject.h"

#include "core/EventManager.h"
#include "display/Button.h"
#include "display/LayoutAttributes.h"
#include "display/SwitchButton.h"
#include "display/Text.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"

using namespace LayoutAttributes;
using platform::DisplayObject;

namespace {

void reportMissing(const std::string& symbol) {
    platform::log("BaseDisplayObject: no library symbol \"", symbol, "\"");
}

void pointerOff(DisplayObject& object) {
    if (auto* interactive = dynamic_cast<platform::InteractiveObject*>(&object))
        interactive->mouseEnabled = false;
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object))
        container->mouseChildren = false;
}

void stopOnFirstFrame(DisplayObject& object) {
    if (auto* clip = dynamic_cast<platform::MovieClip*>(&object)) clip->gotoAndStop(1);
}

}  // namespace

BaseDisplayObject::~BaseDisplayObject() = default;

platform::Library& BaseDisplayObject::library() {
    return platform::Runtime::current().library();
}

void BaseDisplayObject::createScene() {
    // No shared_ptr owns an object whose constructor is still running, so an expired weak pointer
    // shows a call made too early, when virtual calls would not yet reach the subclass.
    if (weak_from_this().expired()) {
        platform::log("BaseDisplayObject: createScene() of \"", name,
                      "\" before init(); its hooks would not run");
        return;
    }
    if (_built) {
        platform::log("BaseDisplayObject: \"", name, "\" is built once only");
        return;
    }
    // Set before the build, so a hook that calls createScene() again is turned away. A document
    // that fails to parse uses up the one build too.
    _built = true;
    // Stays a null node when the document is empty, unreadable or has another root. A null node
    // has no children, so the loop below is skipped and graphicsAdded() still runs.
    pugi::xml_node root;
    if (!_xmlA.empty()) {
        const pugi::xml_parse_result parsed = _xml.load_string(_xmlA.c_str());
        if (!parsed) {
            platform::log("BaseDisplayObject: unreadable layout of \"", name, "\": ", parsed.description());
        } else if (std::string_view(_xml.document_element().name()) != "data") {
            platform::log("BaseDisplayObject: layout of \"", name, "\" has no data root");
        } else {
            root = _xml.document_element();
        }
    }
    for (const pugi::xml_node& asset : root.children("asset")) buildAsset(asset);
    ob = {};
    c = nullptr;
    it.reset();
    graphicsAdded();
}

void BaseDisplayObject::buildAsset(const pugi::xml_node& asset) {
    // Nothing of the asset before may leak into this one.
    ob = asset;
    c = nullptr;
    it.reset();
    const std::string type = text(ob, "type");
    // These types do not name a library symbol in `name`: a switch reads `up` and `down`, a text
    // uses `name` as its registry key, and `itmulti` goes on to unknownType() with `c` null.
    if (type != "switch_btn" && type != "txt" && type != "itmulti") {
        const std::string symbol = text(ob, "name");
        const platform::SymbolDefinition* found = library().getDefinition(symbol);
        if (found && found->isDisplay())
            c = found;
        else if (!symbol.empty())
            reportMissing(symbol);  // assets of subclass types may name none
    }
    // A main button is built even without a symbol. For the types after `txt`, the test of `c`
    // comes first because buildFromSymbol() dereferences it; an `mc` whose symbol is missing
    // therefore ends in unknownType() as well.
    if (type == "main_btn")
        prepareMainBtn();
    else if (type == "switch_btn")
        buildSwitch();
    else if (type == "txt")
        buildText();
    else if (!c || !buildFromSymbol(type))
        unknownType();
    place(type);
}

// The result tells whether the type is known, not whether an object was made: a `bd` whose symbol
// is no picture returns true with `it` empty, which keeps the asset away from unknownType() and
// makes place() do nothing.
bool BaseDisplayObject::buildFromSymbol(const std::string& type) {
    const std::string symbol = c->name;
    if (type == "bd") {
        auto pixels = library().pixels(symbol);
        if (!pixels) {
            platform::log("BaseDisplayObject: library symbol \"", symbol, "\" is not a picture");
            return true;
        }
        auto bitmap = platform::make<platform::Bitmap>(std::move(pixels));
        bitmap->smoothing = true;
        bitmap->name = symbol;
        // `bdName` lets one picture be used twice under separate keys: symbol "tree" with `bdName`
        // "tree2" is stored as "tree2", while the bitmap's own name stays "tree".
        const std::string key = has(ob, "bdName") ? text(ob, "bdName") : symbol;
        _graphDic[key] = bitmap;
        it = bitmap;
        return true;
    }
    const bool container = type == "g" || type == "mc";
    const bool clickable = type == "sb_btn" || type == "sp_btn" || type == "mc_btn";
    if (!container && !clickable) return false;
    auto object = library().create(symbol);
    if (!object) return true;
    if (type == "mc" || type == "mc_btn") stopOnFirstFrame(*object);
    if (container) {
        object->name = symbol;
        pointerOff(*object);
    } else {
        object->name = text(ob, "btnName");
        reportToBtnClick(object);
    }
    _graphDic[object->name] = object;
    it = object;
    return true;
}

// `_graphDic` forgets an object when a later asset takes its key, though it stays on screen and
// still listens. This list lets destroy() reach it, and its weak pointers keep nothing alive.
void BaseDisplayObject::reportToBtnClick(const std::shared_ptr<DisplayObject>& object) {
    object->listen(platform::MouseEvent::kClick, this, &BaseDisplayObject::btnClick);
    _clickables.push_back(object);
}

void BaseDisplayObject::prepareMainBtn() {
    const bool adjustPos = flag(ob, "adjustPos", true);
    std::shared_ptr<const platform::PixelData> picture = c ? library().pixels(c->name) : nullptr;
    if (c && !picture) platform::log("BaseDisplayObject: library symbol \"", c->name, "\" is not a picture");
    // Without a usable picture the button is made by its default constructor, and `adjustPos` has
    // no effect.
    auto button = picture ? platform::make<Button>(std::move(picture), adjustPos) : platform::make<Button>();
    const std::string key = text(ob, "btnName");
    button->name = key;
    if (has(ob, "sceneNum")) button->setSceneNum(unsignedNumber(ob, "sceneNum"));
    if (const pugi::xml_node label = ob.child("btnText")) {
        // Lower-case "px" is not read: such a label centres across the button.
        button->addText(text(label, "text"), text(label, "textName"), unsignedNumber(label, "size"),
                        colour(label, "color"), unsignedNumber(label, "width"), 0, text(label, "font"),
                        text(label, "align"), number(label, "pX"), number(label, "pY"), {}, true);
    }
    if (const pugi::xml_node graph = ob.child("bd")) {
        const std::string symbol = text(graph, "name");
        if (auto pixels = library().pixels(symbol)) {
            button->addGraph(std::move(pixels), number(graph, "pX"), number(graph, "pY"),
                             number(graph, "rot"));
        } else {
            reportMissing(symbol);
        }
    }
    if (has(ob, "windowToDestroy")) button->setWindowToDestroy(flag(ob, "windowToDestroy", true));
    if (has(ob, "removeListener")) button->setRemoveListener(flag(ob, "removeListener", false));
    _graphDic[key] = button;
    it = button;
}

void BaseDisplayObject::buildSwitch() {
    const std::string upName = text(ob, "up"), downName = text(ob, "down");
    auto up = library().pixels(upName);
    auto down = library().pixels(downName);
    // Never a switch with a missing picture.
    if (!up) reportMissing(upName);
    // Both names are checked before leaving, so a layout with two bad names reports both.
    if (!down) reportMissing(downName);
    if (!up || !down) return;
    auto button = platform::make<SwitchButton>(std::move(up), std::move(down));
    button->name = text(ob, "btnName");
    _graphDic[button->name] = button;
    it = button;
}

void BaseDisplayObject::buildText() {
    // Always bold, whatever `bold` says; placed without scale, opacity or rotation.
    auto label =
        platform::make<Text>(text(ob, "info"), text(ob, "font"), unsignedNumber(ob, "size"),
                             unsignedNumber(ob, "width"), colour(ob, "color"), text(ob, "align"), true);
    label->name = text(ob, "name");
    label->setPosition(number(ob, "pX"), number(ob, "pY"));
    // Adding the label here gives it a parent, which makes place() leave it alone.
    addChild(label);
    _graphDic[label->name] = label;
    it = label;
}

void BaseDisplayObject::place(const std::string& type) {
    if (!it || it->parent()) return;
    // Objects of these types are left to the hook that made them, even when they have no parent
    // yet.
    if (type == "itmulti" || type == "text" || type == "bdf" || type == "fd") return;
    it->setPosition(number(ob, "pX"), number(ob, "pY"));
    it->setScaleX(number(ob, "sX"));
    it->setScaleY(number(ob, "sY"));
    it->setAlpha(number(ob, "alpha"));
    it->setRotation(number(ob, "rot"));
    addChild(it);
}

void BaseDisplayObject::destroy() {
    if (_destroyed) return;
    // Set before the teardown starts, so a call that comes back here from a nested screen or a
    // listener returns at once.
    _destroyed = true;
    auto keep = weak_from_this().lock();  // the parent may hold the last reference
    for (const auto& [key, object] : _graphDic) {
        object->unlisten(platform::MouseEvent::kClick, this, &BaseDisplayObject::btnClick);
    }
    for (const auto& weak : _clickables) {
        if (auto object = weak.lock())
            object->unlisten(platform::MouseEvent::kClick, this, &BaseDisplayObject::btnClick);
    }
    _clickables.clear();
    // Subscriptions, tweens and delayed calls of the screen, whichever of its bases they name.
    EventManager::instance().unlistenAll(this);
    platform::Runtime::current().tweens().killTweensOf(this);

    // Nested screens first to last, each once: a nested teardown detaches its screen, which must
    // not make the loop skip the next one. Then every child goes, whatever a nested teardown put
    // here meanwhile too, from the last: each removal costs the same however many assets there are.
    const Children snapshot = children();
    for (const auto& child : snapshot) {
        if (auto* nested = dynamic_cast<BaseDisplayObject*>(child.get())) nested->destroy();
    }
    removeChildren();

    _xmlA.clear();
    // `ob` points into this document, so it must not be read between here and its own reset below.
    _xml.reset();
    _graphDic.clear();
    _itemArr.clear();
    _hoItemArr.clear();
    ob = {};
    c = nullptr;
    it.reset();
    // Comes last because the parent may let go of this screen here; `keep` then holds it until the
    // function returns.
    removeFromParent();
}
