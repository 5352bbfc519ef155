// The quadtree kept between detection passes, mended row by row.
#include "physics/KeptTree.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "physics/Quadrants.h"

namespace VornPhysics {

namespace {

// Nodes of a tree of the greatest depth: the children of nodes at
// QuadTreeMaxDepth are the deepest.
constexpr size_t NodeCount = (size_t{1} << (2 * (QuadTreeMaxDepth + 2))) / 3;

constexpr float Infinity = std::numeric_limits<float>::infinity();

// Whether every side is still in its span. Right and up (compared as
// side >= centre) must stay in [low, high); left and down (centre >= side)
// in (low, high], which the spans hold negated, as -side in [-high, -low).
// A NaN side is in no span.
inline bool InSpans(const ReachBounds& sides, const Span& span)
{
#if defined(__SSE2__)
    const __m128 flip = _mm_castsi128_ps(_mm_set_epi32(INT32_MIN, 0, INT32_MIN, 0));
    const __m128 s = _mm_xor_ps(_mm_load_ps(&sides.right), flip);
    const __m128 inside =
        _mm_and_ps(_mm_cmpge_ps(s, _mm_load_ps(&span.low.right)), _mm_cmplt_ps(s, _mm_load_ps(&span.high.right)));
    return _mm_movemask_ps(inside) == 0xf;
#else
    return sides.right >= span.low.right && sides.right < span.high.right && -sides.left >= span.low.left &&
           -sides.left < span.high.left && sides.up >= span.low.up && sides.up < span.high.up &&
           -sides.down >= span.low.down && -sides.down < span.high.down;
#endif
}

// The lines round a side compared as side >= line: the last line at or
// below it and the first above it.
void SpanOfRising(const std::vector<float>& lines, float side, float& low, float& high)
{
    const auto above = std::upper_bound(lines.begin(), lines.end(), side);
    low = above == lines.begin() ? -Infinity : *(above - 1);
    high = above == lines.end() ? Infinity : *above;
}

// The lines round a side compared as line >= side: the last line below it
// and the first at or above it, negated (low is minus the line above).
void SpanOfFalling(const std::vector<float>& lines, float side, float& low, float& high)
{
    const auto atOrAbove = std::lower_bound(lines.begin(), lines.end(), side);
    high = atOrAbove == lines.begin() ? Infinity : -*(atOrAbove - 1);
    low = atOrAbove == lines.end() ? -Infinity : -*atOrAbove;
}

bool SameRoot(const QuadTreeBounds& a, const QuadTreeBounds& b)
{
    const float fa[4] = {a.centre.x, a.centre.y, a.halfX, a.halfY};
    const float fb[4] = {b.centre.x, b.centre.y, b.halfX, b.halfY};
    return std::memcmp(fa, fb, sizeof fa) == 0;
}

// Sorted, without repeats; false when a line is NaN.
bool SortLines(std::vector<float>& lines)
{
    for (const float line : lines) {
        if (std::isnan(line)) {
            return false;
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return true;
}

}  // namespace

void KeptTree::MakeNodes(const QuadTreeBounds& root)
{
    nodes_.resize(NodeCount);
    nodes_[0].centreX = root.centre.x;
    nodes_[0].centreY = root.centre.y;
    nodes_[0].halfX = root.halfX;
    nodes_[0].halfY = root.halfY;
    nodes_[0].depth = 0;
    // The same sums as the split's, parents before children.
    for (uint32_t node = 0; Child(node, 3) < NodeCount; ++node) {
        const float childHalfX = nodes_[node].halfX / 2.0f;
        const float childHalfY = nodes_[node].halfY / 2.0f;
        const float x = nodes_[node].centreX;
        const float y = nodes_[node].centreY;
        const float childX[4] = {x + childHalfX, x + childHalfX, x - childHalfX, x - childHalfX};
        const float childY[4] = {y + childHalfY, y - childHalfY, y + childHalfY, y - childHalfY};
        for (uint32_t k = 0; k < 4; ++k) {
            Node& child = nodes_[Child(node, k)];
            child.centreX = childX[k];
            child.centreY = childY[k];
            child.depth = nodes_[node].depth + 1;
            child.halfX = childHalfX;
            child.halfY = childHalfY;
        }
    }
    for (Node& node : nodes_) {
        node.size = 0;
        node.split = false;
        node.touched = false;
        node.items.clear();
    }
}

void KeptTree::BeginRebuild(const QuadTreeBounds& root)
{
    usable_ = false;
    root_ = root;
    MakeNodes(root);
    nodes_[0].split = true;  // the root is always split
}

void KeptTree::RecordNode(uint32_t node, const LeafItem* items, size_t count, bool split)
{
    Node& n = nodes_[node];
    n.size = static_cast<uint32_t>(count);
    n.split = split;
    if (!split) {
        n.items.assign(items, items + count);
    }
}

void KeptTree::EndRebuild(const DetectionScene& scene)
{
    rows_ = scene.Size();
    // The centres of every node that may be split, so that a node split
    // later finds its entries' spans already bounded by its lines.
    linesX_.clear();
    linesY_.clear();
    for (const Node& node : nodes_) {
        if (node.depth <= QuadTreeMaxDepth) {
            linesX_.push_back(node.centreX);
            linesY_.push_back(node.centreY);
        }
    }
    if (!SortLines(linesX_) || !SortLines(linesY_)) {
        return;  // not kept: built again at every pass
    }
    placed_.assign(scene.bounds.begin(), scene.bounds.begin() + static_cast<std::ptrdiff_t>(rows_));
    spans_.resize(rows_);
    for (uint32_t row = 0; row < rows_; ++row) {
        KeepSpans(row, placed_[row]);
    }
    usable_ = true;
}

void KeptTree::KeepSpans(uint32_t row, const ReachBounds& bounds)
{
    ReachBounds& low = spans_[row].low;
    ReachBounds& high = spans_[row].high;
    SpanOfRising(linesX_, bounds.right, low.right, high.right);
    SpanOfFalling(linesX_, bounds.left, low.left, high.left);
    SpanOfRising(linesY_, bounds.up, low.up, high.up);
    SpanOfFalling(linesY_, bounds.down, low.down, high.down);
}

bool KeptTree::Update(const DetectionScene& scene, const QuadTreeBounds& root, SplitFunction split, void* context)
{
    if (!usable_ || scene.Size() != rows_ || !SameRoot(root, root_)) {
        return false;
    }
    moved_.clear();
    for (uint32_t row = 0; row < rows_; ++row) {
        if (!InSpans(scene.bounds[row], spans_[row])) {
            moved_.push_back(row);
        }
    }
    touched_.clear();
    for (const uint32_t row : moved_) {
        Move(0, row, placed_[row], scene.bounds[row], 0, 0);
        placed_[row] = scene.bounds[row];
    }
    // Nodes whose size now goes against the split rule: a leaf is split, a
    // split node made a leaf (taking in the leaves below it).
    for (const uint32_t node : touched_) {
        Node& n = nodes_[node];
        n.touched = false;
        const bool wanted = n.depth <= QuadTreeMaxDepth && n.size >= QuadTreeSplitThreshold;
        if (wanted == n.split || !InTree(node)) {
            continue;
        }
        if (wanted) {
            split(context, node, n.items.data(), n.items.size());
            n.split = true;
            n.items.clear();
        } else {
            Join(node);
        }
    }
    for (const uint32_t row : moved_) {
        KeepSpans(row, placed_[row]);
    }
    return true;
}

bool KeptTree::InTree(uint32_t node) const
{
    while (node != 0) {
        node = (node - 1) / 4;
        if (!nodes_[node].split) {
            return false;
        }
    }
    return true;
}

void KeptTree::Join(uint32_t node)
{
    joined_.clear();
    TakeLeaves(node);
    // Each row once, with the bits of the quadrants above this node only.
    std::sort(joined_.begin(), joined_.end(), [](const LeafItem& a, const LeafItem& b) { return a.index < b.index; });
    joined_.erase(std::unique(joined_.begin(), joined_.end(),
                              [](const LeafItem& a, const LeafItem& b) { return a.index == b.index; }),
                  joined_.end());
    Node& n = nodes_[node];
    const uint32_t above = (1u << (4 * n.depth)) - 1u;
    for (LeafItem& item : joined_) {
        item.mask &= above;
    }
    n.items = joined_;
    n.split = false;
}

// The items of the leaves below a split node into joined_, the leaves
// emptied and the nodes on the way no longer split.
void KeptTree::TakeLeaves(uint32_t node)
{
    for (uint32_t k = 0; k < 4; ++k) {
        Node& c = nodes_[Child(node, k)];
        if (c.split) {
            TakeLeaves(Child(node, k));
            c.split = false;
        } else {
            joined_.insert(joined_.end(), c.items.begin(), c.items.end());
            c.items.clear();
        }
    }
}

void KeptTree::CentreOf(uint32_t node, float& halfX, float& halfY, Vec3& centre) const
{
    const Node& n = nodes_[node];
    halfX = n.halfX;
    halfY = n.halfY;
    centre = Vec3{n.centreX, n.centreY, 0.0f};
}

// The row's copies below node, as the split makes them: added to or taken
// from the leaves, counted in every node on the way.
void KeptTree::Place(uint32_t node, uint32_t row, const ReachBounds& bounds, uint32_t mask, bool add)
{
    const Node& parent = nodes_[node];
    const uint32_t reached = QuadrantsReached(bounds, parent.centreX, parent.centreY);
    const uint32_t shift = static_cast<uint32_t>(4 * parent.depth);
    for (uint32_t k = 0; k < 4; ++k) {
        if ((reached & (1u << k)) != 0) {
            PlaceChild(Child(node, k), row, bounds, mask | ((reached & ((1u << k) - 1u)) << shift), add);
        }
    }
}

// The row's copy with this mask in child (a node it reaches), and below.
void KeptTree::PlaceChild(uint32_t child, uint32_t row, const ReachBounds& bounds, uint32_t mask, bool add)
{
    Node& c = nodes_[child];
    c.size = add ? c.size + 1 : c.size - 1;
    if (!c.touched) {
        c.touched = true;
        touched_.push_back(child);
    }
    if (c.split) {
        Place(child, row, bounds, mask, add);
        return;
    }
    const auto at = std::lower_bound(c.items.begin(), c.items.end(), row,
                                     [](const LeafItem& item, uint32_t r) { return item.index < r; });
    if (add) {
        c.items.insert(at, LeafItem{row, mask});
    } else {
        c.items.erase(at);
    }
}

// The row's copies below node taken from where the old sides put them to
// where the new ones do: the same lists as taking them out and putting them
// back, but a leaf the row stays in only has its copy's mask rewritten, and
// a node it stays in keeps its size.
void KeptTree::Move(uint32_t node, uint32_t row, const ReachBounds& from, const ReachBounds& to, uint32_t fromMask,
                    uint32_t toMask)
{
    const Node& parent = nodes_[node];
    const uint32_t reachedFrom = QuadrantsReached(from, parent.centreX, parent.centreY);
    const uint32_t reachedTo = QuadrantsReached(to, parent.centreX, parent.centreY);
    const uint32_t shift = static_cast<uint32_t>(4 * parent.depth);
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t bit = 1u << k;
        const uint32_t child = Child(node, k);
        const uint32_t lower = bit - 1u;
        const uint32_t childFrom = fromMask | ((reachedFrom & lower) << shift);
        const uint32_t childTo = toMask | ((reachedTo & lower) << shift);
        if ((reachedFrom & reachedTo & bit) == 0) {
            if ((reachedFrom & bit) != 0) {
                PlaceChild(child, row, from, childFrom, false);
            }
            if ((reachedTo & bit) != 0) {
                PlaceChild(child, row, to, childTo, true);
            }
            continue;
        }
        Node& c = nodes_[child];
        if (c.split) {
            Move(child, row, from, to, childFrom, childTo);
            continue;
        }
        const auto at = std::lower_bound(c.items.begin(), c.items.end(), row,
                                         [](const LeafItem& item, uint32_t r) { return item.index < r; });
        at->mask = childTo;
    }
}

void KeptTree::CollideLeaves(const DetectionScene& scene, const uint8_t* groupTable, BroadPhaseCounts& counts)
{
    leaves_.clear();
    ListLeaves(0);
    VornPhysics::CollideLeaves(scene, leaves_.data(), leaves_.size(), groupTable, counts);
}

void KeptTree::ListLeaves(uint32_t node)
{
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t child = Child(node, k);
        const Node& c = nodes_[child];
        if (c.split) {
            ListLeaves(child);
        } else if (c.items.size() >= 2) {
            leaves_.push_back(LeafSpan{c.items.data(), c.items.size()});
        }
    }
}

}  // namespace VornPhysics
