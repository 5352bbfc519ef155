// The one table of the match flow's scripts.
#include "gameplay/match/MatchRegistration.h"

#include "gameplay/match/GameTimer.h"
#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/match/SegmentManager.h"
#include "objects/ScriptRegistry.h"

namespace {

// Pairs each match script's key with the function that creates it, and RegisterMatchTypes hands
// all the rows to the script registry in one call.
const ScriptEntry MatchScripts[] = {
    {SegmentManager::Key, CreateSegmentManager},
    {ObjectiveManager::Key, CreateObjectiveManager},
    {GameTimer::Key, CreateGameTimer},
};

}  // namespace

void RegisterMatchTypes()
{
    RegisterScripts(MatchScripts);
}
