/*
 * Checks how BaseDisplayObject turns an XML layout into child objects and takes them down again.
 * LayoutScreen hands its document to the base, builds from init() and writes what the base's hooks
 * see into a list of strings. The tests put such a screen on the stage through the fixture, then
 * compare its children, the _graphDic map and that list with the document. Building must come
 * first, because the children and keys do not exist before it; the last two tests then follow
 * destroy() through the screen, its nested panels and whatever still runs on its behalf.
 */
#include "display/BaseDisplayObject.h"

#include <gtest/gtest.h>

#include <functional>

#include "display/Button.h"
#include "display/DisplayFixture.h"
#include "display/SwitchButton.h"
#include "display/Text.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/tween/TweenManager.h"
#include "support/LogCapture.h"

namespace {

using platform::DisplayObject;

// A screen of a given document whose hooks note what they see while the base builds.
class LayoutScreen : public BaseDisplayObject {
public:
    // The document has to be stored before createScene() runs, since that call takes no argument
    // and works from the stored text.
    explicit LayoutScreen(std::string document) { _xmlA = std::move(document); }
    void init() override {
        BaseDisplayObject::init();
        createScene();
    }
    // Counts before the base runs, and only while the screen is not yet destroyed, so a second
    // destroy() leaves teardowns at 1.
    void destroy() override {
        if (!destroyed()) ++teardowns;
        BaseDisplayObject::destroy();
    }
    std::shared_ptr<DisplayObject> child(int i) const { return childAt(i); }
    // Keys come in the map's own order, which the first test expects to be alphabetical, not the
    // order of the document.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const auto& entry : _graphDic) out.push_back(entry.first);
        return out;
    }
    // Opens the protected createScene() to the tests, so that EdgeCases can ask for a second build
    // and see that nothing happens.
    void build() { createScene(); }

    // One entry per hook call, in call order, with the details joined by colons. Tests clear it
    // before an action so that only the new calls remain.
    std::vector<std::string> hooks;
    int teardowns = 0;
    // Runs in graphicsAdded, as screens wire their parts there.
    std::function<void(LayoutScreen&)> wire;

protected:
    // Reached for types the base does not build, and also for a known type whose symbol is
    // missing: the edge cases expect unknownType:bd:none. So c may be null here and has to be
    // tested before use.
    void unknownType() override {
        const std::string type = ob.attribute("type").value();
        hooks.push_back("unknownType:" + type + ":" + (c ? c->name : "none"));
        // Without the test on c, an asset naming a missing symbol would dereference null in the
        // pixel lookup.
        if (type == "it" && c) {  // a findable object, placed by the base
            it = platform::make<platform::Bitmap>(library().pixels(c->name));
            it->name = ob.attribute("name").value();
            // The hook enters the key itself. The panel branch fills only the panels list.
            _graphDic[it->name] = it;
        } else if (type == "panel") {  // a nested layout-built panel
            // The nested panel gets a child of its own, so that finding it empty after the
            // parent's teardown means something.
            it = platform::make<LayoutScreen>(
                R"(<data><asset type="bd" name="apple" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/></data>)");
            panels.push_back(std::static_pointer_cast<LayoutScreen>(it));
        }
    }
    // For the main_btn in kEveryType this notes prepareMainBtn:onNext:2. The name is the one from
    // btnName, and the 2 is memoCount, read straight from the element.
    void prepareMainBtn() override {
        BaseDisplayObject::prepareMainBtn();
        hooks.push_back("prepareMainBtn:" + it->name + ":" + ob.attribute("memoCount").value());
    }
    void btnClick(platform::MouseEvent& click) override {
        hooks.push_back("btnClick:" + click.currentObject()->name);
    }
    // Noted after the assets are in place, so the two numbers are the final counts of children and
    // keys, such as 12 and 11 for kEveryType.
    void graphicsAdded() override {
        hooks.push_back("graphicsAdded:" + std::to_string(numChildren()) + ":" +
                        std::to_string(_graphDic.size()));
        if (wire) wire(*this);
    }

public:
    // Shares ownership of the panels, so a test can still inspect them after the screen has let
    // them go.
    std::vector<std::shared_ptr<LayoutScreen>> panels;
};

// Builds one asset element with neutral placement, self-closing when there is no inner content.
// The attributes passed in must not repeat a placement one such as pX, since XML forbids
// duplicates; assets that need their own position are written out in full.
std::string asset(const std::string& attributes, const std::string& inner = "") {
    const std::string placed = R"( pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0")";
    return "<asset " + attributes + placed + (inner.empty() ? "/>" : ">" + inner + "</asset>");
}

class LayoutBuilder : public testing_support::DisplayFixture {
protected:
    // The stage holds the screen too, so it stays there after the caller drops the pointer, until
    // destroy() takes it off.
    std::shared_ptr<LayoutScreen> show(const std::string& document) {
        auto screen = platform::make<LayoutScreen>(document);
        h.stage().addChild(screen);
        return screen;
    }
};

// Every type the base builds, with the attributes it ignores, in one document.
const char* kEveryType = R"(<data>
  <!-- the room first, under everything -->
  <asset type="bd" name="room" pX="0" pY="-1" sX="1" sY="1" alpha="1" rot="0" planLayer="1" enabled="1"/>
  <asset type="bd" name="apple" bdName="fruit" pX="40" pY="50" sX="0.5" sY="2" alpha="0.7" rot="30" active="1" item_name="Apple"/>
  <asset type="g" name="panel" pX="600" pY="400" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc" name="glint" pX="900" pY="20" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="play_button" btnName="onPlay" pX="100" pY="300" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sp_btn" name="panel" btnName="onPanel" pX="100" pY="430" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc_btn" name="glint" btnName="onGlint" pX="900" pY="200" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="key" btnName="onNext" adjustPos="0" sceneNum="3" windowToDestroy="0" removeListener="1"
         memoCount="2" hoType="x" pX="400" pY="200" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="play" textName="label" size="14" color="0xFF0000" width="1" font="_Call421" align="center" pX="0" pY="15" name="n" active="1"/>
    <bd name="apple" pX="5" pY="6" rot="90"/>
    <ignored/>
  </asset>
  <asset type="switch_btn" up="apple" down="key" btnName="music_btn" adjustPos="1" removeListener="0" pX="700" pY="520" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="title" info="Pause" font="_FrizQuadrata" size="20" width="200" color="0x00FF00" align="left" bold="false"
         pX="300" pY="40" sX="2" sY="3" alpha="0.2" rot="45"/>
  <asset type="it" name="key" pX="800" pY="300" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="apple" bdName="room" pX="10" pY="560" sX="0.2" sY="0.2" alpha="1" rot="0"/>
</data>)";

TEST_F(LayoutBuilder, EveryTypeIsBuiltPlacedAndRegisteredInDocumentOrder) {
    // Has to exist before the screen is built, or messages logged during the build would be
    // missed.
    testing_support::LogCapture log;
    auto s = show(kEveryType);
    EXPECT_TRUE(log.lines.empty());

    ASSERT_EQ(s->numChildren(), 12);
    // A picture keeps its symbol name even when bdName gives it another key: the second child is
    // called apple but is found as fruit. Buttons take their name from btnName.
    const std::vector<std::string> names = {"room",    "apple",  "panel",     "glint", "onPlay", "onPanel",
                                            "onGlint", "onNext", "music_btn", "title", "key",    "apple"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(s->child(i)->name, names[i]) << i;
    // Twelve assets give eleven keys, because the last apple has bdName room and takes over the
    // key of the first asset.
    EXPECT_EQ(s->keys(), (std::vector<std::string>{"fruit", "glint", "key", "music_btn", "onGlint", "onNext",
                                                   "onPanel", "onPlay", "panel", "room", "title"}));
    EXPECT_EQ(s->_graphDic["room"], s->child(11));  // the later of two keys wins; both are drawn
    // The main_btn stands before the it asset in the document, hence this order. The types the
    // base builds itself leave no unknownType entry.
    EXPECT_EQ(s->hooks, (std::vector<std::string>{"prepareMainBtn:onNext:2", "unknownType:it:key",
                                                  "graphicsAdded:12:11"}));

    auto fruit = std::dynamic_pointer_cast<platform::Bitmap>(s->_graphDic["fruit"]);
    ASSERT_TRUE(fruit);
    EXPECT_TRUE(fruit->smoothing);
    EXPECT_EQ(fruit->x(), 40);
    // The two scales differ, so swapping sX and sY would show.
    EXPECT_EQ(fruit->scaleX(), 0.5);
    EXPECT_EQ(fruit->scaleY(), 2);
    EXPECT_DOUBLE_EQ(fruit->alpha(), 0.7);
    EXPECT_EQ(fruit->rotation(), 30);

    auto panel = std::dynamic_pointer_cast<platform::Sprite>(s->_graphDic["panel"]);
    ASSERT_TRUE(panel);
    // Either flag being on fails the check: a plain g symbol must let the mouse through, itself
    // and its children.
    EXPECT_FALSE(panel->mouseEnabled || panel->mouseChildren);
    // One is a plain clip, the other a clickable one; both must rest on their first frame instead
    // of playing.
    for (const char* key : {"glint", "onGlint"}) {
        auto clip = std::dynamic_pointer_cast<platform::MovieClip>(s->_graphDic[key]);
        ASSERT_TRUE(clip) << key;
        EXPECT_EQ(clip->currentFrame(), 1);
        EXPECT_FALSE(clip->isPlaying());
    }
    EXPECT_FALSE(std::static_pointer_cast<platform::MovieClip>(s->_graphDic["glint"])->mouseEnabled);
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::SimpleButton>(s->_graphDic["onPlay"]));

    auto next = std::dynamic_pointer_cast<Button>(s->_graphDic["onNext"]);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->adjustPos());
    EXPECT_EQ(next->sceneNum(), 3u);
    EXPECT_FALSE(next->windowToDestroy());
    EXPECT_TRUE(next->removeListener());
    ASSERT_EQ(next->textsArr().size(), 1u);
    EXPECT_EQ(next->text()->name, "label");
    EXPECT_EQ(next->text()->text(), "OYNA");  // looked up and in capitals
    EXPECT_EQ(next->text()->defaultFormat().color, 0xFF0000u);
    EXPECT_TRUE(next->text()->defaultFormat().bold);
    EXPECT_EQ(next->text()->y(), 15);
    // The unknown element inside the button adds no child, otherwise this would be 4.
    EXPECT_EQ(next->numChildren(), 3);  // picture, label, extra picture
    EXPECT_EQ(next->childAt(2)->rotation(), 90);

    auto music = std::dynamic_pointer_cast<SwitchButton>(s->_graphDic["music_btn"]);
    ASSERT_TRUE(music);
    // A new switch shows its up picture and hides the other.
    EXPECT_TRUE(music->upPicture()->visible());
    EXPECT_FALSE(music->downPicture()->visible());

    // A text is always bold, and placed without scale, opacity or rotation.
    auto title = std::dynamic_pointer_cast<Text>(s->_graphDic["title"]);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Duraklatıldı");
    // The layout asks for _FrizQuadrata, yet the text ends up in this font.
    EXPECT_EQ(title->defaultFormat().font, "_TimesBd");
    EXPECT_TRUE(title->defaultFormat().bold);
    EXPECT_EQ(title->width(), 200);
    EXPECT_EQ(title->x(), 300);
    EXPECT_EQ(title->y(), 40);
    // The layout gives sX 2, sY 3, alpha 0.2 and rot 45, so these neutral values show that the
    // attributes were ignored.
    EXPECT_EQ(title->scaleX(), 1);
    EXPECT_EQ(title->scaleY(), 1);
    EXPECT_EQ(title->alpha(), 1);
    EXPECT_EQ(title->rotation(), 0);
}

// Two routes for a click: sb_btn, sp_btn and mc_btn symbols call the screen's btnClick, while a
// Button posts BUTTON_CLICKED on the bus and leaves the screen's hook alone.
TEST_F(LayoutBuilder, PlainClickableSymbolsReportToTheirScreenAndButtonsToTheBus) {
    auto s = show(kEveryType);
    for (const char* key : {"onPlay", "onPanel", "onGlint"}) {
        s->hooks.clear();
        ASSERT_TRUE(h.tapObject(*s->_graphDic[key])) << key;
        EXPECT_EQ(s->hooks, std::vector<std::string>{std::string("btnClick:") + key});
    }
    // Waits longer than the 200 given to the Button below, so an event posted late would still be
    // counted.
    h.advance(500);
    EXPECT_EQ(bus.count(CustomEvents::BUTTON_CLICKED), 0u);
    s->hooks.clear();
    ASSERT_TRUE(h.tapObject(*s->_graphDic["onNext"]));
    h.advance(200);
    EXPECT_EQ(bus.count(CustomEvents::BUTTON_CLICKED), 1u);
    EXPECT_TRUE(s->hooks.empty());
}

// Each row builds its own screen, checks it, tries a second build and destroys it. The check
// receives the screen and the log of that row alone.
TEST_F(LayoutBuilder, EdgeCases) {
    struct Case {
        const char* what;
        std::string document;
        std::function<void(LayoutScreen&, testing_support::LogCapture&)> check;
    };
    const std::vector<Case> cases = {
        {"an asset without sX is built but invisible",
         R"(<data><asset type="bd" name="apple" pX="1" pY="2" sY="1" alpha="1" rot="0"/></data>)",
         [](LayoutScreen& s, auto&) {
             // A missing sX reads as 0, not 1, which makes the picture zero wide. The fatal check
             // on the count protects the child(0) calls after it.
             ASSERT_EQ(s.numChildren(), 1);
             EXPECT_EQ(s.child(0)->scaleX(), 0);
             EXPECT_EQ(s.child(0)->scaleY(), 1);
         }},
        {"malformed numbers read 0, attribute names are case-sensitive",
         R"(<data><asset type="bd" name="apple" px="5" pY="7.5px" sX="0x1" sY=" 2 " alpha="1" rot="x"/></data>)",
         [](LayoutScreen& s, auto&) {
             ASSERT_EQ(s.numChildren(), 1);
             // The lower-case px is not pX, so x stays 0. A number with a tail, 7.5px, gives 0 and
             // not 7.5; 0x1 is read as hexadecimal 1, and the spaces around 2 do no harm.
             EXPECT_EQ(s.child(0)->x(), 0);
             EXPECT_EQ(s.child(0)->y(), 0);
             EXPECT_EQ(s.child(0)->scaleX(), 1);
             EXPECT_EQ(s.child(0)->scaleY(), 2);
             EXPECT_EQ(s.child(0)->rotation(), 0);
         }},
        {"a missing symbol is logged; its hook sees no symbol; a text after it is built",
         "<data>" + asset(R"(type="bd" name="apple")") + asset(R"(type="it" name="nowhere")") +
             asset(R"(type="bd" name="nowhere_either")") + asset(R"(type="g" name="no_panel")") +
             R"(<asset type="txt" name="t" info="OK" size="12" pX="5" pY="6"/></data>)",
         [](LayoutScreen& s, testing_support::LogCapture& log) {
             EXPECT_TRUE(log.contains("\"nowhere\""));
             EXPECT_TRUE(log.contains("\"no_panel\""));
             // A bd or g without its symbol ends in the same hook as an unknown type. Only the
             // apple and the text are built, hence 2 children and 2 keys.
             EXPECT_EQ(s.hooks, (std::vector<std::string>{"unknownType:it:none", "unknownType:bd:none",
                                                          "unknownType:g:none", "graphicsAdded:2:2"}));
             ASSERT_EQ(s.numChildren(), 2);
             EXPECT_EQ(std::dynamic_pointer_cast<Text>(s.child(1))->text(), "Tamam");
         }},
        {"a main_btn without symbol is a registered button without picture",
         "<data>" +
             asset(R"(type="main_btn" name="nowhere" btnName="onOk")", R"(<btnText text="OK" size="12"/>)") +
             "</data>",
         [](LayoutScreen& s, auto&) {
             auto button = std::dynamic_pointer_cast<Button>(s._graphDic["onOk"]);
             ASSERT_TRUE(button);
             EXPECT_EQ(button->texture(), nullptr);
             // With no picture adjustPos is false, whereas the same missing attribute gives true
             // in the next case, where the picture exists.
             EXPECT_FALSE(button->adjustPos());
             EXPECT_TRUE(button->windowToDestroy());
             EXPECT_FALSE(button->removeListener());
             // The label is the only child, as there is no picture to add.
             EXPECT_EQ(button->numChildren(), 1);
             EXPECT_EQ(button->text()->name, "");
         }},
        {"a main_btn without adjustPos is centred; lower-case px centres its label across",
         "<data>" +
             asset(R"(type="main_btn" name="key" btnName="b")",
                   R"(<btnText text="OK" size="12" px="30" pY="4"/>)") +
             asset(R"(type="main_btn" name="key" btnName="c" adjustPos="0")",
                   R"(<btnText text="OK" size="12" px="30" pY="4"/>)") +
             "</data>",
         [](LayoutScreen& s, auto&) {
             auto centred = std::static_pointer_cast<Button>(s._graphDic["b"]);
             EXPECT_TRUE(centred->adjustPos());
             // Centring moves the picture left and up by half its size. The 45 is half its width,
             // the same number the label's middle is compared with below.
             EXPECT_EQ(centred->texture()->x(), -45);
             EXPECT_EQ(centred->texture()->y(), -22);
             auto corner = std::static_pointer_cast<Button>(s._graphDic["c"]);
             // The px of 30 is not used as a position. The middle of the label, x plus half its
             // width, must fall on the middle of the picture, with a small tolerance for rounding.
             EXPECT_NEAR(corner->text()->x() + corner->text()->width() / 2, 45, 1e-6);
             EXPECT_EQ(corner->text()->y(), 4);
         }},
        {"a switch with a missing picture is not built",
         "<data>" + asset(R"(type="switch_btn" up="apple" down="nowhere" btnName="music_btn")") + "</data>",
         [](LayoutScreen& s, testing_support::LogCapture& log) {
             // The up picture exists, but one missing half is enough to leave out the whole
             // switch, both as a child and as a key.
             EXPECT_EQ(s.numChildren(), 0);
             EXPECT_TRUE(s._graphDic.empty());
             EXPECT_TRUE(log.contains("\"nowhere\""));
         }},
        {"comments and other elements are skipped",
         "<data><!-- " + asset(R"(type="bd" name="apple")") + " --><picture type=\"bd\" name=\"apple\"/>" +
             asset(R"(type="bd" name="key")") + "</data>",
         [](LayoutScreen& s, auto&) {
             ASSERT_EQ(s.numChildren(), 1);
             EXPECT_EQ(s.child(0)->name, "key");
         }},
        {"an empty document", "<data/>",
         [](LayoutScreen& s, auto&) { EXPECT_EQ(s.hooks, std::vector<std::string>{"graphicsAdded:0:0"}); }},
        {"no document", "",
         [](LayoutScreen& s, auto&) { EXPECT_EQ(s.hooks, std::vector<std::string>{"graphicsAdded:0:0"}); }},
        {"a broken document", "<data><asset type=\"bd\"",
         [](LayoutScreen& s, testing_support::LogCapture& log) {
             // A document that cannot be parsed counts as empty: the build still finishes and
             // graphicsAdded still runs, once.
             EXPECT_EQ(s.hooks, std::vector<std::string>{"graphicsAdded:0:0"});
             EXPECT_TRUE(log.contains("unreadable layout"));
         }},
        {"another root", "<layout>" + asset(R"(type="bd" name="apple")") + "</layout>",
         [](LayoutScreen& s, testing_support::LogCapture& log) {
             // The apple inside is valid, but nothing under a root other than data is built.
             EXPECT_EQ(s.numChildren(), 0);
             EXPECT_TRUE(log.contains("no data root"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each row, set up before the build, keeps one row's messages out of
        // the next.
        testing_support::LogCapture log;
        auto screen = show(c.document);
        c.check(*screen, log);
        screen->build();  // built once only
        // Searching backwards from position 0 can match only at the start, so this counts the
        // entries that begin with graphicsAdded. A second build that did any work would make it 2.
        EXPECT_EQ(std::count_if(screen->hooks.begin(), screen->hooks.end(),
                                [](const std::string& hook) { return hook.rfind("graphicsAdded", 0) == 0; }),
                  1);
        // Takes the screen off the stage, so the rows do not pile up there.
        screen->destroy();
    }
}

// Sets up everything that could outlive a screen, destroys it midway, then provokes each source
// again and expects silence.
TEST_F(LayoutBuilder, TeardownReachesNestedPanelsOnceAndSilencesTheScreen) {
    auto s = platform::make<LayoutScreen>(
        "<data>" + asset(R"(type="bd" name="apple")") + asset(R"(type="panel" name="apple")") +
        asset(R"(type="panel" name="apple")") +
        asset(R"(type="sb_btn" name="play_button" btnName="onPlay")") +
        asset(R"(type="main_btn" name="key" btnName="onNext")", R"(<btnText text="OK" size="12"/>)") +
        R"(<asset type="txt" name="t" info="OK" size="12" pX="5" pY="6"/></data>)");
    h.stage().addChild(s);
    ASSERT_EQ(s->panels.size(), 2u);
    EXPECT_EQ(s->child(1), s->panels[0]);
    EXPECT_EQ(s->child(2), s->panels[1]);

    // What a screen sets going: a bus handler, a tween and a delayed call of its own.
    int heard = 0, called = 0;
    // The listener, the tween and the delayed call all carry the screen as owner; nothing below
    // cancels them by hand, so destroy() has to.
    EventManager::instance().listen(CustomEvents::GAME_PAUSING, platform::ListenerId{s.get(), "paused"},
                                    [&heard](platform::Event&) { ++heard; });
    h.runtime().tweens().to(s, 1000, {{"alpha", 0}});
    h.runtime().tweens().delayedCall(
        500, [&called] { ++called; }, s);
    // Both are fetched now because destroy() empties _graphDic, and the pointers keep the objects
    // alive for the checks after it.
    auto onPlay = s->_graphDic["onPlay"];
    auto onNext = std::static_pointer_cast<Button>(s->_graphDic["onNext"]);
    h.advance(100);
    // Taken at 100 of the tween's 1000. If the tween survived, the later advance would bring alpha
    // to 0 and the last comparison would fail.
    const double alpha = s->alpha();

    s->destroy();
    for (const auto& panel : s->panels) {
        EXPECT_EQ(panel->teardowns, 1);
        EXPECT_EQ(panel->parent(), nullptr);
        EXPECT_EQ(panel->numChildren(), 0);
    }
    EXPECT_EQ(s->numChildren(), 0);
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_TRUE(s->_graphDic.empty());
    // The picture and the label are still inside the button, unlike the panels, which are emptied.
    EXPECT_EQ(onNext->numChildren(), 2);  // removed with the screen, not torn down
    EXPECT_EQ(onNext->parent(), nullptr);

    s->destroy();  // a second teardown is harmless
    EXPECT_EQ(s->teardowns, 1);
    EXPECT_EQ(s->panels[0]->teardowns, 1);

    s->hooks.clear();
    platform::MouseEvent click(platform::MouseEvent::kClick, {0, 0});
    // The click is posted on the object itself, since it is no longer on the stage to be tapped.
    onPlay->post(click);
    EventManager::instance().post(CustomEvents::GAME_PAUSING);
    // Goes well past the delayed call at 500 and the tween's end at 1000, so either would have
    // shown by now.
    h.advance(2000);
    EXPECT_TRUE(s->hooks.empty());
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(s->alpha(), alpha);
}

// A room has thousands of assets: its teardown takes each from the end of the list, where a
// removal costs the same however many are left (from the front, each shifted all the rest).
TEST_F(LayoutBuilder, TeardownRemovesTheAssetsFromTheLast) {
    std::string document = "<data>";
    for (int i = 0; i < 50; ++i) document += asset(R"(type="bd" name="apple")");
    auto s = show(document + asset(R"(type="panel" name="apple")") + "</data>");
    ASSERT_EQ(s->numChildren(), 51);
    int removals = 0, fromTheEnd = 0;
    // Removal events of the children reach this listener on the screen while the child still has
    // its parent and its place in the list, which is what makes the index check possible.
    s->listen(DisplayObject::kRemoved, [&](platform::Event& e) {
        auto* child = dynamic_cast<DisplayObject*>(e.target);
        if (!child || child->parent() != s.get()) return;  // the nested panel's own
        ++removals;
        // Adds 1 when the child leaving is the last one: the first removal should see index 50 of
        // 51 children.
        fromTheEnd += s->getChildIndex(child) == s->numChildren() - 1;
    });
    s->destroy();
    EXPECT_EQ(removals, 51);
    // Equal to the number of removals, so not one of them came from the front or the middle.
    EXPECT_EQ(fromTheEnd, 51);
    EXPECT_EQ(s->panels[0]->teardowns, 1);
}

}  // namespace
