// The one table of menu scripts.
#include "menus/MenuRegistration.h"

#include "objects/ScriptRegistry.h"

#include <span>

namespace {

// Rows {Script::Key, Create...}; empty until the menus come.
const std::span<const ScriptEntry> MenuScripts;

}  // namespace

void RegisterMenuTypes()
{
    RegisterScripts(MenuScripts);
}
