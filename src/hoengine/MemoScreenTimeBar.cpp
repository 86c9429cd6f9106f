/*
 * Lets the base tick count first, then checks whether the end is reached.
 */
#include "hoengine/MemoScreenTimeBar.h"

#include "core/EventManager.h"

void MemoScreenTimeBar::onTick(CustomEvents& e) {
    if (ended()) return;
    BaseTimeBar::onTick(e);
    if (_currentStart <= _end) EventManager::instance().post(CustomEvents::MEMO_SCREEN_TIME_END);
}
