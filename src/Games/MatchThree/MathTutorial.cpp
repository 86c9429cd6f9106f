/*
 * Builds a three-page tutorial from an inline layout for the texts and one row of gem pictures for
 * each page. The base init runs first, then init fills _pictures, places the rows and adds them as
 * children. After that, clickCount() picks the row to show, so the rows must stay in the order of
 * the clickCount values in the layout.
 */
#include "Games/MatchThree/MathTutorial.h"

#include "Games/MatchThree/DataManager.h"

namespace {
// Dark ink: the words stand on the light sheet of the tutorial backdrop.
const char* const kLayout = R"(<data>
  <asset type="bd" name="tutorial_bg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="title" info="Tutorial" font="_FrizQuadrata" size="34" color="0xFFFFCC" align="center" width="524" pX="250" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="text" clickCount="0">
    <multi info="m3_tut_1" font="_FrizQuadrataBold" size="26" color="0x18110E" align="center" width="640" pX="192" pY="130"/>
  </asset>
  <asset type="text" clickCount="1">
    <multi info="m3_tut_2" font="_FrizQuadrataBold" size="26" color="0x18110E" align="center" width="640" pX="192" pY="130"/>
  </asset>
  <asset type="text" clickCount="2">
    <multi info="m3_tut_3" font="_FrizQuadrataBold" size="26" color="0x18110E" align="center" width="640" pX="192" pY="130"/>
  </asset>
</data>)";

constexpr double kPictureY = 330, kPictureStep = 90;
}  // namespace

MathTutorial::MathTutorial(bool timer, bool clickThis) : MessageTextScreen(timer, clickThis) { name = "MathTutorial"; }

void MathTutorial::createXml() { _xmlA = kLayout; }

void MathTutorial::init() {
    MessageTextScreen::init();
    auto data = DataManager::instance();
    auto picture = [](const std::map<std::string, GemGraph>& from, const std::string& type) {
        auto it = from.find(type);
        // An unknown type still yields a bitmap, made from null, so the row keeps its length and
        // the indexes used below stay valid.
        auto bitmap = platform::make<platform::Bitmap>(it == from.end() ? nullptr : it->second.graph);
        bitmap->smoothing = true;
        return bitmap;
    };
    const auto& gems = data->gemsGraphics();
    const auto& specials = data->specialGraph();
    // A swap: two red and a green that goes over to make three red.
    _pictures.push_back({picture(gems, "red"), picture(gems, "red"), picture(gems, "green"), picture(gems, "red")});
    // Four in a line and the arrow; five and the cross.
    _pictures.push_back({picture(gems, "blue"), picture(specials, "arrow"), picture(gems, "purple"),
                         picture(specials, "cross")});
    // The goals: one of each colour.
    _pictures.push_back({picture(gems, "red"), picture(gems, "green"), picture(gems, "yellow"), picture(gems, "blue"),
                         picture(gems, "purple")});
    for (auto& page : _pictures) {
        // The row is centred on x 512, the middle of the text column (192 + 640 / 2). Four
        // pictures take 360, so left is 332; five take 450, so left is 287.
        const double left = 512 - (double(page.size()) * kPictureStep) / 2;
        for (std::size_t i = 0; i < page.size(); ++i) {
            page[i]->setPosition(left + double(i) * kPictureStep + (kPictureStep - page[i]->width()) / 2, kPictureY);
            addChild(page[i]);
        }
    }
    // The special on a gem, as the board shows it.
    if (_pictures[1].size() == 4) {
        // Moves slots 1 and 3 onto the gems in slots 0 and 2, centre on centre. The specials were
        // added after their gems, so they draw above them.
        _pictures[1][1]->setPosition(_pictures[1][0]->x() + (_pictures[1][0]->width() - _pictures[1][1]->width()) / 2,
                                     _pictures[1][0]->y() + (_pictures[1][0]->height() - _pictures[1][1]->height()) / 2);
        _pictures[1][3]->setPosition(_pictures[1][2]->x() + (_pictures[1][2]->width() - _pictures[1][3]->width()) / 2,
                                     _pictures[1][2]->y() + (_pictures[1][2]->height() - _pictures[1][3]->height()) / 2);
        _pictures[1][3]->setAlpha(0.7);
    }
    showPictures();
}

void MathTutorial::onClick(platform::MouseEvent& click) {
    // The base handles the click first, because showPictures reads clickCount() as the base leaves
    // it.
    MessageTextScreen::onClick(click);
    showPictures();
}

void MathTutorial::showPictures() {
    // Rows are numbered 0 to 2, so a count of 3 matches none and hides every picture.
    for (std::size_t page = 0; page < _pictures.size(); ++page)
        for (const auto& picture : _pictures[page]) picture->setVisible(page == clickCount());
}
