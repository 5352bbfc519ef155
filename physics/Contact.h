// One solid contact between two bodies, and its resolution: an impulse along
// the normal with restitution, then a positional correction by inverse mass.
#pragma once

#include "core/Vec3.h"

class GameObject;

namespace VornPhysics {

class RigidBody;

struct Contact {
    float restitution = 0.0f;  // mean of the two colliders' values
    float timeStep = 0.0f;     // the sub-step length when the contact was made
    float penetration = 0.0f;  // overlap depth along the normal
    Vec3 normal;               // unit, from body B toward body A; zero when undefined
    Vec3 point;                // world position of the contact
    RigidBody* bodyA = nullptr;
    RigidBody* bodyB = nullptr;  // may be null: that side counts as immovable

    // Positive when the bodies move apart at the point, negative when closing.
    float SeparatingVelocity() const;
    void ResolveVelocity(float totalInverseMass);
    void ResolveInterpenetration(float totalInverseMass);
    // Sum of both sides' inverse masses; a missing body counts 0.
    float TotalInverseMass() const;
};

}  // namespace VornPhysics
