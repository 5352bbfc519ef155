// Quadtree broad phase, rebuilt for every detection. Candidate pairs go
// straight from the leaf loops to the narrow phase.
#include <array>

#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "physics/NarrowPhase.h"
#include "physics/PhysicsWorld.h"
#include "physics/Pose.h"

namespace {

constexpr int32_t MaxDepth = 4;
constexpr size_t SplitThreshold = 10;

// The group table, fetched once per detection.
const uint8_t* groupTable = nullptr;

BroadPhaseCounts& Counts()
{
    static BroadPhaseCounts counts;
    return counts;
}

// Child lists for each depth, kept between detections so their storage is
// reused: a node at depth d fills level d and recurses into level d + 1.
std::array<std::array<std::vector<BroadPhaseEntry>, 4>, MaxDepth + 1>& ChildLists()
{
    static std::array<std::array<std::vector<BroadPhaseEntry>, 4>, MaxDepth + 1> lists;
    return lists;
}

std::vector<BroadPhaseEntry>& RootEntries()
{
    static std::vector<BroadPhaseEntry> entries;
    return entries;
}

template <typename List>
void AppendEntries(const List& colliders, std::vector<BroadPhaseEntry>& entries)
{
    for (VornPhysics::Collider* collider : colliders) {
        const Transform* transform = VornPhysics::OwnerTransform(collider);
        if (transform == nullptr) {
            continue;  // a collider not stored in an object has no place
        }
        BroadPhaseEntry entry;
        entry.collider = collider;
        entry.position = transform->position;
        entry.size = collider->broadPhaseSize;
        // Scripts may write any number here: keep the table index in range.
        entry.group = static_cast<uint8_t>(VornPhysics::ClampCollisionGroup(collider->collisionGroup));
        entry.kind = static_cast<uint8_t>(collider->GetShapeType());
        entries.push_back(entry);
    }
}

}  // namespace

const BroadPhaseCounts& LastBroadPhaseCounts()
{
    return Counts();
}

QuadTreeBounds QuadTreeRootBounds()
{
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    const ObjectManager& manager = GetObjectManager();
    for (size_t i = 0; i < manager.ObjectCount(); ++i) {
        const Transform* transform = manager.ObjectAt(i)->GetComponent<Transform>();
        if (transform == nullptr) {
            continue;
        }
        const Vec3& p = transform->position;
        if (p.x < minX) minX = p.x;
        if (p.x > maxX) maxX = p.x;
        if (p.y < minY) minY = p.y;
        if (p.y > maxY) maxY = p.y;
    }
    QuadTreeBounds bounds;
    bounds.centre = Vec3{(minX + maxX) / 2.0f, (minY + maxY) / 2.0f, 0.0f};
    bounds.halfX = (maxX - minX) / 2.0f;
    bounds.halfY = (maxY - minY) / 2.0f;
    return bounds;
}

void QuadTreeSplit(std::vector<BroadPhaseEntry>& entries, int32_t depth, float halfX, float halfY, Vec3 centre)
{
    if (depth < 0 || depth > MaxDepth) {
        return;
    }
    groupTable = VornPhysics::CollisionGroupMatrix();
    auto& children = ChildLists()[static_cast<size_t>(depth)];
    for (auto& child : children) {
        child.clear();
    }

    // Quadrant bits of this depth; a copy carries the bits its entry already
    // set here, so pairs met in a lower-numbered quadrant are not met again.
    const uint32_t shift = static_cast<uint32_t>(4 * depth);
    for (BroadPhaseEntry& entry : entries) {
        const Vec3& p = entry.position;
        const float r = entry.size;
        if (p.x + r >= centre.x) {
            if (p.y + r >= centre.y) {
                children[0].push_back(entry);
                entry.mask |= 1u << (shift + 0);
            }
            if (centre.y >= p.y - r) {
                children[1].push_back(entry);
                entry.mask |= 1u << (shift + 1);
            }
        }
        if (centre.x >= p.x - r) {
            if (p.y + r >= centre.y) {
                children[2].push_back(entry);
                entry.mask |= 1u << (shift + 2);
            }
            if (centre.y >= p.y - r) {
                children[3].push_back(entry);
                entry.mask |= 1u << (shift + 3);
            }
        }
    }

    const float childHalfX = halfX / 2.0f;
    const float childHalfY = halfY / 2.0f;
    const Vec3 childCentres[4] = {
        Vec3{centre.x + childHalfX, centre.y + childHalfY, 0.0f},
        Vec3{centre.x + childHalfX, centre.y - childHalfY, 0.0f},
        Vec3{centre.x - childHalfX, centre.y + childHalfY, 0.0f},
        Vec3{centre.x - childHalfX, centre.y - childHalfY, 0.0f},
    };
    for (size_t k = 0; k < 4; ++k) {
        if (children[k].size() >= SplitThreshold && depth < MaxDepth) {
            QuadTreeSplit(children[k], depth + 1, childHalfX, childHalfY, childCentres[k]);
        } else {
            VornPhysics::CollideLeafPairs(children[k].data(), children[k].size(), groupTable, Counts());
        }
    }
}

void DetectCollisions()
{
    Counts() = BroadPhaseCounts{};
    std::vector<BroadPhaseEntry>& entries = RootEntries();
    entries.clear();
    AppendEntries(VornPhysics::BoxColliderList(), entries);
    AppendEntries(VornPhysics::SphereColliderList(), entries);
    AppendEntries(VornPhysics::AssemblageList(), entries);

    const QuadTreeBounds bounds = QuadTreeRootBounds();
    VornPhysics::BeginDetectionPass();
    QuadTreeSplit(entries, 0, bounds.halfX, bounds.halfY, bounds.centre);
    VornPhysics::EndDetectionPass();
}
