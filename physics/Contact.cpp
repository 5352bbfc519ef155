// Contact resolution. Either body may be missing; a missing body is immovable.
#include "physics/Contact.h"

#include "physics/Pose.h"
#include "physics/RigidBody.h"

namespace VornPhysics {

// Resolves one contact in two separate steps, a velocity impulse and a positional push. Both
// divide by the total inverse mass the caller passes in, so that total must be above zero.
// SeparatingVelocity decides whether an impulse is needed, and lever arms start at the owner's
// transform position, or at the origin when there is no transform.
static Vec3 BodyPosition(const RigidBody* body)
{
    const Transform* transform = OwnerTransform(body);
    return transform != nullptr ? transform->position : Vec3{};
}

float Contact::SeparatingVelocity() const
{
    Vec3 rel;
    if (bodyA != nullptr) {
        const Vec3 rA = point - BodyPosition(bodyA);
        rel = bodyA->velocity + bodyA->angularVelocity.Cross(rA);
    }
    if (bodyB != nullptr) {
        const Vec3 rB = point - BodyPosition(bodyB);
        rel = rel - bodyB->velocity - bodyB->angularVelocity.Cross(rB);
    }
    return rel.Dot(normal);
}

float Contact::TotalInverseMass() const
{
    return (bodyA != nullptr ? bodyA->inverseMass : 0.0f) + (bodyB != nullptr ? bodyB->inverseMass : 0.0f);
}

void Contact::ResolveVelocity(float total)
{
    const float s = SeparatingVelocity();
    if (s >= 0.0f) {
        return;
    }
    // With s = -2 and restitution 0.5, delta is 1 + 2 = 3: 2 cancels the closing speed and 1 adds
    // the rebound.
    const float delta = -restitution * s - s;
    const float j = delta / total;
    const Vec3 impulse = normal * j;
    const Vec3 impulse8 = impulse * 0.125f;
    if (bodyA != nullptr) {
        bodyA->velocity += impulse * bodyA->inverseMass;
    }
    if (bodyB != nullptr) {
        bodyB->velocity -= impulse * bodyB->inverseMass;
    }
    if (bodyA != nullptr) {
        const Vec3 rA = point - BodyPosition(bodyA);
        bodyA->angularVelocity += bodyA->GetWorldInertiaTensor().MultiplyVector(rA.Cross(impulse8));
    }
    if (bodyB != nullptr) {
        // The arm is reversed instead of the impulse, which turns B the opposite way.
        const Vec3 rB = BodyPosition(bodyB) - point;
        bodyB->angularVelocity += bodyB->GetWorldInertiaTensor().MultiplyVector(rB.Cross(impulse8));
    }
}

void Contact::ResolveInterpenetration(float total)
{
    if (penetration <= 0.0f) {
        return;
    }
    // Depth 0.3 with inverse masses 1 and 2 gives k = 0.1: A moves 0.1, B 0.2 the other way.
    const float k = penetration / total;
    if (bodyA != nullptr) {
        if (Transform* transform = OwnerTransform(bodyA)) {
            transform->position += normal * k * bodyA->inverseMass;
        }
    }
    if (bodyB != nullptr) {
        if (Transform* transform = OwnerTransform(bodyB)) {
            transform->position -= normal * k * bodyB->inverseMass;
        }
    }
}

}  // namespace VornPhysics
