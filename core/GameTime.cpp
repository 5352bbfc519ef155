// Game time and pause reasons.
#include "core/GameTime.h"

#include <algorithm>

float TimeStep = NominalTimeStep;
float GameClock = 0.0f;
float PhysicsSubStepTime = 0.0f;

namespace {

// Built on the first call, so other files' static initialisers can use the list too.
std::vector<std::string>& Reasons()
{
    static std::vector<std::string> reasons;
    return reasons;
}

}  // namespace

const std::vector<std::string>& GetPauseReasons()
{
    return Reasons();
}

bool IsPaused()
{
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
    // One pop undoes one push: {a, b, a} becomes {b, a}, still paused. Erasing at end() would be
    // undefined.
    if (it != reasons.end())
        reasons.erase(it);
}

void ClearPauseReasons()
{
    Reasons().clear();
}
