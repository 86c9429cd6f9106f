/*
 * Breaks a picture into square tiles that fly apart, fall and fade. The constructor cuts the tiles
 * and gives each a random turn, speed and fade; init() starts the timer, and each tick moves the
 * tiles and drops those that have faded out. When the last one goes, the timer stops and
 * EXPLOSION_FINISHED is posted. Leaving the stage earlier destroys the explosion without that
 * event.
 */
#include "display/BitmapExplosion.h"

#include <cmath>

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"

BitmapExplosion::BitmapExplosion(std::shared_ptr<const platform::PixelData> bitmap, int tileSize, int count,
                                 double fadeRate)
    : _fadeRate(fadeRate) {
    (void)count;
    mouseEnabled = false;
    mouseChildren = false;
    if (!bitmap || tileSize <= 0) return;
    auto& random = platform::Runtime::current().random();
    const int t = tileSize;
    const double w = bitmap->width();
    // The width alone sets both columns and rows: 100 pixels with tiles of 30 give 3 by 3 tiles,
    // and the last 10 pixels are left out.
    const int grid = static_cast<int>(std::floor(w / t));
    // A count of tiles, used as pixels: the tiles fly out from near the top-left of the middle.
    const int middle = grid / 2;
    for (int c = 0; c < grid; ++c) {
        for (int r = 0; r < grid; ++r) {
            auto pixels = platform::PixelData::create(t, t);
            pixels->copyPixels(*bitmap, {double(c * t), double(r * t), double(t), double(t)}, {0, 0});
            pixels->source = bitmap->source;
            Particle p;
            p.tile = platform::make<platform::Sprite>();
            p.tile->addChild(platform::make<platform::Bitmap>(std::move(pixels)));
            // Puts the picture's middle on this object's origin: at a width of 100, columns of 30
            // start at -50, -20 and 10.
            p.tile->setPosition(c * t - w / 2, r * t - w / 2);
            p.tile->setRotation(Constants::getRandom(-180, 179));
            // With that same grid `middle` is 1, so the first tile has dx and dy of -51 and d of
            // 72, and takes about -0.71 of each random speed.
            const double dx = std::trunc(p.tile->x() - middle), dy = std::trunc(p.tile->y() - middle);
            const double d = std::floor(std::sqrt(dx * dx + dy * dy));
            const double speedX = random.next() * _speedLimit, speedY = random.next() * _speedLimit;
            // A tile right at the middle has no direction, and dividing by its distance would be a
            // division by zero.
            if (d != 0) {
                p.speedX = speedX * dx / d;
                p.speedY = speedY * dy / d;
            }
            // The added 0.02 makes a tile vanish within about 50 ticks even when the random part
            // is 0.
            p.fade = random.next() * _fadeRate + 0.02;
            addChild(p.tile);
            _particles.push_back(std::move(p));
        }
    }
}

BitmapExplosion::~BitmapExplosion() {
    if (_animationTimer) _animationTimer->stop();
}

void BitmapExplosion::init() {
    Sprite::init();
    if (_particles.empty()) return;  // nothing to show, nothing to post
    listen(platform::DisplayObject::kRemovedFromStage, this, &BitmapExplosion::onLeftStage);
    _animationTimer = platform::Timer::create(kTickMs);
    _animationTimer->listen(platform::Timer::kTimer, this, &BitmapExplosion::onTick);
    _animationTimer->start();
}

void BitmapExplosion::onTick(platform::Event&) {
    if (_stopped) return;
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        auto& tile = *p.tile;
        tile.setAlpha(tile.alpha() - p.fade);
        tile.setX(tile.x() + p.speedX);
        // Added to the speed, not the position, so the path curves.
        p.speedY += _gravity;
        tile.setY(tile.y() + p.speedY);
        if (tile.alpha() <= 0) {
            // Must come before the erase, which ends the particle that `tile` and `p` refer to.
            // The index then stays put, because the next particle has moved into this place.
            removeChild(&tile);
            _particles.erase(_particles.begin() + static_cast<std::ptrdiff_t>(i));
            if (_particles.empty()) {
                // Stopped before the post, so a listener that removes the explosion from the stage
                // does not set off onLeftStage().
                stop();
                CustomEvents finished(EXPLOSION_FINISHED, self<BitmapExplosion>());
                post(finished);
                return;
            }
            continue;
        }
        ++i;
    }
}

void BitmapExplosion::onLeftStage(platform::Event&) {
    destroy();
}

void BitmapExplosion::stop() {
    _stopped = true;
    unlisten(platform::DisplayObject::kRemovedFromStage, this, &BitmapExplosion::onLeftStage);
    if (_animationTimer) {
        _animationTimer->unlisten(platform::Timer::kTimer, this, &BitmapExplosion::onTick);
        _animationTimer->stop();
        _animationTimer.reset();
    }
}

void BitmapExplosion::destroy() {
    // stop() alone leaves the tiles in place, so both conditions are needed before there is
    // nothing left to do.
    if (_stopped && _particles.empty()) return;
    stop();
    _particles.clear();
    removeChildren();
}
