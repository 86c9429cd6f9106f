#pragma once
#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"

// The series' titles, each a button to its store page, with BACK and a button to the studio's
// other games. BACK and the titles close the window through the open-window registry; the
// other-games button leaves it open.
class CollectionScreen : public MessageTextScreen, public IMessageTextScreen {
public:
    explicit CollectionScreen(bool timer = false, bool clickThis = false);

protected:
    void createXml() override;
};
