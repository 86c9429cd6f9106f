#pragma once
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/events/Event.h"

namespace platform {

// Who a subscription belongs to: an owner and a key (a member function, or any text), or a key
// alone for a free handler, which its maker unsubscribes. An owner is a shared Object, named by any
// of its bases (see identityOf) and tracked by its weak self reference. Subscribing the same
// identity to the same type twice changes nothing.
struct ListenerId {
    ListenerId() = default;
    explicit ListenerId(std::string key) : key(std::move(key)) {}
    template <class T>
    ListenerId(T* owner, std::string key) : owner(identityOf(owner)), key(std::move(key)) {
        static_assert(std::is_base_of_v<Object, T>,
                      "an owned handler belongs to a shared Object, so its end can be seen");
        if (owner) life = static_cast<const Object*>(owner)->weak_from_this();
    }

    const void* owner = nullptr;
    std::string key;
    // The owner's life; empty when it is not shared yet (still in its constructor), or never.
    std::weak_ptr<const void> life;

    bool operator==(const ListenerId& other) const { return owner == other.owner && key == other.key; }
};

// Maps event types to subscriptions and delivers posts synchronously: descending priority,
// then subscription order. The subscriber list is fixed when a post begins, so a handler removed
// during the post is still called and one added is not. Subscriptions never own their subscriber:
// the owner is tracked by weak reference, held while its handler runs and skipped (and dropped)
// once gone (see CallbackOwner). An owner whose end cannot be seen is refused, with a log line.
class EventSource {
public:
    using Handler = std::function<void(Event&)>;

    EventSource();
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;
    virtual ~EventSource();

    // The general form. An id with an owner that is not shared (yet) is refused.
    void listen(const std::string& type, ListenerId id, Handler handler, int priority = 0);

    // A member function of a shared Object, which subscribes once it is shared (in init(), not in
    // its constructor).
    template <class T, class E>
    void listen(const std::string& type, T* owner, void (T::*method)(E&), int priority = 0) {
        static_assert(std::is_base_of_v<Event, E>, "handlers take an Event or a subclass of it");
        listen(type, methodId(owner, method),
               [owner, method](Event& e) {
                   if (auto* typed = dynamic_cast<E*>(&e)) (owner->*method)(*typed);
                   else reportWrongRecord(e.type);
               },
               priority);
    }

    // A free handler; the returned id removes it.
    ListenerId listen(const std::string& type, Handler handler, int priority = 0);

    template <class T, class E>
    void unlisten(const std::string& type, T* owner, void (T::*method)(E&)) {
        unlisten(type, methodId(owner, method));
    }
    void unlisten(const std::string& type, const ListenerId& id);
    // Every subscription of one owner, named by any of its bases.
    template <class T>
    void unlistenAll(const T* owner) {
        unlistenOwner(identityOf(owner));
    }
    void unlistenAll();

    bool hasListener(const std::string& type) const;
    bool hasListener(const std::string& type, const ListenerId& id) const;
    template <class T, class E>
    bool hasListener(const std::string& type, T* owner, void (T::*method)(E&)) const {
        return hasListener(type, methodId(owner, method));
    }
    // Live subscriptions of one owner over every type (teardown checks).
    template <class T>
    std::size_t listenerCount(const T* owner) const {
        return countOwner(identityOf(owner));
    }
    std::size_t listenerCount() const;

    // Delivers to the subscribers. Sets target when unset; display objects also bubble.
    virtual void post(Event& event);
    void post(const std::string& type, std::any data = {});

    template <class T, class M>
    static ListenerId methodId(T* owner, M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return ListenerId(owner, std::move(key));
    }

protected:
    static void reportWrongRecord(const std::string& type);

    // Runs this source's own subscribers, with currentTarget = this.
    void notify(Event& event);

private:
    struct Subscription;
    using List = std::vector<std::shared_ptr<Subscription>>;

    void sweep(const std::string& type);
    void unlistenOwner(const void* owner);
    std::size_t countOwner(const void* owner) const;

    std::map<std::string, List> _lists;
    std::shared_ptr<bool> _alive;
    std::size_t _nextSequence = 0;
    std::size_t _nextFreeKey = 0;
};

}  // namespace platform
