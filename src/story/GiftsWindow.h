#pragma once
#include <memory>

#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"

class Text;

// The gift of a play won quickly: one of ten, drawn with equal chance and granted at once, shown
// with its pack and its words; OK closes it.
class GiftsWindow : public MessageTextScreen, public IMessageTextScreen {
public:
    struct Gift {
        const char* info;     // the text identifier
        const char* picture;  // the pack shown
        void (*grant)();
    };
    // By `_gift` - 1.
    static const Gift* gifts();
    static constexpr unsigned kGifts = 10;

    explicit GiftsWindow(bool timer = false, bool clickThis = false);
    void init() override;

    unsigned gift() const { return _gift; }
    const std::shared_ptr<Text>& infoText() const { return _infoText; }

protected:
    void createXml() override;

private:
    unsigned _gift = 0;
    std::shared_ptr<Text> _infoText;
};
