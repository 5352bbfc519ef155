// The one list of start-up registrations, in a fixed order.
#include "objects/Registration.h"

#include "gameplay/match/DeathTimer.h"
#include "gameplay/players/PlayerRegistration.h"
#include "graphics/GraphicsRegistration.h"
#include "objects/ComponentFactory.h"
#include "objects/PermanentObjects.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/PhysicsRegistration.h"

namespace {

Component* CreateTransform()
{
    return new Transform(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f), 0.0f);
}

Component* CreateScriptBox()
{
    return new ScriptBox();
}

}  // namespace

void RegisterObjectTypes()
{
    RegisterComponentCreator("Transform", CreateTransform);
    RegisterComponentCreator("ScriptBox", CreateScriptBox);
}

void RegisterAllTypes()
{
    RegisterObjectTypes();
    RegisterPhysicsTypes();
    // Gameplay: each folder's Register...Types(); keys they share with later
    //          subsystems are replaced below
    RegisterDeathTimer();
    RegisterPlayerTypes();
    // Menus: RegisterMenuTypes();  the mouse object's MouseComponent, Clickable, ...
    // Graphics last: "Sprite", the Camera, CameraCenterer, and ScreenShake,
    //          whose "InsertName" replaces InsertClassNameHere's
    RegisterGraphicsTypes();
}

void InitObjectSystem()
{
    RegisterAllTypes();
    BuildPermanentObjects();
}
