// Collider makers, broad-phase sizes, the group table and loading from text.
#include "PhysicsTestHelpers.h"
#include "core/Serializer.h"
#include "objects/ComponentFactory.h"
#include "support/TempDirHelper.h"

using namespace VornPhysics;

// Checks the makers against hand-worked sizes and compares list lengths relative to a count taken
// first, so colliders already in the shared lists do not matter.
TEST_F(PhysicsTest, MakersSetSizesAndEnterLists)
{
    const size_t boxes = BoxColliderList().size();
    // The maker stores half the given size, (2, 4, 0) to (1, 2, 0), and takes the broad-phase size
    // as the length of those half extents: √(1 + 4) = 2.236068.
    BoxCollider* box = MakeBoxCollider(Vec3{2.0f, 4.0f, 0.0f}, 0.5f);
    EXPECT_EQ(box->halfExtents, (Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(box->broadPhaseSize, 2.236068f);
    EXPECT_EQ(box->shapeType, ShapeBox);
    EXPECT_EQ(box->collisionGroup, 1);
    EXPECT_FALSE(box->ghost);
    EXPECT_EQ(BoxColliderList().size(), boxes + 1);
    // Deleting the collider must also take it out of the list; otherwise the list would keep a
    // dangling pointer.
    delete box;
    EXPECT_EQ(BoxColliderList().size(), boxes);

    SphereCollider* sphere = MakeSphereCollider(0.75f, 2.0f);
    EXPECT_EQ(sphere->broadPhaseSize, 0.75f);
    EXPECT_EQ(sphere->shapeType, ShapeSphere);
    EXPECT_EQ(SphereColliderList().back(), sphere);
    delete sphere;
}

TEST_F(PhysicsTest, FactoryCreatesPhysicsComponents)
{
    const size_t boxes = BoxColliderList().size();
    GameObject* object = MakeObject();
    // The cast is unchecked, so the name passed here and the type cast to must agree. The ASSERT
    // below ends the test before a null result is dereferenced.
    auto* box = static_cast<BoxCollider*>(object->AddComponent("BoxCollider"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxColliderList().size(), boxes + 1);
    EXPECT_EQ(box->halfExtents, Vec3{});
    EXPECT_EQ(box->broadPhaseSize, 0.0f);
    EXPECT_EQ(box->restitution, 1.0f);

    auto* sphere = static_cast<SphereCollider*>(object->AddComponent("SphereCollider"));
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->radius, 1.0f);
    EXPECT_EQ(sphere->broadPhaseSize, 1.0f);
    EXPECT_EQ(sphere->restitution, 1.0f);

    auto* body = static_cast<RigidBody*>(object->AddComponent("RigidBody"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->inverseMass, 1.0f);
    EXPECT_EQ(body->damping, DefaultDamping());
    EXPECT_FALSE(body->rotationLocked_);
    // An assemblage cannot be made by name: the call gives null. Other tests attach one as a ready
    // object instead.
    EXPECT_EQ(object->AddComponent("PrimitiveAssemblage"), nullptr);
}

TEST_F(PhysicsTest, AssemblageBroadPhaseSizeGrowsWithMargin)
{
    GameObject* object = MakeBody(AttachAssemblage, Vec3{}, Vec3{1.0f, 1.0f, 0.0f});
    auto* compound = object->GetComponent<PrimitiveAssemblage>();
    EXPECT_EQ(compound->broadPhaseSize, 0.0f);
    // The offset has length 5 and the part's half extents (1, 1, 0) have length 1.414213, together
    // 6.414213. That is beyond the current size of 0, so the size becomes this reach plus a margin
    // of 4.
    compound->AddBoxPart(Vec3{2.0f, 2.0f, 0.0f}, Vec3{3.0f, 4.0f, 0.0f}, 0.0f);
    EXPECT_EQ(compound->broadPhaseSize, 10.414213f);
    // Offset length + part size of 10 lies in the margin; 11 raises it to 15.
    compound->AddBoxPart(Vec3{0.0f, 0.0f, 0.0f}, Vec3{10.0f, 0.0f, 0.0f}, 0.0f);
    EXPECT_EQ(compound->broadPhaseSize, 10.414213f);
    // The reach of 11 exceeds 10.414213, so the size is set to 11 + 4 = 15. The angle is in
    // degrees and does not affect the size.
    compound->AddBoxPart(Vec3{0.0f, 0.0f, 0.0f}, Vec3{11.0f, 0.0f, 0.0f}, 90.0f);
    EXPECT_EQ(compound->broadPhaseSize, 15.0f);

    const BoxPart& turned = compound->boxParts[2];
    // A turn of 90 degrees about z is stored as a half-angle quaternion: r = cos 45° and k = sin
    // 45°, both 0.70710677.
    EXPECT_EQ(turned.rotation.r, 0.70710677f);
    EXPECT_EQ(turned.rotation.k, 0.70710677f);
    EXPECT_TRUE(turned.box.hasOffset);
    EXPECT_EQ(turned.box.owner, object);
    EXPECT_EQ(GetCollider(object), compound);
}

// Colliders are added from the least to the most preferred kind, so each addition must change the
// answer while the earlier ones stay attached. An object without a collider gives null.
TEST_F(PhysicsTest, GetColliderPrefersAssemblageThenSphereThenBox)
{
    GameObject* object = MakeObject();
    EXPECT_EQ(GetCollider(object), nullptr);
    auto* box = object->AddComponent(MakeBoxCollider(Vec3{1.0f, 1.0f, 0.0f}, 1.0f));
    EXPECT_EQ(GetCollider(object), box);
    auto* sphere = object->AddComponent(MakeSphereCollider(1.0f, 1.0f));
    EXPECT_EQ(GetCollider(object), sphere);
    auto* compound = object->AddComponent(new PrimitiveAssemblage());
    EXPECT_EQ(GetCollider(object), compound);
}

TEST_F(PhysicsTest, GroupTableSkipsOnlyGroupZeroWithItself)
{
    const uint8_t* table = CollisionGroupMatrix();
    int zeros = 0;
    // The table is 15 × 15 = 225 bytes, one for each pair of groups 0 to 14. A zero byte means the
    // pair is skipped.
    for (int n = 0; n < 225; ++n) {
        zeros += table[n] == 0 ? 1 : 0;
    }
    EXPECT_EQ(zeros, 1);
    EXPECT_EQ(table[0], 0);
    EXPECT_FALSE(GroupsCollide(0, 0));
    EXPECT_TRUE(GroupsCollide(0, 1));
    EXPECT_TRUE(GroupsCollide(14, 14));
    // Out-of-range groups are clamped, never read past the table.
    EXPECT_FALSE(GroupsCollide(-5, 0));
    // 99 is clamped to 14, and the pair 14 and 0 collides. In the check before, -5 became 0, which
    // gave the one skipped pair.
    EXPECT_TRUE(GroupsCollide(99, 0));
}

TEST_F(PhysicsTest, SetCollisionGroupClamps)
{
    SphereCollider sphere(false);
    // A group within 0 to 14 is stored as given; -3 ends at the low bound 0 and 40 at the high
    // bound 14.
    sphere.SetCollisionGroup(7);
    EXPECT_EQ(sphere.collisionGroup, 7);
    sphere.SetCollisionGroup(-3);
    EXPECT_EQ(sphere.collisionGroup, 0);
    sphere.SetCollisionGroup(40);
    EXPECT_EQ(sphere.collisionGroup, 14);
}

TEST_F(PhysicsTest, CollidersSaveAndLoadBack)
{
    TestTempDir dir;
    const std::string path = dir.File("colliders.txt");
    BoxCollider box(false);
    box.halfExtents = Vec3{1.5f, 2.0f, 0.0f};
    box.broadPhaseSize = 2.5f;
    box.restitution = 0.5f;
    box.ghost = true;
    box.collisionGroup = 6;
    SphereCollider sphere(false);
    sphere.radius = 0.25f;
    sphere.broadPhaseSize = 0.25f;
    {
        Writer writer;
        ASSERT_TRUE(writer.Open(path));
        box.Serialize(writer);
        sphere.Serialize(writer);
        // The writer is closed before the reader opens the same path, so that all the text is in
        // the file by then.
        writer.Close();
    }
    Reader reader;
    ASSERT_TRUE(reader.Open(path));
    std::string first;
    std::string second;
    // Deserialize expects the header line to have been read already. The caller takes the
    // component name from it to know which type to load, here the box, which was written first.
    ASSERT_EQ(reader.ReadLine(first, second), ComponentHeaderLine);
    EXPECT_EQ(first, "BoxCollider");
    BoxCollider loadedBox(false);
    loadedBox.Deserialize(reader);
    EXPECT_EQ(loadedBox.halfExtents, box.halfExtents);
    EXPECT_EQ(loadedBox.broadPhaseSize, 2.5f);
    EXPECT_EQ(loadedBox.restitution, 0.5f);
    EXPECT_TRUE(loadedBox.ghost);
    EXPECT_EQ(loadedBox.collisionGroup, 6);
    // Deserialize stops before the closing line. Without this read, the next header check would
    // get that line instead of the sphere's header.
    reader.ReadLine(first, second);  // the box's closing line
    ASSERT_EQ(reader.ReadLine(first, second), ComponentHeaderLine);
    EXPECT_EQ(first, "SphereCollider");
    SphereCollider loadedSphere(false);
    loadedSphere.Deserialize(reader);
    EXPECT_EQ(loadedSphere.radius, 0.25f);
    EXPECT_EQ(loadedSphere.shapeType, ShapeSphere);
}

// Broken files: groups outside the table and negative sizes are clamped.
TEST_F(PhysicsTest, LoadingClampsGroupsAndNegativeSizes)
{
    TestTempDir dir;
    const std::string path = dir.File("broken.txt");
    // The sphere's fields come first and the box's follow in the same block. One reader serves
    // both, so the box must be loaded second, from where the sphere stopped.
    WriteTestFile(path, "{\n"
                        "\tsize: -4\n\ttype: 0\n\trestitution: 1\n\tghost: false\n\tcollision group: 99\n"
                        "\tradius: -2\n"
                        "\tsize: 3\n\ttype: 1\n\trestitution: 1\n\tghost: false\n\tcollision group: -7\n"
                        "\tComponent: \"Vec3\" {\n\t\tx_: -1\n\t\ty_: 2\n\t\tz_: -0.5\n\t}\n"
                        "}\n");
    Reader reader;
    ASSERT_TRUE(reader.Open(path));
    SphereCollider sphere(false);
    sphere.Deserialize(reader);
    EXPECT_EQ(sphere.broadPhaseSize, 0.0f);
    EXPECT_EQ(sphere.collisionGroup, 14);
    EXPECT_EQ(sphere.radius, 0.0f);
    BoxCollider box(false);
    box.Deserialize(reader);
    EXPECT_EQ(box.collisionGroup, 0);
    // Each component is clamped by itself: (-1, 2, -0.5) becomes (0, 2, 0), leaving the valid y as
    // it was.
    EXPECT_EQ(box.halfExtents, (Vec3{0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(box.shapeType, ShapeSphere);  // kept as read; the tests use the real kind
    EXPECT_EQ(box.GetShapeType(), ShapeBox);
}
