/*
 * Hands out the current runtime's one shared bus, and wraps a type and its data into an event for
 * posting.
 */
#include "core/EventManager.h"

#include "core/CustomEvents.h"
#include "platform/core/Runtime.h"

EventManager& EventManager::instance() {
    return *platform::Runtime::current().service<EventManager>([] { return std::make_shared<EventManager>(); });
}

void EventManager::post(const std::string& type, std::any data) {
    CustomEvents event(type, std::move(data));
    EventSource::post(event);
}
