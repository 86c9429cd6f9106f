#pragma once
#include <memory>

#include "hoengine/MultiSquareMask.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

// The blinds mode's panel picture: seen only through the strips of its mask. Nothing moves.
class MaskAndItem : public platform::Sprite {
public:
    explicit MaskAndItem(std::shared_ptr<platform::Bitmap> bm);
    void init() override;

    const std::shared_ptr<platform::Bitmap>& bm() const { return _bm; }
    const std::shared_ptr<MultiSquareMask>& maska() const { return _maska; }

private:
    std::shared_ptr<platform::Bitmap> _bm;
    std::shared_ptr<MultiSquareMask> _maska;
};
