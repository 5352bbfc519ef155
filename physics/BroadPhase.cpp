// Quadtree broad phase. The tree is built over a side-by-side copy of the
// colliders and kept for the next pass, which mends it where entries moved;
// its leaves are then tested in tree order.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>

#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "physics/Detection.h"
#include "physics/KeptTree.h"
#include "physics/NarrowPhase.h"
#include "physics/PhysicsWorld.h"
#include "physics/Pose.h"
#include "physics/Quadrants.h"

namespace {

using VornPhysics::DetectionScene;
using VornPhysics::LeafItem;

constexpr int32_t MaxDepth = VornPhysics::QuadTreeMaxDepth;
constexpr size_t SplitThreshold = VornPhysics::QuadTreeSplitThreshold;
// A box reaching at least this share of the root's smaller half size is
// met in most leaves: its pairs are worked out once per pass.
constexpr float WideReachShare = 0.25f;

BroadPhaseCounts& Counts()
{
    static BroadPhaseCounts counts;
    return counts;
}

// Child lists for each depth: a node at depth d fills level d. A child
// never holds more entries than its parent.
struct SplitScratch {
    std::array<std::array<std::vector<LeafItem>, 4>, MaxDepth + 1> children;
};

// Everything one pass builds, kept between passes so its storage is reused.
struct PassState {
    DetectionScene scene;
    SplitScratch scratch;
    std::vector<LeafItem> root;
    VornPhysics::KeptTree kept;
    const uint8_t* groupTable = nullptr;
};

PassState& State()
{
    static PassState state;
    return state;
}

void AddRow(DetectionScene& scene, VornPhysics::Collider* collider, const Vec3& position, float size, int32_t group,
            int32_t kind)
{
    const size_t n = scene.rows++;
    scene.colliders[n] = collider;
    scene.position[n] = position;
    scene.x[n] = position.x;
    scene.y[n] = position.y;
    scene.z[n] = position.z;
    scene.bigSlot[n] = -1;
    // A negative reach would reach no quadrant at all.
    const float reach = size > 0.0f ? size : 0.0f;
    scene.reach[n] = reach;
    scene.bounds[n] =
        VornPhysics::ReachBounds{position.x + reach, position.x - reach, position.y + reach, position.y - reach};
    // Scripts may write any number here: keep the table index in range.
    scene.group[n] = static_cast<uint8_t>(VornPhysics::ClampCollisionGroup(group));
    scene.groupBit[n] = 1u << scene.group[n];
    scene.kind[n] = static_cast<uint8_t>(kind);
    // NaN for the other kinds: the leaf filter's sphere tests then turn
    // nothing away.
    float radius = std::numeric_limits<float>::quiet_NaN();
    const VornPhysics::BoxFrame* frame = nullptr;
    if (kind == VornPhysics::ShapeSphere) {
        radius = static_cast<VornPhysics::SphereCollider*>(collider)->radius;
    } else if (kind == VornPhysics::ShapeBox) {
        frame = VornPhysics::PrepareBoxFrame(static_cast<VornPhysics::BoxCollider*>(collider));
    } else if (kind == VornPhysics::ShapeAssemblage) {
        VornPhysics::PrepareAssemblageFrames(static_cast<VornPhysics::PrimitiveAssemblage*>(collider));
    }
    scene.radius[n] = radius;
    scene.leafRows[n] = VornPhysics::LeafRow{position.x, position.y,        position.z, reach,
                                             radius,     scene.groupBit[n], 0u,         static_cast<uint32_t>(n)};
    scene.frames[n] = frame;
    scene.quickFrames[n] = frame != nullptr && frame->quickReject ? frame : nullptr;
}

// Rows in list order. A collider the step's walk stamped carries its owner's
// position; any other is placed through its owner.
template <typename List>
void AddRows(const List& colliders, uint32_t stamp, DetectionScene& scene)
{
    for (VornPhysics::Collider* collider : colliders) {
        const Vec3* position = nullptr;
        if (stamp != 0 && collider->stepStamp == stamp) {
            position = &collider->stepPosition;
        } else if (const Transform* transform = VornPhysics::OwnerTransform(collider)) {
            position = &transform->position;
        } else {
            continue;  // a collider not stored in an object has no place
        }
        AddRow(scene, collider, *position, collider->broadPhaseSize, collider->collisionGroup,
               collider->GetShapeType());
    }
}

}  // namespace

namespace VornPhysics {

void DetectionScene::Clear()
{
    rows = 0;
}

void DetectionScene::Reserve(size_t size)
{
    // The lane loops read up to a group of eight lanes past the last row.
    constexpr size_t LanePadding = 8;
    if (colliders.size() >= size) {
        return;
    }
    colliders.resize(size);
    position.resize(size);
    reach.resize(size + LanePadding);
    bounds.resize(size);
    radius.resize(size + LanePadding);
    frames.resize(size);
    quickFrames.resize(size);
    group.resize(size);
    kind.resize(size);
    x.resize(size + LanePadding);
    y.resize(size + LanePadding);
    z.resize(size + LanePadding);
    groupBit.resize(size + LanePadding);
    bigSlot.resize(size);
    bigNarrow.resize(size + LanePadding);
    bigKept.resize(size + LanePadding);
    leafRows.resize(size);
}

}  // namespace VornPhysics

const BroadPhaseCounts& LastBroadPhaseCounts()
{
    return Counts();
}

QuadTreeBounds QuadTreeBoundsBuilder::Bounds() const
{
    QuadTreeBounds bounds;
    bounds.centre = Vec3{(minX + maxX) / 2.0f, (minY + maxY) / 2.0f, 0.0f};
    bounds.halfX = (maxX - minX) / 2.0f;
    bounds.halfY = (maxY - minY) / 2.0f;
    return bounds;
}

QuadTreeBounds QuadTreeRootBounds()
{
    QuadTreeBoundsBuilder builder;
    const ObjectManager& manager = GetObjectManager();
    for (size_t i = 0; i < manager.ObjectCount(); ++i) {
        if (const Transform* transform = manager.ObjectAt(i)->GetComponent<Transform>()) {
            builder.Add(transform->position);
        }
    }
    return builder.Bounds();
}

namespace {

// What one walk of the tree reads and where its leaves' counts go. With a
// tree to record into, the nodes go there and no leaf is tested.
struct Split {
    const DetectionScene* scene = nullptr;
    const uint8_t* groupTable = nullptr;
    SplitScratch* scratch = nullptr;
    BroadPhaseCounts* counts = nullptr;
    VornPhysics::KeptTree* record = nullptr;
};

// node: the node's number in the kept tree's order.
void SplitNode(const Split& split, const LeafItem* items, size_t count, int32_t depth, float halfX, float halfY,
               Vec3 centre, uint32_t node)
{
    auto& children = split.scratch->children[static_cast<size_t>(depth)];
    for (std::vector<LeafItem>& child : children) {
        if (child.size() < count) {
            child.resize(count);
        }
    }
    const DetectionScene& scene = *split.scene;

    // Each entry goes to every quadrant it reaches. The copy placed in
    // quadrant k carries the bits of this depth's quadrants below k that the
    // entry also reached, so a pair met in a lower quadrant is not met again.
    // Written without branches: every copy is stored, and kept by advancing
    // its list only when the entry reaches that quadrant. The four lists and
    // their sizes are locals that alias nothing, so they stay in registers.
    LeafItem* __restrict out0 = children[0].data();
    LeafItem* __restrict out1 = children[1].data();
    LeafItem* __restrict out2 = children[2].data();
    LeafItem* __restrict out3 = children[3].data();
    const LeafItem* __restrict in = items;
    const VornPhysics::ReachBounds* __restrict bounds = scene.bounds.data();
    // An item read as one word: the row in the low half, the mask in the
    // high half. added[k - 1][reached]: the bits a copy in quadrant k adds.
    static_assert(sizeof(LeafItem) == sizeof(uint64_t) && offsetof(LeafItem, mask) == 4);
    const uint32_t shift = static_cast<uint32_t>(4 * depth) + 32u;
    uint64_t added[3][16];
    for (uint64_t reached = 0; reached < 16; ++reached) {
        added[0][reached] = (reached & 1u) << shift;
        added[1][reached] = (reached & 3u) << shift;
        added[2][reached] = (reached & 7u) << shift;
    }
    size_t size0 = 0;
    size_t size1 = 0;
    size_t size2 = 0;
    size_t size3 = 0;
    for (size_t n = 0; n < count; ++n) {
        uint64_t item;
        std::memcpy(&item, in + n, sizeof item);
        const uint32_t reached = VornPhysics::QuadrantsReached(bounds[static_cast<uint32_t>(item)], centre.x, centre.y);
        const uint64_t copies[4] = {item, item | added[0][reached], item | added[1][reached], item | added[2][reached]};
        std::memcpy(static_cast<void*>(out0 + size0), copies + 0, sizeof item);
        size0 += reached & 1u;
        std::memcpy(static_cast<void*>(out1 + size1), copies + 1, sizeof item);
        size1 += (reached >> 1) & 1u;
        std::memcpy(static_cast<void*>(out2 + size2), copies + 2, sizeof item);
        size2 += (reached >> 2) & 1u;
        std::memcpy(static_cast<void*>(out3 + size3), copies + 3, sizeof item);
        size3 += reached >> 3;
    }
    LeafItem* out[4] = {out0, out1, out2, out3};
    const size_t sizes[4] = {size0, size1, size2, size3};

    const float childHalfX = halfX / 2.0f;
    const float childHalfY = halfY / 2.0f;
    const Vec3 childCentres[4] = {
        Vec3{centre.x + childHalfX, centre.y + childHalfY, 0.0f},
        Vec3{centre.x + childHalfX, centre.y - childHalfY, 0.0f},
        Vec3{centre.x - childHalfX, centre.y + childHalfY, 0.0f},
        Vec3{centre.x - childHalfX, centre.y - childHalfY, 0.0f},
    };
    for (size_t k = 0; k < 4; ++k) {
        const bool deeper = sizes[k] >= SplitThreshold && depth < MaxDepth;
        const uint32_t child = VornPhysics::KeptTree::Child(node, static_cast<uint32_t>(k));
        if (split.record != nullptr) {
            split.record->RecordNode(child, out[k], sizes[k], deeper);
        }
        if (deeper) {
            SplitNode(split, out[k], sizes[k], depth + 1, childHalfX, childHalfY, childCentres[k], child);
        } else if (split.record == nullptr && sizes[k] >= 2) {
            VornPhysics::CollideLeaf(scene, out[k], sizes[k], split.groupTable, *split.counts);
        }
    }
}

// The group tables and the wide boxes (those reaching at least wideReach)
// of the pass.
void PreparePass(PassState& state, float wideReach)
{
    state.groupTable = VornPhysics::CollisionGroupMatrix();
    for (int32_t a = 0; a < VornPhysics::CollisionGroupCount; ++a) {
        uint32_t bits = 0;
        for (int32_t b = 0; b < VornPhysics::CollisionGroupCount; ++b) {
            bits |= state.groupTable[a * VornPhysics::CollisionGroupCount + b] != 0 ? 1u << b : 0u;
        }
        state.scene.groupMasks[a] = bits;
    }
    VornPhysics::PrepareWideBoxes(state.scene, wideReach);
}

// A leaf of the kept tree split as the rebuild would split it.
void SplitKeptLeaf(void* context, uint32_t node, const LeafItem* items, size_t count)
{
    PassState& state = *static_cast<PassState*>(context);
    float halfX = 0.0f;
    float halfY = 0.0f;
    Vec3 centre;
    state.kept.CentreOf(node, halfX, halfY, centre);
    const Split split{&state.scene, state.groupTable, &state.scratch, &Counts(), &state.kept};
    SplitNode(split, items, count, state.kept.DepthOf(node), halfX, halfY, centre, node);
}

}  // namespace

void QuadTreeSplit(std::vector<BroadPhaseEntry>& entries, int32_t depth, float halfX, float halfY, Vec3 centre)
{
    if (depth < 0 || depth > MaxDepth) {
        return;
    }
    PassState& state = State();
    VornPhysics::BeginDetectionPass();
    state.scene.Clear();
    state.scene.Reserve(entries.size());
    state.root.clear();
    for (const BroadPhaseEntry& entry : entries) {
        state.root.push_back(LeafItem{static_cast<uint32_t>(state.scene.Size()), entry.mask});
        AddRow(state.scene, entry.collider, entry.position, entry.size, entry.group, entry.kind);
    }
    state.kept.Forget();  // the scene's rows are these entries now
    PreparePass(state, std::numeric_limits<float>::infinity());
    const Split split{&state.scene, state.groupTable, &state.scratch, &Counts()};
    SplitNode(split, state.root.data(), state.root.size(), depth, halfX, halfY, centre, 0);
    VornPhysics::EndDetectionPass();
}

void DetectCollisions()
{
    DetectCollisionsWithin(QuadTreeRootBounds());
}

void DetectCollisionsWithin(const QuadTreeBounds& root, uint32_t stamp)
{
    Counts() = BroadPhaseCounts{};
    PassState& state = State();
    VornPhysics::BeginDetectionPass();
    state.scene.Clear();
    state.scene.Reserve(VornPhysics::BoxColliderList().size() + VornPhysics::SphereColliderList().size() +
                        VornPhysics::AssemblageList().size());
    AddRows(VornPhysics::BoxColliderList(), stamp, state.scene);
    AddRows(VornPhysics::SphereColliderList(), stamp, state.scene);
    AddRows(VornPhysics::AssemblageList(), stamp, state.scene);
    PreparePass(state, WideReachShare * std::min(root.halfX, root.halfY));
    if (!state.kept.Update(state.scene, root, SplitKeptLeaf, &state)) {
        state.root.resize(state.scene.Size());
        for (size_t n = 0; n < state.root.size(); ++n) {
            state.root[n] = LeafItem{static_cast<uint32_t>(n), 0};
        }
        state.kept.BeginRebuild(root);
        const Split split{&state.scene, state.groupTable, &state.scratch, &Counts(), &state.kept};
        SplitNode(split, state.root.data(), state.root.size(), 0, root.halfX, root.halfY, root.centre, 0);
        state.kept.EndRebuild(state.scene);
    }
    state.kept.CollideLeaves(state.scene, state.groupTable, Counts());
    VornPhysics::EndDetectionPass();
}
