/*
 * Gives each playing clip on the stage its turn without walking the tree. add() only lists a clip;
 * advance() then prunes the list, sorts it if the order may have changed, and runs the turns from
 * a separate vector, so frame scripts may list clips or take them off meanwhile.
 */
#include "platform/display/PlayingClips.h"

#include <algorithm>
#include <utility>

#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {
bool isOn(const DisplayObject& node, const Stage& stage) {
    const DisplayObject* root = &node;
    while (root->parent()) root = root->parent();
    return root == &stage;
}

// Child indices from the root down: comparing them orders nodes as a walk of the tree meets them.
std::vector<int> treePlace(const DisplayObject& node) {
    // The first child of the root's third child is {2, 0}: it sorts after its parent {2} and
    // before {3}.
    std::vector<int> place;
    for (const DisplayObject* n = &node; n->parent(); n = n->parent()) place.push_back(n->parent()->getChildIndex(n));
    std::reverse(place.begin(), place.end());
    return place;
}
}  // namespace

void PlayingClips::add(MovieClip& clip) {
    // Raised even for a clip already listed, which may have come back at another place.
    _orderChanged = true;
    for (const auto& listed : _clips) {
        if (listed.lock().get() == &clip) return;
    }
    _clips.push_back(clip.self<MovieClip>());
}

void PlayingClips::advance(const Stage& stage) {
    std::erase_if(_clips, [&stage](const std::weak_ptr<MovieClip>& listed) {
        const auto clip = listed.lock();
        return !clip || !clip->isPlaying() || !isOn(*clip, stage);
    });
    if (_orderChanged) sortInTreeOrder();
    // Held while frame scripts run: a script may drop the last reference to another clip.
    std::vector<std::shared_ptr<MovieClip>> turns;
    turns.swap(_turns);
    for (const auto& listed : _clips) turns.push_back(listed.lock());
    for (const auto& clip : turns) {
        // Asked again, since a script earlier in this loop may have taken the clip off.
        if (isOn(*clip, stage)) clip->advanceFrame();
    }
    turns.clear();
    _turns.swap(turns);
}

void PlayingClips::sortInTreeOrder() {
    _orderChanged = false;
    if (_clips.size() < 2) return;
    std::vector<std::pair<std::vector<int>, std::weak_ptr<MovieClip>>> placed;
    placed.reserve(_clips.size());
    // lock() is not null here: advance() has just removed the clips that are gone.
    for (auto& listed : _clips) placed.emplace_back(treePlace(*listed.lock()), std::move(listed));
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < placed.size(); ++i) _clips[i] = std::move(placed[i].second);
}

}  // namespace platform
