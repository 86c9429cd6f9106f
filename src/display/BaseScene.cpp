/*
 * Creates a scene's plans and layers before any build, numbers the wanted objects and empties the
 * containers at teardown.
 */
#include "display/BaseScene.h"

#include "display/IIndexed.h"

BaseScene::BaseScene()
    : _plan1(platform::make<platform::Sprite>()),
      _plan2(platform::make<platform::Sprite>()),
      _plan3(platform::make<platform::Sprite>()),
      _backGroundLayer(platform::make<platform::Sprite>()),
      _actionLayer(platform::make<platform::Sprite>()),
      _decoLayer(platform::make<platform::Sprite>()),
      _buttonLayer(platform::make<platform::Sprite>()) {
    _plansArr = {_plan1, _plan2, _plan3};
}

void BaseScene::setCorrectIndex() {
    for (std::size_t i = 0; i < _hoItemArr.size(); ++i) {
        // An entry without an index still uses up its number: indexed items at places 0 and 2 get
        // 0 and 2.
        if (auto* item = dynamic_cast<IIndexed*>(_hoItemArr[i].get())) item->setIndex(static_cast<int>(i));
    }
}

void BaseScene::destroy() {
    if (destroyed()) return;
    // The base removes only this screen's own children, so plans outside the display must be
    // emptied here.
    for (const auto& plan : _plansArr) plan->removeChildren();
    for (const auto& layer : {_backGroundLayer, _actionLayer, _decoLayer, _buttonLayer})
        layer->removeChildren();
    BaseDisplayObject::destroy();
}
