// The controller-required splash: 1.5 game seconds, skippable.
#include "menus/ScreenSequence.h"

#include "objects/GameObject.h"

SplashScreenLogic::~SplashScreenLogic()
{
    CreateTitleScreen();
}

void SplashScreenLogic::Update(float dt)
{
    (void)dt;
    if (owner != nullptr && ScreenSkipInput())
        owner->alive = false;
}
