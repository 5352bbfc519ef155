// AttachPhysics: pose, body, collider and inertia in one call.
#include "physics/AttachPhysics.h"

#include <cmath>

#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"

using namespace VornPhysics;

// Colliders of the other kinds left from an earlier attach are deleted, so
// the object has one shape.
static void RemoveOtherColliders(GameObject* object, ComponentType keep)
{
    const ComponentType kinds[] = {ComponentType::SphereCollider, ComponentType::BoxCollider,
                                   ComponentType::PrimitiveAssemblage};
    for (ComponentType kind : kinds) {
        if (kind != keep) {
            // GetCollider prefers an assemblage, then a sphere, then a box, so a leftover of
            // another kind could hide the new shape.
            object->RemoveComponent(kind);
        }
    }
}

GameObject* AttachPhysics(GameObject* object, const PhysicsDef& def)
{
    if (object == nullptr) {
        return nullptr;
    }
    const Vec3& scale = def.scale;
    const float mass = def.mass;
    // The result is used without a check, so the object must already have a Transform.
    Transform* transform = object->GetComponent<Transform>();
    transform->position = def.position;
    transform->orientation = Quaternion{std::cos(def.angle / 2.0f), 0.0f, 0.0f, std::sin(def.angle / 2.0f)};
    transform->graphicsScale = scale;

    // A body or collider of the same kind already there is replaced.
    RigidBody* body = object->AddComponent(
        new RigidBody(def.velocity, def.acceleration, def.rotationLocked, def.angularVelocity, mass));
    const float restitution = def.restitution;

    float inertia = 0.0f;
    switch (def.shape) {
    case AttachBox:
        // The maker takes full sizes and halves them: scale (4, 2) gives half extents (2, 1, 0).
        object->AddComponent(MakeBoxCollider(Vec3{scale.x, scale.y, 0.0f}, restitution));
        RemoveOtherColliders(object, ComponentType::BoxCollider);
        // Inertia of a flat rectangle about its centre: mass 3 and scale (4, 2) give 3 * (16 + 4)
        // / 12 = 5.
        inertia = mass * (scale.x * scale.x + scale.y * scale.y) / 12.0f;
        break;
    case AttachSphere:
        object->AddComponent(MakeSphereCollider(scale.x, restitution));
        RemoveOtherColliders(object, ComponentType::SphereCollider);
        // Inertia of a flat disc, half of mass times radius squared: mass 2 and radius 3 give 9.
        inertia = 0.5f * mass * scale.x * scale.x;
        break;
    case AttachAssemblage:
        object->AddComponent(new PrimitiveAssemblage());
        RemoveOtherColliders(object, ComponentType::PrimitiveAssemblage);
        // The assemblage has no parts yet, so its inertia is that of a disc of radius scale.x, and
        // parts added later do not change the value set here.
        inertia = 0.5f * mass * scale.x * scale.x;
        break;
    default:
        // Without a known shape there is no inertia to work out, so the body keeps what its
        // constructor gave it.
        return object;
    }

    Matrix33 inertiaTensor;
    // Elements 0, 4 and 8 are the diagonal of the 3 by 3 tensor, so an inertia of 5 becomes 0.2 in
    // the inverse.
    inertiaTensor.m[0] = inertia;
    inertiaTensor.m[4] = inertia;
    inertiaTensor.m[8] = inertia;
    // A singular tensor (mass 0 or zero size) keeps the identity.
    Matrix33 inverse;
    if (inertiaTensor.Inverse(inverse)) {
        body->localInverseInertia = inverse;
    }
    return object;
}
