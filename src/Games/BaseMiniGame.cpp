/*
 * Turns a layout document into display objects and settles how a play ends. createScene() walks
 * the asset nodes and buildAsset() handles them one at a time, sharing the current one with its
 * helpers and hooks through the members ob (the node), c (its library symbol, or null) and it (the
 * object built, or null). An attached object left in it is then placed. The ending rests on
 * _playEnded, which postSceneFinished() and onTimeEnd() both test and set, so whichever comes
 * second does nothing.
 */
#include "Games/BaseMiniGame.h"

#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "display/Button.h"
#include "display/LayoutAttributes.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/TweenManager.h"

using namespace LayoutAttributes;
using platform::DisplayObject;

BaseMiniGame::BaseMiniGame() = default;

void BaseMiniGame::createScene() {
    // weak_from_this() stays expired until a shared pointer owns the object, as during
    // construction, when virtual calls would not reach a derived class either.
    if (weak_from_this().expired()) {
        platform::log("BaseMiniGame: createScene() of \"", name, "\" before init(); its hooks would not run");
        return;
    }
    if (_sceneBuilt) {
        platform::log("BaseMiniGame: \"", name, "\" is built once only");
        return;
    }
    _sceneBuilt = true;
    // From the build on, the game hears the clock run out.
    EventManager::instance().listen(CustomEvents::TIME_END, this, &BaseMiniGame::onTimeEnd);
    // A null node has no children, so an empty, unreadable or wrongly rooted layout builds
    // nothing, yet graphicsAdded() still runs.
    pugi::xml_node root;
    if (!_xmlA.empty()) {
        const pugi::xml_parse_result parsed = _document.load_string(_xmlA.c_str());
        if (!parsed)
            platform::log("BaseMiniGame: unreadable layout of \"", name, "\": ", parsed.description());
        else if (std::string_view(_document.document_element().name()) != "data")
            platform::log("BaseMiniGame: layout of \"", name, "\" has no data root");
        else
            root = _document.document_element();
    }
    for (const pugi::xml_node& asset : root.children("asset")) buildAsset(asset);
    // These describe an asset only while it is being built; they are cleared so that
    // graphicsAdded() does not find the last one in them.
    ob = {};
    c = nullptr;
    it.reset();
    graphicsAdded();
}

void BaseMiniGame::graphicsAdded() {
    BaseScene::graphicsAdded();
}

void BaseMiniGame::buildAsset(const pugi::xml_node& asset) {
    ob = asset;
    c = nullptr;
    it.reset();
    const std::string type = text(ob, "type");
    const std::string symbol = text(ob, "name");
    const platform::SymbolDefinition* found = library().getDefinition(symbol);
    // A missing symbol is logged but does not end the asset: "main_btn" still makes a button, and
    // unknownType() is still called with c null.
    if (found && found->isDisplay())
        c = found;
    else
        platform::log("BaseMiniGame: no library symbol \"", symbol, "\"");

    if (type == "main_btn")
        buildMainBtn();
    else if (!buildFromSymbol(type))
        unknownType();

    // Only what hangs somewhere is placed; a game's "b" piece places itself.
    if (!it || !it->parent() || type == "b") return;
    // Runs after the hook, so for an attached object these values replace any position or scale
    // that unknownType() gave it.
    it->setPosition(number(ob, "pX"), number(ob, "pY"));
    it->setScaleX(number(ob, "sX"));
    it->setScaleY(number(ob, "sY"));
}

// The result tells whether the type belongs to this reader, not whether an object was made.
// Returning true with nothing built keeps the asset away from unknownType().
bool BaseMiniGame::buildFromSymbol(const std::string& type) {
    if (type != "g" && type != "sb_btn" && type != "p" && type != "bd") return false;
    if (!c) return true;  // a type of this reader without its symbol builds nothing
    if (type == "bd") {
        auto pixels = library().pixels(c->name);
        if (!pixels) {
            platform::log("BaseMiniGame: library symbol \"", c->name, "\" is not a picture");
            return true;
        }
        auto bitmap = platform::make<platform::Bitmap>(std::move(pixels));
        bitmap->smoothing = true;
        bitmap->name = c->name;
        _graphDic[c->name] = bitmap;
        holder().addChild(bitmap);
        it = bitmap;
        return true;
    }
    auto object = library().create(c->name);
    if (!object) return true;
    if (type == "p") {
        object->name = c->name;
        _partsArr.push_back(object);
        // Both lists grow together here, so a part and its point share an index as long as nothing
        // else adds to either.
        _resolvedPosArr.push_back({number(ob, "pX"), number(ob, "pY"), 0});
        it = object;  // unattached, so never placed
        return true;
    }
    // A "g" object is registered by its symbol name, a button by its own btnName, so several
    // buttons can use one symbol and still be told apart.
    if (type == "g") {
        object->name = c->name;
    } else {
        object->name = text(ob, "btnName");
        // The base's teardown lets go of the clicks of everything it registered.
        object->listen(platform::MouseEvent::kClick, static_cast<BaseDisplayObject*>(this),
                       &BaseMiniGame::btnClick);
    }
    _graphDic[object->name] = object;
    holder().addChild(object);
    it = object;
    return true;
}

void BaseMiniGame::buildMainBtn() {
    std::shared_ptr<const platform::PixelData> picture = c ? library().pixels(c->name) : nullptr;
    if (c && !picture) platform::log("BaseMiniGame: library symbol \"", c->name, "\" is not a picture");
    // Top-left at the origin unless the asset asks for a centred picture.
    const bool adjustPos = flag(ob, "adjustPos", false);
    // Without a picture the button is still made, so its label and its _graphDic entry exist.
    auto button = picture ? platform::make<Button>(std::move(picture), adjustPos) : platform::make<Button>();
    const std::string key = text(ob, "btnName");
    button->name = key;
    if (const pugi::xml_node label = ob.child("btnText")) {
        button->addText(text(label, "text"), "textBtn", unsignedNumber(label, "size"), colour(label, "color"),
                        unsignedNumber(label, "width"), 0, text(label, "font"), text(label, "align"),
                        number(label, "pX"), number(label, "pY"));
    }
    _graphDic[key] = button;
    holder().addChild(button);
    it = button;
}

platform::DisplayObjectContainer& BaseMiniGame::holder() {
    const std::string layer = text(ob, "layer");
    if (layer.empty()) return *this;
    const std::pair<const char*, std::shared_ptr<platform::Sprite>> layers[] = {
        {"_backGroundLayer", _backGroundLayer},
        {"_actionLayer", _actionLayer},
        {"_decoLayer", _decoLayer},
        {"_buttonLayer", _buttonLayer},
        {"_plan1", _plan1},
        {"_plan2", _plan2},
        {"_plan3", _plan3}};
    // A layer joins the screen at its first use, so the stacking follows the document: an asset on
    // _plan2 before any on _plan1 leaves _plan1 on top.
    for (const auto& [layerName, sprite] : layers) {
        if (layer != layerName) continue;
        // A layer a document names is shown, on top of what the screen holds so far.
        if (!sprite->parent()) addChild(sprite);
        return *sprite;
    }
    platform::log("BaseMiniGame: no layer \"", layer, "\"; the object goes on the screen");
    return *this;
}

void BaseMiniGame::alphaTween(const std::shared_ptr<DisplayObject>& object, double alpha, double hideTime,
                              double delay, bool autoRemove) {
    if (!object) return;
    // The callback gets a weak pointer, so it does not itself keep the object alive, and it does
    // nothing if the object is gone by then.
    std::weak_ptr<DisplayObject> faded = object;
    platform::TweenOptions options;
    options.delay(static_cast<int64_t>(delay * 1000));
    if (autoRemove) {
        options.onComplete([faded] {
            if (auto done = faded.lock()) done->removeFromParent();
        });
    }
    platform::Runtime::current().tweens().to(object, static_cast<int64_t>(hideTime * 1000),
                                             {{"alpha", alpha}}, std::move(options));
}

bool BaseMiniGame::postSceneFinished(std::any payload) {
    if (_playEnded || destroyed()) return false;
    // Set before the hook and the event, so a handler that calls back in here gets false and not a
    // second finish.
    _playEnded = true;
    onPlayEnded();
    // The countdowns run on the level clock: stopped, none of them can run out after the finish.
    auto clock = TimeManager::getInstance();
    if (!clock->isStop()) clock->stopTime();
    EventManager::instance().post(CustomEvents::SCENE_FINISHED, std::move(payload));
    return true;
}

// Posts nothing itself. It closes the play, so a finish still waiting on a delay is refused by
// postSceneFinished().
void BaseMiniGame::onTimeEnd(CustomEvents&) {
    if (_playEnded) return;
    _playEnded = true;
    onPlayEnded();
}

void BaseMiniGame::destroy() {
    if (destroyed()) return;
    EventManager::instance().unlisten(CustomEvents::TIME_END, this, &BaseMiniGame::onTimeEnd);
    // The reader never attached the parts to the screen, so they are destroyed by hand. Those that
    // are not a BaseDisplayObject are just released.
    for (const auto& part : _partsArr) {
        if (auto* screen = dynamic_cast<BaseDisplayObject*>(part.get())) screen->destroy();
    }
    _partsArr.clear();
    _resolvedPosArr.clear();
    BaseScene::destroy();
}
