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
// reused: a node at depth d fills level d and recurses into level d + 1. A
// child never holds more entries than its parent, so each list is sized to
// the parent before the partition writes into it.
struct ChildList {
    std::vector<BroadPhaseEntry> storage;
    size_t size = 0;
};

std::array<std::array<ChildList, 4>, MaxDepth + 1>& ChildLists()
{
    static std::array<std::array<ChildList, 4>, MaxDepth + 1> lists;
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
        // Filled in place: no entry is built elsewhere and copied in.
        BroadPhaseEntry& entry = entries.emplace_back();
        entry.collider = collider;
        entry.position = transform->position;
        // A negative reach would reach no quadrant at all.
        entry.size = collider->broadPhaseSize > 0.0f ? collider->broadPhaseSize : 0.0f;
        // Scripts may write any number here: keep the table index in range.
        entry.group = static_cast<uint8_t>(VornPhysics::ClampCollisionGroup(collider->collisionGroup));
        entry.kind = static_cast<uint8_t>(collider->GetShapeType());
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

namespace {

void SplitNode(const BroadPhaseEntry* entries, size_t count, int32_t depth, float halfX, float halfY, Vec3 centre)
{
    auto& children = ChildLists()[static_cast<size_t>(depth)];
    for (ChildList& child : children) {
        if (child.storage.size() < count) {
            child.storage.resize(count);
        }
        child.size = 0;
    }
    BroadPhaseEntry* out[4] = {children[0].storage.data(), children[1].storage.data(), children[2].storage.data(),
                               children[3].storage.data()};
    size_t sizes[4] = {0, 0, 0, 0};

    // Each entry goes to every quadrant it reaches. The copy placed in
    // quadrant k carries the bits of this depth's quadrants below k that the
    // entry also reached, so a pair met in a lower quadrant is not met again.
    // Written without branches: every copy is stored, and kept by advancing
    // its list only when the entry reaches that quadrant.
    const uint32_t shift = static_cast<uint32_t>(4 * depth);
    for (size_t n = 0; n < count; ++n) {
        const BroadPhaseEntry& entry = entries[n];
        const float r = entry.size;
        const uint32_t right = entry.position.x + r >= centre.x ? 1u : 0u;
        const uint32_t left = centre.x >= entry.position.x - r ? 1u : 0u;
        const uint32_t up = entry.position.y + r >= centre.y ? 1u : 0u;
        const uint32_t down = centre.y >= entry.position.y - r ? 1u : 0u;
        const uint32_t reached[4] = {right & up, right & down, left & up, left & down};
        uint32_t mask = entry.mask;
        for (int k = 0; k < 4; ++k) {
            BroadPhaseEntry& copy = out[k][sizes[k]];
            copy = entry;
            copy.mask = mask;
            sizes[k] += reached[k];
            mask |= reached[k] << (shift + static_cast<uint32_t>(k));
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
        if (sizes[k] >= SplitThreshold && depth < MaxDepth) {
            SplitNode(out[k], sizes[k], depth + 1, childHalfX, childHalfY, childCentres[k]);
        } else {
            VornPhysics::CollideLeafPairs(out[k], sizes[k], groupTable, Counts());
        }
    }
}

}  // namespace

void QuadTreeSplit(std::vector<BroadPhaseEntry>& entries, int32_t depth, float halfX, float halfY, Vec3 centre)
{
    if (depth < 0 || depth > MaxDepth) {
        return;
    }
    groupTable = VornPhysics::CollisionGroupMatrix();
    SplitNode(entries.data(), entries.size(), depth, halfX, halfY, centre);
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
