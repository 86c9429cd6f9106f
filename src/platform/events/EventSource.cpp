/*
 * Keeps a priority-ordered list of subscriptions for each event type and calls them synchronously
 * when an event is posted. A post works on its own snapshot of shared records, so handlers may
 * subscribe, unsubscribe, post again or even destroy the source while it runs. Removal marks
 * records and then sweeps them out; records whose owner has died are passed over by the queries
 * and erased at the next sweep of their type.
 */
#include "platform/events/EventSource.h"

#include <algorithm>

#include "platform/core/CallbackOwner.h"
#include "platform/core/Log.h"

namespace platform {

// Shared between the list and any running post, so a handler that unsubscribes itself does not
// destroy the function it is running in.
struct EventSource::Subscription {
    ListenerId id;
    Handler handler;
    int priority = 0;
    CallbackOwner owner;
    bool removed = false;

    bool gone() const { return removed || owner.gone(); }
};

void EventSource::reportWrongRecord(const std::string& type) {
    log("EventSource: a '", type, "' event of another record type reached a typed handler; skipped");
}

EventSource::EventSource() : _alive(std::make_shared<bool>(true)) {}

// A notify() still on the stack holds its own reference to this flag and learns from it that the
// source is gone.
EventSource::~EventSource() { *_alive = false; }

void EventSource::listen(const std::string& type, ListenerId id, Handler handler, int priority) {
    if (id.owner && id.life.expired()) {
        // Its end could not be seen, so it would be called after it is freed.
        log("EventSource: a '", type, "' handler refused: its owner is not a shared object yet ",
            "(subscribe from init(), not the constructor)");
        return;
    }
    List& list = _lists[type];
    for (const auto& sub : list) {
        // The first subscription keeps its handler and priority. Dead records are ignored, because
        // a new object may sit at a dead owner's address and would otherwise look already
        // subscribed.
        if (!sub->gone() && sub->id == id) return;
    }
    auto sub = std::make_shared<Subscription>();
    sub->id = std::move(id);
    sub->handler = std::move(handler);
    sub->priority = priority;
    sub->owner = CallbackOwner(sub->id.life);
    // Inserting before the first lower priority keeps equal ones in subscription order: with 5, 0,
    // 0 in the list, a new 5 goes second and a new 0 last.
    auto at = std::find_if(list.begin(), list.end(),
                           [priority](const auto& other) { return other->priority < priority; });
    list.insert(at, std::move(sub));
}

ListenerId EventSource::listen(const std::string& type, Handler handler, int priority) {
    // The counter only goes up, so an id that is kept after its removal does not match a later
    // free handler.
    ListenerId id("#" + std::to_string(_nextFreeKey++));
    listen(type, id, std::move(handler), priority);
    return id;
}

void EventSource::unlisten(const std::string& type, const ListenerId& id) {
    auto it = _lists.find(type);
    if (it == _lists.end()) return;
    for (auto& sub : it->second) {
        if (sub->id == id) sub->removed = true;
    }
    sweep(type);
}

void EventSource::unlistenOwner(const void* owner) {
    // The types are collected first because sweep() may erase a list from the map, which would
    // invalidate the iterator of the loop above.
    std::vector<std::string> types;
    for (auto& [type, list] : _lists) {
        for (auto& sub : list) {
            if (sub->id.owner == owner) sub->removed = true;
        }
        types.push_back(type);
    }
    for (const auto& type : types) sweep(type);
}

void EventSource::unlistenAll() {
    for (auto& [type, list] : _lists) {
        for (auto& sub : list) sub->removed = true;
    }
    _lists.clear();
}

bool EventSource::hasListener(const std::string& type) const {
    auto it = _lists.find(type);
    if (it == _lists.end()) return false;
    // Dead records can stay in the list until the next sweep, so a list that is not empty does not
    // prove there is a listener.
    return std::any_of(it->second.begin(), it->second.end(), [](const auto& sub) { return !sub->gone(); });
}

bool EventSource::hasListener(const std::string& type, const ListenerId& id) const {
    auto it = _lists.find(type);
    if (it == _lists.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&id](const auto& sub) { return !sub->gone() && sub->id == id; });
}

std::size_t EventSource::countOwner(const void* owner) const {
    std::size_t count = 0;
    for (const auto& [type, list] : _lists) {
        count += std::count_if(list.begin(), list.end(),
                               [owner](const auto& sub) { return !sub->gone() && sub->id.owner == owner; });
    }
    return count;
}

std::size_t EventSource::listenerCount() const {
    std::size_t count = 0;
    for (const auto& [type, list] : _lists) {
        count += std::count_if(list.begin(), list.end(), [](const auto& sub) { return !sub->gone(); });
    }
    return count;
}

void EventSource::post(Event& event) {
    // An event passed on from another source keeps the target it already has.
    if (!event.target) event.target = this;
    notify(event);
}

void EventSource::post(const std::string& type, std::any data) {
    Event event(type, std::move(data));
    // Goes through the virtual overload, so a subclass that overrides it also handles events
    // posted by type.
    post(event);
}

void EventSource::notify(Event& event) {
    auto it = _lists.find(event.type);
    if (it == _lists.end()) return;
    // The subscribers are fixed when the post begins, and their owners are held until it ends,
    // so one released by an earlier handler of this post still finishes its own.
    struct Call {
        std::shared_ptr<Subscription> sub;
        std::shared_ptr<const void> keep;
    };
    // From here on the map is not touched until the sweep, since handlers may change it and
    // invalidate `it`.
    std::vector<Call> calls;
    calls.reserve(it->second.size());
    bool expired = false;
    for (const auto& sub : it->second) {
        auto held = sub->owner.hold();
        if (!held) {
            expired = true;
            continue;
        }
        calls.push_back({sub, std::move(*held)});
    }
    // Copied because a handler can change the event's type before the sweep needs it.
    const std::string type = event.type;
    auto alive = _alive;  // this source may be destroyed by a handler
    for (const auto& call : calls) {
        // If a handler destroyed this source, the remaining calls still run, but with no
        // currentTarget, as `this` would dangle.
        event.currentTarget = *alive ? this : nullptr;
        call.sub->handler(event);
    }
    if (expired && *alive) sweep(type);
}

void EventSource::sweep(const std::string& type) {
    auto it = _lists.find(type);
    if (it == _lists.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& sub) { return sub->gone(); }), list.end());
    // Erasing the empty list invalidates iterators to it, so callers must not use theirs after a
    // sweep.
    if (list.empty()) _lists.erase(it);
}

}  // namespace platform
