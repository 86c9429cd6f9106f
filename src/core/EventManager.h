#pragma once
#include <any>
#include <memory>
#include <string>

#include "platform/events/EventSource.h"

// The one game-wide event bus. It lives as long as the runtime that runs the game.
// Posting by type builds a CustomEvents record, which the game's handlers take.
class EventManager : public platform::EventSource {
public:
    static EventManager& instance();

    using EventSource::post;
    void post(const std::string& type, std::any data = {});
};
