// Gravity generator.
#include "physics/GravityGenerator.h"

#include "core/GameTime.h"
#include "objects/FieldList.h"
#include "physics/RigidBody.h"

namespace VornPhysics {

GravityGenerator::GravityGenerator(const Vec3& gravity_) : gravity(gravity_)
{}

void GravityGenerator::UpdateForce(RigidBody* body)
{
    // An inverse mass of 0 marks an immovable body: mass 0 avoids the division and adds nothing.
    const float mass = body->inverseMass == 0.0f ? 0.0f : 1.0f / body->inverseMass;
    // Already multiplied by the sub-step, so the total gathers force × time: inverse mass 0.25
    // gives mass 4.
    body->forceTotal += gravity * mass * PhysicsSubStepTime();
}

void GravityGenerator::DescribeFields(FieldList& fields)
{
    fields.Group("Gravity Generator");
    fields.Vec3Block("Gravity", &gravity);
}

}  // namespace VornPhysics

Script* CreateGravityGenerator()
{
    // The base constructor has already put it in the hidden holder's box.
    return new VornPhysics::GravityGenerator(Vec3{0.0f, -1.0f, 0.0f});
}
