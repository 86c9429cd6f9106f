#pragma once

// What the story's windows ask of the story controller besides starting a play: a dialogue over
// everything (the point summary asks for the mission-complete one). The story controller
// implements it; the windows find it as the active controller.
class IStoryCutScenes {
public:
    virtual ~IStoryCutScenes() = default;

    // Shows dialogue `dialogNum` on the stage; with `startGameAfterCsFinish` the play starts when
    // it ends. -1 shows nothing.
    virtual void showCutScene(int dialogNum = -1, bool startGameAfterCsFinish = false) = 0;
};
