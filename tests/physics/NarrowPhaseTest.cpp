// Shape tests: contact points, normals and depths, triggers and dispatch.
#include "physics/NarrowPhase.h"
#include "PhysicsTestHelpers.h"

using namespace VornPhysics;

namespace {

struct Expected {
    float penetration;
    Vec3 normal;
    Vec3 point;
};

void ExpectVecNear(const Vec3& actual, const Vec3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6f) << what;
}

}  // namespace

class NarrowPhaseTest : public PhysicsTest {
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        ContactList().clear();
        TriggerPairList().clear();
    }
    static Collider* ColliderOf(GameObject* object) { return GetCollider(object); }
};

TEST_F(NarrowPhaseTest, SphereSphereTable)
{
    struct Case {
        Vec3 a;
        Vec3 b;
        bool touching;
        Expected expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1.5f, 0, 0}, true, {0.5f, {-1, 0, 0}, {0.75f, 0, 0}}},
        {{0, 0, 0}, {2, 0, 0}, true, {0.0f, {-1, 0, 0}, {1, 0, 0}}},  // touching counts
        {{0, 0, 0}, {0, 0, 0}, true, {2.0f, {0, 0, 0}, {0, 0, 0}}},   // no direction
        {{0, 3, 0}, {0, 1.5f, 0}, true, {0.5f, {0, 1, 0}, {0, 2.25f, 0}}},
        {{0, 0, 0}, {2.01f, 0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        ClearPhysicsObjects();
        GameObject* a = MakeSphere(c.a, 1.0f);
        GameObject* b = MakeSphere(c.b, 1.0f);
        Body(a)->owner->GetComponent<SphereCollider>()->restitution = 0.5f;
        Collide(ColliderOf(a), ColliderOf(b));
        if (!c.touching) {
            EXPECT_TRUE(ContactList().empty());
            continue;
        }
        ASSERT_EQ(ContactList().size(), 1u);
        const Contact& contact = ContactList()[0];
        EXPECT_FLOAT_EQ(contact.penetration, c.expected.penetration);
        ExpectVecNear(contact.normal, c.expected.normal, "normal");
        ExpectVecNear(contact.point, c.expected.point, "point");
        EXPECT_EQ(contact.bodyA, Body(a));
        EXPECT_EQ(contact.bodyB, Body(b));
        EXPECT_EQ(contact.restitution, 0.75f);
        EXPECT_EQ(contact.timeStep, PhysicsSubStepTime());
    }
}

TEST_F(NarrowPhaseTest, SphereBoxTable)
{
    struct Case {
        Vec3 sphere;
        bool touching;
        Expected expected;
    };
    // Box with half extents (2, 1, 0) at the origin; sphere radius 1.
    const Case cases[] = {
        {{0, 1.5f, 0}, true, {0.5f, {0, 1, 0}, {0, 1, 0}}},
        {{2.5f, 0, 0}, true, {0.5f, {1, 0, 0}, {2, 0, 0}}},
        {{-2.5f, -1.5f, 0}, true, {1.0f - 0.70710677f, {-0.70710677f, -0.70710677f, 0}, {-2, -1, 0}}},
        {{0.5f, 0.25f, 0}, true, {1.0f, {0, 0, 0}, {0.5f, 0.25f, 0}}},  // centre inside
        {{0, 2.01f, 0}, false, {}},
        {{2.8f, 1.8f, 0}, false, {}},  // within the slab test, outside the corner circle
    };
    for (const Case& c : cases) {
        ClearPhysicsObjects();
        GameObject* box = MakeBody(AttachBox, Vec3{}, Vec3{4.0f, 2.0f, 0.0f});
        GameObject* sphere = MakeSphere(c.sphere, 1.0f);
        // Either order reaches the same test with the sphere first.
        Collide(ColliderOf(box), ColliderOf(sphere));
        if (!c.touching) {
            EXPECT_TRUE(ContactList().empty());
            continue;
        }
        ASSERT_EQ(ContactList().size(), 1u);
        const Contact& contact = ContactList()[0];
        EXPECT_NEAR(contact.penetration, c.expected.penetration, 1e-6f);
        ExpectVecNear(contact.normal, c.expected.normal, "normal");
        ExpectVecNear(contact.point, c.expected.point, "point");
        EXPECT_EQ(contact.bodyA, Body(sphere));
        EXPECT_EQ(contact.bodyB, Body(box));
    }
}

TEST_F(NarrowPhaseTest, SphereAgainstTurnedBox)
{
    GameObject* box = MakeObject();
    AttachPhysics(box, PhysicsDef{AttachBox, 1.0f, Vec3{4.0f, 2.0f, 0.0f}, Vec3{}, 1.5707964f, Vec3{}, Vec3{}, 1.0f,
                                  false, Vec3{}});
    Pose(box)->Update(0.0f);
    // Turned a quarter, the long side stands along y: a sphere at x = 1.5 touches.
    GameObject* sphere = MakeSphere(Vec3{1.5f, 0.0f, 0.0f}, 1.0f);
    Collide(ColliderOf(sphere), ColliderOf(box));
    ASSERT_EQ(ContactList().size(), 1u);
    EXPECT_NEAR(ContactList()[0].penetration, 0.5f, 1e-5f);
    ExpectVecNear(ContactList()[0].point, Vec3{1.0f, 0.0f, 0.0f}, "point");
}

TEST_F(NarrowPhaseTest, BoxBoxWorkedExample)
{
    GameObject* a = MakeBody(AttachBox, Vec3{}, Vec3{2.0f, 2.0f, 0.0f});
    GameObject* b = MakeBody(AttachBox, Vec3{1.5f, 0.0f, 0.0f}, Vec3{2.0f, 2.0f, 0.0f});
    Collide(ColliderOf(a), ColliderOf(b));
    ASSERT_EQ(ContactList().size(), 1u);
    const Contact& contact = ContactList()[0];
    EXPECT_FLOAT_EQ(contact.penetration, 0.5f);
    ExpectVecNear(contact.point, Vec3{1.0f, 0.0f, 0.0f}, "point");
    ExpectVecNear(contact.normal, Vec3{-1.0f, 0.0f, 0.0f}, "normal");
    EXPECT_EQ(contact.bodyA, Body(a));
    EXPECT_EQ(contact.bodyB, Body(b));
}

TEST_F(NarrowPhaseTest, BoxBoxCornerOfSecondInFirst)
{
    // A small box whose corners lie inside a big one: tag 1, bodyA the small box.
    GameObject* big = MakeBody(AttachBox, Vec3{}, Vec3{4.0f, 4.0f, 0.0f});
    GameObject* small = MakeBody(AttachBox, Vec3{0.0f, 2.25f, 0.0f}, Vec3{1.0f, 1.0f, 0.0f});
    Collide(ColliderOf(big), ColliderOf(small));
    ASSERT_EQ(ContactList().size(), 1u);
    const Contact& contact = ContactList()[0];
    EXPECT_EQ(contact.bodyA, Body(small));
    EXPECT_EQ(contact.bodyB, Body(big));
    ExpectVecNear(contact.normal, Vec3{0.0f, 1.0f, 0.0f}, "normal");
    EXPECT_FLOAT_EQ(contact.penetration, 0.25f);
    ExpectVecNear(contact.point, Vec3{0.0f, 1.75f, 0.0f}, "point");
}

TEST_F(NarrowPhaseTest, BoxBoxApartOrCrossingGiveNothing)
{
    GameObject* a = MakeBody(AttachBox, Vec3{}, Vec3{2.0f, 2.0f, 0.0f});
    GameObject* b = MakeBody(AttachBox, Vec3{2.5f, 0.0f, 0.0f}, Vec3{2.0f, 2.0f, 0.0f});
    Collide(ColliderOf(a), ColliderOf(b));
    EXPECT_TRUE(ContactList().empty());
    // Two thin boxes crossing like a plus sign: no corner inside, not found.
    GameObject* c = MakeBody(AttachBox, Vec3{10.0f, 0.0f, 0.0f}, Vec3{6.0f, 0.5f, 0.0f});
    GameObject* d = MakeBody(AttachBox, Vec3{10.0f, 0.0f, 0.0f}, Vec3{0.5f, 6.0f, 0.0f});
    Collide(ColliderOf(c), ColliderOf(d));
    EXPECT_TRUE(ContactList().empty());
}

// Flat boxes at different depths: the least-penetration mode (shared half
// extent) counts the negative z depth, the plain mode ignores z.
TEST_F(NarrowPhaseTest, FlatBoxesAtDifferentDepths)
{
    GameObject* a = MakeBody(AttachBox, Vec3{}, Vec3{2.0f, 2.0f, 0.0f});
    GameObject* b = MakeBody(AttachBox, Vec3{1.5f, 0.0f, 0.001f}, Vec3{2.0f, 2.0f, 0.0f});
    Collide(ColliderOf(a), ColliderOf(b));
    EXPECT_TRUE(ContactList().empty());

    GameObject* c = MakeBody(AttachBox, Vec3{20.0f, 0.0f, 0.0f}, Vec3{2.0f, 2.0f, 0.0f});
    GameObject* d = MakeBody(AttachBox, Vec3{21.5f, 0.0f, 0.001f}, Vec3{2.2f, 2.4f, 0.0f});
    Collide(ColliderOf(c), ColliderOf(d));
    EXPECT_EQ(ContactList().size(), 1u);
}

TEST_F(NarrowPhaseTest, GhostOverlapsGiveOneTriggerAndNoContact)
{
    struct Case {
        int shapeA;
        int shapeB;
        bool ghostA;
    };
    const Case cases[] = {{AttachSphere, AttachSphere, true}, {AttachSphere, AttachSphere, false},
                          {AttachSphere, AttachBox, true},    {AttachBox, AttachSphere, false},
                          {AttachBox, AttachBox, true},       {AttachBox, AttachBox, false}};
    for (const Case& c : cases) {
        ClearPhysicsObjects();
        GameObject* a = MakeBody(c.shapeA, Vec3{}, Vec3{2.0f, 2.0f, 0.0f});
        GameObject* b = MakeBody(c.shapeB, Vec3{1.0f, 0.5f, 0.0f}, Vec3{2.0f, 2.0f, 0.0f});
        (c.ghostA ? GetCollider(a) : GetCollider(b))->ghost = true;
        Collide(GetCollider(a), GetCollider(b));
        EXPECT_TRUE(ContactList().empty());
        ASSERT_EQ(TriggerPairList().size(), 1u);
        // Sphere-box pairs keep the sphere first, as the test is given them.
        GameObject* first = (c.shapeA == AttachBox && c.shapeB == AttachSphere) ? b : a;
        EXPECT_EQ(TriggerPairList()[0].self, first);
        EXPECT_EQ(TriggerPairList()[0].other, first == a ? b : a);
    }
}

TEST_F(NarrowPhaseTest, DispatchUsesTheRealKindNotTheSavedType)
{
    GameObject* box = MakeBody(AttachBox, Vec3{}, Vec3{4.0f, 2.0f, 0.0f});
    GameObject* sphere = MakeSphere(Vec3{0.0f, 1.5f, 0.0f}, 1.0f);
    // A file claimed the box is a sphere and the sphere an assemblage.
    GetCollider(box)->shapeType = ShapeSphere;
    GetCollider(sphere)->shapeType = ShapeAssemblage;
    Collide(GetCollider(box), GetCollider(sphere));
    ASSERT_EQ(ContactList().size(), 1u);
    ExpectVecNear(ContactList()[0].point, Vec3{0.0f, 1.0f, 0.0f}, "point");
    EXPECT_EQ(ContactList()[0].bodyA, Body(sphere));
}

TEST_F(NarrowPhaseTest, AssemblagePartsEachGiveAContact)
{
    GameObject* compound = MakeBody(AttachAssemblage, Vec3{}, Vec3{1.0f, 1.0f, 0.0f});
    auto* parts = compound->GetComponent<PrimitiveAssemblage>();
    parts->AddBoxPart(Vec3{2.0f, 2.0f, 0.0f}, Vec3{-1.0f, 0.0f, 0.0f}, 0.0f);
    parts->AddBoxPart(Vec3{2.0f, 2.0f, 0.0f}, Vec3{1.0f, 0.0f, 0.0f}, 0.0f);
    parts->AddBoxPart(Vec3{2.0f, 2.0f, 0.0f}, Vec3{5.0f, 0.0f, 0.0f}, 0.0f);
    parts->boxParts[0].box.restitution = 0.5f;
    GameObject* sphere = MakeSphere(Vec3{0.0f, 1.5f, 0.0f}, 1.0f);
    GetCollider(sphere)->restitution = 0.5f;

    Collide(GetCollider(sphere), parts);
    ASSERT_EQ(ContactList().size(), 2u);
    for (const Contact& contact : ContactList()) {
        EXPECT_EQ(contact.bodyA, Body(sphere));
        EXPECT_EQ(contact.bodyB, Body(compound));
        EXPECT_NEAR(contact.penetration, 0.5f, 1e-6f);
    }
    // The parts' own restitution counts: part 0 has 0.5, part 1 has 0.
    EXPECT_EQ(ContactList()[0].restitution, 0.5f);
    EXPECT_EQ(ContactList()[1].restitution, 0.25f);
    ExpectVecNear(ContactList()[0].point, Vec3{0.0f, 1.0f, 0.0f}, "part 0 point");

    // Ghosting the assemblage itself does not ghost its parts.
    ContactList().clear();
    parts->ghost = true;
    Collide(parts, GetCollider(sphere));
    EXPECT_EQ(ContactList().size(), 2u);
    EXPECT_TRUE(TriggerPairList().empty());
}

TEST_F(NarrowPhaseTest, TurnedPartIsPlacedByOwnerAndOffset)
{
    GameObject* compound = MakeObject();
    AttachPhysics(compound, PhysicsDef{AttachAssemblage, 1.0f, Vec3{1.0f, 1.0f, 0.0f}, Vec3{10.0f, 0.0f, 0.0f},
                                       1.5707964f, Vec3{}, Vec3{}, 1.0f, false, Vec3{}});
    Pose(compound)->Update(0.0f);
    auto* parts = compound->GetComponent<PrimitiveAssemblage>();
    // Offset along the owner's x, which the owner's quarter turn points along world y.
    parts->AddBoxPart(Vec3{2.0f, 2.0f, 0.0f}, Vec3{3.0f, 0.0f, 0.0f}, 0.0f);
    Matrix34 m = Pose(compound)->matrix;
    BoxPartTransform(parts->boxParts[0], m);
    EXPECT_NEAR(m.translation.x, 10.0f, 1e-5f);
    EXPECT_NEAR(m.translation.y, 3.0f, 1e-5f);

    GameObject* sphere = MakeSphere(Vec3{10.0f, 4.5f, 0.0f}, 1.0f);
    Collide(GetCollider(sphere), parts);
    ASSERT_EQ(ContactList().size(), 1u);
    ExpectVecNear(ContactList()[0].normal, Vec3{0.0f, 1.0f, 0.0f}, "normal");
}

TEST_F(NarrowPhaseTest, LeastPenetrationAxisIgnoresNearZeroDepths)
{
    struct Case {
        Vec3 h;
        Vec3 q;
        int startAxis;
        float depth;
        int axis;
    };
    const Case cases[] = {
        {{1, 1, 0}, {0.5f, 0.2f, 0}, 0, 0.5f, 1},          // z on the plane: ignored
        {{1, 1, 1}, {0.2f, 0.7f, 0.5f}, 0, 0.3f, 2},       // smallest of three
        {{1, 1, 0}, {0.5f, 0.2f, 0.001f}, 0, -0.001f, 3},  // negative z depth counts
        {{1, 1, 0}, {1, 1, 0}, 2, 0.0f, 2},                // nothing qualifies: axis kept
    };
    for (const Case& c : cases) {
        int32_t axis = c.startAxis;
        EXPECT_FLOAT_EQ(LeastPenetrationAxis(c.h, c.q, axis), c.depth);
        EXPECT_EQ(axis, c.axis);
    }
    EXPECT_TRUE(SharesComponent(Vec3{1, 2, 0}, Vec3{3, 1, 0}));
    EXPECT_FALSE(SharesComponent(Vec3{1, 2, 0}, Vec3{3, 4, 0}));
    EXPECT_FALSE(SharesComponent(Vec3{1, 2, 0}, Vec3{0, 0, 0}));  // zero never counts for a
    Vec3 corners[8];
    BoxCorners(Vec3{1, 2, 3}, corners);
    EXPECT_EQ(corners[0], (Vec3{1, 2, 3}));
    EXPECT_EQ(corners[1], (Vec3{1, 2, -3}));
    EXPECT_EQ(corners[2], (Vec3{1, -2, 3}));
    EXPECT_EQ(corners[7], (Vec3{-1, -2, -3}));
}

// An orientation of length √2, (1, 0, 0, 1), gives a matrix that turns the
// box and scales it by √5; the sphere test works in the box's own frame
// through the inverse, so a sphere 4.9 units from the box's centre, far
// beyond the turned box's world bounds plus the radius, still touches.
TEST_F(NarrowPhaseTest, SphereAgainstScaledBoxUsesTheBoxFrame)
{
    GameObject* box = MakeBody(AttachBox, Vec3{}, Vec3{2.0f, 2.0f, 0.0f});
    Pose(box)->orientation = Quaternion{1.0f, 0.0f, 0.0f, 1.0f};
    Pose(box)->Update(0.0f);
    GameObject* sphere = MakeSphere(Vec3{4.9f, 0.0f, 0.0f}, 1.0f);
    // The broad phase knows nothing of the scaling: widen its circle by hand.
    ColliderOf(box)->broadPhaseSize = 10.0f;
    for (int pass = 0; pass < 2; ++pass) {
        ContactList().clear();
        // Once on its own, once inside a detection pass with its cached frames.
        if (pass == 0) {
            Collide(ColliderOf(sphere), ColliderOf(box));
        } else {
            DetectCollisions();
        }
        ASSERT_EQ(ContactList().size(), 1u) << pass;
        const Contact& contact = ContactList()[0];
        EXPECT_NEAR(contact.penetration, 0.04f, 1e-5f);
        ExpectVecNear(contact.point, Vec3{2.98f, -0.96f, 0.0f}, "point");
        EXPECT_NEAR(contact.normal.x, 0.89442719f, 1e-5f);
        EXPECT_NEAR(contact.normal.y, 0.44721360f, 1e-5f);
        EXPECT_EQ(contact.bodyA, Body(sphere));
    }
}
