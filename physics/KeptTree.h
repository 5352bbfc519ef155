// The quadtree of the last detection pass, kept for the next one: its
// shape, its nodes' sizes and its leaves' lists.
//
// The split compares each side of an entry (x ± reach, y ± reach) with the
// centres of the nodes it meets. Each entry keeps the span between the two
// centre lines round each of its sides: while all four sides stay in their
// spans, every comparison comes out as before, so the entry sits in the same
// leaves with the same masks. An entry that leaves a span is taken out of
// its old leaves and put into its new ones. A node whose size crosses the
// split rule is split or made a leaf; when the root box or the number of
// rows changes, the tree is built again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "physics/Detection.h"
#include "physics/PhysicsWorld.h"

namespace VornPhysics {

// Where a row's sides may move: -left and -down for the falling sides.
struct Span {
    ReachBounds low;
    ReachBounds high;
};

class KeptTree {
public:
    // Splits a leaf of the tree (node, with its items) as a rebuild would,
    // recording the nodes below it.
    using SplitFunction = void (*)(void* context, uint32_t node, const LeafItem* items, size_t count);

    // Brings the tree up to the scene's rows; false when it must be built
    // again (the tree is then left to the rebuild).
    bool Update(const DetectionScene& scene, const QuadTreeBounds& root, SplitFunction split, void* context);

    // A rebuild: the split reports every node it makes, in any order.
    void BeginRebuild(const QuadTreeBounds& root);
    void RecordNode(uint32_t node, const LeafItem* items, size_t count, bool split);
    // A node's half sizes and centre, and its depth.
    void CentreOf(uint32_t node, float& halfX, float& halfY, Vec3& centre) const;
    int32_t DepthOf(uint32_t node) const { return nodes_[node].depth; }
    void EndRebuild(const DetectionScene& scene);

    // The next Update fails.
    void Forget() { usable_ = false; }

    // The leaves in tree order, as the split meets them.
    void CollideLeaves(const DetectionScene& scene, const uint8_t* groupTable, BroadPhaseCounts& counts);

    // Node numbers: the root is 0, the children of node n are 4n + 1 .. 4n + 4.
    static uint32_t Child(uint32_t node, uint32_t quadrant) { return 4 * node + 1 + quadrant; }

private:
    struct Node {
        float centreX = 0.0f;
        float centreY = 0.0f;
        float halfX = 0.0f;
        float halfY = 0.0f;
        int32_t depth = 0;
        uint32_t size = 0;
        bool split = false;
        bool touched = false;         // listed in touched_
        std::vector<LeafItem> items;  // leaves only, in row order
    };

    void MakeNodes(const QuadTreeBounds& root);
    void Place(uint32_t node, uint32_t row, const ReachBounds& bounds, uint32_t mask, bool add);
    void PlaceChild(uint32_t child, uint32_t row, const ReachBounds& bounds, uint32_t mask, bool add);
    void Move(uint32_t node, uint32_t row, const ReachBounds& from, const ReachBounds& to, uint32_t fromMask,
              uint32_t toMask);
    void KeepSpans(uint32_t row, const ReachBounds& bounds);
    bool InTree(uint32_t node) const;
    void Join(uint32_t node);
    void TakeLeaves(uint32_t node);
    void ListLeaves(uint32_t node);

    bool usable_ = false;
    QuadTreeBounds root_;
    size_t rows_ = 0;
    std::vector<Node> nodes_;
    // The centre lines of the split nodes, sorted, without repeats.
    std::vector<float> linesX_;
    std::vector<float> linesY_;
    // Per row: the sides it was placed with, and the spans they may move in.
    std::vector<ReachBounds> placed_;
    std::vector<Span> spans_;
    std::vector<uint32_t> moved_;
    std::vector<uint32_t> touched_;
    std::vector<LeafItem> joined_;
    std::vector<LeafSpan> leaves_;  // the leaves with pairs, in tree order
};

}  // namespace VornPhysics
