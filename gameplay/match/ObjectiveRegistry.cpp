// The objective registry.
#include "gameplay/match/ObjectiveRegistry.h"

#include <utility>

namespace {

// Built on first use; entries stay in registration order.
std::vector<std::pair<std::string, ObjectiveCreator>>& Entries()
{
    // A function-local static is built the first time a caller gets here, so a registration made
    // during static initialisation of another source file still finds a constructed list.
    static std::vector<std::pair<std::string, ObjectiveCreator>> entries;
    return entries;
}

}  // namespace

void RegisterObjective(const std::string& key, ObjectiveCreator creator)
{
    // Replacing in place keeps one entry per key and leaves the key at its first position in
    // RegisteredObjectiveKeys.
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
    // ObjectiveManager::Deserialize relies on the null for an unknown key to pass over that
    // section's lines.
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
