// The one table of menu scripts.
#include "menus/MenuRegistration.h"

#include "menus/Clickable.h"
#include "menus/LogoScreen.h"
#include "menus/MenuSystem.h"
#include "menus/Menus.h"
#include "menus/MouseComponent.h"
#include "menus/SplashScreen.h"
#include "menus/TitleScreen.h"
#include "menus/ToggleButtonScript.h"
#include "menus/WinScreenLogic.h"
#include "objects/PermanentObjects.h"
#include "objects/ScriptRegistry.h"

namespace {

// Ties the menus to the rest of the game at start-up: the table maps script keys to their
// creators, and RegisterMenuTypes hands it over together with the menu hooks and the mouse
// picker's builder.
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
    // Until this runs the hooks are null, so Start and needsConfirm buttons open nothing.
    SetMenuHooks({OpenConfirmMenu, TogglePauseMenu});
    SetPermanentPartBuilder(PermanentPart::MousePicker, AddMouseComponent);
}
