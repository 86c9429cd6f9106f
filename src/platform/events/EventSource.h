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

// Who a subscription belongs to: an owner and a key (a member function, or any text).
// Subscribing the same identity to the same type twice changes nothing.
struct ListenerId {
    const void* owner = nullptr;
    std::string key;
    bool operator==(const ListenerId&) const = default;
};

// Maps event types to subscriptions and delivers posts synchronously: descending priority,
// then subscription order. The subscriber list is fixed when a post begins, so a handler removed
// during the post is still called and one added is not. Subscriptions never own their subscriber:
// an owner that is a shared Object is tracked by weak reference, kept alive while its handler
// runs and skipped (and dropped) once gone.
class EventSource {
public:
    using Handler = std::function<void(Event&)>;

    EventSource();
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;
    virtual ~EventSource();

    // The general form. `life` tracks the owner; an empty one means the caller unsubscribes itself.
    void listen(const std::string& type, ListenerId id, Handler handler, int priority = 0,
                std::weak_ptr<const void> life = {});

    // A member function of an owner; a platform::Object owner is tracked automatically.
    template <class T, class E>
    void listen(const std::string& type, T* owner, void (T::*method)(E&), int priority = 0) {
        static_assert(std::is_base_of_v<Event, E>, "handlers take an Event or a subclass of it");
        listen(type, methodId(owner, method),
               [owner, method](Event& e) {
                   if (auto* typed = dynamic_cast<E*>(&e)) (owner->*method)(*typed);
                   else reportWrongRecord(e.type);
               },
               priority, lifeOf(owner));
    }

    // A free handler; the returned id removes it.
    ListenerId listen(const std::string& type, Handler handler, int priority = 0);

    template <class T, class E>
    void unlisten(const std::string& type, T* owner, void (T::*method)(E&)) {
        unlisten(type, methodId(owner, method));
    }
    void unlisten(const std::string& type, const ListenerId& id);
    void unlistenAll(const void* owner);
    void unlistenAll();

    bool hasListener(const std::string& type) const;
    bool hasListener(const std::string& type, const ListenerId& id) const;
    template <class T, class E>
    bool hasListener(const std::string& type, T* owner, void (T::*method)(E&)) const {
        return hasListener(type, methodId(owner, method));
    }
    // Live subscriptions of one owner over every type (teardown checks).
    std::size_t listenerCount(const void* owner) const;
    std::size_t listenerCount() const;

    // Delivers to the subscribers. Sets target when unset; display objects also bubble.
    virtual void post(Event& event);
    void post(const std::string& type, std::any data = {});

    template <class T, class M>
    static ListenerId methodId(T* owner, M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return ListenerId{static_cast<const void*>(owner), std::move(key)};
    }

    template <class T>
    static std::weak_ptr<const void> lifeOf(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (owner) return std::weak_ptr<const void>(static_cast<Object*>(owner)->weak_from_this());
        }
        return {};
    }

protected:
    static void reportWrongRecord(const std::string& type);

    // Runs this source's own subscribers, with currentTarget = this.
    void notify(Event& event);

private:
    struct Subscription;
    using List = std::vector<std::shared_ptr<Subscription>>;

    void sweep(const std::string& type);

    std::map<std::string, List> _lists;
    std::shared_ptr<bool> _alive;
    std::size_t _nextSequence = 0;
    std::size_t _nextFreeKey = 0;
};

}  // namespace platform
