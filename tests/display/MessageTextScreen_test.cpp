/*
 * Checks how a text window behaves from opening to teardown: a backdrop that takes taps, pages
 * turned by clicks, a game clock held meanwhile, and buttons whose click event comes later than
 * the tap. A window gets its layout from a string that createXml() hands to the base class, and
 * open() usually builds it and puts it on the stage, where taps can hit it. The tests move time on
 * with h.advance() or ticks(), then read the window's state, its teardown counter and the events
 * recorded in bus.
 */
#include "display/MessageTextScreen.h"

#include <gtest/gtest.h>

#include "core/PopupManager.h"
#include "display/Button.h"
#include "display/DisplayFixture.h"
#include "display/IIndexed.h"
#include "display/IMessageTextScreen.h"
#include "display/Text.h"

namespace {

// A window of a given document; its destroy counts real teardowns.
class Window : public MessageTextScreen {
public:
    // The base constructor runs before _document is filled, and a virtual call made there would
    // not reach createXml() below. The layout can therefore be read only once the window is
    // complete.
    Window(std::string document, bool clickThis)
        : MessageTextScreen(false, clickThis), _document(std::move(document)) {}
    // The mark is tested before the base call, so a second destroy() does not raise the counter.
    void destroy() override {
        if (!destroyed()) ++teardowns;
        MessageTextScreen::destroy();
    }
    int teardowns = 0;
    using BaseScene::_actionLayer;
    using BaseScene::_backGroundLayer;
    using BaseScene::_buttonLayer;
    using BaseScene::_decoLayer;
    using BaseScene::_hoItemArr;
    using BaseScene::_plan2;

protected:
    void createXml() override { _xmlA = _document; }

private:
    std::string _document;
};

// A window the registry may close: no code beyond the mark.
class MarkedWindow : public Window, public IMessageTextScreen {
public:
    using Window::Window;
};

// Builds one page asset. clickCount is a whole attribute with its leading space, such as (
// clickCount="0"), or empty for a page without one. Both arguments go into the markup unescaped.
// The sX of 2 and alpha of 0 differ from the defaults so that a test can show they have no effect
// on the line.
std::string page(const std::string& clickCount, const std::string& info) {
    return R"(<asset type="text")" + clickCount + R"(><multi type="txt" info=")" + info +
           R"(" font="_FrizQuadrata" size="18" width="300" color="0xFFFFFF" align="center" bold="true" pX="200" pY="100" sX="2" alpha="0"/></asset>)";
}

// The window's _graphDic files this button under its btnName, "onOk", not under its name.
const std::string kOkButton =
    R"(<asset type="main_btn" name="key" btnName="onOk" adjustPos="1" pX="512" pY="400" sX="1" sY="1" alpha="1" rot="0">)"
    R"(<btnText text="OK" size="14"/></asset>)";

class Windows : public testing_support::DisplayFixture {
protected:
    // The caller's pointer keeps the window alive after it has left the stage, so its counter and
    // parent can still be read.
    template <class W = Window>
    std::shared_ptr<W> open(const std::string& body, bool clickThis = false) {
        auto window = platform::make<W>("<data>" + body + "</data>", clickThis);
        h.stage().addChild(window);
        return window;
    }
};

TEST_F(Windows, ABackdropFirstThenPagesOfShadowedBoldLines) {
    // Two pages and one plain line: the plain line gets an entry in _graphDic but adds nothing to
    // the click total or the page list.
    auto w = open(page(R"( clickCount="0")", "Pause") + page("", "OK") +
                  R"(<asset type="txt" name="title" info="x" size="12" pX="1" pY="2"/>)");
    ASSERT_EQ(w->childAt(0), w->bg());
    EXPECT_EQ(w->bg()->getBounds(w.get()), (platform::Rectangle{0, 0, 1024, 600}));
    const auto& fill = w->bg()->graphics.figures().at(0);
    EXPECT_EQ(fill.fillColor, 0x000000u);
    EXPECT_DOUBLE_EQ(fill.fillAlpha, 0.3);

    EXPECT_EQ(w->totalClick(), 2u);
    ASSERT_EQ(w->txtVec().size(), 2u);
    const Text& first = *w->txtVec()[0].at(0);
    // The info attribute is a key to the shown text, not the text itself: "Pause" comes out as its
    // Turkish wording.
    EXPECT_EQ(first.text(), "Duraklatıldı");
    EXPECT_TRUE(first.visible());
    EXPECT_TRUE(first.defaultFormat().bold);
    EXPECT_EQ(first.x(), 200);
    EXPECT_EQ(first.scaleX(), 1);  // placement attributes of a line are not read
    EXPECT_EQ(first.alpha(), 1);
    ASSERT_EQ(first.filters.size(), 1u);
    const auto& shadow = std::get<platform::DropShadowFilter>(first.filters[0]);
    EXPECT_EQ(shadow.distance, 3);
    EXPECT_EQ(shadow.angle, 45);
    EXPECT_EQ(shadow.blurX, 3);
    EXPECT_DOUBLE_EQ(shadow.strength, 0.8);
    EXPECT_FALSE(w->txtVec()[1].at(0)->visible());  // no clickCount: hidden
    EXPECT_EQ(w->_graphDic.count("page"), 0u);
    EXPECT_EQ(w->_graphDic.count("title"), 1u);
}

TEST_F(Windows, ClickThroughShowsEachPageThenCloses) {
    // One window per case, tapped up to four times. clicksToClose is the number of the tap that
    // must close it; with no pages the first tap already does.
    struct Case {
        const char* what;
        std::string body;
        bool clickThis;
        int clicksToClose;  // 0: never
    };
    for (const Case& c :
         {Case{"no pages", "", true, 1},
          Case{"two pages", page(R"( clickCount="0")", "a") + page(R"( clickCount="1")", "b"), true, 2},
          Case{"three pages", page(R"( clickCount="0")", "a") + page("", "b") + page("", "c"), true, 3},
          Case{"not click-through", page(R"( clickCount="0")", "a"), false, 0}}) {
        SCOPED_TRACE(c.what);
        auto w = open(c.body, c.clickThis);
        for (int click = 1; click <= 4; ++click) {
            h.tap(20, 20);  // on the backdrop
            // With two pages, click 1 is below 2 and the window stays; click 2 closes it, and the
            // loop ends before looking at pages of a closed window.
            const bool closed = c.clicksToClose != 0 && click >= c.clicksToClose;
            EXPECT_EQ(w->parent() == nullptr, closed) << "click " << click;
            if (closed) break;
            for (std::size_t p = 0; p < w->txtVec().size(); ++p) {
                // In a click-through window the page index equals the clicks so far: after click 1
                // page 1 shows and page 0 is hidden again. Otherwise page 0 stays, whatever the
                // number of taps.
                EXPECT_EQ(w->txtVec()[p][0]->visible(), c.clickThis ? p == std::size_t(click) : p == 0) << p;
            }
        }
        // Read before the destroy() below, which would bring the count of the window that stayed
        // open to 1 as well.
        EXPECT_EQ(w->teardowns, c.clicksToClose ? 1 : 0);
        w->destroy();
    }
}

TEST_F(Windows, TheBackdropBlocksTapsOnWhatLiesBeneath) {
    auto below = platform::make<Button>(std::make_shared<platform::PixelData>(100, 60));
    below->setPosition(300, 300);
    h.stage().addChild(below);
    auto w = open("");
    EXPECT_EQ(h.hitTest(300, 300), w->bg().get());
    h.tap(300, 300);
    // A button posts its click some time after the tap, so the count of zero means something only
    // once that delay has passed.
    h.advance(500);
    EXPECT_EQ(bus.count(CustomEvents::BUTTON_CLICKED), 0u);
    w->destroy();
    // The same tap at the same place now reaches the button, which shows that the backdrop alone
    // was in the way.
    h.tap(300, 300);
    h.advance(500);
    EXPECT_EQ(bus.count(CustomEvents::BUTTON_CLICKED), 1u);
}

TEST_F(Windows, AWindowHoldsARunningClockAndClosingAnyWindowResumesIt) {
    clock()->startTime();
    auto first = open("");
    EXPECT_TRUE(clock()->isPause());
    auto second = open("");
    second->destroy();  // the first is still open, the clock goes on all the same
    EXPECT_FALSE(clock()->isPause());
    EXPECT_FALSE(clock()->isStop());

    int ticked = 0;
    clock()->listen(CustomEvents::TIME_TICK, [&ticked](platform::Event&) { ++ticked; });
    // Paused by hand while the first window is still open: three ticks pass unheard, then closing
    // that window lets the next two through.
    clock()->pauseTime();
    ticks(3);
    EXPECT_EQ(ticked, 0);
    first->destroy();
    ticks(2);
    EXPECT_EQ(ticked, 2);

    // Opened over a stopped clock it leaves it alone, but still resumes one paused meanwhile.
    clock()->stopTime();
    auto late = open("");
    EXPECT_FALSE(clock()->isPause());
    EXPECT_TRUE(clock()->isStop());
    clock()->pauseTime();
    late->destroy();
    EXPECT_FALSE(clock()->isPause());
}

TEST_F(Windows, AButtonOfAClickThroughWindowPostsAfterItsWindowClosed) {
    auto registry = PopupManager::instance();
    auto w = platform::make<MarkedWindow>("<data>" + kOkButton + "</data>", true);
    registry->addWindow(w);
    h.stage().addChild(w);
    // A weak pointer, so that the test itself does not keep the button alive while it checks what
    // does.
    std::weak_ptr<Button> ok = std::static_pointer_cast<Button>(w->_graphDic["onOk"]);
    ASSERT_TRUE(h.tapObject(*ok.lock()));
    EXPECT_EQ(w->teardowns, 1);  // closed on the click itself
    EXPECT_TRUE(registry->windows().empty());
    EXPECT_EQ(ok.lock()->parent(), nullptr);  // kept alive by its press alone
    h.advance(200);
    ASSERT_EQ(bus.count(CustomEvents::BUTTON_CLICKED), 1u);
    // any_cast needs the exact stored type, so the button has to be fetched as a DisplayObject
    // pointer.
    EXPECT_EQ(std::any_cast<std::shared_ptr<platform::DisplayObject>>(bus.records()[0].data), ok.lock());
    EXPECT_EQ(w->teardowns, 1);

    // Without click-through the registry closes a marked window through its one destroy().
    clock()->startTime();
    auto held = open<MarkedWindow>(kOkButton);
    registry->addWindow(held);
    EXPECT_TRUE(clock()->isPause());
    ASSERT_TRUE(h.tapObject(*held->_graphDic["onOk"]));
    // Here the tap alone closes nothing; the teardown comes with the delayed click event, within
    // the next 200 ms.
    EXPECT_EQ(held->teardowns, 0);
    h.advance(200);
    EXPECT_EQ(held->teardowns, 1);
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_FALSE(clock()->isPause());
}

// A findable object that takes its place in the list.
class ListedItem : public platform::Sprite, public IIndexed {
public:
    void setIndex(int i) override { index = i; }
    // List places start at 0, so -1 means that no index was given yet.
    int index = -1;
};

TEST_F(Windows, PlansAndLayersAreKeptOffTheDisplayAndEmptiedOnTeardown) {
    auto w = open("");
    ASSERT_EQ(w->plansArr().size(), 3u);
    for (const auto& layer : {w->plansArr()[0], w->plansArr()[1], w->plansArr()[2], w->_backGroundLayer,
                              w->_actionLayer, w->_decoLayer, w->_buttonLayer}) {
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->parent(), nullptr);
    }
    EXPECT_EQ(w->plansArr()[1], w->_plan2);

    // A Window serves as the child because its counter tells a mere removal from a destroy().
    auto flake = platform::make<Window>("<data/>", false);
    w->_plan2->addChild(flake);
    auto a = platform::make<ListedItem>(), b = platform::make<ListedItem>();
    // The list order is the reverse of the order of creation, so the indexes below can come only
    // from the place in the list.
    w->_hoItemArr = {b, a};
    w->setCorrectIndex();
    EXPECT_EQ(b->index, 0);
    EXPECT_EQ(a->index, 1);

    w->destroy();
    w->destroy();
    EXPECT_EQ(w->teardowns, 1);
    EXPECT_EQ(w->_plan2->numChildren(), 0);
    EXPECT_EQ(flake->teardowns, 0);  // removed, not torn down
    EXPECT_EQ(w->plansArr().size(), 3u);
}

}  // namespace
