// The one table of gameplay scripts.
#include "gameplay/GameplayRegistration.h"

#include "gameplay/actors/Follow.h"
#include "gameplay/match/DeathTimer.h"
#include "gameplay/scoring/PointMovment.h"
#include "gameplay/scoring/ScoreScript.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/ForceCurrency.h"
#include "gameplay/players/PlayPlayerAudioScript.h"
#include "objects/ScriptRegistry.h"

namespace {

const ScriptEntry GameplayScripts[] = {
    {DeathTimer::Key, CreateDeathTimer},
    {PointMovment::Key, CreatePointMovment},
    {ScoreScript::Key, CreateScoreScript},
    {Follow::Key, CreateFollow},
    {CharacterController::Key, CreateCharacterController},
    {ForceCurrency::Key, CreateForceCurrency},
    {PlayPlayerAudioScript::Key, CreatePlayPlayerAudioScript},
};

}  // namespace

void RegisterGameplayTypes()
{
    RegisterScripts(GameplayScripts);
}
