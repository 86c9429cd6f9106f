#pragma once

// What the maps ask of the story controller when the player enters a mission: reopen it as it
// was left, or clear it (which takes the current screen away) and prepare it anew. The story
// controller implements it; the maps find it as the active controller.
class IStoryMissions {
public:
    virtual ~IStoryMissions() = default;

    // Shows the current mission's map as it was left; nothing is saved.
    virtual void LoadSaveMission() = 0;
    // Disables every picture of the mission, then destroys and drops the current screen.
    virtual void resetCurrentMission(unsigned mission) = 0;
    // Prepares the current mission, shows its map and saves the record.
    virtual void generateNewMission() = 0;
};
