// Registers "Sprite" with the component factory and the particle emitter
// scripts with the script registry, and gives the permanent camera object its Camera.
#include "graphics/GraphicsRegistration.h"

#include "graphics/Camera.h"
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
};

void AddCameraView(GameObject& cameraObject)
{
    cameraObject.AddComponent(new Camera());
}

} // namespace

void RegisterGraphicsTypes()
{
    RegisterComponentCreator("Sprite", CreateSprite);
    RegisterScripts(GraphicsScripts);
    SetPermanentPartBuilder(PermanentPart::CameraView, AddCameraView);
    // Camera scripts: SetPermanentPartBuilder(PermanentPart::CameraScripts, ...) adds
    // CameraCenterer, then ScreenShake, to the camera object's ScriptBox.
}
