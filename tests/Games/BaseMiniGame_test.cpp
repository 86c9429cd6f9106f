/*
 * Feeds small XML documents to the mini-game base class and checks how it builds a screen from
 * them, fades objects and ends a play. A recording subclass builds its scene on joining the stage,
 * so a test can look at the result as soon as show() returns. Asset types the reader knows are
 * built by it directly; others go to a hook, which makes the object and passes it back for
 * placing. The hook calls are noted in order, which lets the tests follow the whole build.
 */
#include "Games/BaseMiniGame.h"

#include <gtest/gtest.h>

#include "display/Button.h"
#include "display/DisplayFixture.h"
#include "display/Text.h"
#include "platform/display/Bitmap.h"
#include "platform/display/SimpleButton.h"
#include "support/LogCapture.h"

namespace {

using platform::DisplayObject;

// A mini-game of a given document whose hooks note what the reader hands them. Its "m" hook
// attaches a picture to the screen, "inbox" attaches one inside the "panel" container, "b"
// attaches one and leaves it, "loose" builds one and attaches it nowhere.
class ReaderGame : public BaseMiniGame {
public:
    explicit ReaderGame(std::string document) { _xmlA = std::move(document); }
    // The document is stored in the constructor, before this runs, and createScene() comes after
    // the base class has set itself up.
    void init() override {
        BaseMiniGame::init();
        createScene();
    }
    using BaseMiniGame::_partsArr;
    using BaseMiniGame::_resolvedPosArr;
    using BaseMiniGame::postSceneFinished;
    std::shared_ptr<platform::Sprite> action() const { return _actionLayer; }
    std::shared_ptr<DisplayObject> built(const std::string& key) {
        auto found = _graphDic.find(key);
        return found == _graphDic.end() ? nullptr : found->second;
    }

    std::vector<std::string> hooks;
    std::vector<std::shared_ptr<DisplayObject>> made;
    int ended = 0;

protected:
    void unknownType() override {
        const std::string type = ob.attribute("type").value();
        hooks.push_back(type + ":" + (c ? c->name : "none"));
        // A missing symbol leaves c null. It is noted as "none", and returning here avoids reading
        // c->name and adds nothing to made.
        if (!c) return;
        auto picture = platform::make<platform::Bitmap>(library().pixels(c->name));
        picture->name = type;
        if (type == "m" || type == "b") addChild(picture);
        // The container has to come earlier in the document than what goes into it, and must be a
        // Sprite, since the cast is unchecked.
        if (type == "inbox") std::static_pointer_cast<platform::Sprite>(built("panel"))->addChild(picture);
        made.push_back(picture);
        // Hands the picture back to the reader. What happens next depends on the type: "m" and
        // "inbox" get the document's position and scale, while "b" and "loose" keep x 0 and scale
        // 1.
        it = picture;
    }
    void btnClick(platform::MouseEvent& click) override {
        hooks.push_back("click:" + click.currentObject()->name);
    }
    void graphicsAdded() override { hooks.push_back("graphicsAdded:" + std::to_string(numChildren())); }
    void onPlayEnded() override { ++ended; }
};

std::string asset(const std::string& attributes, const std::string& inner = "") {
    return "<asset " + attributes + (inner.empty() ? "/>" : ">" + inner + "</asset>");
}
std::string doc(const std::string& assets) {
    return "<data>" + assets + "</data>";
}

class MiniGameReader : public testing_support::DisplayFixture {
protected:
    std::shared_ptr<ReaderGame> show(const std::string& document) {
        auto game = platform::make<ReaderGame>(document);
        h.stage().addChild(game);
        return game;
    }
    testing_support::EventSpy finishes{EventManager::instance(), {CustomEvents::SCENE_FINISHED}, &h.clock()};
};

TEST_F(MiniGameReader, EmptyAndBrokenDocumentsBuildNothingAndStillEndTheBuild) {
    testing_support::LogCapture log;
    // Nothing inside, no text at all, a document cut short, and a root other than data: in the
    // four cases the build still reaches graphicsAdded, with no children.
    for (const std::string& document :
         {std::string("<data/>"), std::string(""), std::string("<data><asset"),
          std::string("<screen><asset type=\"bd\" name=\"apple\"/></screen>")}) {
        auto game = show(document);
        EXPECT_EQ(game->hooks, std::vector<std::string>{"graphicsAdded:0"}) << document;
        EXPECT_TRUE(game->_resolvedPosArr.empty());
        game->destroy();
    }
}

TEST_F(MiniGameReader, BuildsItsOwnTypesAtOnceByPositionAndScaleOnly) {
    // Opacity and rotation are given values unlike the defaults, so that the checks below can tell
    // that they are ignored. The same goes for sceneNum, windowToDestroy and textName on the
    // main_btn.
    const std::string placed = R"( pX="40" pY="50" sX="0.5" sY="2" alpha="0.5" rot="30")";
    auto game = show(doc(
        asset(R"(type="bd" name="apple" bdName="fruit")" + placed) +
        asset(R"(type="g" name="panel")" + placed) +
        asset(R"(type="sb_btn" name="play_button" btnName="onPlay")" + placed) +
        asset(
            R"(type="main_btn" name="key" btnName="onNext" sceneNum="4" windowToDestroy="0")" + placed,
            R"(<btnText text="play" textName="other" size="14" color="0xFF0000" width="1" pX="0" pY="15"/>)") +
        asset(R"(type="main_btn" name="key" btnName="centred" adjustPos="1")" + placed)));
    ASSERT_EQ(game->numChildren(), 5);
    // "bd" goes under its own name; nothing takes its opacity or rotation.
    auto fruit = std::dynamic_pointer_cast<platform::Bitmap>(game->built("apple"));
    ASSERT_TRUE(fruit);
    // The bdName is no key for a "bd", whereas the two button types are found under their btnName.
    EXPECT_FALSE(game->built("fruit"));
    EXPECT_TRUE(fruit->smoothing);
    for (const char* key : {"apple", "panel", "onPlay", "onNext", "centred"}) {
        auto object = game->built(key);
        ASSERT_TRUE(object) << key;
        EXPECT_EQ(object->parent(), game.get()) << key;
        EXPECT_EQ(object->x(), 40) << key;
        EXPECT_EQ(object->y(), 50) << key;
        EXPECT_EQ(object->scaleX(), 0.5) << key;
        EXPECT_EQ(object->scaleY(), 2) << key;
        EXPECT_EQ(object->alpha(), 1) << key;
        EXPECT_EQ(object->rotation(), 0) << key;
    }
    // "g" takes taps.
    auto panel = std::dynamic_pointer_cast<platform::Sprite>(game->built("panel"));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->mouseEnabled && panel->mouseChildren);
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::SimpleButton>(game->built("onPlay")));

    // A main_btn shows its picture from the top-left unless it asks to be centred; it keeps the
    // defaults of a button, and its label is always "textBtn".
    auto next = std::dynamic_pointer_cast<Button>(game->built("onNext"));
    auto centred = std::dynamic_pointer_cast<Button>(game->built("centred"));
    ASSERT_TRUE(next && centred);
    EXPECT_EQ(next->texture()->x(), 0);
    EXPECT_EQ(next->texture()->y(), 0);
    // With adjustPos set, the picture starts 45 to the left of the button's own origin instead of
    // on it; the button itself stays at x 40 like the others.
    EXPECT_EQ(centred->texture()->x(), -45);
    EXPECT_EQ(next->sceneNum(), 0u);
    EXPECT_TRUE(next->windowToDestroy());
    ASSERT_TRUE(next->text());
    EXPECT_EQ(next->text()->name, "textBtn");
    EXPECT_EQ(next->text()->y(), 15);

    ASSERT_TRUE(h.tapObject(*game->built("onPlay")));
    EXPECT_EQ(game->hooks.back(), "click:onPlay");
    game->destroy();
    // Clears the click noted above, so that an empty list proves the tap after destroy() reached
    // no handler.
    game->hooks.clear();
    h.tap(100, 80);
    EXPECT_TRUE(game->hooks.empty());
}

TEST_F(MiniGameReader, PartsAreOnlyPointsAndGameTypesArePlacedWhereTheirHookHangsThem) {
    testing_support::LogCapture log;
    auto game = show(doc(asset(R"(type="g" name="panel" pX="100" pY="100" sX="1" sY="1")") +
                         asset(R"(type="p" name="panel" pX="7" pY="8" sX="1" sY="1")") +
                         asset(R"(type="m" name="apple" pX="30" pY="40" sX="2" sY="2" rot="45")") +
                         asset(R"(type="inbox" name="apple" pX="5" pY="6" sX="1" sY="1")") +
                         asset(R"(type="b" name="apple" pX="300" pY="400" sX="3" sY="3")") +
                         asset(R"(type="loose" name="key" pX="300" pY="400" sX="3" sY="3")") +
                         asset(R"(type="m" name="nothing_here" pX="1" pY="1" sX="1" sY="1")") +
                         asset(R"(type="bd" name="nothing_here" pX="1" pY="1" sX="1" sY="1")")));
    // Assets reach the hook in document order. The "bd" with the missing symbol does not reach it,
    // being one of the reader's own types. The three children are the panel and the pictures of
    // "m" and "b": "inbox" sits inside the panel, "loose" has no parent and the part is not shown.
    EXPECT_EQ(game->hooks, (std::vector<std::string>{"m:apple", "inbox:apple", "b:apple", "loose:key",
                                                     "m:none", "graphicsAdded:3"}));
    EXPECT_EQ(log.lines.size(), 2u);  // one line per missing symbol
    // The part is neither shown nor registered: only its point tells where it goes.
    ASSERT_EQ(game->_partsArr.size(), 1u);
    EXPECT_FALSE(game->_partsArr[0]->parent());
    // The part has the same name as the container but must not replace it in the registry.
    EXPECT_EQ(game->built("panel").get(), game->childAt(0).get());
    ASSERT_EQ(game->_resolvedPosArr.size(), 1u);
    EXPECT_EQ(game->_resolvedPosArr[0].x, 7);
    EXPECT_EQ(game->_resolvedPosArr[0].y, 8);

    const auto& m = game->made[0];
    EXPECT_EQ(m->x(), 30);
    EXPECT_EQ(m->scaleX(), 2);
    EXPECT_EQ(m->rotation(), 0);
    // The panel stands at 100, 100, so the picture kept at 5, 6 inside it appears at 105, 106 on
    // the screen.
    const auto& inbox = game->made[1];  // in the container's own coordinates
    EXPECT_EQ(inbox->parent(), game->built("panel").get());
    EXPECT_EQ(inbox->x(), 5);
    EXPECT_EQ(inbox->y(), 6);
    for (const auto& unplaced : {game->made[2], game->made[3]}) {
        EXPECT_EQ(unplaced->x(), 0);
        EXPECT_EQ(unplaced->scaleX(), 1);
    }
}

TEST_F(MiniGameReader, ALayerNamedTakesTheObjectAndAnUnknownOneLeavesItOnTheScreen) {
    testing_support::LogCapture log;
    auto game = show(doc(asset(R"(type="bd" name="apple" layer="_actionLayer" pX="3" pY="4" sX="1" sY="1")") +
                         asset(R"(type="bd" name="key" layer="roof" pX="3" pY="4" sX="1" sY="1")")));
    EXPECT_EQ(game->built("apple")->parent(), game->action().get());
    EXPECT_EQ(game->action()->parent(), game.get());
    // A layer name that is not known costs one log line, and the object is still shown, on the
    // game itself.
    EXPECT_EQ(game->built("key")->parent(), game.get());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(MiniGameReader, AlphaTweenFadesAlongsideOtherTweensAndDetachesOnlyWhatIsStillAttached) {
    auto game = show(doc(asset(R"(type="bd" name="apple" pX="0" pY="0" sX="1" sY="1")") +
                         asset(R"(type="bd" name="key" pX="0" pY="0" sX="1" sY="1")") +
                         asset(R"(type="g" name="panel" pX="0" pY="0" sX="1" sY="1")")));
    auto apple = game->built("apple"), key = game->built("key"), panel = game->built("panel");
    // With its defaults the tween fades to 0 and then detaches the object, all within 550 ms. The
    // longer one added at 250 ms does not cancel it, so the apple leaves while that second tween
    // is still running.
    game->alphaTween(apple);
    h.advance(250);
    game->alphaTween(apple, 0.5, 1.0, 0, false);  // alongside, not instead
    EXPECT_GT(apple->alpha(), 0);
    h.advance(300);
    EXPECT_FALSE(apple->parent());  // the first one ended and detached it

    // To 0.3 in half a second after a delay of half a second, without detaching. At 0.4 s nothing
    // has changed, and at 1.1 s the fade is over and the object still hangs on the game.
    game->alphaTween(key, 0.3, 0.5, 0.5, false);
    h.advance(400);
    EXPECT_EQ(key->alpha(), 1);  // still in its delay
    h.advance(700);
    EXPECT_DOUBLE_EQ(key->alpha(), 0.3);
    EXPECT_EQ(key->parent(), game.get());

    // The panel is taken off before its fade ends, and a new first child shifts the others by one.
    // The fade must still run down to 0 and cope with an object that has no parent.
    game->alphaTween(panel);
    game->removeChild(panel.get());
    game->addChildAt(platform::make<platform::Sprite>(), 0);
    h.advance(600);
    EXPECT_EQ(panel->alpha(), 0);
    EXPECT_FALSE(panel->parent());
}

TEST_F(MiniGameReader, APlayEndsOnceWhicheverComesFirst) {
    auto game = show("<data/>");
    // The first call ends the play and posts the event; the second gets false and posts nothing.
    // The time-out that follows also finds the play over, so onPlayEnded ran just once.
    EXPECT_TRUE(game->postSceneFinished());
    EXPECT_FALSE(game->postSceneFinished());
    EventManager::instance().post(CustomEvents::TIME_END);
    EXPECT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 1u);
    EXPECT_EQ(game->ended, 1);

    auto late = show("<data/>");
    // Now the time-out comes first. It ends the play without a finish event, so the count stays at
    // the one from the first game, which is still on the stage and hears this time-out too.
    EventManager::instance().post(CustomEvents::TIME_END);
    EXPECT_TRUE(late->playEnded());
    EXPECT_FALSE(late->postSceneFinished());
    EXPECT_EQ(finishes.count(CustomEvents::SCENE_FINISHED), 1u);
    EXPECT_EQ(late->ended, 1);
    late->destroy();
    // A destroyed game stays ended: a late call from a timer or button can no longer finish it.
    EXPECT_FALSE(late->postSceneFinished());
}

}  // namespace
