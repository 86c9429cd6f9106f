/*
 * Maps names to callables in one shared table, so a caller can run an operation knowing only its
 * name.
 */
#include "core/ServiceHooks.h"

std::map<std::string, ServiceHooks::Hook>& ServiceHooks::hooks() {
    // Built on first use, so a RegisterHook in another source file can register during static
    // initialisation, whichever file comes first.
    static std::map<std::string, Hook> table;
    return table;
}

void ServiceHooks::set(const std::string& name, Hook hook) { hooks()[name] = std::move(hook); }

void ServiceHooks::clear(const std::string& name) { hooks().erase(name); }

bool ServiceHooks::run(const std::string& name) {
    auto it = hooks().find(name);
    if (it == hooks().end() || !it->second) return false;
    it->second();
    return true;
}

ServiceHooks::Hook ServiceHooks::get(const std::string& name) {
    auto it = hooks().find(name);
    return it == hooks().end() ? Hook{} : it->second;
}
