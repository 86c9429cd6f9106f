#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/CustomEvents.h"
#include "display/BaseScene.h"
#include "hoengine/LevelClockFollower.h"
#include "hoengine/SlotItem.h"

class BaseTimeBar;
class DynamicText;
class Text;
class TimerTextField;

// The item panel along the bottom of a hidden-object scene and of the card memory game: three
// slots with the wanted objects as the play mode names them (or the frenzy line, or the memory
// prompt), the count left, the pause button, the music switch, in hidden-object play the two hint
// buttons with their counts, and in the story's card memory game a bottom clock. Each find adds
// its points to the scene's score and refills its slot from the waiting entries.
class PanelHo : public BaseScene {
public:
    using EntryList = std::vector<std::shared_ptr<platform::DisplayObject>>;

    static constexpr double kSlotX = 225;
    static constexpr double kSlotStep = 180;
    static constexpr double kSlotY = 513;
    static constexpr unsigned kSlots = 3;
    static constexpr int kFrenzyPoints = 5;
    static constexpr int kMemoryPoints = 9;
    static constexpr double kLetterLossAbove = 0.7;  // a draw above this loses a letter
    // The frenzy line fits inside one card's width, shrinking no smaller than this size; a name
    // that does not goes on lines of its own over its count, the two no taller than the card.
    static constexpr double kCardTextWidth = 156;
    static constexpr unsigned kMinFrenzySize = 16;
    static constexpr double kCardTextHeight = 76;
    static constexpr unsigned kMinLabelSize = 12;  // the "items:" label, shrunk onto one line

    // The entry list is shared with the scene that built it: the panel takes the next entry from
    // its front and drops found ones from it.
    PanelHo(unsigned hoType, std::shared_ptr<EntryList> hoItemArr);
    void init() override;

    void setPanelItemOff(unsigned index);
    void setMemoryPanelItemOff();
    // What a find in that slot earns now; 1 when the panel has no slots.
    int getBonusTime(unsigned index) const;
    // Both hint counters from the player's record.
    void setHint();
    // A fresh bottom clock of that many seconds, started.
    void refreshTimeBar(int seconds);
    void disableHint() {}
    void setSkiipVis(bool value) { (void)value; }
    void destroy() override;

    unsigned hoType() const { return _hoType; }
    const EntryList& hoItemArr() const { return *_hoItemArr; }
    const std::shared_ptr<EntryList>& sharedHoItemArr() const { return _hoItemArr; }
    void setHoItemArr(std::shared_ptr<EntryList> list) { _hoItemArr = list ? std::move(list) : std::make_shared<EntryList>(); }
    const std::vector<std::shared_ptr<SlotItem>>& slotsVec() const { return _slotsVec; }
    const std::shared_ptr<BaseTimeBar>& levelTimeBar() const { return _levelTimeBar; }
    const std::shared_ptr<TimerTextField>& timerTextField() const { return _timerTextField; }
    void setTimerTextField(std::shared_ptr<TimerTextField> field) { _timerTextField = std::move(field); }
    const std::shared_ptr<Text>& itemsTextField() const { return _itemsTextField; }
    const std::shared_ptr<Text>& textFrenzy() const { return _textFrenzy; }
    const std::shared_ptr<Text>& textFrenzyRest() const { return _textFrenzyRest; }
    const std::shared_ptr<Text>& memoryPrompt() const { return _memoryPrompt; }
    const std::shared_ptr<platform::DisplayObject>& hint1Btn() const { return _hint1_btn; }
    const std::shared_ptr<platform::DisplayObject>& hint2Btn() const { return _hint2_btn; }
    const std::shared_ptr<DynamicText>& singleHintText() const { return _singleHintText; }
    const std::shared_ptr<DynamicText>& multiHintText() const { return _multiHintText; }

    // The game type of the active controller's choice ("ho", "mem", ...), empty without one.
    static std::string controllerMode();

protected:
    void graphicsAdded() override;
    // The hint buttons: a HintBtn on its clip, armed by its activeBtn().
    virtual std::shared_ptr<platform::DisplayObject> createHintButton(const std::string& clip, bool isMultiHint);
    virtual void activateHintButton(platform::DisplayObject& button);

private:
    void addHintButtons();
    void addFrenzyLine();
    void placeFrenzyLine();
    void addSlots();
    void addCounts();
    void showCount(unsigned count);
    void onSingleHintText(CustomEvents& e);
    void onMultiHintText(CustomEvents& e);
    void onTick(CustomEvents& e);
    void destroyBottomClock();

    unsigned _hoType;
    std::shared_ptr<EntryList> _hoItemArr;
    unsigned _currentItems = 0;
    std::vector<std::shared_ptr<SlotItem>> _slotsVec;
    std::shared_ptr<Text> _labelItems, _itemsTextField;
    std::shared_ptr<Text> _textFrenzy, _textFrenzyRest;
    bool _frenzyNameWraps = false;  // the frenzy name on lines of its own, over its count
    std::shared_ptr<Text> _memoryPrompt;
    std::shared_ptr<platform::DisplayObject> _hint1_btn, _hint2_btn;
    std::shared_ptr<DynamicText> _singleHintText, _multiHintText;
    std::shared_ptr<BaseTimeBar> _levelTimeBar;
    std::shared_ptr<TimerTextField> _timerTextField;
    LevelClockFollower _letterLoss;
};
