// The map from objective key (as saved in a section list) to the function
// that makes a new, unstarted objective.
//
// API:
//   using ObjectiveCreator = Objective* (*)();
//   struct ObjectiveEntry { const char* key; ObjectiveCreator create; }
//   void RegisterObjective(const std::string& key, ObjectiveCreator)   enters or replaces the key
//   Objective* CreateObjective(const std::string& key)   new objective owned by the caller; null if unknown
//   ObjectiveCreator FindObjectiveCreator(const std::string& key)     null if unknown
//   std::vector<std::string> RegisteredObjectiveKeys()   in registration order
// The game's objectives are entered by RegisterMinigameTypes (minigames/).
#pragma once

#include <string>
#include <vector>

class Objective;

using ObjectiveCreator = Objective* (*)();

struct ObjectiveEntry {
    const char* key;
    ObjectiveCreator create;
};

void RegisterObjective(const std::string& key, ObjectiveCreator creator);
Objective* CreateObjective(const std::string& key);
ObjectiveCreator FindObjectiveCreator(const std::string& key);
std::vector<std::string> RegisteredObjectiveKeys();
