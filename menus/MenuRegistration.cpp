// The one table of menu scripts.
#include "menus/MenuRegistration.h"

#include "menus/Clickable.h"
#include "menus/MouseComponent.h"
#include "menus/ScreenSequence.h"
#include "menus/ToggleButtonScript.h"
#include "menus/WinScreenLogic.h"
#include "objects/PermanentObjects.h"
#include "objects/ScriptRegistry.h"

namespace {

// Pairs the keys of the menu scripts with the functions that create them, so that one start-up
// call can register the whole table and also install the builder of the mouse picker's part.
const ScriptEntry MenuScripts[] = {
    {Clickable::Key, CreateClickable},
    {ToggleButtonScript::Key, CreateToggleButtonScript},
    {LogoScreenScript::Key, CreateLogoScreenScript},
    {SplashScreenLogic::Key, CreateSplashScreenLogic},
    {TitleScreenScript::Key, CreateTitleScreenScript},
    {WinScreenLogic::Key, CreateWinScreenLogic},
};

}  // namespace

void RegisterMenuTypes()
{
    RegisterScripts(MenuScripts);
    SetPermanentPartBuilder(PermanentPart::MousePicker, AddMouseComponent);
}
