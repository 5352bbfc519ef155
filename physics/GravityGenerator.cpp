// Gravity generator.
#include "physics/GravityGenerator.h"

#include "core/GameTime.h"
#include "objects/EditorVars.h"
#include "physics/RigidBody.h"

namespace VornPhysics {

GravityGenerator::GravityGenerator(const Vec3& gravity_) : gravity(gravity_)
{}

void GravityGenerator::UpdateForce(RigidBody* body)
{
    const float mass = body->inverseMass == 0.0f ? 0.0f : 1.0f / body->inverseMass;
    body->forceTotal += gravity * mass * PhysicsSubStepTime();
}

void GravityGenerator::Serialize(Writer& writer)
{
    ForceGenerator::Serialize(writer);
    gravity.Serialize(writer);
}

void GravityGenerator::Deserialize(Reader& reader)
{
    ForceGenerator::Deserialize(reader);
    gravity.Deserialize(reader);
}

void GravityGenerator::ShowInEditor()
{
    EditorVars::PushGroup("Gravity Generator");
    EditorVars::AddDir3fVar("Gravity", &gravity.x, true);
    EditorVars::PopGroup();
}

}  // namespace VornPhysics

Script* CreateGravityGenerator()
{
    return new VornPhysics::GravityGenerator(Vec3{0.0f, -1.0f, 0.0f});
}
