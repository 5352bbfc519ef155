// Spring generator.
#include "physics/Spring.h"

#include "core/GameTime.h"
#include "core/Serializer.h"
#include "objects/EditorVars.h"
#include "objects/ObjectManager.h"
#include "physics/Pose.h"
#include "physics/RigidBody.h"

namespace VornPhysics {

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
    const float f = (length - restLength_) * springConstant_;
    const Vec3 u = length > 0.0f ? Vec3{d.x / length, d.y / length, d.z / length} : d;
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
    writer.WriteFloat("spring constant", springConstant_);
    writer.WriteFloat("rest length", restLength_);
    writer.WriteFloat("breakLength_", breakLength_);
    writer.WriteBool("breakIfOverLength_", breakIfOverLength_);
    writer.WriteBool("breakable_", breakable_);
    // The base's body lists this spring, so loading can give it its base again.
    if (GameObject* base = FindBase()) {
        if (RigidBody* body = base->GetComponent<RigidBody>()) {
            body->anchoredGenerators.push_back(this);
        }
    }
}

void Spring::Deserialize(Reader& reader)
{
    ForceGenerator::Deserialize(reader);
    springConstant_ = reader.ReadFloat(springConstant_);
    restLength_ = reader.ReadFloat(restLength_);
    breakLength_ = reader.ReadFloat(breakLength_);
    breakIfOverLength_ = reader.ReadBool();
    breakable_ = reader.ReadBool();
}

void Spring::ShowInEditor()
{
    EditorVars::PushGroup("Spring Generator");
    EditorVars::AddFloatVar("springConstant_", &springConstant_, true);
    EditorVars::AddFloatVar("restLength_", &restLength_, true);
    EditorVars::AddFloatVar("breakLength_", &breakLength_, true);
    EditorVars::AddBoolVar("breakIfOverLength_", &breakIfOverLength_);
    EditorVars::AddBoolVar("breakable_", &breakable_);
    EditorVars::AddUIntVar("base id ", base.EditableId());
    EditorVars::PopGroup();
}

}  // namespace VornPhysics

Script* CreateSpring()
{
    return new VornPhysics::Spring(nullptr, 0.0f, 0.0f);
}
