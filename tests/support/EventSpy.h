/*
 * Keeps what it hears in order of arrival, so a test can act first and ask afterwards what was
 * posted and how often.
 */
#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/events/EventSource.h"
#include "platform/time/Clock.h"

namespace testing_support {

// Records the events of some types posted on a source: type, payload and virtual time.
class EventSpy {
public:
    struct Record {
        std::string type;
        std::any data;
        int64_t time;
        // Raw pointers noted at delivery; they keep nothing alive.
        platform::EventSource* target;
        platform::EventSource* currentTarget;
    };

    EventSpy(platform::EventSource& source, std::vector<std::string> types, const platform::Clock* clock = nullptr);
    ~EventSpy();
    // The listeners capture this, so a copy would record nothing itself and would unlisten the
    // same ids a second time.
    EventSpy(const EventSpy&) = delete;
    EventSpy& operator=(const EventSpy&) = delete;

    const std::vector<Record>& records() const { return _records; }
    std::vector<std::string> types() const;
    std::size_t count(const std::string& type) const;
    void clear() { _records.clear(); }

private:
    platform::EventSource& _source;
    std::vector<std::string> _types;
    const platform::Clock* _clock;
    std::vector<platform::ListenerId> _ids;
    std::vector<Record> _records;
};

}  // namespace testing_support
