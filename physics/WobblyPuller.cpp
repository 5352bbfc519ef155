// Wobbly puller generator.
#include "physics/WobblyPuller.h"

#include "core/GameTime.h"
#include "core/Serializer.h"
#include "objects/FieldList.h"
#include "objects/ObjectManager.h"
#include "physics/Pose.h"
#include "physics/RigidBody.h"

namespace VornPhysics {

// Each update overwrites the body's acceleration with a pull toward the target plus a sideways
// push whose sign flips as the period runs out. SetTarget decides how the target is held, and
// GetTarget resolves it anew for each update, so a target that has gone makes UpdateForce return
// early. The flip timer and direction live in the object and are listed among the described
// fields.
WobblyPuller::WobblyPuller(Transform* target, float forwardPower_, float sidewaysPower, float sidewaysPeriod)
    : forwardPower(forwardPower_),
      _sidewaysPower(sidewaysPower),
      _sidewaysPeriod(sidewaysPeriod),
      _lastWobbleTime(GameClock()),
      _wobbleBackwards(false)
{
    SetTarget(target);
}

void WobblyPuller::SetTarget(Transform* target)
{
    // Both holders are emptied first, so at most one is set afterwards and a null target leaves
    // neither.
    listedTarget.Clear();
    permanentTarget = nullptr;
    if (target == nullptr) {
        return;
    }
    const GameObject* object = target->owner;
    // The id is used only if the manager finds this very object under it; id 0 or a mismatch falls
    // back to the plain pointer.
    if (object != nullptr && object->id != 0 && GetObjectManager().GetObject(object->id) == object) {
        listedTarget.Set(object);
    } else {
        permanentTarget = target;
    }
}

Transform* WobblyPuller::GetTarget() const
{
    if (listedTarget.IsSet()) {
        return ObjectTransform(listedTarget.Get());
    }
    return permanentTarget;
}

void WobblyPuller::UpdateForce(RigidBody* body)
{
    // The timer restarts from now, so a long frame causes one flip, not several. With period 2 and
    // last flip at 10, the first update after 12 flips.
    if (GameClock() > _sidewaysPeriod + _lastWobbleTime) {
        _lastWobbleTime = GameClock();
        _wobbleBackwards = !_wobbleBackwards;
    }
    const Transform* target = GetTarget();
    const Transform* self = OwnerTransform(body);
    // The body keeps its previous acceleration here, though the wobble timer has already moved on.
    if (target == nullptr || self == nullptr) {
        return;
    }
    const Vec3 d = target->position - self->position;
    const float length = d.Length();
    Vec3 pull;
    // The pull grows with distance: d = (3, 4, 0) has length 5, so forwardPower 2 gives (6, 8, 0).
    // At zero distance the division is skipped and the pull is left as declared.
    if (length > 0.0f) {
        pull = Vec3{d.x / length, d.y / length, d.z / length} * (forwardPower * length);
    }
    // For a pull of (6, 8, 0) this is (-8, 6, 0), normalised to (-0.8, 0.6, 0), so the push has
    // strength _sidewaysPower whatever the distance.
    Vec3 side{-pull.y, pull.x, pull.z};
    const float sideLength = side.Length();
    if (sideLength > 0.0f) {
        side = Vec3{side.x / sideLength, side.y / sideLength, side.z / sideLength};
    }
    side *= _sidewaysPower;
    if (_wobbleBackwards) {
        side *= -1.0f;
    }
    body->acceleration = pull + side;
}

void WobblyPuller::Serialize(Writer& writer)
{
    // No save id: bodies that list a puller save 0 for it.
    Script::Serialize(writer);
}

void WobblyPuller::Deserialize(Reader& reader)
{
    Script::Deserialize(reader);
}

void WobblyPuller::DescribeFields(FieldList& fields)
{
    fields.Group("Wobbly Generator");
    fields.Float("forwardPower", &forwardPower);
    fields.Float("_sidewaysPower", &_sidewaysPower);
    fields.Float("_sidewaysPeriod", &_sidewaysPeriod);
    fields.Float("_lastWobbleTime", &_lastWobbleTime);
    fields.Bool("_wobbleBackwards", &_wobbleBackwards);
}

}  // namespace VornPhysics

Script* CreateWobblyPuller()
{
    GameObject* mouse = GetObjectManager().GetMouseObject();
    return new VornPhysics::WobblyPuller(VornPhysics::ObjectTransform(mouse), 0.0f, 0.0f, 0.0f);
}
