/*
 * Checks the panels that show the player's resources: counters that rewrite their text and pulse
 * their icon when the game record changes. The tests set a value on info or post an event
 * directly, and the panels answer through their listeners at once, while the pulse needs time to
 * run. Teardown is checked from the same side: a destroyed panel has no listeners left, so later
 * changes do not reach it. Strip allows the base panel to be tested with a layout of the test's
 * own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/GameInfo.h"
#include "core/PopupManager.h"
#include "display/ArtFixture.h"
#include "display/BasePanel.h"
#include "display/Button.h"
#include "display/DynamicText.h"
#include "display/GemsInfo.h"
#include "display/KeysInfo.h"
#include "display/ShopPanel.h"
#include "display/Text.h"
#include "display/TweenManager.h"
#include "support/CoreDoubles.h"

namespace {

using platform::DisplayObject;

// A strip of a given document.
class Strip : public BasePanel {
public:
    explicit Strip(std::string document) : _document(std::move(document)) {}

protected:
    void createXml() override { _xmlA = _document; }

private:
    std::string _document;
};

// Builds a layout with one picture per name, 100 px apart. x is raised before it is written, so
// the first icon stands at 100 and the second at 200.
std::string icons(const std::vector<std::string>& names) {
    std::string out = "<data>";
    double x = 0;
    for (const auto& n : names) {
        out += R"(<asset type="bd" name=")" + n + R"(" pX=")" + std::to_string(x += 100) +
               R"(" pY="28" sX="1" sY="1" alpha="1" rot="0"/>)";
    }
    return out + "</data>";
}

class Panels : public testing_support::ArtFixture {
protected:
    bool pulsing(const std::shared_ptr<DisplayObject>& icon) const {
        return Managers::TweenManager::getInstance()->pulsing(icon.get());
    }
    // Half a pulse: grown and moved 8 px up and to the left of where it rests.
    void expectGrown(const DisplayObject& icon, platform::Point rest) {
        // These values hold only at the turning point of the pulse, so callers move on exactly 250
        // ms first. An icon resting at x 100 is then expected at 92.
        EXPECT_NEAR(icon.scaleX(), 1.3, 1e-9);
        EXPECT_NEAR(icon.x(), rest.x - 8, 1e-9);
        EXPECT_NEAR(icon.y(), rest.y - 8, 1e-9);
    }
};

TEST_F(Panels, TheCountersPanelRewritesAndPulsesOnEachChange) {
    auto panel = platform::make<ShopPanel>();
    h.stage().addChild(panel);
    EXPECT_EQ(panel->energyTxt()->text(), "x200");
    EXPECT_EQ(panel->hintsTxt()->text(), "x5");
    EXPECT_EQ(panel->hints2Text()->text(), "x5");
    EXPECT_EQ(panel->timePackTxt()->text(), "x5");
    // Each count under its cell's label; the gem counter over the key counter in the cell after them.
    const std::vector<std::shared_ptr<DynamicText>> counts = {panel->energyTxt(), panel->hintsTxt(),
                                                              panel->hints2Text(), panel->timePackTxt()};
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(panel->labels().size(), counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i]->x(), panel->labels()[i]->x());
        EXPECT_GT(counts[i]->y(), panel->labels()[i]->y());
        if (i > 0) EXPECT_GT(counts[i]->x(), counts[i - 1]->x());
    }
    // The single and the multiple hint share one label, so only their place and their icon tell
    // them apart.
    EXPECT_EQ(panel->labels()[1]->text(), panel->labels()[2]->text());
    EXPECT_GT(panel->gemsInfo()->x(), panel->timePackTxt()->x());
    EXPECT_EQ(panel->keysInfo()->x(), panel->gemsInfo()->x());
    EXPECT_GT(panel->keysInfo()->y(), panel->gemsInfo()->y());

    // The change is kept as a function so that the loop can make it twice.
    struct Case {
        std::function<void()> change;
        std::shared_ptr<DynamicText> text;
        std::shared_ptr<DisplayObject> icon;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {[&] { info->setSingleHint(7); }, panel->hintsTxt(), panel->singleHintIcon(), "x7"},
        {[&] { info->setMultiHint(12); }, panel->hints2Text(), panel->multiHintIcon(), "x12"},
        {[&] { info->setTimePack(0); }, panel->timePackTxt(), panel->timeIcon(), "x0"},
        {[&] { info->setEnergy(150); }, panel->energyTxt(), panel->energyIcon(), "x150"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.icon);
        // Taken before the change, which starts the pulse at once and moves the icon away from
        // this point.
        const platform::Point rest{c.icon->x(), c.icon->y()};
        c.change();
        EXPECT_EQ(c.text->text(), c.shown);
        EXPECT_TRUE(pulsing(c.icon)) << c.shown;
        h.advance(250);
        expectGrown(*c.icon, rest);
        // A second change mid-pulse aims at the same point and ends at rest too.
        c.change();
        // The same value is set again, and it still starts a new pulse. Had it been ignored, the
        // first pulse would be back at rest by now, 500 ms after its start, and the icon would not
        // be grown.
        h.advance(250);
        expectGrown(*c.icon, rest);
        // The way back takes 250 ms, so 400 is past the end of the pulse.
        h.advance(400);
        EXPECT_FALSE(pulsing(c.icon));
        EXPECT_EQ(c.icon->x(), rest.x);
        EXPECT_EQ(c.icon->y(), rest.y);
        EXPECT_EQ(c.icon->scaleX(), 1);
    }
}

TEST_F(Panels, TheBaseStripFollowsHintsAndTimeButNotEnergy) {
    // The layout does have an energy icon, so the missing pulse below is the base panel's
    // behaviour and not a gap in the layout. ShopPanel does pulse that icon.
    auto strip = platform::make<Strip>(icons({"energyIcon", "timeIcon", "hintIcon", "hintIcon2"}));
    ASSERT_TRUE(strip->energyIcon() && strip->timeIcon() && strip->singleHintIcon() &&
                strip->multiHintIcon());
    info->setEnergy(120);
    EXPECT_FALSE(pulsing(strip->energyIcon()));
    info->setTimePack(3);
    EXPECT_TRUE(pulsing(strip->timeIcon()));

    // A layout without an icon: no pulse, nothing said.
    auto bare = platform::make<Strip>(icons({"timeIcon"}));
    EXPECT_EQ(bare->singleHintIcon(), nullptr);
    info->setSingleHint(1);
    info->setMultiHint(1);
    // Called directly because the base panel does not react to energy changes. With no energy icon
    // in this layout, the call has to cope with a null one.
    bare->animEnergy();
    h.advance(1000);

    // Torn down: no more pulses, twice is once.
    strip->destroy();
    strip->destroy();
    // Listeners are counted by their owner's address, so zero means that the strip has dropped its
    // own, whatever other panels still hold.
    EXPECT_EQ(EventManager::instance().listenerCount(strip.get()), 0u);
    info->setTimePack(4);
    EXPECT_EQ(strip->timeIcon(), nullptr);
}

TEST_F(Panels, GemAndKeyCountersFollowTheRecordAndKeepTheirThresholds) {
    info->setCurrentKeyCount(2);
    // One gem short of the threshold, so that the next one completes a key.
    info->setCurrentGemCounts(4);  // gems for the third key: floor(2 x 1.5 + 2) = 5
    auto gems = platform::make<GemsInfo>();
    // The key counter is given its colour here, while the gem counter falls back on its own
    // default.
    auto keys = platform::make<KeysInfo>(0x2B1208);
    h.stage().addChild(gems);
    h.stage().addChild(keys);
    EXPECT_EQ(gems->gemsCount()->text(), "4");
    EXPECT_EQ(gems->gemsToNext()->text(), "/5");
    EXPECT_EQ(keys->keysCount()->text(), "2");
    const std::string keysThreshold = "/" + std::to_string(Constants::keysToNext());
    EXPECT_EQ(keys->keysToNext()->text(), keysThreshold);
    EXPECT_EQ(gems->textColor(), 0xF8970Bu);
    EXPECT_EQ(gems->gemsCount()->defaultFormat().color, 0xF8970Bu);
    EXPECT_EQ(keys->keysCount()->defaultFormat().color, 0x2B1208u);

    // Icon, count box and threshold side by side.
    ASSERT_TRUE(gems->icon());
    EXPECT_DOUBLE_EQ(gems->icon()->scaleX(), 0.7);
    EXPECT_EQ(gems->icon()->y(), -10);
    // Measured from the icon's width after scaling, with a 5 px gap; the threshold then follows
    // directly after the 45 px count box.
    EXPECT_DOUBLE_EQ(gems->gemsCount()->x(), gems->icon()->width() + 5);
    EXPECT_EQ(gems->gemsCount()->width(), 45);
    EXPECT_DOUBLE_EQ(gems->gemsToNext()->x(), gems->gemsCount()->x() + 45);
    const double thresholdX = gems->gemsToNext()->x();

    // The fifth gem makes a key: both counts change, neither threshold does.
    info->setCurrentGemCounts(5);
    EXPECT_EQ(info->currentKeyCount(), 3u);
    EXPECT_EQ(gems->gemsCount()->text(), "0");
    EXPECT_EQ(keys->keysCount()->text(), "3");
    EXPECT_EQ(gems->gemsToNext()->text(), "/5");
    EXPECT_EQ(keys->keysToNext()->text(), keysThreshold);

    // A pick-up without a count leaves the text; numbers and text are shown as they come.
    EventManager::instance().post(CustomEvents::CHANGE_GEMS_COUNT);
    EXPECT_EQ(gems->gemsCount()->text(), "0");
    // Posted past the record, so the counter shows what the event carries and not what info holds.
    EventManager::instance().post(CustomEvents::CHANGE_GEMS_COUNT, 123);
    EXPECT_EQ(gems->gemsCount()->text(), "123");
    // The count box has a fixed width, so a longer number does not push the threshold aside.
    EXPECT_EQ(gems->gemsToNext()->x(), thresholdX);
    EventManager::instance().post(CustomEvents::CHANGE_KEYS_COUNT, std::string("9"));
    EXPECT_EQ(keys->keysCount()->text(), "9");

    // Torn down: empty, still in place, deaf.
    gems->destroy();
    gems->destroy();
    EXPECT_EQ(gems->numChildren(), 0);
    // Unlike ShopPanel, whose destroy() also takes it off its parent, this counter stays where it
    // was, only empty.
    EXPECT_EQ(gems->parent(), &h.stage());
    EXPECT_EQ(EventManager::instance().listenerCount(gems.get()), 0u);
    EventManager::instance().post(CustomEvents::CHANGE_GEMS_COUNT, 1);
    EXPECT_EQ(gems->numChildren(), 0);
}

TEST_F(Panels, BackClosesTheWindowThatNamesItAndTheTeardownIsComplete) {
    // The result is not used; the call makes sure that the registry exists before the first tap.
    PopupManager::instance();
    auto door = platform::make<testing_support::FakeWindow>();
    h.stage().addChild(door);
    auto panel = platform::make<ShopPanel>();
    panel->setPosition(0, 510);
    door->addChild(panel);

    // The cast gives null both for a missing entry and for one that is not a button, and the next
    // line catches either.
    auto back = std::dynamic_pointer_cast<Button>(panel->_graphDic["onPanelBack"]);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->windowToDestroy());
    EXPECT_EQ(back->x(), 7);
    EXPECT_EQ(back->text()->text(), "BACK");
    // The panel alone closes nothing; the window that makes itself the button's window does.
    ASSERT_TRUE(h.tapObject(*back));
    // The close follows the tap with a delay, so time must pass before an unchanged count proves
    // anything.
    h.advance(300);
    EXPECT_EQ(door->destroyed, 0);
    back->name.clear();
    // Before the second tap the button loses its name and gets the door as its popUpParent; with
    // that, the same tap closes the door, once.
    back->buttonData().popUpParent = door;
    ASSERT_TRUE(h.tapObject(*back));
    h.advance(300);
    EXPECT_EQ(door->destroyed, 1);

    panel->destroy();
    panel->destroy();
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(panel->numChildren(), 0);
    // The casts give the mixed pointers the one type that a braced list needs. The panel still
    // hands out its texts and counters after destroy(), so their listeners can be checked as well.
    for (const DisplayObject* o : {static_cast<const DisplayObject*>(panel.get()),
                                   static_cast<const DisplayObject*>(panel->energyTxt().get()),
                                   static_cast<const DisplayObject*>(panel->hintsTxt().get()),
                                   static_cast<const DisplayObject*>(panel->keysInfo().get()),
                                   static_cast<const DisplayObject*>(panel->gemsInfo().get())}) {
        EXPECT_EQ(EventManager::instance().listenerCount(o), 0u);
    }
    info->setEnergy(90);
    info->setSingleHint(2);
    // Still the text from the opening, though the record now says 90: the change no longer reaches
    // the panel.
    EXPECT_EQ(panel->energyTxt()->text(), "x200");
}

}  // namespace
