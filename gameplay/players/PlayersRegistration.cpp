// The one table of the players' scripts.
#include "gameplay/players/PlayersRegistration.h"

#include "gameplay/players/ArenaBounds.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/ForceCurrency.h"
#include "gameplay/players/PlayPlayerAudioScript.h"
#include "gameplay/players/RespawnNodes.h"
#include "objects/ScriptRegistry.h"

namespace {

// Ties each script class's own Key constant to the function that makes it, and hands all the rows
// to the script registry in one call. A key changed in its class changes here with it.
const ScriptEntry PlayersScripts[] = {
    {CharacterController::Key, CreateCharacterController},
    {ForceCurrency::Key, CreateForceCurrency},
    {PlayPlayerAudioScript::Key, CreatePlayPlayerAudioScript},
    {VelocityCap::Key, CreateVelocityCap},
    {PrisonScript::Key, CreatePrisonScript},
    {RespawnNodeManager::Key, CreateRespawnNodeManager},
    {CollisionCheckScript::Key, CreateCollisionCheckScript},
};

}  // namespace

void RegisterPlayersTypes()
{
    // The array goes in whole, without a count, so a new row needs no change here.
    RegisterScripts(PlayersScripts);
}
