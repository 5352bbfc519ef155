// The one table of gameplay scripts.
#include "gameplay/GameplayRegistration.h"

#include "gameplay/match/DeathTimer.h"
#include "objects/ScriptRegistry.h"

namespace {

const ScriptEntry GameplayScripts[] = {
    {DeathTimer::Key, CreateDeathTimer},
};

}  // namespace

void RegisterGameplayTypes()
{
    RegisterScripts(GameplayScripts);
}
