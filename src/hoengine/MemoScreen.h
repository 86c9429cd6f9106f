#pragma once
#include <memory>
#include <vector>

#include "core/CustomEvents.h"
#include "display/BaseScene.h"
#include "hoengine/MemoScreenTimeBar.h"

// The memory mode's preview: the pictures of the objects to find on tiles, three to a row,
// under "Remember visible items", for ten seconds of the level clock or until OK. The clock runs
// on meanwhile. Whoever opens it tears it down with the scene, should the scene go first.
class MemoScreen : public BaseScene {
public:
    static constexpr int kSeconds = 10;

    void init() override;
    // Centres the picture on the tile of that place.
    void addItem(std::shared_ptr<platform::DisplayObject> item, unsigned index);
    void destroy() override;

    const std::vector<std::shared_ptr<platform::Sprite>>& placesArr() const { return _placesArr; }
    const std::shared_ptr<MemoScreenTimeBar>& timeBar() const { return _timeBar; }

    // Where the tile of place `index` stands among `count` tiles.
    static platform::Point tilePosition(unsigned index, unsigned count);

private:
    void onButtonClicked(CustomEvents& e);
    void onTimeEnd(CustomEvents& e);

    std::vector<std::shared_ptr<platform::Sprite>> _placesArr;
    std::shared_ptr<MemoScreenTimeBar> _timeBar;
};
