// The logo screen: loads the sounds on the loader thread and one picture per
// frame, turns the spinner, and once loading is done may be skipped.
#include "menus/ScreenSequence.h"

#include "audio/Audio.h"
#include "audio/SoundLoader.h"
#include "gameplay/match/Arena.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float SpinnerSpeed = 7.0f;
constexpr int TitleMusicId = 0;

}  // namespace

LogoScreenScript::LogoScreenScript()
{
    for (const char* image :
         {"loadingtext.png", "rp.png", "QuenlorLogo.png", "Wumble_Controls.png", "QualityTitleBrinewhirlScreen.png"})
        Graphics::LoadTexture(image);
    StartSoundLoader();
    PlaySound(TitleMusicId, SoundKindMusic);
}

void LogoScreenScript::Update(float dt)
{
    if (!LoadingInProgress && ScreenSkipInput())
        LogoSkipped = true;
    if (LoadingInProgress) {
        SpinnerAngle += SpinnerSpeed * dt;
        if (GameObject* spinner = GetObjectManager().GetObject(SpinnerObjectId)) {
            const float half = SpinnerAngle * 0.5f;
            spinner->GetComponent<Transform>()->orientation = Quaternion(std::cos(half), 0.0f, 0.0f, std::sin(half));
        }
        if (Graphics::LoadNextResource())
            FinishLoading();
        if (LoadingInProgress)
            return;
    }
    if (LogoSkipped) {
        if (owner != nullptr)
            owner->alive = false;
        GetObjectManager().KillObject(SpinnerObjectId);
        GetObjectManager().KillObject(LoadingTextObjectId);
    }
}

void LogoScreenScript::FinishLoading()
{
    JoinSoundLoader();
    LoadingInProgress = false;
    while (!Graphics::LoadNextResource()) {
    }
    GetObjectManager().KillObject(LoadingTextObjectId);
    GetObjectManager().KillObject(SpinnerObjectId);
}

void LogoScreenScript::Finish()
{
    if (LoadingInProgress)
        FinishLoading();
    if (GameStarted()) {
        LeaveStartScreens();  // a restart (the demonstration key) ended the logo: the game is on
    } else if (LogoSkipped) {
        std::printf("Title Created\n");
        std::fflush(stdout);
        CreateTitleScreen();
    } else {
        CreateSplashScreen();
    }
}
