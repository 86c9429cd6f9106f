/*
 * Moves a playhead over frames numbered from 1 and gives the picture of the frame it stands on.
 * Gotos, steps and playing all end in enter(), which clamps the frame and runs its script if the
 * frame changed. A playing clip of several frames puts itself on the stage's list, from which
 * advanceFrame() is called. Pictures come from a ready vector or are read through the source when
 * first asked for.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"

namespace platform {

MovieClip::MovieClip(int totalFrames) : _total(std::max(1, totalFrames)) { setKind(NodeKind::MovieClip); }

// The count is read before the vector is moved because _total is declared before _frames; keep
// that order.
MovieClip::MovieClip(std::vector<std::shared_ptr<const PixelData>> framePictures)
    : _total(std::max<int>(1, static_cast<int>(framePictures.size()))), _frames(std::move(framePictures)) {
    setKind(NodeKind::MovieClip);
}

MovieClip::MovieClip(int totalFrames, FrameSource source)
    : _total(std::max(1, totalFrames)), _frames(static_cast<std::size_t>(_total)), _source(std::move(source)) {
    setKind(NodeKind::MovieClip);
}

void MovieClip::play() {
    _playing = true;
    listIfPlaying();
}

void MovieClip::gotoAndStop(int frame) {
    _playing = false;
    enter(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    // Playing is set before entering, so a stop() in the frame's script has the last word.
    play();
    enter(frame);
}

void MovieClip::notifyStage(const std::string& type) {
    Sprite::notifyStage(type);
    // A clip counts as playing from construction, but play() cannot list it while it has no stage,
    // so arrival does.
    if (type == kAddedToStage) listIfPlaying();
}

void MovieClip::listIfPlaying() {
    if (!_playing || _total <= 1) return;  // a clip of one frame has nothing to play
    if (Stage* s = stage()) s->playingClips().add(*this);
}

void MovieClip::nextFrame() { gotoAndStop(std::min(_current + 1, _total)); }

void MovieClip::prevFrame() { gotoAndStop(std::max(_current - 1, 1)); }

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (script) _scripts[frame] = std::move(script);
    else _scripts.erase(frame);
}

void MovieClip::advanceFrame() {
    if (!_playing || _total <= 1) return;
    if (_current >= _total) {
        if (!loop) {
            _playing = false;
            return;
        }
        enter(1);
        return;
    }
    enter(_current + 1);
    // Looked at again after enter(), whose script may have moved the playhead: with 3 frames and
    // no loop, entering 3 stops here at once, unless its script went back to 1.
    if (_current >= _total && !loop) {
        _playing = false;
        keepOnlyCurrentFrame();
    }
}

void MovieClip::keepOnlyCurrentFrame() {
    if (!_source) return;  // frames given once cannot be read again
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        if (static_cast<int>(i) != _current - 1) _frames[i].reset();
    }
}

// Going to the frame already shown runs no script, so one set on frame 1 of a new clip waits until
// the playhead comes back to it.
void MovieClip::enter(int frame) {
    const int target = std::clamp(frame, 1, _total);
    const bool changed = target != _current;
    _current = target;
    if (!changed) return;
    auto it = _scripts.find(_current);
    if (it != _scripts.end()) {
        auto script = it->second;  // a script may replace itself
        script();
    }
}

const std::shared_ptr<const PixelData>& MovieClip::framePicture() const {
    static const std::shared_ptr<const PixelData> none;
    if (_current - 1 >= static_cast<int>(_frames.size())) return none;
    auto& picture = _frames[_current - 1];
    if (!picture && _source) picture = _source(_current);
    return picture;
}

std::optional<double> MovieClip::getProperty(std::string_view property) const {
    if (property == "frame") return _current;
    return Sprite::getProperty(property);
}

bool MovieClip::setProperty(std::string_view property, double value) {
    if (property == "frame") {
        // Rounded to the nearest frame, 2.6 giving 3; setting it also stops the clip.
        gotoAndStop(static_cast<int>(std::lround(value)));
        return true;
    }
    return Sprite::setProperty(property, value);
}

Rectangle MovieClip::contentBounds() const {
    const auto& picture = framePicture();
    if (!picture) return Sprite::contentBounds();
    Rectangle r{0, 0, double(picture->width()), double(picture->height())};
    if (!graphics.hasBounds()) return r;
    const Rectangle g = graphics.bounds();
    // Union of the two: a 100 x 50 picture with a drawing from (-10, 0) to (40, 80) gives x -10, y
    // 0, 110 wide, 80 high.
    const double l = std::min(r.x, g.x), t = std::min(r.y, g.y);
    return {l, t, std::max(r.right(), g.right()) - l, std::max(r.bottom(), g.bottom()) - t};
}

bool MovieClip::hasContent() const { return framePicture() != nullptr || Sprite::hasContent(); }

bool MovieClip::hitContent(Point local) const {
    const auto& picture = framePicture();
    if (picture && Rectangle{0, 0, double(picture->width()), double(picture->height())}.contains(local)) return true;
    return Sprite::hitContent(local);
}

}  // namespace platform
