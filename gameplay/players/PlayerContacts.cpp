// What a player's contacts do: the ripple and pulse on a hard impact, the
// shake on a fast hit, and the hand-over of every contact and trigger to the
// running objectives.
#include "gameplay/players/CharacterController.h"

#include "audio/Audio.h"
#include "gameplay/players/PlayerIdentity.h"
#include "graphics/Camera.h"
#include "graphics/CameraScripts.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"

#include <cmath>

namespace {

constexpr float HardImpactSpeed = 5.0f;
// The wave shader's ring has faded by then.
constexpr float WaveLength = 2.0f;

Script* ObjectiveManager()
{
    GameObject* manager = GetObjectManager().FindObjectByName("segmentmanager");
    const ScriptBox* box = manager != nullptr ? manager->GetComponent<ScriptBox>() : nullptr;
    return box != nullptr ? box->GetScript("ObjectiveManager") : nullptr;
}

// The contact point in screen terms, through the camera's view and projection.
void CentreRipple(const Vec3& point)
{
    const GameObject* cameraObject = GetObjectManager().GetCameraObject();
    const Camera* camera = cameraObject != nullptr ? cameraObject->GetComponent<Camera>() : nullptr;
    if (camera == nullptr)
        return;
    const glm::vec4 clip =
        camera->projection * camera->view * glm::vec4(0.5f * point.x, 0.5f * point.y, 0.5f * point.z, 1.0f);
    // A point on the eye plane has no screen position; the centre stays.
    if (std::fabs(clip.w) < 1e-6f)
        return;
    Graphics::SetWaveCentre(Vec3(clip.x / clip.w + 0.5f, clip.y / clip.w + 0.5f, clip.z / clip.w));
}

void StartRipple(const Vec3& point)
{
    PlayPulseWave(1.0f);
    Graphics::SetScreenProgram("wave");
    CentreRipple(point);
    Graphics::SetWaveClock(0.0f);
}

}  // namespace

void CharacterController::OnCollision(VornPhysics::Contact& contact)
{
    const float separating = contact.SeparatingVelocity();
    if ((separating < -HardImpactSpeed || separating > HardImpactSpeed) && Graphics::WaveClock() >= WaveLength)
        StartRipple(contact.point);

    if (IsFastPlayerHit(contact) && owner != nullptr)
        if (const VornPhysics::RigidBody* body = owner->GetComponent<VornPhysics::RigidBody>())
            ScreenShake::Start(body->velocity, 0.1f, 0.001f, 0.02f);

    ForwardToObjectives(&contact, nullptr);
}

void CharacterController::OnTrigger(TriggerPair& pair)
{
    ForwardToObjectives(nullptr, &pair);
}

void CharacterController::ForwardToObjectives(VornPhysics::Contact* contact, TriggerPair* pair)
{
    Script* objectives = ObjectiveManager();
    if (objectives == nullptr)
        return;
    if (contact != nullptr)
        objectives->OnCollision(*contact);
    if (pair != nullptr)
        objectives->OnTrigger(*pair);
}
