// Impulses with restitution and the positional correction.
#include "PhysicsTestHelpers.h"

using namespace VornPhysics;

namespace {

// A at the origin moving toward B at (1.5, 0, 0); the normal points from B to A.
Contact HeadOn(RigidBody* a, RigidBody* b, float restitution)
{
    Contact contact;
    contact.restitution = restitution;
    contact.penetration = 0.5f;
    contact.normal = Vec3{-1.0f, 0.0f, 0.0f};
    contact.point = Vec3{0.75f, 0.0f, 0.0f};
    contact.bodyA = a;
    contact.bodyB = b;
    return contact;
}

}  // namespace

TEST_F(PhysicsTest, ImpulseOutcomes)
{
    struct Case {
        float restitution;
        float massB;  // 0: immovable
        bool bodyB;
        Vec3 afterA;
        Vec3 afterB;
    };
    const Case cases[] = {
        {1.0f, 1.0f, true, {0, 0, 0}, {2, 0, 0}},
        {0.5f, 1.0f, true, {0.5f, 0, 0}, {1.5f, 0, 0}},
        {1.0f, 0.0f, true, {-2, 0, 0}, {0, 0, 0}},
        {1.0f, 1.0f, false, {-2, 0, 0}, {0, 0, 0}},  // missing body: immovable
        {2.0f, 1.0f, true, {-1, 0, 0}, {3, 0, 0}},   // restitution above 1 adds energy
        {0.0f, 1.0f, true, {1, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        ClearPhysicsObjects();
        GameObject* a = MakeSphere(Vec3{}, 1.0f);
        GameObject* b = MakeSphere(Vec3{1.5f, 0.0f, 0.0f}, 1.0f, c.massB);
        Body(a)->velocity = Vec3{2.0f, 0.0f, 0.0f};
        Contact contact = HeadOn(Body(a), c.bodyB ? Body(b) : nullptr, c.restitution);
        EXPECT_EQ(contact.SeparatingVelocity(), -2.0f);
        const float total = contact.TotalInverseMass();
        contact.ResolveVelocity(total);
        EXPECT_EQ(Body(a)->velocity, c.afterA) << c.restitution << " " << c.massB;
        EXPECT_EQ(Body(b)->velocity, c.afterB) << c.restitution << " " << c.massB;
        // On the line of centres the angular part is zero.
        EXPECT_EQ(Body(a)->angularVelocity, Vec3{});
        EXPECT_EQ(Body(b)->angularVelocity, Vec3{});
    }
}

TEST_F(PhysicsTest, SeparatingOrSlidingContactsKeepVelocitiesButLosePenetration)
{
    const Vec3 velocities[] = {{-1.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}};
    for (const Vec3& v : velocities) {
        ClearPhysicsObjects();
        GameObject* a = MakeSphere(Vec3{}, 1.0f);
        GameObject* b = MakeSphere(Vec3{1.5f, 0.0f, 0.0f}, 1.0f);
        Body(a)->velocity = v;
        Contact contact = HeadOn(Body(a), Body(b), 1.0f);
        contact.ResolveVelocity(2.0f);
        EXPECT_EQ(Body(a)->velocity, v);
        EXPECT_EQ(Body(b)->velocity, Vec3{});
        contact.ResolveInterpenetration(2.0f);
        EXPECT_EQ(Pose(a)->position, (Vec3{-0.25f, 0.0f, 0.0f}));
        EXPECT_EQ(Pose(b)->position, (Vec3{1.75f, 0.0f, 0.0f}));
    }
}

TEST_F(PhysicsTest, PenetrationSplitByInverseMass)
{
    struct Case {
        float massA;
        float massB;
        bool bodyB;
        float moveA;  // along the normal
        float moveB;
    };
    const Case cases[] = {
        {1.0f, 1.0f, true, 0.25f, -0.25f},
        {1.0f, 3.0f, true, 0.375f, -0.125f},
        {1.0f, 0.0f, true, 0.5f, 0.0f},
        {2.0f, 1.0f, false, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        ClearPhysicsObjects();
        GameObject* a = MakeSphere(Vec3{}, 1.0f, c.massA);
        GameObject* b = MakeSphere(Vec3{1.5f, 0.0f, 0.0f}, 1.0f, c.massB);
        Contact contact = HeadOn(Body(a), c.bodyB ? Body(b) : nullptr, 1.0f);
        contact.ResolveInterpenetration(contact.TotalInverseMass());
        // The normal is (-1, 0, 0): bodyA moves toward -x.
        EXPECT_FLOAT_EQ(Pose(a)->position.x, -c.moveA);
        EXPECT_FLOAT_EQ(Pose(b)->position.x, 1.5f + c.moveB * -1.0f);
    }
}

TEST_F(PhysicsTest, ZeroNormalIsNotPushedApart)
{
    GameObject* a = MakeSphere(Vec3{}, 1.0f);
    GameObject* b = MakeSphere(Vec3{}, 1.0f);
    Body(a)->velocity = Vec3{1.0f, 0.0f, 0.0f};
    Contact contact = HeadOn(Body(a), Body(b), 1.0f);
    contact.normal = Vec3{};
    contact.penetration = 2.0f;
    EXPECT_EQ(contact.SeparatingVelocity(), 0.0f);
    contact.ResolveVelocity(2.0f);
    contact.ResolveInterpenetration(2.0f);
    EXPECT_EQ(Body(a)->velocity, (Vec3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Pose(a)->position, Vec3{});
    EXPECT_EQ(Pose(b)->position, Vec3{});
}

TEST_F(PhysicsTest, OffCentreHitSpinsUnlessLocked)
{
    for (bool locked : {false, true}) {
        ClearPhysicsObjects();
        GameObject* box = MakeObject();
        AttachPhysics(box, PhysicsDef{AttachBox, 1.0f, Vec3{2.0f, 2.0f, 0.0f}, Vec3{}, 0.0f, Vec3{}, Vec3{}, 1.0f,
                                      locked, Vec3{}});
        Pose(box)->Update(0.0f);
        GameObject* ball = MakeSphere(Vec3{-1.5f, 0.8f, 0.0f}, 1.0f);
        Body(ball)->velocity = Vec3{3.0f, 0.0f, 0.0f};
        Contact contact;
        contact.restitution = 1.0f;
        contact.normal = Vec3{-1.0f, 0.0f, 0.0f};
        contact.point = Vec3{-1.0f, 0.8f, 0.0f};
        contact.bodyA = Body(ball);
        contact.bodyB = Body(box);
        contact.ResolveVelocity(2.0f);
        // J = (-3, 0, 0); the box gets (r × J/8) through its inertia, r = box - point.
        EXPECT_NE(Body(box)->angularVelocity.z, 0.0f);
        Body(box)->Integrate();
        if (locked) {
            EXPECT_EQ(Body(box)->angularVelocity, Vec3{});
        } else {
            EXPECT_NE(Body(box)->angularVelocity.z, 0.0f);
        }
    }
}

// The angular part goes through the inverse of the world inverse inertia,
// whatever the mass: a body of mass 0 keeps the identity and still turns, a
// box of mass 12 and size (1, 2) turns with its inertia 5, not 1/5. A second
// contact in the same sub-step then sees the wall's spin at its point.
TEST_F(PhysicsTest, AngularPartUsesTheInertiaAndTurnsImmovableBodies)
{
    struct Case {
        float mass;
        Vec3 scale;
        float inertia;  // what GetWorldInertiaTensor gives on its diagonal
    };
    const Case cases[] = {{0.0f, {2.0f, 2.0f, 0.0f}, 1.0f}, {12.0f, {1.0f, 2.0f, 0.0f}, 5.0f}};
    for (const Case& c : cases) {
        ClearPhysicsObjects();
        GameObject* wall = MakeBody(AttachBox, Vec3{}, c.scale, c.mass);
        Body(wall)->Integrate();  // world inverse inertia = local × R
        EXPECT_NEAR(Body(wall)->GetWorldInertiaTensor().m[8], c.inertia, 1e-5f);
        GameObject* ball = MakeSphere(Vec3{-1.5f, 0.8f, 0.0f}, 1.0f);
        Body(ball)->velocity = Vec3{3.0f, 0.0f, 0.0f};
        Contact contact;
        contact.restitution = 1.0f;
        contact.normal = Vec3{-1.0f, 0.0f, 0.0f};
        contact.point = Vec3{-1.0f, 0.8f, 0.0f};
        contact.bodyA = Body(ball);
        contact.bodyB = Body(wall);
        const float total = contact.TotalInverseMass();
        contact.ResolveVelocity(total);
        // s = -3, j = 6 ÷ total; the wall gets inertia × ((wall - point) × J/8),
        // whose z is 0.8 × (-j / 8).
        const float j = 6.0f / total;
        EXPECT_NEAR(Body(wall)->angularVelocity.z, c.inertia * 0.8f * (-j / 8.0f), 1e-5f) << c.mass;
        EXPECT_EQ(Body(wall)->angularVelocity.x, 0.0f);
        if (c.mass == 0.0f) {
            EXPECT_EQ(Body(wall)->angularVelocity.z, -0.6f);
            EXPECT_EQ(Body(wall)->velocity, Vec3{});
            // A ball at rest on the lower half of the same face: there the
            // spinning wall's surface moves at ω × r = (-0.48, 0.6, 0), into
            // the ball, which is thrown off though the wall is immovable.
            Body(ball)->velocity = Vec3{};
            Pose(ball)->position = Vec3{-1.5f, -0.8f, 0.0f};
            contact.point = Vec3{-1.0f, -0.8f, 0.0f};
            EXPECT_FLOAT_EQ(contact.SeparatingVelocity(), -0.48f);
            contact.ResolveVelocity(contact.TotalInverseMass());
            EXPECT_FLOAT_EQ(Body(ball)->velocity.x, -0.96f);
        }
    }
}
