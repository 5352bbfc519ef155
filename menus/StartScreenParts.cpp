// The screen object and the skip inputs of the start screens.
#include "menus/StartScreenParts.h"

#include "core/Gamepad.h"
#include "core/Input.h"
#include "core/Mouse.h"
#include "graphics/Mesh.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"

// Gives the start screens their window-covering object and their shared input tests;
// ScreenSkipInput builds on ScreenAcceptKeyHeld and adds pad, "esc" and mouse.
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

bool ScreenAcceptKeyHeld()
{
    return Input::IsLetterDown("a") || Input::IsKeyDown("enter") || Input::IsKeyDown("space");
}

bool ScreenSkipInput()
{
    // Of the pads, pad 0 alone can skip. Keys are tested by state, so one held through the logo
    // also skips the splash.
    const Gamepad& first = Gamepads()[0];
    return first.IsDown(Gamepad::A) || first.IsDown(Gamepad::Start) || ScreenAcceptKeyHeld() ||
           Input::IsKeyDown("esc") || IsLeftMouseTriggered() || IsRightMouseTriggered();
}
