#pragma once
#include <any>
#include <string>

namespace platform {

class EventSource;

// An event record: a type text and one untyped payload. Display events also carry the object
// the event started at (target) and the one whose listeners are running (currentTarget).
class Event {
public:
    explicit Event(std::string type, std::any data = {}, bool bubbles = false)
        : type(std::move(type)), data(std::move(data)), bubbles(bubbles) {}
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event() = default;

    // The payload as T, or nullptr when it holds something else.
    template <class T>
    const T* dataAs() const {
        return std::any_cast<T>(&data);
    }

    std::string type;
    std::any data;
    bool bubbles = false;
    EventSource* target = nullptr;
    EventSource* currentTarget = nullptr;
};

}  // namespace platform
