// The one table of the stage actors' scripts.
#include "gameplay/actors/ActorsRegistration.h"

#include "gameplay/actors/BroadSide.h"
#include "gameplay/actors/Follow.h"
#include "gameplay/actors/LerpAnimators.h"
#include "gameplay/actors/OneWayIntoStage.h"
#include "gameplay/actors/SmallScripts.h"
#include "gameplay/actors/Spawners.h"
#include "gameplay/actors/SpriteAnimators.h"
#include "gameplay/actors/Stun.h"
#include "gameplay/actors/Vortex.h"
#include "objects/ScriptRegistry.h"

namespace {

// Holds the stage actors' scripts as pairs of key and creating function, which RegisterActorsTypes
// passes to the script registry in one call. The rows only store function pointers, so no actor is
// built at registration. Keys must match what the classes return from GetName, and a key
// registered again later gives way to the later entry.
const ScriptEntry ActorsScripts[] = {
    {Follow::Key, CreateFollow},
    {Dizzy::Key, CreateDizzy},
    {StunsOnHit::Key, CreateStunsOnHit},
    {LerpVecAnimator::Key, CreateLerpVecAnimator},
    {LerpSizeAnimator::Key, CreateLerpSizeAnimator},
    {LerpOpacityAnimator::Key, CreateLerpOpacityAnimator},
    {SpawnsObjects::Key, CreateSpawnsObjects},
    {Spawner::Key, CreateSpawner},
    {SandLogic::Key, CreateSandLogic},
    {Vortex::Key, CreateVortex},
    {Patricidal::Key, CreatePatricidal},
    {Clacky::Key, CreateClacky},
    {InsertClassNameHere::Key, CreateInsertClassNameHere},
    {FishAnimator::Key, CreateFishAnimator},
    {RainbowFish::Key, CreateRainbowFish},
    {SquidAnimator::Key, CreateSquidAnimator},
    {Squishy::Key, CreateSquishy},
    {ShadowGrowth::Key, CreateShadowGrowth},
    {ColorChanger::Key, CreateColorChanger},
    {OneWayIntoStage::Key, CreateOneWayIntoStage},
    {BroadSide::Key, CreateBroadSide},
};

}  // namespace

void RegisterActorsTypes()
{
    // Until this call has run, the rows above have no effect on which keys the registry knows.
    RegisterScripts(ActorsScripts);
}
