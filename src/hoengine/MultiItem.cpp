/*
 * Builds one HoItem for each usable `multi` node and turns the copies' events into events of the
 * entry. A find comes in two steps: onCopyClicked() lowers the count and passes the copy on, then
 * onCopyTaken() closes the entry if the count is 0. Neither is heard before init() has subscribed
 * to the copies.
 */
#include "hoengine/MultiItem.h"

#include "core/CustomEvents.h"
#include "display/LayoutAttributes.h"
#include "hoengine/BaseGameScene.h"
#include "hoengine/HoItem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using namespace LayoutAttributes;

MultiItem::MultiItem(const pugi::xml_node& asset, BaseGameScene& scene) {
    _displayName = text(asset, "name");
    name = _displayName;
    _active = flag(asset, "active", false);
    // Needs a scene already owned by a shared_ptr. The weak reference keeps entry and scene from
    // holding each other alive.
    _scene = std::static_pointer_cast<BaseGameScene>(scene.shared_from_this());
    auto& library = platform::Runtime::current().library();
    for (const pugi::xml_node& part : asset.children("multi")) {
        const std::string symbol = text(part, "name");
        auto pixels = library.pixels(symbol);
        if (!pixels) {
            platform::log("MultiItem: no library picture \"", symbol, "\"");
            continue;
        }
        auto copy = platform::make<HoItem>(std::move(pixels));
        copy->name = symbol;
        copy->setDisplayName(_displayName);
        copy->setPosition(number(part, "pX"), number(part, "pY"));
        copy->setScaleX(number(part, "sX"));
        copy->setScaleY(number(part, "sY"));
        copy->setAlpha(number(part, "alpha"));
        copy->setRotation(number(part, "rot"));
        copy->setActive(true);
        copy->setTaken(false);
        scene.addChild(copy);
        _copies.push_back(std::move(copy));
    }
    // Taken from the copies really built, so a part whose picture was missing is never waited for.
    _count = static_cast<unsigned>(_copies.size());
}

void MultiItem::init() {
    BaseItem::init();
    for (const auto& copy : _copies) {
        copy->listen(CustomEvents::ITEM_CLICKED, this, &MultiItem::onCopyClicked);
        copy->listen(CustomEvents::ITEM_TAKEN, this, &MultiItem::onCopyTaken);
    }
}

void MultiItem::setItemsActive(bool value) {
    for (const auto& copy : _copies) copy->setPointer(value);
}

std::shared_ptr<BaseItem> MultiItem::getItem() {
    for (const auto& copy : _copies) {
        if (!copy->taken()) return copy;
    }
    return nullptr;
}

// Worked out from the copies, not from _taken; an entry without copies counts as taken.
bool MultiItem::taken() const {
    for (const auto& copy : _copies) {
        if (!copy->taken()) return false;
    }
    return true;
}

void MultiItem::setTaken(bool value) {
    _taken = value;
    for (const auto& copy : _copies) copy->setTaken(value);
}

std::string MultiItem::getPanelText() const { return _displayName + " x " + std::to_string(_count); }

void MultiItem::onCopyClicked(CustomEvents& e) {
    auto* copy = dynamic_cast<HoItem*>(e.target);
    if (!copy) return;
    if (_count > 0) --_count;
    // Each copy counts once: a further click on it no longer gets here.
    copy->unlisten(CustomEvents::ITEM_CLICKED, this, &MultiItem::onCopyClicked);
    CustomEvents clicked(CustomEvents::ITEM_CLICKED, copy->getItem());
    post(clicked);
    if (auto scene = _scene.lock()) scene->addPanelListeners();
}

void MultiItem::onCopyTaken(CustomEvents&) {
    // The count fell at the click, so with three copies the first two normally find 2 and 1 here
    // and stop.
    if (_count != 0) return;
    _taken = true;
    // Done before posting, so no copy can call back into a finished entry.
    for (const auto& copy : _copies) stopListening(*copy);
    CustomEvents done(CustomEvents::ITEM_TAKEN, self<BaseItem>());
    post(done);
}

void MultiItem::stopListening(HoItem& copy) {
    copy.unlisten(CustomEvents::ITEM_CLICKED, this, &MultiItem::onCopyClicked);
    copy.unlisten(CustomEvents::ITEM_TAKEN, this, &MultiItem::onCopyTaken);
}

void MultiItem::destroy() {
    if (destroyed()) return;
    auto keep = weak_from_this().lock();
    for (const auto& copy : _copies) {
        stopListening(*copy);
        copy->destroy();
    }
    _copies.clear();
    BaseItem::destroy();
}
