#pragma once
#include <string>

#include "platform/events/EventSource.h"

namespace platform {

// The application's lifecycle notifications: "deactivate" (minimised, focus lost, sent to the
// background), "activate" when it comes back, and "exiting" once before the end. Repeats of
// the same state are not posted again.
class Lifecycle : public EventSource {
public:
    static inline const std::string kActivate = "activate";
    static inline const std::string kDeactivate = "deactivate";
    static inline const std::string kExiting = "exiting";

    void activate();
    void deactivate();
    // Posts "exiting" the first time only.
    void exiting();

    bool active() const { return _active; }
    bool exited() const { return _exited; }

private:
    bool _active = true;
    bool _exited = false;
};

}  // namespace platform
