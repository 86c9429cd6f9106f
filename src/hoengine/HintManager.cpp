/*
 * Turns a hint request into showHint() calls on the first entries of a list. Both request methods
 * lower PEARLS_COUNT once, however many objects light up, and go through highlight(), which asks
 * the entry for its actual object.
 */
#include "hoengine/HintManager.h"

#include <algorithm>

#include "core/Constants.h"
#include "hoengine/BaseItem.h"
#include "platform/core/Runtime.h"

std::shared_ptr<HintManager> HintManager::getInstance() {
    return platform::Runtime::current().service<HintManager>([] { return platform::make<HintManager>(); });
}

void HintManager::showMultiple(const List& list, unsigned count) {
    Constants::PEARLS_COUNT -= 1;
    // A count of 2 on a list of one gives 1, which keeps the copy below within the list.
    const std::size_t shown = std::min<std::size_t>(count, list.size());
    // A copy: an object's highlight may change the list it came from.
    const List first(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(shown));
    for (const auto& entry : first) highlight(entry);
}

void HintManager::showBasicHint(const List& list) {
    if (list.empty()) return;
    Constants::PEARLS_COUNT -= 1;
    highlight(list.front());
}

void HintManager::highlight(const std::shared_ptr<platform::DisplayObject>& entry) {
    // A null entry or one that is no BaseItem gives null here and is skipped.
    auto* listed = dynamic_cast<BaseItem*>(entry.get());
    if (!listed) return;
    auto object = listed->getItem();
    if (!object) return;
    // Held weakly, so remembering the last hint keeps no object alive.
    _hint = object;
    object->showHint(object->isHide());
}
