/*
 * Saves the factory found under a name, replaces it, and on destruction restores it, or removes
 * the name if there was none. Nested scopes for one name must end in reverse order, or the last to
 * go brings back another scope's double.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/ClassRegistry.h"

namespace testing_support {

// Puts a double under a class name for one test, and what was there back afterwards.
class ScopedRegistration {
public:
    // _previous is looked up through _name, so _name has to stay declared first.
    ScopedRegistration(std::string name, platform::ClassRegistry::Factory factory)
        : _name(std::move(name)), _previous(platform::ClassRegistry::instance().factory(_name)) {
        platform::ClassRegistry::instance().add(_name, std::move(factory));
    }
    template <class T>
    static ScopedRegistration of(std::string name) {
        return ScopedRegistration(std::move(name), [](const platform::ClassRegistry::Args&) {
            return std::static_pointer_cast<platform::Object>(platform::make<T>());
        });
    }
    ~ScopedRegistration() {
        // A moved-from object has passed on the duty to restore; acting here would end the
        // registration early.
        if (_moved) return;
        if (_previous) platform::ClassRegistry::instance().add(_name, _previous);
        else platform::ClassRegistry::instance().remove(_name);
    }
    ScopedRegistration(ScopedRegistration&& other) noexcept
        : _name(std::move(other._name)), _previous(std::move(other._previous)), _moved(false) {
        other._moved = true;
    }
    ScopedRegistration(const ScopedRegistration&) = delete;
    ScopedRegistration& operator=(const ScopedRegistration&) = delete;

private:
    std::string _name;
    platform::ClassRegistry::Factory _previous;
    bool _moved = false;
};

}  // namespace testing_support
