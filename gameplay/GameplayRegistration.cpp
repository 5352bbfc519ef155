// The one table of gameplay scripts.
#include "gameplay/GameplayRegistration.h"

#include "gameplay/match/DeathTimer.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/ForceCurrency.h"
#include "gameplay/players/PlayPlayerAudioScript.h"
#include "objects/ScriptRegistry.h"

namespace {

const ScriptEntry GameplayScripts[] = {
    {DeathTimer::Key, CreateDeathTimer},
    {CharacterController::Key, CreateCharacterController},
    {ForceCurrency::Key, CreateForceCurrency},
    {PlayPlayerAudioScript::Key, CreatePlayPlayerAudioScript},
};

}  // namespace

void RegisterGameplayTypes()
{
    RegisterScripts(GameplayScripts);
}
