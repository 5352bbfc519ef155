// Game time and pause reasons.
#include "core/GameTime.h"

#include <algorithm>

float TimeStep = NominalTimeStep;
float GameClock = 0.0f;
float PhysicsSubStepTime = 0.0f;

std::vector<std::string> PauseReasons;
bool Paused = false;

void PushPause(const std::string& reason)
{
    PauseReasons.push_back(reason);
    Paused = true;
}

void PopPause(const std::string& reason)
{
    auto it = std::find(PauseReasons.begin(), PauseReasons.end(), reason);
    if (it != PauseReasons.end())
        PauseReasons.erase(it);
    if (PauseReasons.empty())
        Paused = false;
}
