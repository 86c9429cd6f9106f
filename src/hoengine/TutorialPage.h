#pragma once
#include <string>

#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"

// One page of the first-scene tutorial: the heading "Tutorial", a title, a body text and an
// icon on the tutorial backdrop, with an OK button. The game opens every page with click-to-close
// on, so the first tap anywhere on it (OK included) closes it.
class TutorialPage : public MessageTextScreen, public IMessageTextScreen {
public:
    // The title and the body are text identifiers; the icon is a library picture.
    TutorialPage(bool timer, bool clickThis, std::string title, std::string body, std::string icon);

protected:
    void createXml() override;

private:
    std::string _title, _body, _icon;
};
