#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// Creates registered classes by name: controllers and scenes are chosen by name at run time.
// A factory may take arguments (as a constructor would); callers that give none get defaults.
class ClassRegistry {
public:
    using Args = std::vector<std::any>;
    using Factory = std::function<std::shared_ptr<Object>(const Args&)>;

    static ClassRegistry& instance();

    void add(const std::string& name, Factory factory);
    void add(const std::string& name, std::function<std::shared_ptr<Object>()> factory);
    void remove(const std::string& name);
    bool has(const std::string& name) const;
    // The factory under a name (empty when none), so a test can put it back after a double.
    Factory factory(const std::string& name) const;
    std::vector<std::string> names() const;

    // Nothing for an unknown name.
    std::shared_ptr<Object> create(const std::string& name, const Args& args = {}) const;

    template <class T>
    std::shared_ptr<T> createAs(const std::string& name, const Args& args = {}) const {
        return std::dynamic_pointer_cast<T>(create(name, args));
    }

    // The i-th argument as T, or the fallback when it is missing or of another type.
    template <class T>
    static T arg(const Args& args, std::size_t i, T fallback) {
        if (i < args.size()) {
            if (const T* v = std::any_cast<T>(&args[i])) return *v;
        }
        return fallback;
    }

private:
    std::map<std::string, Factory> _factories;
};

// Registers T under a name at static-initialisation time: `static RegisterClass<SceneHO_1> reg("SceneHO_1");`
template <class T>
struct RegisterClass {
    explicit RegisterClass(const std::string& name) {
        ClassRegistry::instance().add(name, std::function<std::shared_ptr<Object>()>([] { return make<T>(); }));
    }
};

}  // namespace platform
