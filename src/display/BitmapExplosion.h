#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/PixelData.h"
#include "platform/display/Sprite.h"
#include "platform/time/Timer.h"

// A picture shattering: it is cut into square tiles (a grid as many tiles high as it is wide, so
// a tall picture loses its lower part and a wide one gives empty tiles) that fly out from the
// middle, fall and fade. Each tile shows its own copy of its square; the picture handed in is
// never written. When the last tile has faded it posts "explosionFinished" on itself; taken off
// the stage it stops and clears.
class BitmapExplosion : public platform::Sprite {
public:
    static inline const std::string EXPLOSION_FINISHED = "explosionFinished";
    static constexpr double _speedLimit = 5;  // px per tick
    static constexpr double _gravity = 0.2;   // px per tick, per tick
    static constexpr int64_t kTickMs = 20;

    struct Particle {
        std::shared_ptr<platform::Sprite> tile;
        double speedX = 0, speedY = 0;  // px per tick
        double fade = 0;                // alpha lost per tick
    };

    // `count` is kept for the callers; the tiles follow from the picture.
    explicit BitmapExplosion(std::shared_ptr<const platform::PixelData> bitmap, int tileSize = 10,
                             int count = 100, double fadeRate = 0.01);
    ~BitmapExplosion() override;
    // Starts the tiles moving.
    void init() override;
    // Stops and removes the tiles at once, posting nothing. A second call does nothing.
    void destroy();

    const std::vector<Particle>& particles() const { return _particles; }
    bool running() const { return _animationTimer && _animationTimer->running(); }

private:
    void onTick(platform::Event& e);
    void onLeftStage(platform::Event& e);
    void stop();

    double _fadeRate;
    std::vector<Particle> _particles;
    std::shared_ptr<platform::Timer> _animationTimer;
    bool _stopped = false;
};
