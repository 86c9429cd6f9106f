/*
 * Draws its strips once, at construction, on a child canvas.
 */
#include "hoengine/MultiSquareMask.h"

#include <cmath>

MultiSquareMask::MultiSquareMask(double width, double height)
    : _width(width), _height(height), _canvas(platform::make<platform::Sprite>()) {
    auto& g = _canvas->graphics;
    g.lineStyle(1, kStripColour);
    for (unsigned i = 0; i < stripCount(); ++i) {
        g.beginFill(kStripColour);
        g.drawRect(i * (SMALL_SQUARE_WIDTH + SPACE), 0, SMALL_SQUARE_WIDTH, _height);
        g.endFill();
    }
    addChild(_canvas);
}

unsigned MultiSquareMask::stripCount() const {
    // Written this way round so that NaN gives 0 too. A width of 95 gives 4 strips, at 0, 20, 40
    // and 60.
    if (!(_width > 0)) return 0;
    return static_cast<unsigned>(std::floor(_width / (SMALL_SQUARE_WIDTH + SPACE)));
}
