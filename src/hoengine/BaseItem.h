#pragma once
#include <memory>
#include <string>

#include "display/IDestroyable.h"
#include "display/IIndexed.h"
#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"

// The base of everything the player can find in a room: the listed and found flags, the label,
// the panel slot, and a hit square that makes small objects easy to tap. An object takes no taps
// until its scene turns the pointer on (setPointer), so taps on it fall through to the room.
class BaseItem : public platform::Sprite, public IIndexed, public virtual IDestroyable {
public:
    static constexpr double kClickMaskSize = 50;

    BaseItem();
    void init() override;

    bool active() const { return _active; }
    // True also subscribes the click handler, and turns the pointer off.
    virtual void setActive(bool value);
    virtual bool taken() const { return _taken; }
    virtual void setTaken(bool value) { _taken = value; }
    const std::string& displayName() const { return _displayName; }
    void setDisplayName(std::string name) { _displayName = std::move(name); }
    bool isHide() const { return _isHide; }
    void setIndex(int index) override { _index = index < 0 ? 0u : static_cast<unsigned>(index); }

    // Pointer input of the object and its children together.
    void setPointer(bool on);
    // The object itself, for the callers that take a list entry as an object (copies answer theirs).
    virtual std::shared_ptr<BaseItem> getItem();

    virtual void onItemClick(platform::MouseEvent& click) { (void)click; }
    virtual void showHint(bool showLup = false) { (void)showLup; }
    // Stops its click handler and tweens and leaves its parent. A second call does nothing.
    void destroy() override;
    bool destroyed() const { return _destroyed; }

    const std::shared_ptr<platform::Sprite>& clickMask() const { return _clickMask; }

    unsigned _index = 0;

protected:
    // Unsubscribes the click handler (a find runs once).
    void stopClicks();
    // Kills the tweens and delayed calls of this object, whichever base they name.
    void killOwnTweens();
    // What delayed calls of this object are owned by.
    std::shared_ptr<const platform::DisplayObject> owner() const;

    bool _active = false;
    bool _taken = true;
    std::string _displayName;
    bool _isHide = false;
    std::shared_ptr<platform::Sprite> _clickMask;

private:
    void onClick(platform::MouseEvent& click);
    void onAddedToStage(platform::Event& e);

    bool _destroyed = false;
};
