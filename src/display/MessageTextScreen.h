#pragma once
#include <memory>
#include <vector>

#include "display/BaseScene.h"
#include "platform/input/MouseEvent.h"

class Text;

// The base of every modal window. It dims and blocks everything behind it, builds its document
// (set by createXml()) with pages of text lines, holds a running level clock still while it is
// open, and with `clickThis` closes on clicks: each click shows the next page, and the click after
// the last page (or the first, when there are none) closes the window. Closing any window resumes
// a paused level clock, whoever paused it. A subclass adds what depends on its own arguments in
// its init(), after this one's.
class MessageTextScreen : public BaseScene {
public:
    using Page = std::vector<std::shared_ptr<Text>>;

    // `timer` is kept and changes nothing.
    explicit MessageTextScreen(bool timer = false, bool clickThis = false);
    void init() override;

    // Takes the window out of the registry, drops its pages, resumes a paused level clock (see
    // resumesClockOnClose) and tears it down; the base's teardown detaches it. A second call does
    // nothing.
    void destroy() override;

    const std::shared_ptr<platform::Sprite>& bg() const { return _bg; }
    const std::vector<Page>& txtVec() const { return _txtVec; }
    unsigned totalClick() const { return _totalClick; }
    unsigned clickCount() const { return _clickCount; }
    bool timer() const { return _timer; }

protected:
    // `text` assets become pages; other types are left alone.
    void unknownType() override;
    // Assigns the window's document; every window has one.
    virtual void createXml() {}
    // Click-through, installed when `clickThis` is true.
    virtual void onClick(platform::MouseEvent& click);
    // Whether closing resumes a paused level clock. A window that never holds the clock says no,
    // so it cannot restart a clock another window paused meanwhile.
    virtual bool resumesClockOnClose() const { return true; }

    std::shared_ptr<platform::Sprite> _bg;
    std::vector<Page> _txtVec;
    unsigned _totalClick = 0;
    unsigned _clickCount = 0;
    bool _timer;
    bool _clickThis;

private:
    void showPage(std::size_t page, bool shown);

    bool _closing = false;
};
