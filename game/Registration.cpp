// The one list of start-up registrations, in a fixed order.
#include "game/Registration.h"

#include "gameplay/GameplayRegistration.h"
#include "graphics/GraphicsRegistration.h"
#include "menus/MenuRegistration.h"
#include "objects/ObjectRegistration.h"
#include "objects/PermanentObjects.h"
#include "physics/PhysicsRegistration.h"

void RegisterAllTypes()
{
    RegisterObjectTypes();
    RegisterPhysicsTypes();
    // Gameplay: keys it shares with later folders are replaced below.
    RegisterGameplayTypes();
    // Menus: the mouse object's MouseComponent, Clickable, ...
    RegisterMenuTypes();
    // Editor: its own start-up (Editor::Init) comes from StartUp, not from here.
    // Graphics last: "Sprite", the Camera, CameraCenterer, and ScreenShake,
    //          whose "InsertName" replaces InsertClassNameHere's
    RegisterGraphicsTypes();
}

void InitObjectSystem()
{
    RegisterAllTypes();
    BuildPermanentObjects();
}
