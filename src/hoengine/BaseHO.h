#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/CustomEvents.h"
#include "hoengine/BaseGameScene.h"
#include "hoengine/PanelHo.h"

class HoTopPanel;
class LeafsManager;
class MemoScreen;
namespace platform {
class Tween;
}  // namespace platform

// The hidden-object game on a room: hidden objects and gems from the layout, the wanted list
// drawn from them, the item panel naming them as the play mode asks and the top panel with the
// level clock, each find from its click to the next wanted object, the end of the play one second
// after the last object left the room, the red alert of the clock's last seconds, and the star.
//
// Two lists move at different moments: the panel's entries move at the click (the next object is
// shown at once), the wanted list one second later, at ITEM_TAKEN (so the next object takes the
// pointer then).
class BaseHO : public BaseGameScene {
public:
    static constexpr unsigned kWanted = 12;
    static constexpr unsigned kTappable = 3;
    static constexpr double kGemChance = 0.4;  // a gem spot holds a gem above this draw
    static constexpr int64_t kTimeToNextMs = 1000;
    static constexpr int64_t kRedAlertPulseMs = 1000;
    static constexpr int kRedAlertRepeats = 9999;
    static constexpr double kPopupGap = 50;

    BaseHO();

    void onHitClick(unsigned showCount) override;
    void hintUsed() override;
    void showMultipleHints(unsigned showCount) override;
    std::optional<platform::Point> getItemPos() override;
    std::shared_ptr<BaseItem> getItem() override;
    void addPanelListeners() override;
    // A won scene earns its picture one star; the record is saved only when that raises it.
    void checkStarsInButton(unsigned sceneNum) override;
    void destroy() override;

    const std::shared_ptr<HoTopPanel>& topPanel() const { return _topPanel; }
    const std::shared_ptr<MemoScreen>& memoryScreen() const { return _memoryScreen; }
    const std::shared_ptr<platform::Sprite>& redAlert() const { return _redAlert; }
    const PanelHo::EntryList& itemsToPanelSlots() const { return *_itemsToPanelSlots; }
    const std::vector<std::shared_ptr<platform::DisplayObject>>& wanted() const { return _hoItemArr; }
    const std::vector<std::shared_ptr<platform::DisplayObject>>& built() const { return _itemArr; }
    // The level clock ran out: this play is lost and can no longer be won.
    bool timeIsUp() const { return _timeIsUp; }

    // The mode whose panel a play mode gets: the special frenzy, which has none, plays as pictures.
    static unsigned panelMode(unsigned hoType);

protected:
    void createScene() override;
    void isAdded() override;
    void unknownType() override;
    void generateRandomItem() override;
    // The entries, the memory preview, the item panel, the first mission's tutorials, the top panel.
    virtual void preparePanel(unsigned hoType);
    // A hook for the scene classes' own effects, called from their graphicsAdded.
    virtual void prepareFishBall() {}
    void finishGameScene() override;

    // The snow of the rooms that have it; the scene class makes it.
    std::shared_ptr<LeafsManager> leafs;

private:
    void buildHoItem();
    void buildGem();
    std::shared_ptr<const platform::PixelData> panelPicture(const BaseItem& item) const;
    std::shared_ptr<platform::DisplayObject> rootContainer();
    void onItemClicked(CustomEvents& e);
    void onItemTaken(CustomEvents& e);
    void checkAllTaken();
    void onButtonClicked(CustomEvents& e);
    void onRedTimeStart(CustomEvents& e);
    void onRedTimeStop(CustomEvents& e);
    void onTimeEnd(CustomEvents& e);
    void removeRedAlert();
    void unlistenItem(BaseItem& item);
    bool anyUnclicked() const;

    std::shared_ptr<MemoScreen> _memoryScreen;
    std::shared_ptr<HoTopPanel> _topPanel;
    std::shared_ptr<platform::Sprite> _redAlert;
    std::shared_ptr<PanelHo::EntryList> _itemsToPanelSlots = std::make_shared<PanelHo::EntryList>();
    std::shared_ptr<platform::Tween> _finish;
    bool _timeIsUp = false;
    bool _ending = false;
};
