#pragma once

// The mark of the pause window: its MENU and MAP buttons end the pause before the controller acts.
class IPauseScreen {
public:
    virtual ~IPauseScreen() = default;
};
