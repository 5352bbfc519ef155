// The one table of menu scripts.
#include "menus/MenuRegistration.h"

#include "menus/ScreenSequence.h"
#include "menus/ToggleButtonScript.h"
#include "objects/ScriptRegistry.h"

namespace {

const ScriptEntry MenuScripts[] = {
    {ToggleButtonScript::Key, CreateToggleButtonScript},
    {LogoScreenScript::Key, CreateLogoScreenScript},
    {SplashScreenLogic::Key, CreateSplashScreenLogic},
    {TitleScreenScript::Key, CreateTitleScreenScript},
};

}  // namespace

void RegisterMenuTypes()
{
    RegisterScripts(MenuScripts);
}
