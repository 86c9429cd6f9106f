#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "core/IMapScene.h"
#include "display/BaseScene.h"

class Button;

// The base of the big map and the mission maps: their buttons by index, the chapter photos, and
// a hook for the moment the map reaches the stage.
class BaseMap : public BaseScene, public IMapScene {
public:
    using PhotoPair = std::pair<std::shared_ptr<platform::DisplayObject>, std::shared_ptr<platform::DisplayObject>>;

    BaseMap();
    // Follows the map's arrival on the stage, once.
    void init() override;

    // The buttons by index; places without a button are empty.
    const std::vector<std::shared_ptr<Button>>& btnVec() const { return _btnVec; }
    const std::vector<PhotoPair>& levelCompleteArr() const { return _levelCompleteArr; }
    unsigned starsToComplete() const { return _starsToComplete; }

protected:
    virtual void setMapLeveLComplete() {}
    // The base only stops following the stage.
    virtual void onAddedToStage();
    // The base builds the button; a map acts on it right after.
    void prepareMainBtn() override;

    // Puts a button at its place in _btnVec, growing the list as needed.
    void putButton(std::size_t index, const std::shared_ptr<Button>& button);
    // A picture laid over buttons lets taps through to them: it is wrapped, where it stands, in a
    // holder that takes no pointer input.
    void letTapsThrough(const std::shared_ptr<platform::DisplayObject>& picture);

    std::vector<std::shared_ptr<Button>> _btnVec;
    std::vector<PhotoPair> _levelCompleteArr;
    unsigned _starsToComplete = 0;

private:
    void onAdded(platform::Event& e);
};
