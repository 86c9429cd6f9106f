#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

class Text;

// The points popup of a find: "+N", or "combo +N" while a combo runs. Placed on the stage it
// swells in, waits, rises while fading and removes itself, 1.6 s in all.
class BadClick : public platform::Sprite {
public:
    static constexpr int64_t kInMs = 400;
    static constexpr int64_t kWaitMs = 500;
    static constexpr int64_t kOutMs = 700;
    static constexpr double kRise = 200;

    BadClick(bool isBad, int32_t premia, bool combo = false);
    void init() override;

    const std::string& info() const { return _info; }
    const std::shared_ptr<Text>& tf() const { return _tf; }

private:
    void onAddedToStage(platform::Event& e);
    void fadeOut();
    void finish();

    bool _isBad;
    int32_t premia;
    std::string _info;
    std::shared_ptr<Text> _tf;
};
