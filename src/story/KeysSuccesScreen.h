#pragma once
#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"

// The speaker's word, in the look of a dialogue, that the keys for the next door are there. The
// story opens it with a press anywhere closing it.
class KeysSuccesScreen : public MessageTextScreen, public IMessageTextScreen {
public:
    explicit KeysSuccesScreen(bool timer = false, bool clickThis = false);

protected:
    void createXml() override;
};
