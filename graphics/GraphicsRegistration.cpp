// Registers "Sprite" with the component factory and the camera scripts, and
// gives the permanent camera object its Camera and scripts.
#include "graphics/GraphicsRegistration.h"

#include "graphics/Camera.h"
#include "graphics/CameraScripts.h"
#include "graphics/Sprite.h"
#include "objects/ComponentFactory.h"
#include "objects/GameObject.h"
#include "objects/PermanentObjects.h"
#include "objects/ScriptRegistry.h"

namespace {

const ScriptEntry GraphicsScripts[] = {
    {CameraCenterer::Key, CreateCameraCenterer},
    {ScreenShake::Key, CreateScreenShake},
};

void AddCameraView(GameObject& cameraObject)
{
    cameraObject.AddComponent(new Camera());
}

} // namespace

void RegisterGraphicsTypes()
{
    RegisterComponentCreator("Sprite", CreateSprite);
    SetPermanentPartBuilder(PermanentPart::CameraView, AddCameraView);
    RegisterScripts(GraphicsScripts);
    SetPermanentPartBuilder(PermanentPart::CameraScripts, AddCameraScripts);
}
