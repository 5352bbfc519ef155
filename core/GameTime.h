// Game time: the fixed step every timer counts, and the pause-reason list.
#pragma once

#include <string>
#include <vector>

// Seconds of game time the current frame advances; only slow motion changes it.
extern float TimeStep;
// The step slow motion restores.
constexpr float NominalTimeStep = 0.0085f;
// Game seconds since start; stands still while paused.
extern float GameClock;
// One physics sub-step: TimeStep times one third, set every unpaused frame.
extern float PhysicsSubStepTime;
constexpr float OneThird = 0.33333334f;
constexpr int PhysicsSubStepsPerFrame = 15;

// Reasons the game is paused; the game is paused while any remain.
extern std::vector<std::string> PauseReasons;
extern bool Paused;

void PushPause(const std::string& reason);
void PopPause(const std::string& reason);
