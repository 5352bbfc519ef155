// The one table of gameplay scripts.
#include "gameplay/GameplayRegistration.h"

#include "gameplay/actors/BroadSide.h"
#include "gameplay/actors/Follow.h"
#include "gameplay/actors/LerpAnimators.h"
#include "gameplay/actors/SmallScripts.h"
#include "gameplay/actors/Spawners.h"
#include "gameplay/actors/SpriteAnimators.h"
#include "gameplay/actors/Vortex.h"
#include "gameplay/actors/WhaleParts.h"
#include "gameplay/match/DeathTimer.h"
#include "gameplay/match/GameTimer.h"
#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/match/ObjectiveRegistry.h"
#include "gameplay/match/OneWayIntoStage.h"
#include "gameplay/match/PiratePathing.h"
#include "gameplay/match/SegmentManager.h"
#include "gameplay/match/WhaleBoss.h"
#include "gameplay/players/ArenaBounds.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/ForceCurrency.h"
#include "gameplay/players/PlayPlayerAudioScript.h"
#include "gameplay/players/RespawnNodes.h"
#include "gameplay/players/Stun.h"
#include "gameplay/scoring/GivePoints.h"
#include "gameplay/scoring/PointMovment.h"
#include "gameplay/scoring/ScoreScript.h"
#include "objects/ComponentFactory.h"
#include "objects/ScriptRegistry.h"

namespace {

// Makes gameplay scripts creatable by key: a row pairs a script's key with the function that
// builds it, and the whole table goes to the script registry in one call. The table is plain data,
// so no script is created here and nothing is registered until RegisterGameplayTypes runs.
// RegisterAllTypes calls it after the object and physics types and before menus and graphics. That
// position matters because a key registered twice keeps the later entry, as with the
// InsertClassNameHere row, which graphics replaces with its ScreenShake.
const ScriptEntry GameplayScripts[] = {
    {DeathTimer::Key, CreateDeathTimer},
    {PointMovment::Key, CreatePointMovment},
    {ScoreScript::Key, CreateScoreScript},
    {Follow::Key, CreateFollow},
    {CharacterController::Key, CreateCharacterController},
    {ForceCurrency::Key, CreateForceCurrency},
    {PlayPlayerAudioScript::Key, CreatePlayPlayerAudioScript},
    {Dizzy::Key, CreateDizzy},
    {StunsOnHit::Key, CreateStunsOnHit},
    {VelocityCap::Key, CreateVelocityCap},
    {PrisonScript::Key, CreatePrisonScript},
    {SegmentManager::Key, CreateSegmentManager},
    {ObjectiveManager::Key, CreateObjectiveManager},
    {GameTimer::Key, CreateGameTimer},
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
    {MakeAWhale::Key, CreateMakeAWhale},
    {PiratePathing::Key, CreatePiratePathing},
    {BossHealth::Key, CreateBossHealth},
    {BarnacleLogic::Key, CreateBarnacleLogic},
    {Fountain::Key, CreateFountain},
    {RespawnNodeManager::Key, CreateRespawnNodeManager},
    {CollisionCheckScript::Key, CreateCollisionCheckScript},
    {BroadSide::Key, CreateBroadSide},
};

}  // namespace

void RegisterGameplayTypes()
{
    // The array is passed without a separate count, so a new script needs its include and its row
    // but no change here.
    RegisterScripts(GameplayScripts);
    // GivePoints is a component, not a script, so it is registered under its ComponentType instead
    // of a row in the table. Objects get it directly, as when the editor's default sphere adds
    // "GivePoints" by name, while scripts go into a ScriptBox.
    RegisterComponentCreator(ComponentType::GivePoints, CreateGivePoints);
    // The section keys of level files, in their fixed order.
    RegisterObjectiveTypes();
}
