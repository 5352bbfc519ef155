// The one table of the scoring scripts, and the points component.
#include "gameplay/scoring/ScoringRegistration.h"

#include "gameplay/scoring/DeathTimer.h"
#include "gameplay/scoring/GivePoints.h"
#include "gameplay/scoring/PointMovment.h"
#include "gameplay/scoring/ScoreScript.h"
#include "objects/ComponentFactory.h"
#include "objects/ScriptRegistry.h"

namespace {

// Registers the scoring scripts by key through one table, and the points component separately by
// its type.
const ScriptEntry ScoringScripts[] = {
    {DeathTimer::Key, CreateDeathTimer},
    {PointMovment::Key, CreatePointMovment},
    {ScoreScript::Key, CreateScoreScript},
};

}  // namespace

void RegisterScoringTypes()
{
    RegisterScripts(ScoringScripts);
    // A component, so it has no row above; its creator uses the defaults: 1 point, no chest, 0
    // hits.
    RegisterComponentCreator(ComponentType::GivePoints, CreateGivePoints);
}
