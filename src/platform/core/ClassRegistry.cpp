/*
 * Maps names to factories in one shared registry: both forms of adding end in the same map, and
 * creation looks the name up and runs the factory found there.
 */
#include "platform/core/ClassRegistry.h"

namespace platform {

// Built on the first call, so a static registration in another source file can use it whatever the
// order of initialisation.
ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry registry;
    return registry;
}

// Adding a name again replaces its factory.
void ClassRegistry::add(const std::string& name, Factory factory) { _factories[name] = std::move(factory); }

void ClassRegistry::add(const std::string& name, std::function<std::shared_ptr<Object>()> factory) {
    _factories[name] = [factory = std::move(factory)](const Args&) { return factory(); };
}

// Removing an unknown name does nothing.
void ClassRegistry::remove(const std::string& name) { _factories.erase(name); }

ClassRegistry::Factory ClassRegistry::factory(const std::string& name) const {
    auto it = _factories.find(name);
    return it == _factories.end() ? Factory{} : it->second;
}

bool ClassRegistry::has(const std::string& name) const { return _factories.count(name) != 0; }

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& entry : _factories) out.push_back(entry.first);
    return out;
}

std::shared_ptr<Object> ClassRegistry::create(const std::string& name, const Args& args) const {
    auto it = _factories.find(name);
    if (it == _factories.end()) return nullptr;
    return it->second(args);
}

}  // namespace platform
