// Follow: riding on another object, and leaving with it.
#include "gameplay/actors/Follow.h"
#include "objects/Transform.h"
#include "tests/objects/ObjectTestHelpers.h"

namespace {

TEST_F(ObjectsTest, FollowRidesOnItsObjectAndGoesWhenItGoes)
{
    GameObject* leader = MakeObject("leader");
    GameObject* rider = MakeObject("rider");
    rider->AddComponent(new ScriptBox())->AddScript(new Follow(leader, Vec3(0.5f, 1.0f, 0.0f)));
    leader->GetComponent<Transform>()->position = Vec3(3.0f, -2.0f, 0.25f);
    ObjectManager& manager = GetObjectManager();
    manager.UpdateObjects(0.0085f);
    EXPECT_EQ(rider->GetComponent<Transform>()->position, Vec3(3.5f, -1.0f, 0.25f));

    // A dead leader still counts until the sweep; once it is gone, so is the rider.
    leader->alive = false;
    const uint32_t riderId = rider->id;
    manager.UpdateObjects(0.0085f);
    EXPECT_TRUE(rider->alive);
    manager.DestroyDeadObjects();
    manager.UpdateObjects(0.0085f);
    manager.DestroyDeadObjects();
    EXPECT_EQ(manager.GetObject(riderId), nullptr);
}

TEST_F(ObjectsTest, FollowFromTheRegistryFollowsNothingAndEndsItsObject)
{
    GameObject* rider = MakeObject("rider");
    Script* follow = rider->AddComponent(new ScriptBox())->AddScriptByName("follow");
    ASSERT_NE(follow, nullptr);
    EXPECT_FALSE(static_cast<Follow*>(follow)->followed.IsSet());
    GetObjectManager().UpdateObjects(0.0085f);
    EXPECT_FALSE(rider->alive);
}

}  // namespace
