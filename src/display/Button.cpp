/*
 * Turns a tap on a picture into a short sinking movement, an optional sound and one delayed event
 * on the game's bus. init() puts the picture in as a child, and the first placement on the stage
 * starts the click listening. A tap passes through onClick(), which sets the time gate, starts
 * press() and schedules the post; press() hands over to release() when its tween ends. Labels and
 * further pictures are plain children stacked in the order they are added. destory() ends all of
 * this, and its flag also silences a post that is still waiting.
 */
#include "display/Button.h"

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/Sounds.h"
#include "display/Text.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

using platform::Event;
using platform::MouseEvent;

Button::Button(std::shared_ptr<const platform::PixelData> picture, bool adjustPos) {
    // Without a picture the button stays uncentred even when adjustPos was passed as true, so
    // addText() then places labels by bounds and offsets.
    if (!picture) return;
    _texture = platform::make<platform::Bitmap>(std::move(picture));
    _texture->smoothing = true;
    _adjustPos = adjustPos;
    if (_adjustPos) {
        // Half the size to the left and up puts the middle on the origin: a 100 by 40 picture sits
        // at (-50, -20).
        _texture->setPosition(-_texture->pixelData()->width() / 2.0, -_texture->pixelData()->height() / 2.0);
    }
}

Button::~Button() = default;

void Button::init() {
    if (_texture) addChild(_texture);
    listen(DisplayObject::kAddedToStage, this, &Button::onAddedToStage);
}

std::shared_ptr<Text> Button::addText(const std::string& text, const std::string& txtName, unsigned size,
                                     uint32_t color, unsigned width, double rotation, const std::string& font,
                                     const std::string& align, double px, double py, platform::FilterList filters,
                                     bool bold) {
    auto label = platform::make<Text>(text, font, size, width, color, align, bold, false, std::move(filters));
    _textsArr.push_back(label);
    _text = label;
    label->name = txtName;
    label->setRotation(rotation);
    if (_adjustPos) {
        label->setPosition(-label->width() / 2, -label->height() / 2);
    } else {
        // Centred within what the button shows so far, before this label joins it.
        const platform::Rectangle bounds = getBounds(this);
        // Bounds starting at x 0 and 100 wide put a 40 wide label at x 30. Since 0 means "centre",
        // a label cannot be asked to sit at exactly 0 on an axis.
        label->setPosition(px != 0 ? px : bounds.x + (bounds.width - label->width()) / 2,
                           py != 0 ? py : bounds.y + (bounds.height - label->height()) / 2);
    }
    mouseEnabled = true;
    mouseChildren = true;
    addChild(label);
    return label;
}

std::shared_ptr<Text> Button::getTextByName(const std::string& name) const {
    // Names need not be unique; with duplicates the label added earliest wins.
    for (const auto& label : _textsArr) {
        if (label->name == name) return label;
    }
    return nullptr;
}

// The button keeps no handle on the new picture: setTexture() leaves it alone, and it goes only
// when destory() removes the children.
void Button::addGraph(std::shared_ptr<const platform::PixelData> picture, double px, double py, double rot) {
    auto graph = platform::make<platform::Bitmap>(std::move(picture));
    graph->smoothing = false;
    graph->setPosition(px, py);
    graph->setRotation(rot);
    addChild(graph);
}

void Button::setTexture(const platform::PixelData& picture) {
    if (!_texture || !_texture->pixelData()) return;
    // The new pixels go into a picture of the button's own size, at its place: the button keeps
    // its shape, and the library's shared pixels are never written.
    const auto& old = *_texture->pixelData();
    auto copy = platform::PixelData::create(old.width(), old.height());
    // The area copied has the old picture's size, so a larger picture is cropped from its top left
    // corner, not scaled.
    copy->copyPixels(picture, {0, 0, double(old.width()), double(old.height())}, {0, 0});
    copy->source = picture.source;
    _texture->setPixelData(copy);
    _texture->smoothing = true;
}

void Button::onAddedToStage(Event&) {
    // Only the first placement counts. A button that stopped listening after its click is not
    // revived by being taken off the stage and put back.
    if (_placed || _destroyed) return;
    _placed = true;
    unlisten(DisplayObject::kAddedToStage, this, &Button::onAddedToStage);
    startListening();
}

void Button::startListening() {
    _listening = true;
    listen(MouseEvent::kClick, this, &Button::onClick);
}

void Button::stopListening() {
    _listening = false;
    unlisten(MouseEvent::kClick, this, &Button::onClick);
}

void Button::onClick(MouseEvent&) {
    // The flag is checked besides the unlisten, so a click that still reaches this handler after
    // stopListening() has no effect.
    if (!_listening) return;
    // One press movement, one post: a tap while it runs is ignored, so a double tap never
    // acts twice (pays twice, resumes twice, opens a window twice).
    auto& clock = platform::Runtime::current().clock();
    if (clock.now() < _pressEndsAt) return;
    // The gate covers the way down and the way back, 100 ms each: a tap at 1000 blocks further
    // ones up to 1199, and one at 1200 is accepted.
    _pressEndsAt = clock.now() + 2 * kPressMs;
    press();
    if (Constants::IS_SFX) {
        if (auto sound = Sounds::_sound()) sound->playSound(_soundToClick, 1);
    }
    // For a button that works once. The post scheduled below still goes out, because it depends on
    // _fireClickEvent and _destroyed, not on the listening.
    if (_removeListener) stopListening();
    // Posted 0.2 s after the tap, whatever the press movement does meanwhile.
    auto& tweens = platform::Runtime::current().tweens();
    tweens.delayedCall(2 * kPressMs, [this] {
        // Both flags are read when the delay ends, so switching the event off or tearing the
        // button down within those 200 ms still prevents the post.
        if (_fireClickEvent && !_destroyed) {
            // The conversion to the base pointer type matters, as ClickPayload::objectOf() asks
            // for the payload by exactly that type.
            EventManager::instance().post(CustomEvents::BUTTON_CLICKED, std::shared_ptr<platform::DisplayObject>(self<Button>()));
        }
    }, self<Button>());
}

void Button::press() {
    // The resting values are read before the tween changes them, as release() brings the button
    // back to exactly these.
    _restX = x();
    _restY = y();
    _restAlpha = alpha();
    if (_pressTween) _pressTween->kill();
    // Tweens hold their target while they run; the callbacks need the button alive (owner).
    _pressTween = platform::Runtime::current().tweens().to(
        self<Button>(), kPressMs, {{"x", _restX + kPressOffset}, {"y", _restY + kPressOffset}, {"alpha", kPressAlpha}},
        platform::TweenOptions().owner(weak_from_this()).onComplete([this] { release(); }));
}

void Button::release() {
    // This takes kPressMs again, which together with press() makes up the span that onClick()
    // blocks.
    _pressTween = platform::Runtime::current().tweens().to(
        self<Button>(), kPressMs, {{"x", _restX}, {"y", _restY}, {"alpha", _restAlpha}},
        platform::TweenOptions().owner(weak_from_this()).onComplete([this] { _pressTween.reset(); }));
}

void Button::destory() {
    if (_destroyed) return;
    // Set before anything is undone, so repeated calls return at once and a waiting post sees it.
    _destroyed = true;
    stopListening();
    unlisten(DisplayObject::kAddedToStage, this, &Button::onAddedToStage);
    platform::Runtime::current().tweens().killTweensOf(this);
    _pressTween.reset();
    removeChildren();
    _textsArr.clear();
    _text.reset();
    // Leaving the parent comes last, since the parent may hold the last reference to this button.
    removeFromParent();
}
