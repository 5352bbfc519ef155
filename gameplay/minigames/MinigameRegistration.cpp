// The minigames' one objective table and one script table.
#include "gameplay/minigames/MinigameRegistration.h"

#include "gameplay/actors/Follow.h"
#include "gameplay/match/ObjectiveRegistry.h"
#include "gameplay/minigames/CannonFall.h"
#include "gameplay/minigames/CollectTheRings.h"
#include "gameplay/minigames/GetTheCrown.h"
#include "gameplay/minigames/HitObjects.h"
#include "gameplay/minigames/KingOfTheHill.h"
#include "gameplay/minigames/LordOfTheBeachBall.h"
#include "gameplay/minigames/NullObjective.h"
#include "gameplay/minigames/OctoMiners.h"
#include "gameplay/minigames/whale/PiratePathing.h"
#include "gameplay/minigames/whale/WhaleBoss.h"
#include "gameplay/minigames/whale/WhaleParts.h"
#include "objects/ScriptRegistry.h"

namespace {

// Every objective, in the order the game registers them. Each minigame adds
// its row at its place.
const ObjectiveEntry ObjectiveTable[] = {
    {CannonFall::Key, CreateCannonFall},
    {HitObjects::Key, CreateHitObjects},
    {KingOfTheHill::Key, CreateKingOfTheHill},
    {GetTheCrown::Key, CreateGetTheCrown},
    {CollectTheRings::Key, CreateCollectTheRings},
    {OctoMiners::Key, CreateOctoMiners},
    {WhaleBoss::Key, CreateWhaleBoss},
    {LordOfTheBeachBall::Key, CreateLordOfTheBeachBall},
    {NullObjective::Key, CreateNullObjective},
};

const ScriptEntry MinigameScripts[] = {
    {MakeAWhale::Key, CreateMakeAWhale}, {PiratePathing::Key, CreatePiratePathing},
    {BossHealth::Key, CreateBossHealth}, {BarnacleLogic::Key, CreateBarnacleLogic},
    {Fountain::Key, CreateFountain},
};

}  // namespace

void RegisterMinigameTypes()
{
    RegisterScripts(MinigameScripts);
    // A hit on anything riding the whale is a hit on the whale.
    SetRiderHitHandler(HitBossThroughRider);
    for (const ObjectiveEntry& entry : ObjectiveTable) {
        RegisterObjective(entry.key, entry.create);
    }
}
