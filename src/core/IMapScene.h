#pragma once

// The mark of the big map and the mission maps: a pause there opens no pause window; the game
// resumes at the next activation instead.
class IMapScene {
public:
    // The maps are 768 points high against the 600-point stage: shown this far up, the stage
    // shows their middle.
    static constexpr double kShownY = -84;

    virtual ~IMapScene() = default;
    // Where the story puts the map on the root container.
    virtual double shownY() const { return kShownY; }
};
