/*
 * Swaps a picture for a pointer-transparent sprite that contains it.
 */
#include "Games/FrameLayer.h"

std::shared_ptr<platform::Sprite> FrameLayer::wrap(platform::DisplayObjectContainer& holder,
                                                   const std::shared_ptr<platform::DisplayObject>& picture) {
    if (!picture || picture->parent() != &holder) return nullptr;
    // Read before the removal, after which the holder no longer knows the picture's place; the
    // layer then takes that same index.
    const int index = holder.getChildIndex(picture.get());
    auto layer = platform::make<platform::Sprite>();
    layer->name = picture->name + "_layer";
    layer->mouseEnabled = false;
    layer->mouseChildren = false;
    holder.removeChild(picture.get());
    layer->addChild(picture);
    holder.addChildAt(layer, index);
    return layer;
}
