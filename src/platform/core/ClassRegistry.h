#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// Creates registered classes by name: controllers and scenes are chosen by name at run time.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;

    static ClassRegistry& instance();

    void add(const std::string& name, Factory factory);
    void remove(const std::string& name);
    bool has(const std::string& name) const;
    std::vector<std::string> names() const;

    // Nothing for an unknown name.
    std::shared_ptr<Object> create(const std::string& name) const;

    template <class T>
    std::shared_ptr<T> createAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(create(name));
    }

private:
    std::map<std::string, Factory> _factories;
};

// Registers T under a name at static-initialisation time: `static RegisterClass<SceneHO_1> reg("SceneHO_1");`
template <class T>
struct RegisterClass {
    explicit RegisterClass(const std::string& name) {
        ClassRegistry::instance().add(name, [] { return make<T>(); });
    }
};

}  // namespace platform
