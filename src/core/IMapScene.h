#pragma once

// The mark of the big map and the mission maps: a pause there opens no pause window; the game
// resumes at the next activation instead.
class IMapScene {
public:
    virtual ~IMapScene() = default;
};
