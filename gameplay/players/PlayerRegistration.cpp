// The player scripts' registry entries.
#include "gameplay/players/PlayerRegistration.h"

#include "gameplay/players/CharacterController.h"
#include "gameplay/players/ForceCurrency.h"
#include "gameplay/players/PlayPlayerAudioScript.h"
#include "objects/ScriptRegistry.h"

// Pairs each player script's key with the function that creates it, and has to run before the
// registry is asked for one of these keys.
void RegisterPlayerTypes()
{
    RegisterScript(CharacterController::Key, CreateCharacterController);
    RegisterScript(ForceCurrency::Key, CreateForceCurrency);
    RegisterScript(PlayPlayerAudioScript::Key, CreatePlayPlayerAudioScript);
}
