// The controller-required splash: 1.5 game seconds, skippable.
#include "menus/SplashScreen.h"

#include "gameplay/match/Arena.h"
#include "gameplay/scoring/DeathTimer.h"
#include "menus/StartScreenParts.h"
#include "menus/TitleScreen.h"
#include "objects/GameObject.h"
#include "objects/ScriptBox.h"

// Shows the splash and leads on from it: the DeathTimer or a skip seen by Update ends the object,
// and the script's destructor then picks the next step, so both endings take the same path.
void CreateSplashScreen()
{
    GameObject* splash = CreateScreenObject("controllerrequire.png");
    auto* scripts = splash->AddComponent(new ScriptBox());
    scripts->AddScript(new SplashScreenLogic());
    scripts->AddScript(new DeathTimer(ScreenSeconds));
}

SplashScreenLogic::~SplashScreenLogic()
{
    // After a restart the game is on: no title over it.
    if (GameStarted())
        LeaveStartScreens();
    else
        CreateTitleScreen();
}

void SplashScreenLogic::Update(float dt)
{
    (void)dt;
    // A script made by its key has no owner until it is attached.
    if (owner != nullptr && ScreenSkipInput())
        owner->alive = false;
}

Script* CreateSplashScreenLogic()
{
    return new SplashScreenLogic();
}
