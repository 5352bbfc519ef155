// DeathTimer: lifetimes in game seconds.
#include <cmath>
#include <string>
#include <vector>

#include "gameplay/scoring/DeathTimer.h"
#include "gameplay/scoring/GivePoints.h"
#include "objects/LevelFile.h"
#include "tests/objects/ObjectTestHelpers.h"

namespace {

std::string Fixture(const char* name)
{
    return std::string(BRINEWHIRL_TEST_DIR) + "/objects/fixtures/" + name;
}

// Runs frames of object walk and sweep until the object is gone; returns the
// number of frames it lived (its last update included), or -1.
int FramesUntilGone(uint32_t id, float step, int limit)
{
    ObjectManager& manager = GetObjectManager();
    for (int frame = 1; frame <= limit; ++frame) {
        manager.UpdateObjects(step);
        manager.DestroyDeadObjects();
        if (manager.GetObject(id) == nullptr) {
            return frame;
        }
    }
    return -1;
}

}  // namespace

TEST_F(ObjectsTest, DeathTimerEndsItsObjectInTheUpdateThatReachesTheEndTime)
{
    struct Case {
        float endTime;
        float step;
        int frames;
    };
    const Case cases[] = {
        {0.0f, 0.0085f, 1},                   // ends in its first update
        {1.0f, 0.25f, 4},                     // reaching it exactly counts
        {1.1f, 0.25f, 5},   {0.0f, 0.0f, 1},  // a zero step still ends an end time of 0
        {0.5f, 0.0f, -1},                     // and never anything else
        {NAN, 0.25f, -1},                     // "nan" read from a file is never reached
    };
    for (const Case& c : cases) {
        GameObject* object = MakeObject("timed");
        object->AddComponent(new ScriptBox())->AddScript(new DeathTimer(c.endTime));
        EXPECT_EQ(FramesUntilGone(object->id, c.step, 10), c.frames) << c.endTime << " / " << c.step;
        ClearObjectList();
    }
}

TEST_F(ObjectsTest, DeathTimerCreatedByNameLastsThreeSeconds)
{
    Script* script = CreateScript("DeathTimer");
    ASSERT_NE(script, nullptr);
    auto* timer = static_cast<DeathTimer*>(script);
    EXPECT_EQ(timer->endTime, 3.0f);
    EXPECT_EQ(timer->timer, 0.0f);
    GameObject* object = MakeObject("timed");
    object->AddComponent(new ScriptBox())->AddScript(timer);
    // 3 game seconds at the normal step: gone in frame 353, not before.
    EXPECT_EQ(FramesUntilGone(object->id, 0.0085f, 400), 353);
}

TEST_F(ObjectsTest, DeathTimerEndTimeChangedWhileCountingKeepsTheCountedTime)
{
    GameObject* object = MakeObject("segment");
    auto* timer = new DeathTimer(3.0f);
    object->AddComponent(new ScriptBox())->AddScript(timer);
    EXPECT_EQ(FramesUntilGone(object->id, 0.25f, 2), -1);  // 0.5 s counted
    timer->endTime = 1.0f;
    EXPECT_EQ(FramesUntilGone(object->id, 0.25f, 10), 2);
}

TEST_F(ObjectsTest, DeathTimerLeavesAnObjectWithPointsInTheGame)
{
    GameObject* chest = MakeObject("chest");
    auto* points = chest->AddComponent(new GivePoints(5, true, 3));
    auto* timer = new DeathTimer(0.5f);
    chest->AddComponent(new ScriptBox())->AddScript(timer);
    EXPECT_EQ(FramesUntilGone(chest->id, 0.25f, 10), -1);
    EXPECT_TRUE(chest->alive);
    EXPECT_TRUE(points->broken);
    EXPECT_FLOAT_EQ(timer->timer, 2.5f);
}

TEST_F(ObjectsTest, DeathTimerReadsItsTimeFromALevelAndStartsFromZero)
{
    const std::vector<GameObject*> loaded = LoadLevel(Fixture("deathtimer.level").c_str());
    ASSERT_EQ(loaded.size(), 1u);
    auto* timer = loaded[0]->GetScript<DeathTimer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->endTime, 0.5f);
    EXPECT_EQ(timer->timer, 0.0f);
    EXPECT_EQ(timer->owner, loaded[0]);
    EXPECT_EQ(FramesUntilGone(loaded[0]->id, 0.25f, 10), 2);
}
