// The score texts' names and pullers.
#include "gameplay/scoring/ScoreTexts.h"

#include <array>

// Keeps one optional puller per player, set from outside and looked up by the bubbles' code.
const char* const ScoreTextNames[MaxPlayers] = {"ScoreText", "ScoreText2", "ScoreText3", "ScoreText4"};

namespace {

struct ScorePullerState {
    std::array<VornPhysics::WobblyPuller*, MaxPlayers> pullers{};
};

ScorePullerState& State()
{
    // Created on first use, with every puller null.
    static ScorePullerState state;
    return state;
}

}  // namespace

VornPhysics::WobblyPuller* ScorePuller(int player)
{
    return IsPlayerIndex(player) ? State().pullers[player] : nullptr;
}

void SetScorePuller(int player, VornPhysics::WobblyPuller* puller)
{
    if (IsPlayerIndex(player))
        State().pullers[player] = puller;
}

void ResetScorePullers()
{
    // Only forgets the pointers; the pullers themselves are not deleted.
    State() = ScorePullerState{};
}
