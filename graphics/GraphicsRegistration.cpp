// Registers "Sprite" with the component factory and gives the permanent
// camera object its Camera.
#include "graphics/GraphicsRegistration.h"

#include "graphics/Camera.h"
#include "graphics/CameraScripts.h"
#include "graphics/Sprite.h"
#include "objects/ComponentFactory.h"
#include "objects/GameObject.h"
#include "objects/PermanentObjects.h"
#include "objects/ScriptRegistry.h"

namespace {

void AddCameraView(GameObject& cameraObject)
{
    cameraObject.AddComponent(new Camera());
}

} // namespace

void RegisterGraphicsTypes()
{
    RegisterComponentCreator("Sprite", CreateSprite);
    SetPermanentPartBuilder(PermanentPart::CameraView, AddCameraView);
    RegisterScript(CameraCenterer::Key, CreateCameraCenterer);
    RegisterScript(ScreenShake::Key, CreateScreenShake);
    SetPermanentPartBuilder(PermanentPart::CameraScripts, AddCameraScripts);
}
