// Game time: the fixed step every timer counts, and the pause-reason list.
#pragma once

#include <string>
#include <vector>

// Seconds of game time the current frame advances; only slow motion changes it.
float TimeStep();
void SetTimeStep(float seconds);
// The step slow motion restores.
constexpr float NominalTimeStep = 0.0085f;
// Game seconds since start; stands still while paused.
float GameClock();
void SetGameClock(float seconds);
// One physics sub-step: the time step times one third, set every unpaused frame.
float PhysicsSubStepTime();
void SetPhysicsSubStepTime(float seconds);
constexpr float OneThird = 0.33333334f;
constexpr int PhysicsSubStepsPerFrame = 15;

// Reasons the game is paused, in the order pushed; an equal text may stand
// more than once. Only PushPause and PopPause change the list.
const std::vector<std::string>& GetPauseReasons();
// The game is paused while any reason remains.
bool IsPaused();

// Appends the reason (also when an equal one is there).
void PushPause(const std::string& reason);
// Removes the first equal reason, if any.
void PopPause(const std::string& reason);
// Empties the list (tests, and a fresh start).
void ClearPauseReasons();

// The step, the clock, the sub-step and the pause reasons as at the start of a run.
void ResetGameTimeForTests();
