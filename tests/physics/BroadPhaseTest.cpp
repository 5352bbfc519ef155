// Quadtree bounds, pair filtering and the repeat mask.
#include "PhysicsTestHelpers.h"

using namespace VornPhysics;

namespace {

// Accepts the two bodies in either order, since a contact may name either one as bodyA. Returning
// a count instead of a yes or no is what lets the tests catch a pair that was reported twice.
int ContactsBetween(const RigidBody* a, const RigidBody* b)
{
    int count = 0;
    for (const Contact& contact : ContactList()) {
        if ((contact.bodyA == a && contact.bodyB == b) || (contact.bodyA == b && contact.bodyB == a)) {
            ++count;
        }
    }
    return count;
}

// Pair counting on for one test.
class CountingPairs {
public:
    // The switch outlives the object, so the destructor turns it off even when a failed ASSERT
    // leaves the test early. Copying is deleted because the copy's destructor would stop the
    // counting while the first object still needs it.
    CountingPairs() { SetBroadPhaseCounting(true); }
    ~CountingPairs() { SetBroadPhaseCounting(false); }
    CountingPairs(const CountingPairs&) = delete;
    CountingPairs& operator=(const CountingPairs&) = delete;
};

}  // namespace

TEST_F(PhysicsTest, RootBoundsCoverListedObjectsAndTheOrigin)
{
    QuadTreeBounds empty = QuadTreeRootBounds();
    EXPECT_EQ(empty.centre, Vec3{});
    EXPECT_EQ(empty.halfX, 0.0f);

    Pose(MakeObject())->position = Vec3{4.0f, 6.0f, 9.0f};
    Pose(MakeObject())->position = Vec3{10.0f, 2.0f, 0.0f};
    // The origin counts as a point: x runs 0 to 10 and y runs 0 to 6, giving centre (5, 3) and
    // halves 5 and 3. Without it the centre would be (7, 4). The z of 9 leaves no trace, because
    // the tree is flat.
    const QuadTreeBounds bounds = QuadTreeRootBounds();
    EXPECT_EQ(bounds.centre, (Vec3{5.0f, 3.0f, 0.0f}));
    EXPECT_EQ(bounds.halfX, 5.0f);
    EXPECT_EQ(bounds.halfY, 3.0f);
}

TEST_F(PhysicsTest, FewCollidersStraddlingTheCentreAreTestedOnce)
{
    const CountingPairs counting;
    GameObject* a = MakeSphere(Vec3{-0.5f, 0.0f, 0.0f}, 1.0f);
    GameObject* b = MakeSphere(Vec3{0.5f, 0.0f, 0.0f}, 1.0f);
    DetectCollisions();
    EXPECT_EQ(LastBroadPhaseCounts().narrowPhaseTests, 1u);
    EXPECT_EQ(ContactsBetween(Body(a), Body(b)), 1);
}

TEST_F(PhysicsTest, FarPairsNeverReachTheNarrowPhase)
{
    struct Case {
        Vec3 offset;
        uint32_t tests;
    };
    // Broad-phase sizes 1 + 1: apart by more than 2 on any axis is skipped.
    const Case cases[] = {{{2.5f, 0, 0}, 0}, {{0, 2.5f, 0}, 0}, {{0, 0, 2.5f}, 0}, {{1.9f, 1.9f, 1.9f}, 1}};
    const CountingPairs counting;
    for (const Case& c : cases) {
        // Spheres left from the previous case would form pairs of their own and raise the count.
        ClearPhysicsObjects();
        MakeSphere(Vec3{}, 1.0f);
        MakeSphere(c.offset, 1.0f);
        DetectCollisions();
        // The last case shows that each axis is tested alone: the centres are about 3.29 apart,
        // more than 2, yet no single axis exceeds 2, so the pair still goes on to the narrow
        // phase.
        EXPECT_EQ(LastBroadPhaseCounts().narrowPhaseTests, c.tests);
    }
}

TEST_F(PhysicsTest, GroupZeroPairsAreSkipped)
{
    struct Case {
        int32_t groupA;
        int32_t groupB;
        size_t contacts;
    };
    const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {3, 14, 1}};
    for (const Case& c : cases) {
        ClearPhysicsObjects();
        GameObject* a = MakeSphere(Vec3{}, 1.0f);
        GameObject* b = MakeSphere(Vec3{0.5f, 0.0f, 0.0f}, 1.0f);
        GetCollider(a)->SetCollisionGroup(c.groupA);
        GetCollider(b)->SetCollisionGroup(c.groupB);
        DetectCollisions();
        EXPECT_EQ(ContactList().size(), c.contacts) << c.groupA << " " << c.groupB;
    }
}

// Colliders reaching every quadrant at every depth split the tree down to
// depth 4; a pair straddling the deepest split is still tested only once.
TEST_F(PhysicsTest, PairStraddlingDeepestSplitIsTestedOnce)
{
    // These two bare objects stretch the root to 16 on each side of the origin. The colliders
    // alone all sit within a fraction of a unit of it.
    Pose(MakeObject())->position = Vec3{-16.0f, -16.0f, 0.0f};
    Pose(MakeObject())->position = Vec3{16.0f, 16.0f, 0.0f};
    for (int n = 0; n < 12; ++n) {
        GameObject* filler = MakeSphere(Vec3{0.01f * static_cast<float>(n), 0.0f, 0.0f}, 40.0f);
        GetCollider(filler)->SetCollisionGroup(0);
        GetCollider(filler)->ghost = true;
    }
    GameObject* a = MakeSphere(Vec3{-0.25f, 0.0f, 0.0f}, 40.0f);
    GameObject* b = MakeSphere(Vec3{0.25f, 0.0f, 0.0f}, 40.0f);
    // Group 0 with itself is skipped, so neither the fillers among themselves nor a with a filler
    // makes a pair. Only b, left in its nonzero group, meets the 12 fillers, and a with b still
    // collides.
    GetCollider(a)->SetCollisionGroup(0);
    DetectCollisions();
    EXPECT_EQ(ContactsBetween(Body(a), Body(b)), 1);
    // Every filler overlaps both (as triggers), each pair once.
    EXPECT_EQ(TriggerPairList().size(), 12u);
}

TEST_F(PhysicsTest, ManySpreadCollidersFindEveryTouchingPairOnce)
{
    // A row of touching spheres crossing quadrant borders at several depths.
    std::vector<GameObject*> row;
    for (int n = 0; n < 40; ++n) {
        // Neighbours are 1.5 apart and reach 2 together, so they overlap; every second sphere is 3
        // apart and does not. That leaves 39 pairs for 40 spheres.
        row.push_back(MakeSphere(Vec3{-20.0f + 1.5f * static_cast<float>(n), 0.3f, 0.0f}, 1.0f));
    }
    DetectCollisions();
    EXPECT_EQ(ContactList().size(), 39u);
    for (int n = 0; n + 1 < 40; ++n) {
        EXPECT_EQ(ContactsBetween(Body(row[n]), Body(row[n + 1])), 1) << n;
    }
}

TEST_F(PhysicsTest, NegativeReachSetByCodeStillFindsTheContact)
{
    GameObject* a = MakeSphere(Vec3{}, 1.0f);
    GameObject* b = MakeSphere(Vec3{0.0f, 0.0f, 0.0f}, 1.0f);
    // Writing the field directly goes round the clamp that loading applies. Used as it stands, the
    // sum of -6 would rule out even these two spheres at distance 0.
    GetCollider(a)->broadPhaseSize = -3.0f;
    GetCollider(b)->broadPhaseSize = -3.0f;
    DetectCollisions();
    EXPECT_EQ(ContactsBetween(Body(a), Body(b)), 1);
}
