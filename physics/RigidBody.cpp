// Body integration, inertia, and the body's saved block.
#include "physics/RigidBody.h"

#include <cmath>

#include "core/GameTime.h"
#include "core/Serializer.h"
#include "objects/EditorVars.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/ForceGenerator.h"
#include "physics/InlineMath.h"
#include "physics/PhysicsWorld.h"
#include "physics/Pose.h"

namespace VornPhysics {

// Moves a body one sub-step at a time, saves and loads it, and takes it out of the contact records
// when it goes. Integrate lets the generators add to forceTotal, advances position and velocity,
// turns the orientation unless rotation is locked, then clears torque and refreshes
// worldInverseInertia for the next sub-step. Position and orientation are written straight into
// the owner's Transform, while its matrix is only read. Saving ends with generator ids, which
// loading looks up again.
float DefaultDamping()
{
    static const float damping = static_cast<float>(std::sqrt(static_cast<double>(0.997f)));
    return damping;
}

RigidBody::RigidBody(const Vec3& velocity_, const Vec3& acceleration_, bool rotationLocked,
                     const Vec3& angularVelocity_, float mass)
    : PointMass(ComponentType::RigidBody)
{
    velocity = velocity_;
    acceleration = acceleration_;
    forceTotal = Vec3{};
    damping = DefaultDamping();
    savedDamping = 0.0f;
    // Mass 4 is stored as 0.25. Mass 0 is stored as 0, so forceTotal adds nothing to the velocity,
    // though acceleration is still applied.
    inverseMass = mass == 0.0f ? 0.0f : 1.0f / mass;
    angularVelocity = angularVelocity_;
    rotationLocked_ = rotationLocked;
}

RigidBody::~RigidBody()
{
    // Covers a body destroyed without being retired first; after OnRetired this pass simply finds
    // nothing to clear.
    LeaveContacts();
}

void RigidBody::OnRetired()
{
    LeaveContacts();
}

void RigidBody::LeaveContacts()
{
    // A handler may replace a body while contacts are delivered: the records
    // still to come then see that side as missing, never a gone body.
    for (Contact& contact : ContactList()) {
        if (contact.bodyA == this) {
            contact.bodyA = nullptr;
        }
        if (contact.bodyB == this) {
            contact.bodyB = nullptr;
        }
    }
}

void RigidBody::Integrate()
{
    // Without an owner or a Transform the whole sub-step is skipped: generators do not run, and
    // forceTotal and torque keep their values.
    if (Transform* transform = OwnerTransform(this)) {
        Integrate(*transform);
    }
}

void RigidBody::Integrate(Transform& pose)
{
    Transform* transform = &pose;
    const float h = PhysicsSubStepTime();

    // A generator may append to this list while it runs: walk by index.
    for (size_t n = 0; n < generators.size(); ++n) {
        generators[n]->UpdateForce(this);
    }

    // Worked on local copies, each field stored once at the end.
    const Vec3 force = forceTotal;
    const Vec3 accel = acceleration;
    const float damp = damping;
    Vec3 v = velocity;
    // The position moves with the velocity from before this sub-step, so a force gathered now
    // first shows in the position one sub-step later.
    transform->position += v * h;
    // No sub-step length here: a generator scales its own share, as Spring::UpdateForce does. A
    // total of 2 with inverse mass 0.5 adds 1 to the velocity.
    v += force * inverseMass;
    v += accel * h;
    // Applied once per sub-step whatever its length, so changing the number of sub-steps changes
    // how fast bodies slow down.
    v *= damp;
    velocity = v;
    forceTotal = Vec3{};

    if (!rotationLocked_) {
        Quaternion& q = transform->orientation;
        const Vec3 w = angularVelocity * h;
        // (0, w) times q, Hamilton product, added half to q.
        const float dr = -w.x * q.i - w.y * q.j - w.z * q.k;
        const float di = w.x * q.r + w.y * q.k - w.z * q.j;
        const float dj = w.y * q.r + w.z * q.i - w.x * q.k;
        const float dk = w.z * q.r + w.x * q.j - w.y * q.i;
        // The four changes are worked out before q is touched, because each one reads the old
        // components.
        q.r += 0.5f * dr;
        q.i += 0.5f * di;
        q.j += 0.5f * dj;
        q.k += 0.5f * dk;

        // Like the force, torque is used without the sub-step length. The inertia is the one
        // stored at the end of the previous sub-step.
        Vec3 spin = angularVelocity + Rotate(worldInverseInertia, torque);
        spin *= damp;
        angularVelocity = spin;

        const float lengthSquared = q.r * q.r + q.i * q.i + q.j * q.j + q.k * q.k;
        // Only an exact zero is caught, since it has no direction to keep and would divide by zero
        // below.
        if (lengthSquared == 0.0f) {
            q = Quaternion{};
        } else {
            // The half step lengthens q: a turn of 0.2 about z takes (1, 0, 0, 0) to (1, 0, 0,
            // 0.1), and a scale of about 0.995 brings it back to length 1.
            const float scale = 1.0f / std::sqrt(lengthSquared);
            q.r *= scale;
            q.i *= scale;
            q.j *= scale;
            q.k *= scale;
        }
    } else {
        angularVelocity = Vec3{};
    }
    // Cleared on both branches, so torque given to a locked body does not pile up and act once it
    // is unlocked.
    torque = Vec3{};

    // The matrix is as last rebuilt, before this sub-step's turn.
    MultiplyInto(localInverseInertia, transform->matrix.rotation, worldInverseInertia);
}

Matrix33 RigidBody::GetWorldInertiaTensor() const
{
    Matrix33 result;
    if (!worldInverseInertia.Inverse(result)) {
        return Matrix33{};
    }
    return result;
}

void RigidBody::DescribeFields(FieldList& fields)
{
    fields.Vec3Block("velocity", &velocity).SavedOnly();
    fields.Vec3Block("acceleration", &acceleration).SavedOnly();
    fields.Vec3Block("forceTotal", &forceTotal).SavedOnly();
    fields.Float("inverseMass", &inverseMass).SavedOnly();
    fields.Float("damping", &damping).SavedOnly();
    fields.Vec3Block("angularVelocity", &angularVelocity).SavedOnly();
    fields.Vec3Block("torque", &torque).SavedOnly();
    fields.Matrix33Block("localInverseInertia", &localInverseInertia);
    fields.Matrix33Block("worldInverseInertia", &worldInverseInertia);
    fields.Bool("rotationLocked_", &rotationLocked_).SavedOnly();
}

static void WriteGeneratorIds(Writer& writer, const char* countKey, const std::vector<ForceGenerator*>& list)
{
    // The count goes first because Deserialize uses it to know how many ids follow.
    writer.WriteUnsigned(countKey, static_cast<uint32_t>(list.size()));
    for (ForceGenerator* generator : list) {
        writer.WriteUnsigned("generator ID", GetForceGeneratorSaveId(generator));
    }
}

void RigidBody::Serialize(Writer& writer)
{
    writer.BeginComponent(ComponentTypeName(GetType()));
    SaveFields(DescribedFields(*this), writer);
    WriteGeneratorIds(writer, "num force generators", generators);
    // Spring::Serialize adds to this list, so it holds the springs that were saved before this
    // point.
    WriteGeneratorIds(writer, "num force generators I'm a base of", anchoredGenerators);
    writer.EndBlock();
}

void RigidBody::Deserialize(Reader& reader)
{
    LoadFields(DescribedFields(*this), reader);

    // Counts stop at the end of the text, so a broken file cannot spin here.
    const int32_t count = reader.ReadInt();
    for (int32_t n = 0; n < count && !reader.AtEnd(); ++n) {
        const uint32_t id = static_cast<uint32_t>(reader.ReadInt());
        // An unknown id is dropped, but its number has already been read, so the ids after it
        // still line up.
        if (ForceGenerator* generator = FindForceGeneratorById(id)) {
            generators.push_back(generator);
        }
    }
    const int32_t anchored = reader.ReadInt();
    for (int32_t n = 0; n < anchored && !reader.AtEnd(); ++n) {
        const uint32_t id = static_cast<uint32_t>(reader.ReadInt());
        if (ForceGenerator* generator = FindForceGeneratorById(id)) {
            // The anchored list is not refilled here; each spring found is given this body's owner
            // as its base, so the owner must be set before loading.
            generator->SetBase(owner);
        }
    }
}

void RigidBody::ShowInEditor()
{
    // One value shared by every body shown: editing it turns no body.
    static float shownRotation = 0.0f;
    EditorVars::PushGroup("RigidBody");
    if (owner != nullptr) {
        const Quaternion& q = owner->GetComponent<Transform>()->orientation;
        // The turn about z in radians: (0.707, 0, 0, 0.707) gives atan2(1, 0), about 1.571.
        shownRotation = std::atan2(2.0f * (q.i * q.j + q.r * q.k), 1.0f - 2.0f * (q.j * q.j + q.k * q.k));
    }
    EditorVars::AddFloatVar("Rotation", &shownRotation, true);
    EditorVars::AddDir3fVar("angular velocity", &angularVelocity.x, true);
    EditorVars::AddBoolVar("rotation locked", &rotationLocked_);
    EditorVars::AddDir3fVar("velocity", &velocity.x, true);
    EditorVars::AddDir3fVar("acceleration", &acceleration.x, true);
    EditorVars::AddDir3fVar("forceTotal", &forceTotal.x, false);
    EditorVars::AddFloatVar("damping", &damping, true);
    EditorVars::AddFloatVar("inverseMass", &inverseMass, true);
    for (ForceGenerator* generator : generators) {
        generator->ShowInEditor();
    }
    EditorVars::PopGroup();
}

}  // namespace VornPhysics
