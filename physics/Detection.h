// The colliders of one detection pass laid out side by side for the leaf
// loops, the quadtree's leaves, and where a pass's results go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Vec3.h"
#include "objects/TriggerPair.h"
#include "physics/Collider.h"
#include "physics/Contact.h"
#include "physics/PhysicsWorld.h"

namespace VornPhysics {

class Collider;
class BoxCollider;
class PrimitiveAssemblage;
struct BoxFrame;

// How far an entry reaches on each side: position ± reach, as the quadtree
// compares them with a node's centre.
struct alignas(16) ReachBounds {
    float right = 0.0f;  // x + reach
    float left = 0.0f;   // x - reach
    float up = 0.0f;     // y + reach
    float down = 0.0f;   // y - reach
};

// What a leaf copies of one row, in one record so that a copy reads one
// cache line. bigKept as in DetectionScene.
struct alignas(32) LeafRow {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float reach = 0.0f;
    float radius = 0.0f;
    uint32_t groupBit = 0;
    uint32_t bigKept = 0;
    uint32_t index = 0;
};

// One row per broad-phase entry, in entry order. Filled before the tree is
// built; nothing changes during the pass. The arrays only grow; rows says
// how many are in use.
struct DetectionScene {
    size_t rows = 0;
    std::vector<Collider*> colliders;
    std::vector<Vec3> position;  // the owner's position
    std::vector<float> reach;    // broad-phase size, never negative
    std::vector<ReachBounds> bounds;
    std::vector<float> radius;                 // spheres: the radius; NaN for the other kinds
    std::vector<const BoxFrame*> frames;       // boxes: the placement of this pass
    std::vector<const BoxFrame*> quickFrames;  // boxes whose sphere early out is sound, else null
    std::vector<uint8_t> group;                // 0..14
    std::vector<uint8_t> kind;                 // the collider's real shape kind
    // The positions again, one axis per array, and 1 << group.
    std::vector<float> x;
    std::vector<float> y;
    std::vector<float> z;
    std::vector<uint32_t> groupBit;
    // Wide boxes (entries reaching across much of the tree) are tested
    // against every row once per pass rather than in each leaf they reach.
    // bigSlot: the row's slot among them, or -1. Bit w of bigNarrow[s]: the
    // wide box in slot w and row s reach each other and their groups are
    // tested; of bigKept[s]: also, the box's early out keeps the pair.
    std::vector<int8_t> bigSlot;
    std::vector<uint32_t> bigNarrow;
    std::vector<uint32_t> bigKept;
    std::vector<LeafRow> leafRows;
    // Bit g of groupMasks[a]: groups a and g are tested against each other.
    uint32_t groupMasks[CollisionGroupCount] = {};

    void Clear();
    // Room for at least size rows.
    void Reserve(size_t size);
    size_t Size() const { return rows; }
};

// An entry's copy in a node: its row and the quadrants it reached before.
struct LeafItem {
    uint32_t index = 0;
    uint32_t mask = 0;
};

// Picks the wide boxes of the scene (reach at least minReach, a sound early
// out, at most 32) and fills their pair bits over every row.
void PrepareWideBoxes(DetectionScene& scene, float minReach);

// The pair bits of PrepareWideBoxes for the boxes in wideRows (slot by
// slot), eight rows at a time; false, and nothing done, where the processor
// cannot.
bool FillWideBoxBitsEightLanes(DetectionScene& scene, const uint32_t* wideRows, uint32_t slots);
// Off: the four-lane version runs on every processor (for the tests).
void AllowEightLanes(bool allowed);

// A leaf's items in list order.
struct LeafSpan {
    const LeafItem* items = nullptr;
    size_t count = 0;
};

// The pairs of several leaves, leaf by leaf, the same as CollideLeaf on
// each in turn.
void CollideLeaves(const DetectionScene& scene, const LeafSpan* leaves, size_t count, const uint8_t* groupTable,
                   BroadPhaseCounts& counts);

// The pairs of one leaf, in list order, to the shape tests.
void CollideLeaf(const DetectionScene& scene, const LeafItem* items, size_t count, const uint8_t* groupTable,
                 BroadPhaseCounts& counts);

// A box's (or each box part's) placement for the current pass, worked out
// before the leaves run so the tests only read it.
const BoxFrame* PrepareBoxFrame(BoxCollider* box);
void PrepareAssemblageFrames(PrimitiveAssemblage* assemblage);

}  // namespace VornPhysics
