/*
 * Offers play modes for one picture and starts the play that is taken. init picks the candidate
 * list, lets the base build the layout, and only then adds the picture, the mode buttons and the
 * mission panel. The buttons are made from the list kept in the slot's scene info, not from the
 * fresh draw, so that list outlives the window. A button carries its mode as text in its name,
 * which a click brings back through onModeClick to choose. The start itself runs in a delayed call
 * that may outlive the window.
 */
#include "story/ModeSelectScreen.h"

#include <algorithm>
#include <charconv>

#include "core/BaseController.h"
#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/HoType.h"
#include "display/Button.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/TweenManager.h"
#include "story/StoryWindows.h"

namespace {
const char* const kLayout = R"(<data>
  <asset type="bd" name="popUpBg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="lineSilver" pX="332" pY="92" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="lineSilver" bdName="lineSilver2" pX="420" pY="392" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="energyIcon" bdName="energyIcon0" pX="832" pY="128" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="energyIcon" bdName="energyIcon1" pX="832" pY="208" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="energyIcon" bdName="energyIcon2" pX="832" pY="288" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="pineskaSelect" pX="196" pY="172" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="title" info="Select mode" font="_FrizQuadrata" size="34" color="0xFFFFCC" align="center" width="524" pX="250" pY="36" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="btn_deco_small" btnName="onBack" adjustPos="0" windowToDestroy="1" pX="525" pY="420" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="BACK" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="0"/>
  </asset>
</data>)";

constexpr double kButtonsX = 440;
constexpr double kButtonsY = 120;
constexpr double kButtonsGap = 80;
constexpr double kPriceX = 248;
constexpr double kLabelX = 24;
constexpr uint32_t kLabelColour = 0xFFFFCC;
constexpr double kStarScale = 0.5;
constexpr std::size_t kModes = 3;

ModeEntry row(const char* label, int64_t mode) { return {label, mode, 0}; }
ModeEntry row(const char* label, const char* mode) { return {label, std::string(mode), 0}; }

// Gives the button name for a row: a numeric mode as decimal digits, a text mode unchanged. choose
// reads that name back, so the two forms must stay reversible.
std::string modeText(const ModeEntry& entry) {
    if (const auto* number = std::get_if<int64_t>(&entry.mode)) return std::to_string(*number);
    return std::get<std::string>(entry.mode);
}

// The inverse of modeText for numeric modes. from_chars leaves value alone when it finds no
// digits, so such text gives 0, and it stops at the first other character.
unsigned modeNumber(const std::string& text) {
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The whole text has to be one number, which is why end is compared too: "12" is found in the
// list, while "12a" and an empty text are refused before the search.
bool isFrenzyPicture(const std::string& pictureNum) {
    int number = -1;
    const auto [end, error] = std::from_chars(pictureNum.data(), pictureNum.data() + pictureNum.size(), number);
    if (error != std::errc() || end != pictureNum.data() + pictureNum.size()) return false;
    const auto& frenzy = ModeSelectScreen::_frenzyScenes;
    return std::find(frenzy.begin(), frenzy.end(), number) != frenzy.end();
}
}  // namespace

ModeSelectScreen::ModeSelectScreen(std::shared_ptr<const platform::PixelData> texture, std::string mode, bool timer,
                                   bool clickThis)
    : MessageTextScreen(timer, clickThis), _texture(std::move(texture)), _mode(std::move(mode)) {
    name = "ModeSelectScreen";
}

// The order matters to drawModes: mission 0 draws from rows 0 to 2 alone, and row 4 has a rule of
// its own. Rows may share a label, since they are told apart by their mode.
std::vector<ModeEntry> ModeSelectScreen::hoTypesBtnArr() {
    using namespace HoType;
    return {row("Picture", IMAGES),       row("Shape", SHAPES),
            row("Word", WORDS),           row("Anagram", ANAGRAM),
            row("Frenzy", FRENZY),        row("Memory", MEMORY),
            row("Disappearing", DISAPPEARING), row("mes_54", PINWHEEL),
            row("Blinds", BLINDS),        row("mes_55", MIRROR_A),
            row("mes_55", MIRROR_B),      row("Prompt", PROMPT),
            row("Disappearing", DISAPPEARING_IMAGE), row("Disappearing", DISAPPEARING_SHAPE)};
}

// Here row 4 is "classicmem", so the rule for row 4 in drawModes applies to it as it does to
// Frenzy in the other list. Moving rows changes which one is held back.
std::vector<ModeEntry> ModeSelectScreen::minigamesBtnArr() {
    return {row("Match3", "math"), row("Puzzle", "puz"), row("mes_52", "fdgame"), row("Memory", "mem"),
            row("mes_50", "classicmem")};
}

// Compares the picture number as text, without parsing it: "12" gives 5, and "3", having no entry,
// gives -1.
int ModeSelectScreen::frenzyDialog(const std::string& pictureNum) {
    static const std::vector<std::pair<std::string, int>> dialogs = {{"1", 0}, {"2", 1},  {"5", 2},
                                                                     {"6", 3}, {"11", 4}, {"12", 5}};
    for (const auto& [picture, dialog] : dialogs) {
        if (picture == pictureNum) return dialog;
    }
    return -1;
}

void ModeSelectScreen::createXml() { _xmlA = kLayout; }

void ModeSelectScreen::init() {
    // A kind that contains "ho" takes the hidden-object rows; another, such as "math", takes the
    // mini-games. This has to be settled before drawModes, which draws from the list.
    _currentModeArr = _mode.find("ho") != std::string::npos ? hoTypesBtnArr() : minigamesBtnArr();
    MessageTextScreen::init();
    setUpGraphics();
    drawModes();
    _panel = StoryWindows::addMissionPanel(*this);
}

void ModeSelectScreen::setUpGraphics() {
    // Without a picture from the caller the library's "picture" is shown instead.
    auto pixels = _texture ? _texture : library().pixels("picture");
    _picture = platform::make<platform::Bitmap>(std::move(pixels));
    _picture->smoothing = true;
    _picture->name = "picture";
    _picture->setPosition(StoryWindows::kPictureX, StoryWindows::kPictureY);
    _picture->setRotation(StoryWindows::kPictureRot);
    addChild(_picture);
    if (auto pin = _graphDic.find("pineskaSelect"); pin != _graphDic.end()) addChild(pin->second);  // above it
    _graphDic["picture"] = _picture;
    // PointSummary reads this bitmap after the play for its pixels, position, rotation and scale.
    // The shared pointer keeps it alive once this window is gone.
    Constants::POINT_SUMMARY_FOTO = _picture;
}

void ModeSelectScreen::drawModes() {
    auto controller = BaseController::_instance();
    const auto& info = GameManager::instance().gameInfo();
    // Without a controller or game info, or with a slot out of range below, the window still opens
    // but has no mode buttons.
    if (!controller || !info) return;
    const unsigned mission = info->currentMission();
    const unsigned slot = controller->gameConf().currentSceneNum;
    if (mission >= info->sceneInfo.size() || slot >= info->sceneInfo[mission].size()) {
        platform::log("ModeSelectScreen: no slot ", slot, " in mission ", mission);
        return;
    }
    // A reference into the game info, so what is added here is still there at the next opening.
    auto& remembered = info->sceneInfo[mission][slot].modeSelectArr;
    const bool frenzyPicture = isFrenzyPicture(controller->gameConf().currentModeNum);
    // Mission 0 offers the three plainest modes; row 4 (Frenzy, pair memory) only as the top one.
    const int upper = mission == 0 ? 2 : int(_currentModeArr.size()) - 1;
    std::vector<ModeEntry> drawn;
    // Draws at random and rejects until three different modes are held. It ends only if rows 0 to
    // upper hold at least three modes that may be taken: mission 0 has just its three rows, so the
    // draw only settles their order.
    while (drawn.size() < kModes) {
        const int n = Constants::getRandom(0, upper);
        if (n < 0 || n > upper) continue;
        const ModeEntry& candidate = _currentModeArr[std::size_t(n)];
        const bool taken = std::any_of(drawn.begin(), drawn.end(),
                                       [&](const ModeEntry& d) { return d.mode == candidate.mode; });
        // Row 4 is accepted only for a picture in _frenzyScenes and only while nothing has been
        // drawn. On picture 5 it can therefore come first but never second or third; on picture 3
        // it is always drawn again.
        if (taken || (n == 4 && (!frenzyPicture || !drawn.empty()))) continue;
        drawn.push_back(candidate);
        // A list that already holds three rows takes nothing more, so a reopened window shows the
        // same modes in the same order.
        if (remembered.size() < kModes) remembered.push_back(candidate);
    }
    // What was drawn first in this mission, whatever this draw gave.
    for (std::size_t i = 0; i < kModes && i < remembered.size(); ++i) {
        _modeSelectBtnArr.push_back(makeModeButton(remembered[i], i));
    }
}

// Builds one row of the choice at its place, 0 to 2, which puts the buttons at y 120, 200 and 280.
// The price is fixed text, while choose takes StoryWindows::kPlayPrice, so the two have to be
// changed together.
std::shared_ptr<Button> ModeSelectScreen::makeModeButton(const ModeEntry& entry, std::size_t place) {
    const double y = kButtonsY + kButtonsGap * double(place);
    auto button = platform::make<Button>(library().pixels("labelSelect"), false);
    button->name = modeText(entry);
    button->_textToChangeInLanguageData = false;  // labels keep their own case
    button->setSoundToClick("trybHo");
    // The button must not close the window itself: choose leaves it open when energy is short and
    // otherwise closes it after a delay.
    button->setWindowToDestroy(false);
    button->addText(entry.label, "modeName", 26, kLabelColour, 1, 0, "_FrizQuadrataBold", "left", kLabelX, 0);
    button->addText("-10", "price", 26, kLabelColour, 1, 0, "_FrizQuadrataBold", "left", kPriceX, 0);
    button->setPosition(kButtonsX, y);
    button->listen(platform::MouseEvent::kClick, this, &ModeSelectScreen::onModeClick);
    addChild(button);
    // A row whose done value is not zero gets a half-size star to the left of its button, at x
    // 388. If the library has no such picture, the star is left out.
    if (entry.done != 0) {
        if (auto star = library().pixels("starSelect")) {
            auto mark = platform::make<platform::Bitmap>(std::move(star));
            mark->smoothing = true;
            mark->name = "starSelect";
            mark->setScale(kStarScale);
            mark->setPosition(kButtonsX - 52, y + 8);
            addChild(mark);
        }
    }
    return button;
}

void ModeSelectScreen::onModeClick(platform::MouseEvent& click) {
    if (_charged) return;  // one play per window, however often it is pressed
    auto* button = dynamic_cast<Button*>(click.currentObject());
    if (button) choose(*button);
}

// Records the chosen mode in the shared settings, then takes the energy and schedules the start.
// With too little energy it returns with _charged still false, so another press is accepted.
void ModeSelectScreen::choose(const Button& button) {
    auto controller = BaseController::_instance();
    const auto& info = GameManager::instance().gameInfo();
    if (!controller || !info) return;
    GameConf& conf = controller->gameConf();
    if (conf.mode == "ho") {
        // For "ho" the name holds the mode's number, and conf.mode stays as it is.
        Constants::HO_TYPE = modeNumber(button.name);
        if (Constants::HO_TYPE == HoType::MEMORY) Constants::NUMBER_HO_ITEMS = 6;
    } else {
        // A mini-game is known by its name in conf.mode. Setting IMAGES replaces a type left from
        // an earlier play, which could otherwise pick a Frenzy dialogue further down.
        Constants::HO_TYPE = HoType::IMAGES;
        conf.mode = button.name;
    }
    // The check comes before the subtraction, so the energy cannot fall below zero. At a price of
    // 10, an energy of 10 passes and leaves 0, while 9 only posts the request for the offer.
    if (info->energy() < uint32_t(StoryWindows::kPlayPrice)) {
        EventManager::instance().post(CustomEvents::SHOW_ADSORB_POPUP, std::string("notEnoughEnergy"));
        return;
    }
    // Set before the delay starts, so presses made while the window is still open are ignored.
    _charged = true;
    info->setEnergy(int64_t(info->energy()) - StoryWindows::kPlayPrice);
    // Worked out now and captured by value, because the settings may change before the delayed
    // call runs.
    const int dialog = Constants::HO_TYPE == HoType::FRENZY ? frenzyDialog(conf.currentModeNum) : -1;
    // Not the window's own call: it must run after the window is gone. It goes to the controller
    // the choice was made in, and to no other one that may have taken its place meanwhile.
    std::weak_ptr<ModeSelectScreen> window = self<ModeSelectScreen>();
    std::weak_ptr<BaseController> chooser = controller;
    platform::Runtime::current().tweens().delayedCall(StoryWindows::kCloseDelayMs, [window, chooser, dialog] {
        // If the window has gone in the meantime there is nothing to close, but the paid play is
        // still started below.
        if (auto open = window.lock()) open->destroy();
        auto active = BaseController::_instance();
        // The test for active comes first because an expired chooser and a missing controller
        // would compare equal, both being null.
        if (active && active == chooser.lock()) active->startHoScene(dialog);
    });
}

// May be reached twice, by a close during the delay and then by the delayed call, so a second run
// returns at once. The panel and the buttons are released before the base takes down the rest.
void ModeSelectScreen::destroy() {
    if (destroyed()) return;
    StoryWindows::destroyPanel(_panel);
    for (const auto& button : _modeSelectBtnArr) {
        button->unlisten(platform::MouseEvent::kClick, this, &ModeSelectScreen::onModeClick);
        button->destory();
    }
    _modeSelectBtnArr.clear();
    MessageTextScreen::destroy();
}
