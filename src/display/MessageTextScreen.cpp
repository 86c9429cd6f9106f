/*
 * Builds a modal window in init() and takes it down in destroy(), with the clicks in between
 * walking through its pages. Each `text` asset that unknownType() meets adds one page to `_txtVec`
 * and one to `_totalClick`, so the two stay in step and the click count doubles as a page index.
 * The level clock is touched at both ends: paused last in init(), resumed in destroy() if the
 * window's hook allows it.
 */
#include "display/MessageTextScreen.h"

#include "core/PopupManager.h"
#include "core/TimeManager.h"
#include "display/LayoutAttributes.h"
#include "display/Text.h"
#include "platform/core/Runtime.h"

using namespace LayoutAttributes;

namespace {
constexpr double kBackdropAlpha = 0.3;

platform::DropShadowFilter pageShadow() { return platform::DropShadowFilter::of(3, 3, 0.8); }
}  // namespace

MessageTextScreen::MessageTextScreen(bool timer, bool clickThis) : _timer(timer), _clickThis(clickThis) {}

void MessageTextScreen::init() {
    BaseScene::init();
    // The stage as it is now; the backdrop is not resized later.
    const platform::Stage& stage = platform::Runtime::current().stage();
    _bg = platform::make<platform::Sprite>();
    _bg->graphics.beginFill(0x000000, kBackdropAlpha);
    _bg->graphics.drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
    _bg->graphics.endFill();
    addChild(_bg);

    // The document must be assigned before createScene(), and both follow the backdrop so that the
    // window's contents are added above it.
    createXml();
    createScene();
    if (_clickThis) listen(platform::MouseEvent::kClick, this, &MessageTextScreen::onClick);
    auto clock = TimeManager::getInstance();
    if (!clock->isStop()) clock->pauseTime();
}

void MessageTextScreen::unknownType() {
    if (LayoutAttributes::text(ob, "type") != "text") return;
    ++_totalClick;
    // A page starts visible only when its clickCount is exactly "0"; onClick() reveals the later
    // ones by their order in the document, not by this value.
    const bool hidden = LayoutAttributes::text(ob, "clickCount") != "0";
    Page page;
    for (const pugi::xml_node& line : ob.children("multi")) {
        auto txt = platform::make<Text>(
            LayoutAttributes::text(line, "info"), LayoutAttributes::text(line, "font"),
            unsignedNumber(line, "size"), unsignedNumber(line, "width"), colour(line, "color"),
            LayoutAttributes::text(line, "align"), true, false, platform::FilterList{pageShadow()});
        txt->setPosition(number(line, "pX"), number(line, "pY"));
        txt->setVisible(!hidden);
        addChild(txt);
        page.push_back(std::move(txt));
    }
    _txtVec.push_back(std::move(page));
}

void MessageTextScreen::showPage(std::size_t page, bool shown) {
    if (page >= _txtVec.size()) return;
    for (const auto& line : _txtVec[page]) line->setVisible(shown);
}

void MessageTextScreen::onClick(platform::MouseEvent&) {
    ++_clickCount;
    // With two pages, the first click makes the count 1, which hides page 0 and shows page 1; the
    // second makes it 2, which is no longer below the total, so the window closes. With no pages
    // the first click closes it.
    if (_clickCount < _totalClick) {
        showPage(_clickCount - 1, false);
        showPage(_clickCount, true);
        return;
    }
    unlisten(platform::MouseEvent::kClick, this, &MessageTextScreen::onClick);
    destroy();
}

void MessageTextScreen::destroy() {
    if (_closing) return;
    _closing = true;
    // Holds the window alive to the end of this method, since leaving the registry or the parent
    // may drop the last other reference.
    auto keep = weak_from_this().lock();
    // The registry is asked only when there is one; a teardown never makes it.
    if (auto registry = platform::Runtime::current().findService<PopupManager>())
        registry->refreshWindowsVector(this);
    unlisten(platform::MouseEvent::kClick, this, &MessageTextScreen::onClick);
    _txtVec.clear();
    auto clock = TimeManager::getInstance();
    if (resumesClockOnClose() && clock->isPause()) clock->resumeTime();
    BaseScene::destroy();
}
