// The objective registry and the game's one table of objectives.
#include "gameplay/match/ObjectiveRegistry.h"

#include <utility>

#include "gameplay/minigames/CannonFall.h"
#include "gameplay/minigames/CollectTheRings.h"
#include "gameplay/minigames/GetTheCrown.h"
#include "gameplay/minigames/HitObjects.h"
#include "gameplay/minigames/KingOfTheHill.h"
#include "gameplay/minigames/LordOfTheBeachBall.h"
#include "gameplay/minigames/NullObjective.h"
#include "gameplay/minigames/OctoMiners.h"
#include "gameplay/minigames/whale/WhaleBoss.h"

namespace {

// Built on first use; entries stay in registration order.
std::vector<std::pair<std::string, ObjectiveCreator>>& Entries()
{
    static std::vector<std::pair<std::string, ObjectiveCreator>> entries;
    return entries;
}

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

}  // namespace

void RegisterObjective(const std::string& key, ObjectiveCreator creator)
{
    for (auto& entry : Entries()) {
        if (entry.first == key) {
            entry.second = creator;
            return;
        }
    }
    Entries().emplace_back(key, creator);
}

ObjectiveCreator FindObjectiveCreator(const std::string& key)
{
    for (const auto& entry : Entries()) {
        if (entry.first == key) {
            return entry.second;
        }
    }
    return nullptr;
}

Objective* CreateObjective(const std::string& key)
{
    ObjectiveCreator creator = FindObjectiveCreator(key);
    return creator != nullptr ? creator() : nullptr;
}

std::vector<std::string> RegisteredObjectiveKeys()
{
    std::vector<std::string> keys;
    for (const auto& entry : Entries()) {
        keys.push_back(entry.first);
    }
    return keys;
}

void RegisterObjectiveTypes()
{
    for (const ObjectiveEntry& entry : ObjectiveTable) {
        RegisterObjective(entry.key, entry.create);
    }
}
