// The engine's own bookkeeping, broken on purpose: each break stops the run
// with the invariant it broke, instead of going on with a wrong list.
#include "ObjectTestHelpers.h"
#include "core/Assert.h"
#include "objects/Transform.h"

namespace {

class InvariantsDeathTest : public ObjectsTest {
protected:
    void SetUp() override
    {
        // Skipping here returns before the base set-up, and the test body does not run. Without
        // the checks nothing would die, and each EXPECT_DEATH would fail.
        if (!BRINEWHIRL_ASSERTS_ON)
            GTEST_SKIP() << "invariants are not checked in this build";
        // In this style the child process starts the test again from its beginning, so the set-up
        // and the lines before EXPECT_DEATH run there as well.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ObjectsTest::SetUp();
    }
};

TEST_F(InvariantsDeathTest, ReleaseWithoutAHoldStops)
{
    EXPECT_DEATH(GetObjectManager().Release(), "invariant broken: holdDepth_ > 0");
}

TEST_F(InvariantsDeathTest, ADestructorThatKeepsAHoldStopsTheSweep)
{
    GameObject* object = MakeObject("keeps a hold");
    auto* script = new ProbeScript();
    script->onDestroy = [](ProbeScript&) { GetObjectManager().Hold(); };
    object->AddComponent(new ScriptBox())->AddScript(script);
    object->alive = false;
    // The pattern is a regular expression searched for in the error output; ".*" allows for other
    // text before this condition.
    EXPECT_DEATH(GetObjectManager().DestroyDeadObjects(), "invariant broken: .*holdDepth_ == 0");
    script->onDestroy = nullptr;  // this process sweeps it cleanly
}

TEST_F(InvariantsDeathTest, AComponentOfOneObjectGivenToAnotherStops)
{
    GameObject* first = MakeObject("first");
    GameObject* second = MakeObject("second");
    ScriptBox* box = first->AddComponent(new ScriptBox());
    // The box already has the first object as its owner, so a second owner is refused.
    EXPECT_DEATH(second->AddComponent(box), "invariant broken: component->owner == nullptr");
}

TEST_F(InvariantsDeathTest, AScriptInABoxOfNoObjectStops)
{
    ScriptBox loose;
    EXPECT_DEATH(loose.AddScript(new ProbeScript()), "invariant broken: owner != nullptr");
}

TEST_F(InvariantsDeathTest, AnObjectListedTwiceStops)
{
    GameObject* object = MakeObject("listed");
    // MakeObject has already listed the object and given it an id, so the id is no longer 0.
    EXPECT_DEATH(GetObjectManager().AddObject(object), "invariant broken: object->id == 0");
}

TEST_F(InvariantsDeathTest, AKindOutsideTheSlotsStops)
{
    const GameObject* object = MakeObject("slots");
    // The count is the first value past the last slot.
    const auto outside = static_cast<ComponentType>(ComponentTypeCount);
    EXPECT_DEATH(object->GetComponent(outside), "invariant broken: static_cast<size_t>\\(type\\) < ComponentTypeCount");
}

}  // namespace
