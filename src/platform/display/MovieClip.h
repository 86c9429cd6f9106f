#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/PixelData.h"
#include "platform/display/Sprite.h"

namespace platform {

// An animated clip: frames numbered from 1, one frame per stage frame while playing and on the
// stage. Each frame may show a picture (beneath the clip's children). At the last frame it goes
// back to 1 when `loop` is set, else it stops there.
class MovieClip : public Sprite {
public:
    // A frame's picture (frames from 1), nullptr when it has none.
    using FrameSource = std::function<std::shared_ptr<const PixelData>(int frame)>;

    explicit MovieClip(int totalFrames = 1);
    explicit MovieClip(std::vector<std::shared_ptr<const PixelData>> framePictures);
    // Frames read from `source` when first shown, so a long clip does not decode every frame at
    // once. A clip that played through to its end and stopped lets go of its other frames (read
    // again if it is sent back to them): a splash or a burst keeps one picture, not all of them.
    MovieClip(int totalFrames, FrameSource source);

    int currentFrame() const { return _current; }
    int totalFrames() const { return _total; }
    bool isPlaying() const { return _playing; }
    bool loop = true;

    void play();
    void stop() { _playing = false; }
    // Out-of-range frames are clamped to 1..totalFrames.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void nextFrame();
    void prevFrame();

    // Runs when the playhead enters `frame` (by playing or by a goto). nullptr removes it.
    void addFrameScript(int frame, std::function<void()> script);

    // Called once per stage frame by the stage while it is playing there.
    void advanceFrame();

    const std::shared_ptr<const PixelData>& framePicture() const;

    std::optional<double> getProperty(std::string_view property) const override;
    bool setProperty(std::string_view property, double value) override;

    Rectangle contentBounds() const override;
    bool hasContent() const override;
    bool hitContent(Point local) const override;

protected:
    void notifyStage(const std::string& type) override;

private:
    // Puts a playing clip that is on the stage on the stage's list of clips to play.
    void listIfPlaying();
    void enter(int frame);
    void keepOnlyCurrentFrame();

    int _current = 1;
    int _total = 1;
    bool _playing = true;
    mutable std::vector<std::shared_ptr<const PixelData>> _frames;  // read on first show with a source
    FrameSource _source;
    std::map<int, std::function<void()>> _scripts;
};

}  // namespace platform
