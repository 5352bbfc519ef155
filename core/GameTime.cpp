// Game time and pause reasons.
#include "core/GameTime.h"

#include <algorithm>

namespace {

// Everything game time keeps; constant-initialised, so usable from any start-up code.
struct GameTimeState {
    float timeStep = NominalTimeStep;
    float gameClock = 0.0f;
    float physicsSubStepTime = 0.0f;
    std::vector<std::string> pauseReasons;
};

// With constinit the build fails if a member's initial value ever needs code at run time.
constinit GameTimeState state;

std::vector<std::string>& Reasons()
{
    return state.pauseReasons;
}

}  // namespace

float TimeStep()
{
    return state.timeStep;
}

void SetTimeStep(float seconds)
{
    state.timeStep = seconds;
}

float GameClock()
{
    return state.gameClock;
}

void SetGameClock(float seconds)
{
    state.gameClock = seconds;
}

float PhysicsSubStepTime()
{
    return state.physicsSubStepTime;
}

void SetPhysicsSubStepTime(float seconds)
{
    state.physicsSubStepTime = seconds;
}

const std::vector<std::string>& GetPauseReasons()
{
    return Reasons();
}

bool IsPaused()
{
    // Derived from the list, with no flag to keep in step: two pushes of one reason need two pops
    // before the game resumes.
    return !Reasons().empty();
}

void PushPause(const std::string& reason)
{
    Reasons().push_back(reason);
}

void PopPause(const std::string& reason)
{
    std::vector<std::string>& reasons = Reasons();
    auto it = std::find(reasons.begin(), reasons.end(), reason);
    // A reason that is not in the list is ignored; erasing one entry keeps the order of the rest.
    if (it != reasons.end())
        reasons.erase(it);
}

void ClearPauseReasons()
{
    Reasons().clear();
}

void ResetGameTimeForTests()
{
    // Assigning a whole fresh state also resets any field added to the struct later.
    state = GameTimeState{};
}
