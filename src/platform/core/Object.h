#pragma once
#include <memory>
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

}  // namespace platform
