// Body integration in single precision, and what AttachPhysics builds.
#include <cmath>

#include "PhysicsTestHelpers.h"
#include "core/Serializer.h"
#include "support/TempDirHelper.h"

using VornPhysics::RigidBody;

TEST_F(PhysicsTest, DefaultDampingIsSquareRootOfPointNineNineSeven)
{
    // Compared exactly, to the last bit. The factor applies to one sub-step: 0.99849886 squared is
    // about 0.997, so two sub-steps keep 99.7 percent of the velocity.
    EXPECT_EQ(VornPhysics::DefaultDamping(), 0.99849886f);
}

// A lone body with default damping: the position step uses the velocity from
// before the damping; fifteen sub-steps keep about 0.9777 of the velocity.
TEST_F(PhysicsTest, LoneBodyOneAndFifteenSubSteps)
{
    struct Case {
        int steps;
        Vec3 velocity;
    };
    const Case cases[] = {
        {1, {1.0f, 0.0f, 0.0f}}, {1, {-3.0f, 2.0f, 0.5f}}, {15, {1.0f, 0.0f, 0.0f}}, {15, {-3.0f, 2.0f, 0.5f}}};
    for (const Case& c : cases) {
        // Bodies from the previous case are removed, so the body under test is alone again.
        ClearPhysicsObjects();
        GameObject* object = MakeBody(42, Vec3{}, Vec3{1.0f, 1.0f, 1.0f}, 1.0f, 1.0f, c.velocity);
        const float h = PhysicsSubStepTime();
        const float d = VornPhysics::DefaultDamping();
        Vec3 p;
        Vec3 v = c.velocity;
        // Repeats the integrator's arithmetic in the same order and in float, which is what lets
        // the results be compared with EXPECT_EQ. Position comes first: swapping the two lines
        // would move the body with the damped velocity.
        for (int n = 0; n < c.steps; ++n) {
            p += v * h;
            v *= d;
        }
        for (int n = 0; n < c.steps; ++n) {
            Body(object)->Integrate();
        }
        EXPECT_EQ(Pose(object)->position, p) << c.steps;
        EXPECT_EQ(Body(object)->velocity, v) << c.steps;
    }
    // The worked figure for fifteen sub-steps.
    float kept = 1.0f;
    for (int n = 0; n < 15; ++n) {
        kept *= VornPhysics::DefaultDamping();
    }
    // Fifteen factors of the square root of 0.997 make 0.997 to the power 7.5, about 0.97772.
    EXPECT_NEAR(kept, 0.9777f, 0.0001f);
}

TEST_F(PhysicsTest, OneSubStepAfterFirstMoveIsExact)
{
    GameObject* object = MakeBody(42, Vec3{}, Vec3{1.0f, 1.0f, 1.0f}, 1.0f, 1.0f, Vec3{2.0f, 0.0f, 0.0f});
    Body(object)->Integrate();
    // A sub-step is a third of the 0.0085 frame, about 0.0028333, so the body moves 2 × 0.0028333
    // = 0.0056667 and its velocity drops to about 1.997.
    const float h = 0.0085f * 0.33333334f;
    EXPECT_FLOAT_EQ(Pose(object)->position.x, 2.0f * h);
    EXPECT_FLOAT_EQ(Body(object)->velocity.x, 2.0f * 0.99849886f);
}

TEST_F(PhysicsTest, ForceIsAppliedWithoutTheStepAndCleared)
{
    GameObject* object = MakeBody(42, Vec3{}, Vec3{1.0f, 1.0f, 1.0f}, 2.0f);
    // Force 4 on mass 2 adds 4 × 0.5 = 2 to the velocity in one sub-step. Were it scaled by the
    // step, only about 0.0057 would arrive.
    Body(object)->forceTotal = Vec3{4.0f, 0.0f, 0.0f};
    Body(object)->Integrate();
    EXPECT_EQ(Body(object)->velocity.x, 2.0f * VornPhysics::DefaultDamping());
    // Forces last for one sub-step, so a lasting force has to be added again before the next
    // Integrate.
    EXPECT_EQ(Body(object)->forceTotal, Vec3{});
}

TEST_F(PhysicsTest, ImmovableBodyIgnoresForceButFollowsAcceleration)
{
    GameObject* object = MakeBody(42, Vec3{}, Vec3{1.0f, 1.0f, 1.0f}, 0.0f);
    RigidBody* body = Body(object);
    // Mass 0 stands for an immovable body and is stored as inverse mass 0, which avoids a division
    // by zero and cancels any force: 100 × 0 = 0.
    EXPECT_EQ(body->inverseMass, 0.0f);
    body->forceTotal = Vec3{100.0f, 0.0f, 0.0f};
    // Acceleration isn't multiplied by the inverse mass, so it must be left at zero for a body
    // that is meant to stay put.
    body->acceleration = Vec3{0.0f, -10.0f, 0.0f};
    body->Integrate();
    const float h = PhysicsSubStepTime();
    // Unlike force, acceleration is scaled by the step: -10 × 0.0028333 is about -0.0283, which
    // the damping then reduces slightly.
    EXPECT_EQ(body->velocity, (Vec3{0.0f, -10.0f * h, 0.0f} * VornPhysics::DefaultDamping()));
    EXPECT_EQ(Pose(object)->position, Vec3{});  // moved with the velocity from before
    body->Integrate();
    // The second sub-step uses the velocity gained in the first, so y is now about -0.00008.
    EXPECT_LT(Pose(object)->position.y, 0.0f);
}

TEST_F(PhysicsTest, RotationLockZeroesSpinAndKeepsOrientation)
{
    GameObject* object = MakeObject();
    // Starts with a spin of 5 and a turn of 0.3, so the checks can tell a spin that was zeroed
    // from one never given, and a kept orientation from a reset one.
    AttachPhysics(object, PhysicsDef{AttachSphere, 1.0f, Vec3{1.0f, 1.0f, 0.0f}, Vec3{}, 0.3f, Vec3{}, Vec3{}, 1.0f,
                                     true, Vec3{0.0f, 0.0f, 5.0f}});
    const Quaternion before = Pose(object)->orientation;
    for (int n = 0; n < 15; ++n) {
        // Set anew on each pass, because Integrate clears the torque even when rotation is locked;
        // otherwise it would pile up and act once the lock was lifted.
        Body(object)->torque = Vec3{0.0f, 0.0f, 3.0f};
        Body(object)->Integrate();
        EXPECT_EQ(Body(object)->angularVelocity, Vec3{});
        EXPECT_EQ(Body(object)->torque, Vec3{});
    }
    EXPECT_EQ(Pose(object)->orientation, before);
}

TEST_F(PhysicsTest, SpinTurnsAboutZAndTorqueIsNotScaledByStep)
{
    GameObject* object = MakeObject();
    // A sphere of this scale and mass would get inverse inertia 1 / (0.5 × 1 × 1²) = 2. The shape
    // value 42 keeps the identity instead, which the angular velocity check at the end relies on.
    AttachPhysics(object, PhysicsDef{static_cast<AttachShape>(42), 1.0f, Vec3{1.0f, 1.0f, 0.0f}, Vec3{}, 0.0f, Vec3{},
                                     Vec3{}, 1.0f, false, Vec3{0.0f, 0.0f, 2.0f}});
    RigidBody* body = Body(object);
    body->torque = Vec3{0.0f, 0.0f, 1.0f};
    body->Integrate();
    const float h = PhysicsSubStepTime();
    // q = (1, 0, 0, 0) + 0.5 (0, 0, 0, 2h), normalised.
    const float k = 0.5f * (2.0f * h);
    // The raw sum is slightly longer than 1, so it is scaled back to a unit quaternion; without
    // this the length would grow with every turning sub-step.
    const float scale = 1.0f / std::sqrt(1.0f + k * k);
    EXPECT_EQ(Pose(object)->orientation.r, scale);
    EXPECT_EQ(Pose(object)->orientation.k, k * scale);
    // Identity world inverse inertia: the whole torque lands, then damping.
    EXPECT_EQ(body->angularVelocity.z, (2.0f + 1.0f) * VornPhysics::DefaultDamping());
}

TEST_F(PhysicsTest, AttachPhysicsInertiaAndPose)
{
    // inverseInertia is the value expected on the whole diagonal. In the cases below, the sphere
    // has 0.5 × 2 × 0.5² = 0.25, hence 4; the box 12 × (1 + 4) / 12 = 5, hence 1/5, with its z of
    // 7 ignored. The assemblage follows the sphere's rule with x as radius. The last box has
    // inertia 0, which has no inverse, so the identity stays.
    struct Case {
        AttachShape shape;
        float mass;
        Vec3 scale;
        float inverseInertia;
    };
    // Sphere: I = 0.5 m r²; box: I = m (x² + y²) / 12; mass 0 keeps the identity.
    const Case cases[] = {{AttachSphere, 2.0f, {0.5f, 0.5f, 0.0f}, 4.0f},
                          {AttachBox, 12.0f, {1.0f, 2.0f, 7.0f}, 1.0f / 5.0f},
                          {AttachAssemblage, 2.0f, {0.5f, 1.0f, 1.0f}, 4.0f},
                          {AttachSphere, 0.0f, {0.5f, 0.5f, 0.0f}, 1.0f},
                          {AttachBox, 3.0f, {0.0f, 0.0f, 0.0f}, 1.0f}};
    for (const Case& c : cases) {
        GameObject* object = MakeObject();
        // An angle of pi about z is halved in the quaternion: k = sin(pi / 2) = 1 and i = 0, as
        // checked below.
        AttachPhysics(object, PhysicsDef{c.shape, 0.5f, c.scale, Vec3{1.0f, 2.0f, 3.0f}, 3.1415927f, Vec3{}, Vec3{},
                                         c.mass, false, Vec3{}});
        const Matrix33& local = Body(object)->localInverseInertia;
        EXPECT_FLOAT_EQ(local.m[0], c.inverseInertia) << c.shape << " " << c.mass;
        EXPECT_FLOAT_EQ(local.m[4], c.inverseInertia);
        EXPECT_FLOAT_EQ(local.m[8], c.inverseInertia);
        EXPECT_EQ(local.m[1], 0.0f);
        EXPECT_EQ(Pose(object)->position, (Vec3{1.0f, 2.0f, 3.0f}));
        // The graphics scale keeps its z, though the inertia takes no account of it.
        EXPECT_EQ(Pose(object)->graphicsScale, c.scale);
        EXPECT_FLOAT_EQ(Pose(object)->orientation.k, 1.0f);
        EXPECT_EQ(Pose(object)->orientation.i, 0.0f);
    }
}

TEST_F(PhysicsTest, AttachPhysicsBuildsFlatBoxAndSphere)
{
    GameObject* box = MakeBody(AttachBox, Vec3{}, Vec3{2.0f, 4.0f, 9.0f}, 1.0f, 0.25f);
    auto* collider = box->GetComponent<VornPhysics::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    // Half of 2 and 4, with z forced to 0 whatever the scale says (9 here), so the box is flat.
    EXPECT_EQ(collider->halfExtents, (Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(collider->restitution, 0.25f);
    EXPECT_EQ(collider->owner, box);

    GameObject* sphere = MakeBody(AttachSphere, Vec3{}, Vec3{0.75f, 3.0f, 0.0f});
    ASSERT_NE(sphere->GetComponent<VornPhysics::SphereCollider>(), nullptr);
    // The scale's x is the radius itself and isn't halved as for a box; y plays no part.
    EXPECT_EQ(sphere->GetComponent<VornPhysics::SphereCollider>()->radius, 0.75f);

    GameObject* compound = MakeBody(AttachAssemblage, Vec3{}, Vec3{1.0f, 1.0f, 0.0f}, 1.0f, 0.9f);
    ASSERT_NE(compound->GetComponent<VornPhysics::PrimitiveAssemblage>(), nullptr);
    // The restitution of 0.9 passed in doesn't reach an assemblage, which starts with 0.
    EXPECT_EQ(compound->GetComponent<VornPhysics::PrimitiveAssemblage>()->restitution, 0.0f);

    // A shape value that matches no collider still gives a body, so callers of GetCollider must
    // expect null on an object that moves.
    GameObject* bare = MakeBody(7, Vec3{}, Vec3{1.0f, 1.0f, 0.0f});
    EXPECT_NE(Body(bare), nullptr);
    EXPECT_EQ(GetCollider(bare), nullptr);
}

TEST_F(PhysicsTest, AttachPhysicsTwiceReplacesBodyAndCollider)
{
    // The collider lists are shared by all objects, so the checks count from these starting sizes
    // and not from zero.
    const size_t boxes = VornPhysics::BoxColliderList().size();
    const size_t spheres = VornPhysics::SphereColliderList().size();
    GameObject* object = MakeBody(AttachBox, Vec3{}, Vec3{1.0f, 1.0f, 0.0f});
    MakeBody(AttachBox, Vec3{}, Vec3{1.0f, 1.0f, 0.0f});  // a neighbour keeps its own
    EXPECT_EQ(VornPhysics::BoxColliderList().size(), boxes + 2);

    AttachPhysics(
        object, PhysicsDef{AttachBox, 1.0f, Vec3{3.0f, 3.0f, 0.0f}, Vec3{}, 0.0f, Vec3{}, Vec3{}, 5.0f, false, Vec3{}});
    // Still two: the old box left the list when it was replaced. A third entry would be a leftover
    // that collision code could still reach.
    EXPECT_EQ(VornPhysics::BoxColliderList().size(), boxes + 2);
    // The body is rebuilt too, not just the collider: mass 5 gives 1 / 5 = 0.2, and the scale of 3
    // gives a half extent of 1.5.
    EXPECT_EQ(Body(object)->inverseMass, 0.2f);
    EXPECT_EQ(object->GetComponent<VornPhysics::BoxCollider>()->halfExtents.x, 1.5f);

    // Another shape: the old box is deleted, the sphere takes over.
    AttachPhysics(object, PhysicsDef{AttachSphere, 1.0f, Vec3{2.0f, 2.0f, 0.0f}, Vec3{}, 0.0f, Vec3{}, Vec3{}, 1.0f,
                                     false, Vec3{}});
    EXPECT_EQ(object->GetComponent<VornPhysics::BoxCollider>(), nullptr);
    // Just the neighbour's box remains listed; the object now counts among the spheres.
    EXPECT_EQ(VornPhysics::BoxColliderList().size(), boxes + 1);
    EXPECT_EQ(VornPhysics::SphereColliderList().size(), spheres + 1);
    // GetCollider has to follow the change of shape and not go on returning the deleted box.
    EXPECT_EQ(GetCollider(object), object->GetComponent<VornPhysics::SphereCollider>());
    // Back to a box after an assemblage: only the box is left.
    AttachPhysics(object, PhysicsDef{AttachAssemblage, 1.0f, Vec3{2.0f, 2.0f, 0.0f}, Vec3{}, 0.0f, Vec3{}, Vec3{}, 1.0f,
                                     false, Vec3{}});
    EXPECT_EQ(object->GetComponent<VornPhysics::SphereCollider>(), nullptr);
    AttachPhysics(
        object, PhysicsDef{AttachBox, 1.0f, Vec3{2.0f, 2.0f, 0.0f}, Vec3{}, 0.0f, Vec3{}, Vec3{}, 1.0f, false, Vec3{}});
    // Whatever shape came before must go, an assemblage included, or the object would carry two
    // colliders and GetCollider's answer would be ambiguous.
    EXPECT_EQ(object->GetComponent<VornPhysics::PrimitiveAssemblage>(), nullptr);
    EXPECT_EQ(GetCollider(object), object->GetComponent<VornPhysics::BoxCollider>());
    EXPECT_EQ(VornPhysics::SphereColliderList().size(), spheres);
    EXPECT_EQ(VornPhysics::BoxColliderList().size(), boxes + 2);

    ClearPhysicsObjects();
    // Deleting the objects takes their colliders off the lists, so no pointer to a deleted
    // collider is left for the next test.
    EXPECT_EQ(VornPhysics::BoxColliderList().size(), boxes);
    EXPECT_EQ(VornPhysics::SphereColliderList().size(), spheres);
}

TEST_F(PhysicsTest, WorldInertiaTensorIsIdentityWhenSingular)
{
    GameObject* object = MakeBody(AttachSphere, Vec3{}, Vec3{0.5f, 0.5f, 0.0f}, 2.0f);
    RigidBody* body = Body(object);
    body->worldInverseInertia = Matrix33{};
    // Default construction gives the identity, so only the first diagonal entry differs: the
    // matrix can be inverted, and 1 / 4 = 0.25 comes back.
    body->worldInverseInertia.m[0] = 4.0f;
    EXPECT_EQ(body->GetWorldInertiaTensor().m[0], 0.25f);
    // A zero on the diagonal makes the determinant 0. No inverse exists, and the identity is
    // returned in place of a division by zero.
    body->worldInverseInertia.m[4] = 0.0f;
    EXPECT_EQ(body->GetWorldInertiaTensor(), Matrix33{});
    // Integration sets world = local × R.
    body->Integrate();
    // The local value is 1 / (0.5 × 2 × 0.5²) = 4. Since integration rebuilds the world matrix, a
    // value written into it by hand lasts only until the next Integrate.
    EXPECT_EQ(body->worldInverseInertia.m[0], 4.0f);
}

TEST_F(PhysicsTest, BodySavesAndLoadsBack)
{
    TestTempDir dir;
    const std::string path = dir.File("body.txt");
    GameObject* object = MakeObject();
    AttachPhysics(object, PhysicsDef{AttachSphere, 1.0f, Vec3{0.5f, 0.5f, 0.0f}, Vec3{}, 0.0f, Vec3{1.5f, -2.0f, 0.25f},
                                     Vec3{0.0f, -9.0f, 0.0f}, 4.0f, true, Vec3{0.0f, 0.0f, 3.0f}});
    RigidBody* body = Body(object);
    // These fields are changed by hand so that they differ from what a new body holds; a field
    // left out of the save would then show up below.
    body->forceTotal = Vec3{0.5f, 0.0f, 0.0f};
    body->damping = 0.75f;
    body->worldInverseInertia.m[4] = 2.0f;
    {
        Writer writer;
        ASSERT_TRUE(writer.Open(path));
        body->Serialize(writer);
        writer.Close();
    }
    Reader reader;
    ASSERT_TRUE(reader.Open(path));
    std::string first;
    std::string second;
    ASSERT_EQ(reader.ReadLine(first, second), ComponentHeaderLine);
    EXPECT_EQ(first, "RigidBody");
    // Built with zero vectors, no rotation lock and mass 1, so values that match the saved body
    // must have come from the file.
    RigidBody loaded(Vec3{}, Vec3{}, false, Vec3{}, 1.0f);
    loaded.Deserialize(reader);
    EXPECT_EQ(loaded.velocity, body->velocity);
    EXPECT_EQ(loaded.acceleration, body->acceleration);
    EXPECT_EQ(loaded.forceTotal, body->forceTotal);
    // Mass itself isn't what the body keeps: mass 4 is held as inverse mass 0.25 and has to
    // survive the round trip in that form.
    EXPECT_EQ(loaded.inverseMass, 0.25f);
    EXPECT_EQ(loaded.damping, 0.75f);
    EXPECT_EQ(loaded.angularVelocity, body->angularVelocity);
    EXPECT_EQ(loaded.localInverseInertia, body->localInverseInertia);
    EXPECT_EQ(loaded.worldInverseInertia, body->worldInverseInertia);
    EXPECT_TRUE(loaded.rotationLocked_);
    // Force generators don't come back with the body, so whoever loads it has to attach them
    // again.
    EXPECT_TRUE(loaded.generators.empty());
    EXPECT_EQ(loaded.savedDamping, 0.0f);  // not saved
}

namespace {

// The object's whole saved text: pose, body and collider.
std::string SavedObjectText(GameObject* object, const TestTempDir& dir)
{
    // One path serves all calls with the same dir, so a later save replaces the earlier file. The
    // text is returned by value and stays usable.
    const std::string path = dir.File("object.txt");
    Writer writer;
    if (!writer.Open(path))
        return "";
    object->Serialize(writer);
    writer.Close();
    return ReadTestFile(path);
}

}  // namespace

TEST_F(PhysicsTest, PhysicsDefMatchesTheSpelledOutForm)
{
    TestTempDir dir;
    // The defaults are the usual actor: sphere, restitution 1, scale (1, 1, 0), at rest, mass 1.
    GameObject* byDefault = AttachPhysics(MakeObject(), PhysicsDef{});
    // Positional values depend on the order of PhysicsDef's fields. Several neighbours are Vec3,
    // so swapping two of them would still compile but exchange, say, velocity and acceleration.
    GameObject* spelled = AttachPhysics(MakeObject(), PhysicsDef{AttachSphere, 1.0f, Vec3{1.0f, 1.0f, 0.0f}, Vec3{},
                                                                 0.0f, Vec3{}, Vec3{}, 1.0f, false, Vec3{}});
    EXPECT_EQ(SavedObjectText(byDefault, dir), SavedObjectText(spelled, dir));
    EXPECT_NE(byDefault->GetComponent<VornPhysics::SphereCollider>(), nullptr);

    PhysicsDef def;
    // Assigned by name, with values unlike the defaults, so that the comparison with the
    // positional form below catches a field that sits in another place.
    def.shape = AttachBox;
    def.restitution = 0.25f;
    def.scale = Vec3{1.0f, 2.0f, 7.0f};
    def.position = Vec3{3.0f, -4.0f, 1.0f};
    def.angle = 0.5f;
    def.velocity = Vec3{1.5f, 0.0f, 0.0f};
    def.acceleration = Vec3{0.0f, -9.0f, 0.0f};
    def.mass = 12.0f;
    def.rotationLocked = true;
    def.angularVelocity = Vec3{0.0f, 0.0f, 2.0f};
    GameObject* fromDef = AttachPhysics(MakeObject(), def);
    GameObject* fromArguments = AttachPhysics(
        MakeObject(), PhysicsDef{AttachBox, 0.25f, Vec3{1.0f, 2.0f, 7.0f}, Vec3{3.0f, -4.0f, 1.0f}, 0.5f,
                                 Vec3{1.5f, 0.0f, 0.0f}, Vec3{0.0f, -9.0f, 0.0f}, 12.0f, true, Vec3{0.0f, 0.0f, 2.0f}});
    const std::string text = SavedObjectText(fromDef, dir);
    EXPECT_EQ(text, SavedObjectText(fromArguments, dir));
    EXPECT_NE(text.find("BoxCollider"), std::string::npos) << text;
    // The mass of 12 and the scale reach the inertia: 12 × (1² + 2²) / 12 = 5, so the inverse is
    // 1/5.
    EXPECT_FLOAT_EQ(Body(fromDef)->localInverseInertia.m[0], 1.0f / 5.0f);
    // With no object there is nothing to attach to; the call returns null, so its result can't be
    // used unchecked where the object may be missing.
    EXPECT_EQ(AttachPhysics(nullptr, def), nullptr);
}
