#pragma once
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

// Base of every shared game object. Objects live in shared_ptr and are made by make<T>(),
// which calls init() once the object is complete, so virtual hooks run on the finished object.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Second construction phase: called by make<T>() after the constructor.
    virtual void init() {}

    template <class T>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
};

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    object->init();
    return object;
}

// One address for an object whichever of its bases names it (an event's target is an
// EventSource*, a screen's `this` another base): its Object part when it has one, else the whole
// object. What subscriptions and tweens are matched by. A bare void pointer cannot be named: it
// may be any part of an object.
template <class T>
const void* identityOf(const T* object) {
    static_assert(!std::is_void_v<T>, "name the object by a typed pointer");
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object*>(object);
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (!object) return nullptr;
        if (const auto* asObject = dynamic_cast<const Object*>(object)) return asObject;
        return dynamic_cast<const void*>(object);
    } else {
        return object;
    }
}

}  // namespace platform
