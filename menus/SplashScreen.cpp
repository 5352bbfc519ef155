// The controller-required splash: 1.5 game seconds, skippable.
#include "menus/ScreenSequence.h"

#include "gameplay/match/Arena.h"
#include "objects/GameObject.h"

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
    if (owner != nullptr && ScreenSkipInput())
        owner->alive = false;
}
