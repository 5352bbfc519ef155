// The sub-step as a whole: delivery to both objects, one contact at a time,
// handlers that change the world, missing bodies and the paused pass.
#include "PhysicsTestHelpers.h"
#include "game/MainLoop.h"

using namespace VornPhysics;

namespace {

// Stands in for the mouse picker: only its kind matters to the paused pass.
class PickerStandIn : public Component {
public:
    static constexpr ComponentType Type = ComponentType::MouseComponent;
    PickerStandIn() : Component(ComponentType::MouseComponent) {}
    void OnTrigger(TriggerPair& pair) override
    {
        (void)pair;
        ++triggers;
    }
    int triggers = 0;
};

// A component after the ScriptBox in the component order.
class CollisionRecorder : public Component {
public:
    static constexpr ComponentType Type = ComponentType::GivePoints;
    CollisionRecorder() : Component(ComponentType::GivePoints) {}
    void OnCollision(Contact& contact) override
    {
        (void)contact;
        ++collisions;
    }
    int collisions = 0;
};

}  // namespace

// A sphere pressed onto an immovable box by gravity touches it again in every
// sub-step: 15 OnCollision per frame on each side.
TEST_F(PhysicsTest, SphereRestingOnImmovableBoxGetsFifteenContactsPerFrame)
{
    GameObject* floor = MakeBody(AttachBox, Vec3{}, Vec3{10.0f, 2.0f, 0.0f}, 0.0f, 0.0f);
    GameObject* ball = MakeBody(AttachSphere, Vec3{0.0f, 1.5f, 0.0f}, Vec3{0.5f, 0.5f, 0.0f}, 1.0f, 0.0f);
    Body(ball)->acceleration = Vec3{0.0f, -20.0f, 0.0f};
    ContactProbe* floorProbe = AddProbe(floor);
    ContactProbe* ballProbe = AddProbe(ball);
    for (int frame = 0; frame < 3; ++frame) {
        floorProbe->collisions = 0;
        ballProbe->collisions = 0;
        RunPhysicsSubSteps();
        EXPECT_EQ(floorProbe->collisions, 15) << frame;
        EXPECT_EQ(ballProbe->collisions, 15) << frame;
    }
    // Each side gets its own body first; the normal is the same in both copies.
    EXPECT_EQ(ballProbe->last.bodyA, Body(ball));
    EXPECT_EQ(floorProbe->last.bodyA, Body(floor));
    EXPECT_EQ(floorProbe->last.bodyB, Body(ball));
    EXPECT_NEAR(ballProbe->last.normal.y, 1.0f, 1e-6f);
    EXPECT_NEAR(floorProbe->last.normal.y, 1.0f, 1e-6f);
    EXPECT_EQ(Pose(floor)->position, Vec3{});
    EXPECT_NEAR(Pose(ball)->position.y, 1.5f, 0.01f);
}

TEST_F(PhysicsTest, EveryComponentOfBothObjectsReceivesTheContact)
{
    GameObject* a = MakeSphere(Vec3{}, 1.0f);
    GameObject* b = MakeSphere(Vec3{1.5f, 0.0f, 0.0f}, 1.0f);
    ContactProbe* probe = AddProbe(a);
    auto* recorderA = a->AddComponent(new CollisionRecorder());
    auto* recorderB = b->AddComponent(new CollisionRecorder());
    PhysicsStep();
    EXPECT_EQ(probe->collisions, 1);
    EXPECT_EQ(recorderA->collisions, 1);
    EXPECT_EQ(recorderB->collisions, 1);
}

TEST_F(PhysicsTest, StepIntegratesThenResolves)
{
    GameObject* a = MakeSphere(Vec3{}, 1.0f);
    GameObject* b = MakeSphere(Vec3{1.9f, 0.0f, 0.0f}, 1.0f);
    Body(a)->velocity = Vec3{2.0f, 0.0f, 0.0f};
    PhysicsStep();
    // Equal masses, restitution 1: the velocities swap (after one damping).
    EXPECT_FLOAT_EQ(Body(a)->velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(Body(b)->velocity.x, 2.0f * DefaultDamping());
    // The overlap is gone and the matrices follow the positions.
    const float gap = Pose(b)->position.x - Pose(a)->position.x;
    EXPECT_NEAR(gap, 2.0f, 1e-5f);
    EXPECT_EQ(Pose(a)->matrix.translation, Pose(a)->position);
}

TEST_F(PhysicsTest, HandlerSeesEarlierResolutionAndCannotChangeItsRecord)
{
    GameObject* a = MakeSphere(Vec3{}, 1.0f);
    GameObject* b = MakeSphere(Vec3{1.5f, 0.0f, 0.0f}, 1.0f);
    Body(a)->velocity = Vec3{2.0f, 0.0f, 0.0f};
    ContactProbe* probe = AddProbe(a);
    probe->onCollision = [](Contact& copy) {
        copy.restitution = 100.0f;                       // the copy: no effect
        copy.bodyA->velocity = Vec3{-1.0f, 0.0f, 0.0f};  // the body itself: separating now
    };
    PhysicsStep();
    EXPECT_EQ(Body(a)->velocity, (Vec3{-1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Body(b)->velocity, Vec3{});
}

TEST_F(PhysicsTest, ContactWithMissingBodyTreatsThatSideAsImmovable)
{
    GameObject* ball = MakeSphere(Vec3{0.0f, 1.5f, 0.0f}, 1.0f);
    Body(ball)->velocity = Vec3{0.0f, -1.0f, 0.0f};
    GameObject* wall = MakeObject();  // a collider on an object without a body
    wall->AddComponent(MakeBoxCollider(Vec3{4.0f, 2.0f, 0.0f}, 1.0f));
    Pose(wall)->Update(0.0f);
    ContactProbe* ballProbe = AddProbe(ball);
    ContactProbe* wallProbe = AddProbe(wall);
    PhysicsStep();
    EXPECT_EQ(ballProbe->collisions, 1);
    EXPECT_EQ(ballProbe->last.bodyB, nullptr);
    EXPECT_EQ(wallProbe->collisions, 0);
    EXPECT_GT(Body(ball)->velocity.y, 0.0f);
    EXPECT_EQ(Pose(wall)->position, Vec3{});

    // The same with the body missing on the first side of the record.
    ClearPhysicsObjects();
    GameObject* bodiless = MakeObject();
    bodiless->AddComponent(MakeSphereCollider(1.0f, 1.0f));
    Pose(bodiless)->position = Vec3{0.0f, 1.5f, 0.0f};
    Pose(bodiless)->Update(0.0f);
    GameObject* box = MakeBody(AttachBox, Vec3{}, Vec3{4.0f, 2.0f, 0.0f});
    Body(box)->velocity = Vec3{0.0f, 1.0f, 0.0f};
    ContactProbe* boxProbe = AddProbe(box);
    PhysicsStep();
    EXPECT_EQ(boxProbe->collisions, 1);
    EXPECT_EQ(boxProbe->last.bodyA, Body(box));
    EXPECT_EQ(boxProbe->last.bodyB, nullptr);
    EXPECT_LT(Body(box)->velocity.y, 0.0f);
}

TEST_F(PhysicsTest, TwoImmovableBodiesAreDeliveredButNotResolved)
{
    GameObject* a = MakeBody(AttachSphere, Vec3{}, Vec3{1.0f, 1.0f, 0.0f}, 0.0f);
    GameObject* b = MakeBody(AttachSphere, Vec3{1.5f, 0.0f, 0.0f}, Vec3{1.0f, 1.0f, 0.0f}, 0.0f);
    ContactProbe* probeA = AddProbe(a);
    ContactProbe* probeB = AddProbe(b);
    PhysicsStep();
    EXPECT_EQ(probeA->collisions, 1);
    EXPECT_EQ(probeB->collisions, 1);
    EXPECT_EQ(Pose(a)->position, Vec3{});
    EXPECT_EQ(Pose(b)->position, (Vec3{1.5f, 0.0f, 0.0f}));
}

TEST_F(PhysicsTest, TriggersGoToBothObjectsEachWithItselfFirst)
{
    GameObject* a = MakeSphere(Vec3{}, 1.0f);
    GameObject* b = MakeSphere(Vec3{1.0f, 0.0f, 0.0f}, 1.0f);
    GetCollider(b)->ghost = true;
    ContactProbe* probeA = AddProbe(a);
    ContactProbe* probeB = AddProbe(b);
    PhysicsStep();
    EXPECT_EQ(probeA->collisions + probeB->collisions, 0);
    EXPECT_EQ(probeA->triggers, 1);
    EXPECT_EQ(probeB->triggers, 1);
    EXPECT_EQ(probeA->lastTrigger.self, a);
    EXPECT_EQ(probeA->lastTrigger.other, b);
    EXPECT_EQ(probeB->lastTrigger.self, b);
    EXPECT_EQ(probeB->lastTrigger.other, a);
}

// Handlers may add and kill objects and replace bodies while the contacts of
// the same sub-step are still being delivered.
TEST_F(PhysicsTest, HandlersMayChangeTheWorldDuringDelivery)
{
    GameObject* a = MakeSphere(Vec3{}, 1.0f);
    GameObject* b = MakeSphere(Vec3{1.5f, 0.0f, 0.0f}, 1.0f);
    GameObject* c = MakeSphere(Vec3{-1.5f, 0.0f, 0.0f}, 1.0f);
    ContactProbe* probe = AddProbe(a);
    int spawned = 0;
    probe->onCollision = [&](Contact&) {
        ++spawned;
        GameObject* made = MakeSphere(Vec3{30.0f, 0.0f, 0.0f}, 1.0f);
        made->alive = false;
        // Replacing the bodies of both neighbours deletes the old ones.
        AttachPhysics(b, PhysicsDef{AttachSphere, 1.0f, Vec3{1.0f, 1.0f, 0.0f}, Pose(b)->position, 0.0f, Vec3{}, Vec3{},
                                    1.0f, false, Vec3{}});
        AttachPhysics(c, PhysicsDef{AttachSphere, 1.0f, Vec3{1.0f, 1.0f, 0.0f}, Pose(c)->position, 0.0f, Vec3{}, Vec3{},
                                    1.0f, false, Vec3{}});
    };
    PhysicsStep();
    EXPECT_EQ(spawned, 2);
    for (const Contact& contact : ContactList()) {
        EXPECT_TRUE(contact.bodyB == nullptr || contact.bodyB == Body(a) || contact.bodyB == Body(b) ||
                    contact.bodyB == Body(c));
    }
    GetObjectManager().DestroyDeadObjects();
    PhysicsStep();
    EXPECT_EQ(spawned, 4);
}

TEST_F(PhysicsTest, PausedPassDeliversOnlyPairsWithAMousePicker)
{
    GameObject* target = MakeBody(AttachBox, Vec3{}, Vec3{4.0f, 4.0f, 0.0f});
    ContactProbe* targetProbe = AddProbe(target);
    GameObject* picker = MakeSphere(Vec3{0.5f, 0.5f, 0.0f}, 0.0f);
    GetCollider(picker)->ghost = true;
    auto* stand = picker->AddComponent(new PickerStandIn());
    // Two ghost-overlapping objects without a picker, and two solid ones.
    GameObject* ghostA = MakeSphere(Vec3{20.0f, 0.0f, 0.0f}, 1.0f);
    GameObject* ghostB = MakeSphere(Vec3{20.5f, 0.0f, 0.0f}, 1.0f);
    GetCollider(ghostA)->ghost = true;
    ContactProbe* ghostProbe = AddProbe(ghostB);
    GameObject* solidA = MakeSphere(Vec3{-20.0f, 0.0f, 0.0f}, 1.0f);
    MakeSphere(Vec3{-19.0f, 0.0f, 0.0f}, 1.0f);
    Body(solidA)->velocity = Vec3{1.0f, 0.0f, 0.0f};
    ContactProbe* solidProbe = AddProbe(solidA);

    PausedCollisionPass();
    EXPECT_EQ(targetProbe->triggers, 1);
    EXPECT_EQ(stand->triggers, 1);
    EXPECT_EQ(ghostProbe->triggers, 0);
    EXPECT_EQ(solidProbe->collisions, 0);
    EXPECT_EQ(Pose(solidA)->position, (Vec3{-20.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Body(solidA)->velocity, (Vec3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(ContactList().size(), 1u);  // found, never delivered or resolved
}

TEST_F(PhysicsTest, MouseObjectIsAGhostPoint)
{
    GameObject* mouse = GetObjectManager().GetMouseObject();
    auto* sphere = mouse->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->ghost);
    EXPECT_EQ(sphere->radius, 0.0f);
    EXPECT_EQ(sphere->broadPhaseSize, 0.0f);
    EXPECT_NE(Body(mouse), nullptr);
    // Outside the list: never integrated.
    Body(mouse)->velocity = Vec3{1.0f, 0.0f, 0.0f};
    const Vec3 before = Pose(mouse)->position;
    PhysicsStep();
    EXPECT_EQ(Pose(mouse)->position, before);
    Body(mouse)->velocity = Vec3{};
}

// The step rebuilds matrices inline; it must match Transform::Update exactly.
TEST_F(PhysicsTest, InlineMatrixRebuildMatchesTransformUpdate)
{
    const Quaternion orientations[] = {
        {1, 0, 0, 0}, {0.70710677f, 0, 0, 0.70710677f}, {0.3f, -0.5f, 0.7f, 0.1f}, {2.0f, 1.0f, -3.0f, 0.5f}};
    for (const Quaternion& q : orientations) {
        Transform viaUpdate;
        viaUpdate.orientation = q;
        viaUpdate.position = Vec3{1.5f, -2.0f, 3.25f};
        Transform viaStep;
        viaStep.orientation = q;
        viaStep.position = viaUpdate.position;
        viaUpdate.Update(0.0f);
        RebuildTransformMatrix(viaStep);
        EXPECT_EQ(viaStep.matrix, viaUpdate.matrix);
    }
}

TEST_F(PhysicsTest, SweepAskedForByAHandlerWaitsForTheStepToEnd)
{
    GameObject* a = MakeSphere(Vec3{}, 1.0f);
    GameObject* b = MakeSphere(Vec3{1.5f, 0.0f, 0.0f}, 1.0f);
    GetCollider(b)->ghost = true;
    ContactProbe* probeB = AddProbe(b);
    a->AddComponent(new ScriptBox());
    // a's trigger handler kills b and asks for a sweep; b still gets its call.
    struct Killer : public Script {
        GameObject* victim = nullptr;
        void OnTrigger(TriggerPair&) override
        {
            victim->alive = false;
            GetObjectManager().DestroyDeadObjects();
        }
        const char* GetName() const override { return "killer"; }
    };
    auto* killer = new Killer();
    killer->victim = b;
    a->GetComponent<ScriptBox>()->AddScript(killer);
    const uint32_t victimId = b->id;
    PhysicsStep();
    EXPECT_EQ(probeB->triggers, 1);
    EXPECT_EQ(GetObjectManager().GetObject(victimId), b);
    GetObjectManager().DestroyDeadObjects();
    EXPECT_EQ(GetObjectManager().GetObject(victimId), nullptr);
}
