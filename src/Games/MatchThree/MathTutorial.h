#pragma once
#include <memory>
#include <vector>

#include "display/MessageTextScreen.h"
#include "platform/display/Bitmap.h"

// How the match-three game is played, in three pages that a tap turns: the swap, the specials
// and the goals, each with its pictures. The tap after the last page closes it.
class MathTutorial : public MessageTextScreen {
public:
    explicit MathTutorial(bool timer = false, bool clickThis = true);
    void init() override;

protected:
    void createXml() override;
    void onClick(platform::MouseEvent& click) override;

private:
    void showPictures();
    // The pictures of each page.
    std::vector<std::vector<std::shared_ptr<platform::Bitmap>>> _pictures;
};
