// Gameplay's registration: each layer registers its own table, lowest first.
#include "gameplay/GameplayRegistration.h"

#include "gameplay/actors/ActorsRegistration.h"
#include "gameplay/match/MatchRegistration.h"
#include "gameplay/minigames/MinigameRegistration.h"
#include "gameplay/players/PlayersRegistration.h"
#include "gameplay/scoring/ScoringRegistration.h"

void RegisterGameplayTypes()
{
    RegisterPlayersTypes();
    RegisterScoringTypes();
    RegisterActorsTypes();
    RegisterMatchTypes();
    RegisterMinigameTypes();
}
