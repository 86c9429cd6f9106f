#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/CustomEvents.h"
#include "display/BaseScene.h"

class Text;

// A dialogue of the story's speaker over everything: a phone, a paper strip with the line and a
// continue button. Not a window: it holds no clock and no window list knows it. Past its last
// line it posts CUTSCENE_FINISHED on itself, carrying whether the play is to start next.
class BaseCutScene : public BaseScene {
public:
    explicit BaseCutScene(bool startGameAfterFinished = false);
    void init() override;
    void destroy() override;

    int currentDialog() const { return _currentDialog; }
    void setCurrentDialog(int dialog) { _currentDialog = dialog; }
    unsigned dialogStep() const { return _dialogStep; }
    bool startGameAfterFinish() const { return _startGameAfterFinish; }
    const std::shared_ptr<Text>& tf_1() const { return _tf_1; }

    void showDialogScene();
    void playDialog();
    void hideDialogScene();

    // The dialogues, each a list of lines marked with their speaker.
    static const std::vector<std::vector<std::string>>& dialogsArr();

private:
    void showLine();
    void onBtnClicked(CustomEvents& e);

    int _currentDialog = -1;
    unsigned _dialogStep = 0;
    bool _startGameAfterFinish;
    std::shared_ptr<Text> _tf_1;
};
