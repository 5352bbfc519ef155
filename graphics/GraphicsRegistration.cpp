// Registers "Sprite" with the component factory, the camera scripts and the
// particle emitters, and gives the permanent camera object its Camera and scripts.
#include "graphics/GraphicsRegistration.h"

#include "graphics/Camera.h"
#include "graphics/CameraScripts.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/Sprite.h"
#include "objects/ComponentFactory.h"
#include "objects/GameObject.h"
#include "objects/PermanentObjects.h"
#include "objects/ScriptRegistry.h"

namespace {

const ScriptEntry GraphicsScripts[] = {
    {ParticleEmitter::Key, CreateParticleEmitter},
    {BasicParticleEmitter::Key, CreateBasicParticleEmitter},
    {CameraCenterer::Key, CreateCameraCenterer},
    {ScreenShake::Key, CreateScreenShake},
};

void AddCameraView(GameObject& cameraObject)
{
    cameraObject.AddComponent(new Camera());
}

}  // namespace

void RegisterGraphicsTypes()
{
    RegisterComponentCreator(ComponentType::Sprite, CreateSprite);
    SetPermanentPartBuilder(PermanentPart::CameraView, AddCameraView);
    RegisterScripts(GraphicsScripts);
    SetPermanentPartBuilder(PermanentPart::CameraScripts, AddCameraScripts);
}
