#include "ads/OneShotSignal.h"

#include <algorithm>

void OneShotSignal::addOnce(int key, Callback callback) {
    if (has(key)) return;
    _armed.emplace_back(key, std::move(callback));
}

bool OneShotSignal::has(int key) const {
    return std::any_of(_armed.begin(), _armed.end(), [key](const auto& entry) { return entry.first == key; });
}

void OneShotSignal::dispatch(int value) {
    // Disarmed before the calls: one that arms again is kept for the next firing.
    auto firing = std::move(_armed);
    _armed.clear();
    for (auto& [key, callback] : firing) callback(value);
}
