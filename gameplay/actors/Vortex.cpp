// The vortex.
#include "gameplay/actors/Vortex.h"

#include "core/PlayerCount.h"
#include "gameplay/players/PlayerIdentity.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/TriggerPair.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"

namespace {

// Grows the owner's picture and sphere on each update, and on each trigger delivery pushes the
// other object's body along the flat line between the two centres. In exit mode the push is
// inward, and players inside pointDistance shrink a little per delivery until they count as gone.
// In entry mode it is outward, and players grow from a tiny start to full size. Both modes record
// finished players in exited through MarkExited, which ends the vortex once every flag is set.
constexpr float EntryStartX[MaxPlayers] = {-0.5f, 0.5f, -1.5f, 1.5f};
// Applied per trigger delivery, not scaled by time. From scale (1, 1, 0) a player needs about
// 1,200 deliveries to count as gone; growing from 0.01 to 1 takes about 4,600.
constexpr float ShrinkPerTouch = 0.995f;
constexpr float GrowPerTouch = 1.001f;
// The length of the scale (1, 1, 0), which is a player's normal size.
constexpr float FullEntryScale = 1.4142135f;

void SetGhost(GameObject& object, bool ghost)
{
    if (VornPhysics::Collider* collider = GetCollider(&object))
        collider->ghost = ghost;
}

}  // namespace

void Vortex::Update(float dt)
{
    if (owner == nullptr)
        return;
    // Half a unit per second: with dt 0.02, the x and y scale and the radius each gain 0.01.
    const float h = 0.5f * dt;
    Transform* transform = owner->GetComponent<Transform>();
    transform->graphicsScale.x += h;
    transform->graphicsScale.y += h;
    // Without a sphere only the picture grows.
    if (auto* sphere = owner->GetComponent<VornPhysics::SphereCollider>()) {
        sphere->radius += h;
        // Kept equal to the radius, so both sizes of the sphere grow together.
        sphere->broadPhaseSize = sphere->radius;
    }
}

void Vortex::OnTrigger(TriggerPair& pair)
{
    if (owner == nullptr || !owner->alive || pair.other == nullptr)
        return;
    GameObject& other = *pair.other;
    const Vec3 centre = owner->GetComponent<Transform>()->position;
    Transform* otherTransform = other.GetComponent<Transform>();
    const Vec3 at = otherTransform->position;
    // Depth is left out, so objects on different z layers are pulled and measured by x and y
    // alone.
    Vec3 d(centre.x - at.x, centre.y - at.y, 0.0f);
    if (!exitsStage)
        d = Vec3(-d.x, -d.y, 0.0f);
    const float distance = d.Length();
    // The direction becomes a unit vector, so the force is equally strong at any distance. Exactly
    // at the centre it stays zero, which avoids dividing by zero.
    if (distance > 0.0f)
        d = Vec3(d.x / distance, d.y / distance, 0.0f);

    if (auto* body = other.GetComponent<VornPhysics::RigidBody>())
        body->forceTotal += Vec3(d.x * pullingConstant, d.y * pullingConstant, 0.0f);
    // The force above has already been added, so distant objects are still drawn in. Entry mode
    // skips this distance test.
    if (exitsStage && !(distance < pointDistance))
        return;

    const int32_t player = PlayerIndexFromName(other.name);
    // Leaves before player is used as an index below. Non-players with a GivePoints component die
    // here; others are only pulled.
    if (!IsPlayerIndex(player)) {
        if (other.GetComponent(ComponentType::GivePoints) != nullptr)
            other.alive = false;
        return;
    }

    Vec3& scale = otherTransform->graphicsScale;
    if (exitsStage) {
        scale = Vec3(scale.x * ShrinkPerTouch, scale.y * ShrinkPerTouch, scale.z * ShrinkPerTouch);
        SetGhost(other, true);
        // Compares the squared length, so the limit is a length of about 0.003.
        if (scale.LengthSquared() < 0.00001f)
            MarkExited(player);
        return;
    }
    // Only a player at or below 0.01 is placed at its start. The growth below lifts it to 0.01001
    // in the same call, so the next delivery does not move it back.
    if (scale.x <= 0.01f || scale.y <= 0.01f) {
        otherTransform->position = Vec3(EntryStartX[player], 0.0f, 0.0f);
        scale = Vec3(0.01f, 0.01f, 0.0f);
    }
    scale = Vec3(scale.x * GrowPerTouch, scale.y * GrowPerTouch, scale.z * GrowPerTouch);
    SetGhost(other, true);
    if (scale.Length() >= FullEntryScale) {
        // Snaps to the exact normal scale, since the last growth step can overshoot, and undoes
        // the ghost flag set just above.
        scale = Vec3(1.0f, 1.0f, 0.0f);
        SetGhost(other, false);
        MarkExited(player);
    }
}

// Needs a valid player index. Marking a player again changes nothing.
void Vortex::MarkExited(int32_t player)
{
    exited[player] = true;
    for (bool gone : exited)
        if (!gone)
            return;
    owner->alive = false;
}

void Vortex::DescribeFields(FieldList& fields)
{
    fields.Group(Key);
    fields.Float("pulling constant", &pullingConstant);
    fields.Float("point distance", &pointDistance);
    fields.Int("points given", &pointsGiven);
    fields.Bool("is used to exit the stage", &exitsStage);
}

Script* CreateVortex()
{
    return new Vortex();
}
