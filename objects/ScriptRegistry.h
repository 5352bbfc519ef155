// The map from script key to creation function.
//
// API:
//   using ScriptCreator = Script* (*)();
//   void RegisterScript(const std::string& key, ScriptCreator)   enters or replaces the key
//   Script* CreateScript(const std::string& name)
//       a new script (no owner, not initialised); for an unknown name prints
//       the name followed by " could not be found." and returns null
//   ScriptCreator FindScriptCreator(const std::string& name)     null when unknown; prints nothing
//   std::vector<std::string> RegisteredScriptNames()             in key order
//   struct ScriptEntry { const char* key; ScriptCreator create; }
//   void RegisterScripts(std::span<const ScriptEntry> table)       RegisterScript for each row, in order
//
// Registration is explicit, not done by static initialisers: a static
// initialiser in a static library is dropped by the linker when nothing else
// uses its object file, and its order across files is not defined. Each
// folder has one Register...Types() function that registers its scripts from
// one table of ScriptEntry rows, each key taken from the class's Key constant
// ({DeathTimer::Key, CreateDeathTimer}), and RegisterAllTypes()
// (game/Registration.h) calls them in one fixed order at start-up. A later registration of an equal key replaces the
// earlier one, so the order of that list decides shared keys.
#pragma once

#include <span>
#include <string>
#include <vector>

class Script;

using ScriptCreator = Script* (*)();

struct ScriptEntry {
    const char* key;
    ScriptCreator create;
};

void RegisterScript(const std::string& key, ScriptCreator creator);
Script* CreateScript(const std::string& name);
ScriptCreator FindScriptCreator(const std::string& name);
std::vector<std::string> RegisteredScriptNames();
void RegisterScripts(std::span<const ScriptEntry> table);
