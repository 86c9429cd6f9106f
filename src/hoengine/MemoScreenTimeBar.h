#pragma once
#include "display/BaseTimeBar.h"

// A countdown bar that also tells the whole game when it has run out: MEMO_SCREEN_TIME_END on
// the bus, once.
class MemoScreenTimeBar : public BaseTimeBar {
public:
    using BaseTimeBar::BaseTimeBar;

    void onTick(CustomEvents& e) override;
    void destroy() override { BaseTimeBar::destroy(); }
};
