#pragma once
#include <memory>

#include "Games/MatchThree/BaseSpecial.h"
#include "platform/events/Event.h"

namespace platform {
class Timer;
}

// The arrow: it turns by 45 degrees every second from the moment it is made (on its own timer,
// which runs while the level clock is paused) and clears the line it points along: the column at
// 0 and 180 degrees, the row at 90 and -90, the "/" diagonal at 45 and -135, the "\" one at 135
// and -45.
class ArrowBomb : public BaseSpecial {
public:
    static constexpr int64_t kTurnMs = 1000;
    static constexpr double kTurnDegrees = 45;
    static inline const std::string kVertical = "vertical";
    static inline const std::string kHorizontal = "horizonstal";
    static inline const std::string kCrossRight = "crossRight";
    static inline const std::string kCrossLeft = "crossLeft";

    ~ArrowBomb() override;
    void init() override;
    std::string getState() const override { return getArrowDirection(); }
    void destroy() override;

protected:
    void addSpecialGraph() override;
    virtual std::string getArrowDirection() const;

private:
    void onTurn(platform::Event& e);
    std::shared_ptr<platform::Timer> _time;
};
