#pragma once
#include <memory>
#include <string>

#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"

class Text;

// The people behind the game, in two columns of roles and names on a sheet of paper, with the
// studio's logo and a MENU button. The button has no name, so no controller answers it: the
// open-window registry closes the window, as it does for every marked window.
class CreditsScene : public MessageTextScreen, public IMessageTextScreen {
public:
    explicit CreditsScene(bool timer = false, bool clickThis = false);
    void init() override;

    const std::shared_ptr<Text>& leftColumn() const { return _tf_2; }
    const std::shared_ptr<Text>& rightColumn() const { return _tf_3; }

protected:
    void createXml() override;

private:
    std::shared_ptr<Text> column(const std::string& lines, double x, unsigned width);

    std::string _leftTxt;
    std::string _rightTxt;
    std::shared_ptr<Text> _tf_2;
    std::shared_ptr<Text> _tf_3;
};
