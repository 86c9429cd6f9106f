/*
 * Shows one dialogue line by line: the dialogue number picks a list, the step picks a line in it.
 * After init the caller sets the number and calls playDialog; each continue click then moves one
 * line on. Past the end the step returns to 0 and the scene posts its finish event, while the
 * dialogue number stays as it was.
 */
#include "story/BaseCutScene.h"

#include "core/EventManager.h"
#include "display/ClickPayload.h"
#include "display/Text.h"
#include "story/StoryWindows.h"

namespace {
constexpr uint32_t kInk = 0x352F24;
// Characters cut from the front of a line: "V:mes_40" is shown by its identifier "mes_40".
constexpr std::size_t kSpeakerMark = 2;  // "V:"
}  // namespace

BaseCutScene::BaseCutScene(bool startGameAfterFinished) : _startGameAfterFinish(startGameAfterFinished) {
    name = "BaseCutScene";
    _xmlA = StoryWindows::dialogLayout("", "continue_btn");
}

const std::vector<std::vector<std::string>>& BaseCutScene::dialogsArr() {
    static const std::vector<std::vector<std::string>> dialogs = {{"V:mes_40"}, {"V:mes_44"}, {"V:mes_41"},
                                                                  {"V:mes_43"}, {"V:mes_42"}, {"V:mes_45"},
                                                                  {"V:mes_38"}};
    return dialogs;
}

void BaseCutScene::init() {
    BaseScene::init();
    createScene();
    EventManager::instance().listen(CustomEvents::BUTTON_CLICKED, this, &BaseCutScene::onBtnClicked);
    _tf_1 = platform::make<Text>("", "_FrizQuadrataBold", 24, StoryWindows::kDialogLineWidth, kInk, "left", true);
    _tf_1->setPosition(StoryWindows::kDialogLineX, StoryWindows::kDialogLineY);
    // The text lies in front of the layout and must not catch clicks meant for the button.
    _tf_1->mouseEnabled = false;
    addChild(_tf_1);
}

void BaseCutScene::showDialogScene() {
    if (_tf_1) addChild(_tf_1);  // in front of everything
    setVisible(true);
}

void BaseCutScene::hideDialogScene() { setVisible(false); }

void BaseCutScene::playDialog() {
    if (_currentDialog != -1) showLine();
}

void BaseCutScene::showLine() {
    const auto& dialogs = dialogsArr();
    // The negative test comes before the cast: -1 as a size_t would be a huge index. The text is
    // null before init and after destroy.
    if (!_tf_1 || _currentDialog < 0 || std::size_t(_currentDialog) >= dialogs.size()) return;
    const auto& lines = dialogs[std::size_t(_currentDialog)];
    if (_dialogStep >= lines.size()) return;
    // substr throws on a line shorter than the mark, so each line in the table needs its two
    // leading characters.
    _tf_1->updateText(lines[_dialogStep].substr(kSpeakerMark), true);
}

void BaseCutScene::onBtnClicked(CustomEvents& e) {
    if (ClickPayload::nameOf(e) != "onCutSceneClick") return;
    // With a one-line dialogue the step goes from 0 to 1, which equals the size, so the first
    // click already finishes it. An unknown dialogue number finishes at the first click too.
    ++_dialogStep;
    const auto& dialogs = dialogsArr();
    const bool known = _currentDialog >= 0 && std::size_t(_currentDialog) < dialogs.size();
    if (known && _dialogStep < dialogs[std::size_t(_currentDialog)].size()) {
        showLine();
        return;
    }
    _dialogStep = 0;
    // The listener may tear the dialogue down while it is told.
    auto keep = self<BaseCutScene>();
    CustomEvents finished(CustomEvents::CUTSCENE_FINISHED, _startGameAfterFinish);
    post(finished);
}

void BaseCutScene::destroy() {
    if (destroyed()) return;
    EventManager::instance().unlisten(CustomEvents::BUTTON_CLICKED, this, &BaseCutScene::onBtnClicked);
    if (_tf_1) _tf_1->destroy();
    _tf_1.reset();
    BaseScene::destroy();
}
