// The screen objects, the values the screens share and their skip inputs.
#include "menus/ScreenSequence.h"

#include "core/Gamepad.h"
#include "core/Input.h"
#include "core/Mouse.h"
#include "gameplay/scoring/DeathTimer.h"
#include "graphics/Mesh.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"

// Builds the logo, splash and title screens as objects and holds the values they share. Each
// builder makes an object with a window-covering Sprite and gives it a ScriptBox holding that
// screen's script; logo and splash also get a DeathTimer, while the title has none and stays until
// something else ends it. The ids let the objects be looked up again without keeping pointers to
// them, and stay 0 until the logo or splash is built.
bool LoadingInProgress = true;
bool LogoSkipped = false;
float SpinnerAngle = 0.0f;
uint32_t LogoObjectId = 0;
uint32_t SpinnerObjectId = 0;
uint32_t LoadingTextObjectId = 0;
uint32_t SplashObjectId = 0;
bool TitleInputArmed[4] = {false, false, false, false};

namespace {

constexpr float ScreenSeconds = 1.5f;

// A new object whose Sprite covers the window.
GameObject* CreateScreenObject(const char* image)
{
    ObjectManager& objects = GetObjectManager();
    objects.MarkNeedsSort();
    GameObject* object = objects.GetObject(objects.CreateObject());
    Sprite* sprite = object->AddComponent(new Sprite());
    sprite->meshType = MeshScreenQuad;
    sprite->texturePath = image;
    return object;
}

// A new object must already carry a Transform, because the position is written straight through
// GetComponent.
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

bool ScreenAcceptKeyHeld()
{
    return Input::IsLetterDown("a") || Input::IsKeyDown("enter") || Input::IsKeyDown("space");
}

// The logo's and splash's skip: pad 0's A or Start or a key held, or a new click.
bool ScreenSkipInput()
{
    const Gamepad& first = Gamepads()[0];
    // Pad buttons and keys count for as long as they are down, so one still held from the logo
    // skips the splash at once; a mouse button has to be clicked anew.
    return first.IsDown(Gamepad::A) || first.IsDown(Gamepad::Start) || ScreenAcceptKeyHeld() ||
           Input::IsKeyDown("esc") || IsLeftMouseTriggered() || IsRightMouseTriggered();
}

void CreateLogoScreen()
{
    GameObject* logo = CreateScreenObject("QuenlorLogo.png");
    LogoObjectId = logo->id;
    auto* scripts = logo->AddComponent(new ScriptBox());
    scripts->AddScript(new LogoScreenScript());
    scripts->AddScript(new DeathTimer(ScreenSeconds));

    GameObject* spinner = CreatePicture("rp.png", Vec3(1.0f, -4.0f, 0.0f));
    SpinnerObjectId = spinner->id;
    GameObject* text = CreatePicture("loadingtext.png", Vec3(1.0f, -6.0f, 0.0f));
    text->GetComponent<Transform>()->SetGraphicsScale(Vec3(6.0f, 2.0f, 0.0f));
    LoadingTextObjectId = text->id;
}

void CreateSplashScreen()
{
    GameObject* splash = CreateScreenObject("controllerrequire.png");
    SplashObjectId = splash->id;
    auto* scripts = splash->AddComponent(new ScriptBox());
    scripts->AddScript(new SplashScreenLogic());
    scripts->AddScript(new DeathTimer(ScreenSeconds));
}

void CreateTitleScreen()
{
    GameObject* title = CreateScreenObject("QualityTitleBrinewhirlScreen.png");
    title->AddComponent(new ScriptBox())->AddScript(new TitleScreenScript());
    // Cleared after the script is made, so no entry set for an earlier title counts for this one.
    for (bool& armed : TitleInputArmed)
        armed = false;
}

// Makes the bare script, without the object, picture or DeathTimer of CreateLogoScreen; deleting
// it still runs Finish.
Script* CreateLogoScreenScript()
{
    return new LogoScreenScript();
}

Script* CreateSplashScreenLogic()
{
    return new SplashScreenLogic();
}

Script* CreateTitleScreenScript()
{
    return new TitleScreenScript();
}
