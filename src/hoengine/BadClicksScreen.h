#pragma once
#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"

// The too-many-misses warning: it covers the stage for three seconds with a lock sound while the
// level clock keeps running, then closes itself. Nothing else closes it.
class BadClicksScreen : public MessageTextScreen, public IMessageTextScreen {
public:
    static constexpr int64_t kShowMs = 3000;

    explicit BadClicksScreen(bool timer = false, bool clickThis = false);
    void init() override;

protected:
    void createXml() override;
    // The warning lets the clock run from its opening on; a pause that comes while it shows (the
    // pause window) belongs to someone else and is left standing.
    bool resumesClockOnClose() const override { return false; }
};
