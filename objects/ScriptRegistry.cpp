// The script registry: key -> creation function, built on first use.
#include "objects/ScriptRegistry.h"

#include <cstdio>
#include <map>

namespace {

// A function-local static is constructed on the first call, so registration can run early in
// start-up without depending on the order in which files are initialised.
std::map<std::string, ScriptCreator>& Registry()
{
    static std::map<std::string, ScriptCreator> registry;
    return registry;
}

}  // namespace

void RegisterScript(const std::string& key, ScriptCreator creator)
{
    Registry()[key] = creator;
}

void RegisterScripts(std::span<const ScriptEntry> table)
{
    for (const ScriptEntry& entry : table) {
        // The key becomes a std::string here, so a row's key must not be null.
        RegisterScript(entry.key, entry.create);
    }
}

ScriptCreator FindScriptCreator(const std::string& name)
{
    const auto& registry = Registry();
    const auto found = registry.find(name);
    // Looking up with find instead of operator[] keeps an unknown name from entering the map as a
    // null creator.
    return found == registry.end() ? nullptr : found->second;
}

Script* CreateScript(const std::string& name)
{
    ScriptCreator creator = FindScriptCreator(name);
    if (creator == nullptr) {
        std::printf("%s could not be found.\n", name.c_str());
        std::fflush(stdout);
        return nullptr;
    }
    return creator();
}

std::vector<std::string> RegisteredScriptNames()
{
    std::vector<std::string> names;
    for (const auto& entry : Registry()) {
        names.push_back(entry.first);
    }
    return names;
}
