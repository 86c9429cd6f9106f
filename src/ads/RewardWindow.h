#pragma once
#include <memory>
#include <string>

#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"

class Text;

// The offer of a rewarded video: a header, a line of explanation and the reward. The first tap
// closes it; a tap anywhere but on a button (its close button) accepts the offer and posts
// REWARD_VIDEO_ACCEPT_BY_USER. The close button's own click, "helperDismissed", comes after the
// window is gone, and the reward manager disarms the offer on it.
class RewardWindow : public MessageTextScreen, public IMessageTextScreen {
public:
    RewardWindow(bool timer = false, bool clickThis = true, std::string naglowek = "",
                 std::string infoTxt = "", std::string reward = "");
    void init() override;

    const std::shared_ptr<Text>& naglowek() const { return _naglowek; }
    const std::shared_ptr<Text>& infoTxt() const { return _infoTxt; }
    const std::shared_ptr<Text>& reward() const { return _reward; }
    // The texts as given (identifiers before their lookup).
    const std::string& headerText() const { return _header; }
    const std::string& infoText() const { return _info; }
    const std::string& rewardText() const { return _rewardLine; }

protected:
    void createXml() override;
    void onClick(platform::MouseEvent& click) override;

private:
    void addTxt();
    // The tapped object or one of its ancestors inside this window is a button.
    bool onButton(const platform::DisplayObject* hit) const;

    std::string _header, _info, _rewardLine;
    std::shared_ptr<Text> _naglowek, _infoTxt, _reward;
};
