// The one call that gives a code-built object its pose, drawing scale, body
// and collider.
#pragma once

#include <cstdint>

#include "core/Vec3.h"

class GameObject;

// Box: full size scale.x × scale.y, flat. Sphere: radius scale.x. Assemblage:
// empty, parts added by the caller. Any other value: a body but no collider.
enum AttachShape : int32_t { AttachBox = 0, AttachSphere = 1, AttachAssemblage = 2 };

// What AttachPhysics gives an object; the defaults are the usual actor: a
// sphere of radius 1 at the origin, restitution 1, mass 1, at rest, free to
// turn. Set only what differs:
//   PhysicsDef def; def.position = spawn; def.mass = 0.0f;
//   AttachPhysics(object, def);
struct PhysicsDef {
    AttachShape shape = AttachSphere;
    float restitution = 1.0f;
    Vec3 scale{1.0f, 1.0f, 0.0f};
    Vec3 position{};
    float angle = 0.0f;  // radians about z
    Vec3 velocity{};
    Vec3 acceleration{};
    float mass = 1.0f;
    bool rotationLocked = false;
    Vec3 angularVelocity{};
};

// Sets the pose and drawing scale, and gives the object a body and the
// shape's collider. Calling it again replaces the body and collider; the old
// ones are deleted (or retired until the next sweep while the object is in
// use). Returns the object; null stays null.
GameObject* AttachPhysics(GameObject* object, const PhysicsDef& def);
