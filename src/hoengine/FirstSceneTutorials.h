#pragma once

// The tutorial pages of the first hidden-object scene played in mission 0, once per run of the
// game. They lie on the stage one over the other, so the player reads HoTutorial, then
// HintTutorial, then GemsKeysTutorial; each closes on a tap. A running level clock is paused
// while they open, and the first one closed lets it run again behind the others.
namespace FirstSceneTutorials {
// Opens them when they are due and clears Constants::isHoTutorial; true when it did.
bool show();
}  // namespace FirstSceneTutorials
