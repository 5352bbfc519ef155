// Narrow phase: exact shape tests for a candidate pair. Solid overlaps are
// appended to ContactList(), overlaps with a ghost to TriggerPairList().
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Vec3.h"

namespace VornPhysics {

class Collider;
class BoxCollider;
class SphereCollider;

// Working record of the box test.
struct ContactPoint {
    Vec3 position;  // in the frame of the box it lies in
    float depth = 0.0f;
    int32_t axis = 0;  // 1 x, 2 y, 3 z, 0 none
    uint8_t tag = 0;   // 0: corner of the first box in the second; 1: the reverse
};

// Between these calls the colliders' poses do not change, so each box's
// placement is worked out once per pass (DetectCollisions brackets itself).
void BeginDetectionPass();
void EndDetectionPass();

// Dispatches on the colliders' real kinds; assemblages are split into parts.
void Collide(Collider* first, Collider* second);
void CollideAssemblage(Collider* assemblage, Collider* other);

bool CollideSphereSphere(SphereCollider* a, SphereCollider* b);
bool CollideSphereBox(SphereCollider* sphere, BoxCollider* box);
bool CollideBoxBox(BoxCollider* a, BoxCollider* b);

// Box test helpers.
// (±h.x, ±h.y, ±h.z) in the order +++, ++-, +-+, +--, -++, -+-, --+, ---.
void BoxCorners(const Vec3& h, Vec3 corners[8]);
// Appends a ContactPoint for each point inside the box of half extents h.
void PointsInBox(const Vec3* points, int count, const Vec3& h, uint8_t tag, bool leastPenetration, ContactPoint* out,
                 int& outCount);
// Smallest depth over the axes whose depth is not practically zero.
float LeastPenetrationAxis(const Vec3& h, const Vec3& q, int32_t& axis);
// Whether some non-zero half extent of a equals some half extent of b.
bool SharesComponent(const Vec3& a, const Vec3& b);

}  // namespace VornPhysics
