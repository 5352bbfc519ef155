// The logo screen: loads the sounds on the loader thread and one picture per
// frame, turns the spinner, and once loading is done may be skipped.
#include "menus/LogoScreen.h"

#include "audio/Audio.h"
#include "audio/SoundLoader.h"
#include "gameplay/match/Arena.h"
#include "gameplay/scoring/DeathTimer.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "menus/SplashScreen.h"
#include "menus/StartScreenParts.h"
#include "menus/TitleScreen.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ObjectRef.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float SpinnerSpeed = 7.0f;

struct LogoScreenState {
    bool loadingInProgress = true;
    bool skipped = false;
    // In radians, growing by SpinnerSpeed per second: a step of 0.1 s adds 0.7.
    float spinnerAngle = 0.0f;
    ObjectRef logo;
    ObjectRef spinner;
    ObjectRef loadingText;
};

LogoScreenState& State()
{
    // Shared by the free functions and every LogoScreenScript, and it outlives the logo object, so
    // a second run needs ResetLogoScreen first.
    static LogoScreenState state;
    return state;
}

GameObject* CreatePicture(const char* image, Vec3 position)
{
    ObjectManager& objects = GetObjectManager();
    GameObject* object = objects.GetObject(objects.CreateObject());
    object->AddComponent(new Sprite())->texturePath = image;
    object->GetComponent<Transform>()->SetPosition(position);
    object->AddComponent(new ScriptBox());
    return object;
}

}  // namespace

void CreateLogoScreen()
{
    LogoScreenState& state = State();
    GameObject* logo = CreateScreenObject("QuenlorLogo.png");
    state.logo.Set(logo);
    auto* scripts = logo->AddComponent(new ScriptBox());
    scripts->AddScript(new LogoScreenScript());
    scripts->AddScript(new DeathTimer(ScreenSeconds));

    state.spinner.Set(CreatePicture("rp.png", Vec3(1.0f, -4.0f, 0.0f)));
    GameObject* text = CreatePicture("loadingtext.png", Vec3(1.0f, -6.0f, 0.0f));
    text->GetComponent<Transform>()->SetGraphicsScale(Vec3(6.0f, 2.0f, 0.0f));
    state.loadingText.Set(text);
}

bool LogoLoadingInProgress()
{
    return State().loadingInProgress;
}

GameObject* LogoScreenObject()
{
    return State().logo.Get();
}

GameObject* LogoSpinner()
{
    return State().spinner.Get();
}

GameObject* LogoLoadingText()
{
    return State().loadingText.Get();
}

void ResetLogoScreen()
{
    // Forgets the objects without killing them and leaves the preloader where it stands;
    // RestartPreload rewinds that.
    State() = LogoScreenState{};
}

LogoScreenScript::LogoScreenScript()
{
    // Loaded at once because the logo, spinner and text show while the preloader is still working.
    // "loadingtext.png" is not in TexturePreloadList, so it must stay here; the other four are
    // loaded again from that list.
    for (const char* image :
         {"loadingtext.png", "rp.png", "QuenlorLogo.png", "Wumble_Controls.png", "QualityTitleBrinewhirlScreen.png"})
        Graphics::LoadTexture(image);
    StartSoundLoader();
    PlaySound(TitleMusicId, SoundKindMusic);
}

void LogoScreenScript::Update(float dt)
{
    LogoScreenState& state = State();
    // Tested before the loading step, so input in the frame that completes loading does not skip;
    // it takes a later frame.
    if (!state.loadingInProgress && ScreenSkipInput())
        state.skipped = true;
    if (state.loadingInProgress) {
        state.spinnerAngle += SpinnerSpeed * dt;
        if (GameObject* spinner = state.spinner.Get()) {
            const float half = state.spinnerAngle * 0.5f;
            // A turn about z, built from half the angle: at an angle of pi, half is pi/2 and the
            // quaternion is (0, 0, 0, 1).
            spinner->GetComponent<Transform>()->orientation = Quaternion(std::cos(half), 0.0f, 0.0f, std::sin(half));
        }
        if (Graphics::LoadNextResource())
            FinishLoading();
        if (state.loadingInProgress)
            return;
    }
    if (state.skipped) {
        // Finish reads the skipped flag to choose the title screen over the splash screen.
        if (owner != nullptr)
            owner->alive = false;
        GetObjectManager().KillObject(state.spinner.Id());
        GetObjectManager().KillObject(state.loadingText.Id());
    }
}

void LogoScreenScript::FinishLoading()
{
    LogoScreenState& state = State();
    // Waits for the sound thread before loading is declared done, so no later screen starts while
    // it still runs.
    JoinSoundLoader();
    state.loadingInProgress = false;
    // Called from Update, the lists are already used up and the first call ends the loop. Called
    // from Finish, it loads all that is left in one go: after 10 calls, 64 more, the last
    // returning true.
    while (!Graphics::LoadNextResource()) {
    }
    GetObjectManager().KillObject(state.loadingText.Id());
    GetObjectManager().KillObject(state.spinner.Id());
}

void LogoScreenScript::Finish()
{
    // The logo can end before loading does; the rest is then loaded here, before the next screen
    // is created.
    if (State().loadingInProgress)
        FinishLoading();
    // Tested first, so a running game wins over a skip and neither the title nor the splash screen
    // is created on top of it.
    if (GameStarted()) {
        LeaveStartScreens();  // a restart (the demonstration key) ended the logo: the game is on
    } else if (State().skipped) {
        std::printf("Title Created\n");
        std::fflush(stdout);
        CreateTitleScreen();
    } else {
        CreateSplashScreen();
    }
}

Script* CreateLogoScreenScript()
{
    return new LogoScreenScript();
}
