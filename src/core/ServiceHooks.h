#pragma once
#include <functional>
#include <map>
#include <string>

// Operations of later parts that the core calls by name ("AdMorvane.start", "DataManager.init",
// "FlurryManager.close"), so the core runs before and without them. Each part registers its own;
// tests register doubles. A name nobody registered does nothing.
class ServiceHooks {
public:
    using Hook = std::function<void()>;

    static void set(const std::string& name, Hook hook);
    static void clear(const std::string& name);
    static bool run(const std::string& name);
    static Hook get(const std::string& name);

private:
    static std::map<std::string, Hook>& hooks();
};

// Registers a hook at static-initialisation time.
struct RegisterHook {
    RegisterHook(const std::string& name, ServiceHooks::Hook hook) { ServiceHooks::set(name, std::move(hook)); }
};
