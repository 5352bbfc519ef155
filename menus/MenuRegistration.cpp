// The one table of menu scripts.
#include "menus/MenuRegistration.h"

#include "menus/Clickable.h"
#include "menus/MouseComponent.h"
#include "objects/PermanentObjects.h"
#include "objects/ScriptRegistry.h"

namespace {

const ScriptEntry MenuScripts[] = {
    {Clickable::Key, CreateClickable},
};

}  // namespace

void RegisterMenuTypes()
{
    RegisterScripts(MenuScripts);
    SetPermanentPartBuilder(PermanentPart::MousePicker, AddMouseComponent);
}
