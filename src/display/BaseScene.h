#pragma once
#include <memory>
#include <vector>

#include "display/BaseDisplayObject.h"
#include "display/IScene.h"

// The base of every full screen, scene, level and window: three plan containers for depth
// layers, which neither the base nor any screen adds to the display (scenes scale and pan them),
// and four more layers a mini-game level's document may name. Its build is the base builder's.
class BaseScene : public BaseDisplayObject, public IScene {
public:
    BaseScene();

    // Numbers the wanted objects by their place in the list.
    virtual void setCorrectIndex();
    void checkStarsInButton(unsigned sceneNum) override { (void)sceneNum; }
    // Empties every plan and layer (their contents are removed, not torn down), then the base
    // teardown.
    void destroy() override;
    virtual void stopWaves() {}
    virtual void prepareWaves() {}

    const std::vector<std::shared_ptr<platform::Sprite>>& plansArr() const { return _plansArr; }

protected:
    std::shared_ptr<platform::Sprite> _plan1, _plan2, _plan3;
    std::shared_ptr<platform::Sprite> _backGroundLayer, _actionLayer, _decoLayer, _buttonLayer;
};
