#pragma once
#include <memory>
#include <string>

#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"

class Text;

// Says why a shortage stops the player when no rewarded video can make up for it (a mode chosen
// with too little energy). The first tap anywhere closes it.
class NoVideoWindow : public MessageTextScreen, public IMessageTextScreen {
public:
    NoVideoWindow(std::string header, std::string info);
    void init() override;

    const std::shared_ptr<Text>& header() const { return _header; }
    const std::shared_ptr<Text>& info() const { return _info; }
    const std::string& infoText() const { return _infoId; }

protected:
    void createXml() override;

private:
    std::string _headerId, _infoId;
    std::shared_ptr<Text> _header, _info;
};
