// Spring generator.
#include "physics/Spring.h"

#include "core/GameTime.h"
#include "core/Serializer.h"
#include "objects/FieldList.h"
#include "objects/ObjectManager.h"
#include "physics/Pose.h"
#include "physics/RigidBody.h"

namespace VornPhysics {

// Pulls a body toward its base object, or pushes it away when nearer than the rest length.
// RigidBody::Integrate runs UpdateForce each sub-step, and the base is looked up anew each time.
// Across a save the link is kept by the base's body: Serialize lists the spring there, and
// RigidBody::Deserialize hands it back through SetBase.
Spring::Spring(GameObject* base_, float springConstant, float restLength)
    : base(base_),
      springConstant_(springConstant),
      restLength_(restLength)
{}

GameObject* Spring::FindBase() const
{
    return base.Get();
}

void Spring::UpdateForce(RigidBody* body)
{
    const Transform* base = ObjectTransform(FindBase());
    const Transform* self = OwnerTransform(body);
    if (base == nullptr || self == nullptr) {
        return;
    }
    const Vec3 d = base->position - self->position;
    const float length = d.Length();
    // With constant 2 and rest length 3, distance 5 gives 4 toward the base and distance 2 gives
    // -2, away from it.
    const float f = (length - restLength_) * springConstant_;
    // At zero distance d itself is zero, so no force results and nothing is divided.
    const Vec3 u = length > 0.0f ? Vec3{d.x / length, d.y / length, d.z / length} : d;
    // Scaled by time here because Integrate adds forceTotal unscaled.
    body->forceTotal += u * f * PhysicsSubStepTime();
}

void Spring::SetBase(GameObject* object)
{
    base.Set(object);
}

bool Spring::IsValid() const
{
    return FindBase() != nullptr;
}

void Spring::Serialize(Writer& writer)
{
    ForceGenerator::Serialize(writer);
    // The base's body lists this spring, so loading can give it its base again.
    if (GameObject* base = FindBase()) {
        if (RigidBody* body = base->GetComponent<RigidBody>()) {
            body->anchoredGenerators.push_back(this);
        }
    }
}

void Spring::DescribeFields(FieldList& fields)
{
    fields.Group("Spring Generator");
    fields.Float("spring constant", &springConstant_).Label("springConstant_");
    fields.Float("rest length", &restLength_).Label("restLength_");
    fields.Float("breakLength_", &breakLength_);
    fields.Bool("breakIfOverLength_", &breakIfOverLength_);
    fields.Bool("breakable_", &breakable_);
    fields.Unsigned("base id ", base.EditableId()).EditorOnly();
}

}  // namespace VornPhysics

Script* CreateSpring()
{
    return new VornPhysics::Spring(nullptr, 0.0f, 0.0f);
}
