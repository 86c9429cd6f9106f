#pragma once
#include <functional>
#include <utility>
#include <vector>

// Callbacks armed for one call each. Arming one already armed (the same key) keeps one; firing
// calls every armed callback once with the value, in the order armed, and disarms them all.
class OneShotSignal {
public:
    using Callback = std::function<void(int)>;

    void addOnce(int key, Callback callback);
    void dispatch(int value);
    void removeAll() { _armed.clear(); }
    bool has(int key) const;
    std::size_t numListeners() const { return _armed.size(); }

private:
    std::vector<std::pair<int, Callback>> _armed;
};
