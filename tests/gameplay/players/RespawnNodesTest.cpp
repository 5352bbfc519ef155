// Respawn nodes: where the four nodes sit, and how waiting objects are put on
// the free ones.
#include "tests/objects/ObjectTestHelpers.h"

#include "core/Random.h"
#include "gameplay/players/RespawnNodes.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"
#include "physics/Collider.h"
#include "physics/Contact.h"

#include <memory>
#include <set>
#include <utility>

namespace {

Vec3 PositionOf(const GameObject* object)
{
    return object->GetComponent<Transform>()->position;
}

CollisionCheckScript* CheckOf(const ObjectRef& node)
{
    // The node must still exist, since the reference's result is used without a null check.
    return node.Get()->GetScript<CollisionCheckScript>();
}

// Holds a manager whose nodes sit at the corners of a square from (-5, -5) to (5, 5) with radius
// 1. The tests queue objects, run one Update and read the positions, setting the nodes' touched
// flags by calling their collision script directly.
class RespawnNodesTest : public ObjectsTest {
protected:
    void SetUp() override
    {
        ObjectsTest::SetUp();
        // A fixed seed makes whatever is drawn from the shared generator repeat from run to run.
        SeedRandom(10);
        // Made after the base set-up because the manager creates its nodes as game objects.
        manager = std::make_unique<RespawnNodeManager>(Vec3(-5.0f, -5.0f, 0.0f), Vec3(5.0f, 5.0f, 0.0f), 1.0f);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the manager goes while what the base fixture
        // set up is still there.
        manager.reset();
        ObjectsTest::TearDown();
    }
    GameObject* Waiting(const char* name, Vec3 at)
    {
        GameObject* object = MakeObject(name);
        // The starting place is away from the nodes, so a later position shows whether the object
        // was moved.
        object->GetComponent<Transform>()->position = at;
        manager->Queue(object);
        return object;
    }
    std::unique_ptr<RespawnNodeManager> manager;
};

TEST_F(RespawnNodesTest, NodesAreGhostSpheresAtTheFourCorners)
{
    // The order matters to the tests below, which rely on node 0 being at (-5, -5) and node 3 at
    // (5, -5).
    const Vec3 corners[] = {{-5.0f, -5.0f, 0.0f}, {5.0f, 5.0f, 0.0f}, {-5.0f, 5.0f, 0.0f}, {5.0f, -5.0f, 0.0f}};
    for (int i = 0; i < RespawnNodeManager::NodeCount; ++i) {
        GameObject* node = manager->nodes[i].Get();
        ASSERT_NE(node, nullptr) << i;
        EXPECT_EQ(PositionOf(node), corners[i]) << i;
        const auto* sphere = node->GetComponent<VornPhysics::SphereCollider>();
        ASSERT_NE(sphere, nullptr) << i;
        EXPECT_TRUE(sphere->ghost);
        EXPECT_EQ(sphere->radius, 1.0f);
        ASSERT_NE(CheckOf(manager->nodes[i]), nullptr) << i;
        EXPECT_FALSE(CheckOf(manager->nodes[i])->touched);
    }

    // Made from a level file: all at the origin, of size 0.
    std::unique_ptr<Script> fromFile(CreateRespawnNodeManager());
    for (const ObjectRef& node : static_cast<RespawnNodeManager*>(fromFile.get())->nodes) {
        EXPECT_EQ(PositionOf(node.Get()), Vec3());
        EXPECT_EQ(node.Get()->GetComponent<VornPhysics::SphereCollider>()->radius, 0.0f);
    }
}

TEST_F(RespawnNodesTest, WithNobodyWaitingAnUpdateOnlyClearsTheFlags)
{
    for (const ObjectRef& node : manager->nodes) {
        VornPhysics::Contact contact;
        // An empty contact is enough: the flag is set without regard to which body touched the
        // node.
        CheckOf(node)->OnCollision(contact);
        EXPECT_TRUE(CheckOf(node)->touched);
    }
    GameObject* bystander = MakeObject("bystander");
    // This object was not queued, so the update has to leave it where it is.
    bystander->GetComponent<Transform>()->position = Vec3(3.0f, 3.0f, 0.0f);
    manager->Update(0.0085f);
    EXPECT_EQ(PositionOf(bystander), Vec3(3.0f, 3.0f, 0.0f));
    for (const ObjectRef& node : manager->nodes)
        EXPECT_FALSE(CheckOf(node)->touched);
}

TEST_F(RespawnNodesTest, FiveWaitingOnFourFreeNodesLeaveTheFirstQueuedAtTheOrigin)
{
    GameObject* first = Waiting("first", Vec3(9.0f, 9.0f, 0.0f));
    std::vector<GameObject*> later;
    for (const char* name : {"b", "c", "d", "e"})
        later.push_back(Waiting(name, Vec3(9.0f, 9.0f, 0.0f)));
    manager->Update(0.0085f);
    // Those queued last are served first, so with five objects and four nodes the first one is
    // left over. It goes to the origin and does not stay queued for a later update.
    EXPECT_EQ(PositionOf(first), Vec3());
    // Which object gets which node is left open. Four different spots in the set prove that no
    // node was given out twice.
    std::set<std::pair<float, float>> spots;
    for (const GameObject* object : later)
        spots.insert({PositionOf(object).x, PositionOf(object).y});
    EXPECT_EQ(spots, (std::set<std::pair<float, float>>{{-5.0f, -5.0f}, {5.0f, 5.0f}, {-5.0f, 5.0f}, {5.0f, -5.0f}}));
    EXPECT_TRUE(manager->waiting.empty());
}

TEST_F(RespawnNodesTest, ATouchedNodeIsPassedOverForOneUpdate)
{
    VornPhysics::Contact contact;
    // Leaves node 0 as the single free one. The later-queued b takes it and a ends at the origin.
    for (int i = 1; i < RespawnNodeManager::NodeCount; ++i)
        CheckOf(manager->nodes[i])->OnCollision(contact);
    GameObject* a = Waiting("a", Vec3(9.0f, 0.0f, 0.0f));
    GameObject* b = Waiting("b", Vec3(9.0f, 0.0f, 0.0f));
    manager->Update(0.0085f);
    EXPECT_EQ(PositionOf(b), Vec3(-5.0f, -5.0f, 0.0f));
    EXPECT_EQ(PositionOf(a), Vec3());

    // The flags were cleared: every node is free again.
    Waiting("c", Vec3(9.0f, 0.0f, 0.0f));
    GameObject* d = Waiting("d", Vec3(9.0f, 0.0f, 0.0f));
    manager->Update(0.0085f);
    // Any node will do here, since none of the four lies at the origin.
    EXPECT_NE(PositionOf(d), Vec3());
}

TEST_F(RespawnNodesTest, ObjectsAndNodesDestroyedElsewhereArePassedOver)
{
    GameObject* gone = Waiting("gone", Vec3());
    GameObject* stays = Waiting("stays", Vec3(9.0f, 0.0f, 0.0f));
    // Marked after queueing, so the queue still holds an entry for an object that is then
    // destroyed. The pointer must not be used after the sweep below.
    gone->alive = false;
    // Three nodes go; the last one is the only free one left.
    for (int i = 0; i < 3; ++i)
        manager->nodes[i].Get()->alive = false;
    GetObjectManager().DestroyDeadObjects();
    (void)stays;
    // Queued last and therefore served first: it takes node 3 at (5, -5), the one node left, and
    // "stays" falls back to the origin.
    GameObject* also = Waiting("also", Vec3(9.0f, 0.0f, 0.0f));
    manager->Update(0.0085f);
    EXPECT_EQ(PositionOf(also), Vec3(5.0f, -5.0f, 0.0f));
    EXPECT_EQ(PositionOf(stays), Vec3());
    // The entry of the destroyed object has to be dropped too, not kept for the next update.
    EXPECT_TRUE(manager->waiting.empty());
}

}  // namespace
