/*
 * Hooks one recording lambda to the source for each requested type and unhooks them on
 * destruction, so the source has to outlive the spy.
 */
#include "support/EventSpy.h"

#include <algorithm>

namespace testing_support {

EventSpy::EventSpy(platform::EventSource& source, std::vector<std::string> types, const platform::Clock* clock)
    : _source(source), _types(std::move(types)), _clock(clock) {
    for (const auto& type : _types) {
        _ids.push_back(_source.listen(type, [this](platform::Event& e) {
            // With no clock given, each record carries time 0.
            _records.push_back({e.type, e.data, _clock ? _clock->now() : 0, e.target, e.currentTarget});
        }));
    }
}

EventSpy::~EventSpy() {
    // _ids was filled in the order of _types, so one index pairs a listener with its type.
    for (std::size_t i = 0; i < _types.size(); ++i) _source.unlisten(_types[i], _ids[i]);
}

std::vector<std::string> EventSpy::types() const {
    std::vector<std::string> out;
    for (const auto& r : _records) out.push_back(r.type);
    return out;
}

std::size_t EventSpy::count(const std::string& type) const {
    return std::count_if(_records.begin(), _records.end(), [&type](const Record& r) { return r.type == type; });
}

}  // namespace testing_support
