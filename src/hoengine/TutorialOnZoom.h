#pragma once
#include "display/MessageTextScreen.h"

// The note on zooming, shown once per run after the first zoom in the first mission. The window
// registry never closes it on a button; a click on it does.
class TutorialOnZoom : public MessageTextScreen {
public:
    explicit TutorialOnZoom(bool timer = false, bool clickThis = false);

protected:
    void createXml() override;
};
