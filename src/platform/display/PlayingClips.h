#pragma once
#include <memory>
#include <vector>

namespace platform {

class MovieClip;
class Stage;

// The clips a stage plays each frame: those on it that are playing, in the order of the tree
// (a clip before its children, siblings first to last), so the clip phase visits them alone
// instead of walking every node. A clip joins when it arrives on the stage playing or starts
// playing there; one that stopped, left or is gone is let go at the next phase.
class PlayingClips {
public:
    // Idempotent: a clip already listed is not listed twice (its place is looked at again).
    void add(MovieClip& clip);
    // Children of a container on the stage were added or reordered: the clips' order may differ.
    void orderChanged() { _orderChanged = true; }
    std::size_t size() const { return _clips.size(); }

    // One frame of every listed clip still on `stage`, in tree order. Clips that join during it
    // play from the next frame; one taken off before its turn plays no more.
    void advance(const Stage& stage);

private:
    void sortInTreeOrder();

    std::vector<std::weak_ptr<MovieClip>> _clips;
    std::vector<std::shared_ptr<MovieClip>> _turns;  // kept between frames: no allocation
    bool _orderChanged = false;
};

}  // namespace platform
