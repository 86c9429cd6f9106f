#pragma once

// The mission panel as the story's windows use it: they make it by the class name "MissionPanel"
// (with the points just won, or -1) and decide its NEXT.
class IMissionPanel {
public:
    virtual ~IMissionPanel() = default;

    virtual void activeNextBtn() = 0;
    virtual void unActiveNextBtn() = 0;
};
