// The one call that gives a code-built object its pose, drawing scale, body
// and collider.
#pragma once

#include <cstdint>

#include "core/Vec3.h"

class GameObject;

enum AttachShape : int32_t { AttachBox = 0, AttachSphere = 1, AttachAssemblage = 2 };

// shape: 0 box (full size scale.x × scale.y, flat), 1 sphere (radius
// scale.x), 2 empty assemblage, anything else no collider. angle: radians
// about z. Calling it again replaces the body and collider; the old ones are
// deleted. Returns the object.
GameObject* AttachPhysics(GameObject* object, int32_t shape, float restitution, const Vec3& scale,
                          const Vec3& position, float angle, const Vec3& velocity, const Vec3& acceleration,
                          float mass, bool rotationLocked, Vec3 angularVelocity);
