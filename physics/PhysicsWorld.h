// The physics step: integrate every listed body, find contacts and trigger
// pairs through the quadtree, deliver each contact to both objects and resolve
// it, then deliver the trigger pairs. Runs 15 times per unpaused frame.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Vec3.h"
#include "objects/TriggerPair.h"
#include "physics/Contact.h"

class GameObject;
class Transform;

namespace VornPhysics {
class Collider;
}

// Results of the last detection, in the order the narrow phase found them.
// Emptied (not freed) at the start of every step and paused pass. A stored
// trigger pair holds the two owners in the order the test was given them.
std::vector<VornPhysics::Contact>& ContactList();
std::vector<TriggerPair>& TriggerPairList();

// One sub-step of the whole world.
void PhysicsStep();
// count sub-steps in a row, with the same result as calling PhysicsStep that
// many times: each step's closing matrix rebuild is done in the next step's
// walk over the objects.
void PhysicsSteps(int count);
// Detection only; delivers the trigger pairs that involve a mouse picker.
void PausedCollisionPass();
void DetectCollisions();
void ProcessContacts();
void DispatchTriggers();

// The same matrix rebuild as Transform::Update, inline for the sub-step loop.
void RebuildTransformMatrix(Transform& transform);

void SendContactToComponents(GameObject* object, VornPhysics::Contact& contact);
void SendTriggerPairToComponents(GameObject* object, TriggerPair& pair);

// One collider in the quadtree. The mask remembers the quadrants, at every
// depth, that the entry reached before the one it was copied into; two
// entries sharing a bit were already paired there. Position, reach and group
// are copied in so the leaf loops stay in the entry array.
struct BroadPhaseEntry {
    VornPhysics::Collider* collider = nullptr;
    Vec3 position;
    float size = 0.0f;
    uint32_t mask = 0;
    uint8_t group = 0;  // 0..14
    uint8_t kind = 0;   // the collider's real shape kind
};

struct QuadTreeBounds {
    Vec3 centre;
    float halfX = 0.0f;
    float halfY = 0.0f;
};

// The box round every listed object's position, always holding the origin.
QuadTreeBounds QuadTreeRootBounds();

// The same box gathered one position at a time, in list order.
struct QuadTreeBoundsBuilder {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;

    void Add(const Vec3& p)
    {
        if (p.x < minX)
            minX = p.x;
        if (p.x > maxX)
            maxX = p.x;
        if (p.y < minY)
            minY = p.y;
        if (p.y > maxY)
            maxY = p.y;
    }
    QuadTreeBounds Bounds() const;
};

// DetectCollisions with the root box already worked out. Colliders whose
// stepStamp equals stamp (never 0) are placed at their stepPosition.
void DetectCollisionsWithin(const QuadTreeBounds& root, uint32_t stamp = 0);
void QuadTreeSplit(std::vector<BroadPhaseEntry>& entries, int32_t depth, float halfX, float halfY, Vec3 centre);

// Counts of the last DetectCollisions: pairs that shared a leaf and were not
// repeats, pairs handed to the narrow phase, and of those the pairs left
// after the quick bounds rejections, which run a full shape test.
struct BroadPhaseCounts {
    uint32_t candidatePairs = 0;
    uint32_t narrowPhaseTests = 0;
    uint32_t shapeTests = 0;
};
// Candidate pairs and narrow-phase tests are counted only while counting is
// on (off at start: the leaf loops then skip it); shape tests always.
const BroadPhaseCounts& LastBroadPhaseCounts();
void SetBroadPhaseCounting(bool on);
bool BroadPhaseCounting();
