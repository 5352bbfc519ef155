// ObjectManager: ids, lookup, the object walk, the sweep and the depth sort.
#include <string>
#include <vector>

#include "ObjectTestHelpers.h"
#include "objects/Transform.h"

namespace {

// Reuses the object's ScriptBox when there is one, so repeated calls on one object stack their
// probes in a single box, in call order. The box takes over the new probe and deletes it with
// itself. The returned pointer is borrowed and dies in the sweep that deletes the object.
ProbeScript* AddProbe(GameObject* object)
{
    ScriptBox* box = object->GetComponent<ScriptBox>();
    if (box == nullptr) {
        box = object->AddComponent(new ScriptBox());
    }
    auto* probe = new ProbeScript();
    box->AddScript(probe);
    return probe;
}

// Gives the names in list order, so tests can check order as well as membership. The names are
// copied and stay usable after a later sweep.
std::vector<std::string> ListedNames()
{
    std::vector<std::string> names;
    for (GameObject* object : GetObjectManager().GetObjects()) {
        names.push_back(object->name);
    }
    return names;
}

}  // namespace

TEST_F(ObjectsTest, IdsCountUpAndAreNeverGivenAgain)
{
    ObjectManager& manager = GetObjectManager();
    // The manager is shared between tests and may have handed out ids already, so the expected ids
    // are counted from this value, not from zero.
    const uint32_t before = manager.GetLastId();
    GameObject* a = MakeObject("a");
    GameObject* b = MakeObject("b");
    EXPECT_EQ(a->id, before + 1);
    EXPECT_EQ(b->id, before + 2);
    EXPECT_EQ(manager.GetObject(a->id), a);

    const uint32_t goneId = a->id;
    a->alive = false;
    manager.DestroyDeadObjects();
    EXPECT_EQ(manager.GetObject(goneId), nullptr);
    EXPECT_EQ(manager.GetObject(b->id), b);
    // The third object gets before + 3 although the id before + 1 is free again: a swept id leaves
    // a gap.
    EXPECT_EQ(MakeObject("c")->id, before + 3);
    // Id 0 finds nothing, although the permanent mouse and camera objects carry that id.
    EXPECT_EQ(manager.GetObject(0), nullptr);
    EXPECT_EQ(manager.GetObject(before + 1000), nullptr);
}

TEST_F(ObjectsTest, FindObjectByNameTakesTheFirstLivingExactMatch)
{
    ObjectManager& manager = GetObjectManager();
    // An object with an empty name is listed on purpose: the search for "" below must still find
    // nothing.
    MakeObject("");
    GameObject* first = MakeObject("Player1");
    GameObject* second = MakeObject("Player1");
    MakeObject("player1");

    struct Case {
        const char* name;
        GameObject* expected;
    };
    const Case cases[] = {
        {"Player1", first}, {"Player", nullptr}, {"Player1 ", nullptr}, {"", nullptr}, {"nobody", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager.FindObjectByName(c.name), c.expected) << '"' << c.name << '"';
    }
    first->alive = false;  // dead but not yet swept
    EXPECT_EQ(manager.FindObjectByName("Player1"), second);
    second->alive = false;
    // The object "player1" is still alive here, so a null result also shows that upper and lower
    // case are told apart.
    EXPECT_EQ(manager.FindObjectByName("Player1"), nullptr);
}

TEST_F(ObjectsTest, WalkUpdatesObjectsAppendedDuringItWithTheSameStep)
{
    ObjectManager& manager = GetObjectManager();
    GameObject* spawner = MakeObject("spawner");
    ProbeScript* spawnerProbe = AddProbe(spawner);
    ProbeScript* spawned = nullptr;
    spawnerProbe->onUpdate = [&](ProbeScript& self) {
        // Without this guard a later walk would spawn another batch and point spawned at a newer
        // probe.
        if (self.updates == 1) {
            // Enough appends to make the vector grow under the walk.
            for (int i = 0; i < 64; ++i) {
                MakeObject("filler");
            }
            spawned = AddProbe(MakeObject("spawned"));
        }
    };
    manager.UpdateObjects(0.0085f);
    ASSERT_NE(spawned, nullptr);
    // The new object stands behind 64 fillers added in the same walk, so the walk has to look at
    // the current list size at each step and must not keep iterators across an update.
    EXPECT_EQ(spawned->updates, 1);
    EXPECT_FLOAT_EQ(spawned->lastDt, 0.0085f);
}

TEST_F(ObjectsTest, DeadObjectIsStillUpdatedUntilTheSweep)
{
    ObjectManager& manager = GetObjectManager();
    GameObject* killer = MakeObject("killer");
    GameObject* victim = MakeObject("victim");
    ProbeScript* victimProbe = AddProbe(victim);
    // The killer is listed before the victim, so the victim is already marked dead when its turn
    // comes. Its one update shows that the walk does not skip dead objects.
    AddProbe(killer)->onUpdate = [&](ProbeScript&) { victim->alive = false; };
    manager.UpdateObjects(0.0085f);
    EXPECT_EQ(victimProbe->updates, 1);
    manager.DestroyDeadObjects();
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"killer"});
}

TEST_F(ObjectsTest, SweepAsksDuringTheWalkAreIgnored)
{
    ObjectManager& manager = GetObjectManager();
    GameObject* self = MakeObject("self");
    ProbeScript* probe = AddProbe(self);
    probe->onUpdate = [&](ProbeScript&) {
        self->alive = false;
        GetObjectManager().DestroyDeadObjects();  // must not delete the object being updated
        // The probe belongs to the object just marked dead. This write, and the running hook
        // itself, stay valid only because the sweep request above did nothing.
        probe->value = 1;
    };
    manager.UpdateObjects(0.0085f);
    EXPECT_EQ(probe->value, 1);
    EXPECT_EQ(manager.ObjectCount(), 1u);
    manager.DestroyDeadObjects();
    EXPECT_EQ(manager.ObjectCount(), 0u);
}

// Destructors that run in the sweep create objects and kill objects before
// and after their own place in the list.
TEST_F(ObjectsTest, SweepSurvivesDestructorsThatCreateAndKill)
{
    ObjectManager& manager = GetObjectManager();
    GameObject* early = MakeObject("early");
    GameObject* dying = MakeObject("dying");
    GameObject* late = MakeObject("late");
    MakeObject("bystander");

    // The hook runs inside the probe's destructor, while the sweep is deleting this object. The
    // list order early, dying, late, bystander decides which of the marks below take effect in the
    // same pass.
    AddProbe(dying)->onDestroy = [&](ProbeScript&) {
        early->alive = false;  // earlier in the list: next sweep
        late->alive = false;   // later: this sweep
        for (int i = 0; i < 40; ++i) {
            MakeObject("child");  // appended while the sweep runs
        }
        GetObjectManager().DestroyDeadObjects();  // nested ask: nothing happens
    };
    int lateDestroyed = 0;
    AddProbe(late)->onDestroy = [&](ProbeScript&) {
        ++lateDestroyed;
        GameObject* orphan = MakeObject("orphan");
        orphan->alive = false;  // dead on arrival, behind the sweep: goes in the same pass
    };

    dying->alive = false;
    manager.DestroyDeadObjects();
    // One call shows that the mark set during the sweep was picked up and that the object was not
    // deleted twice.
    EXPECT_EQ(lateDestroyed, 1);
    std::vector<std::string> names = ListedNames();
    // Four objects less dying and late leave two, and 40 children make 42. The orphan was added
    // and removed within the pass, so it does not count.
    ASSERT_EQ(names.size(), 42u);
    EXPECT_EQ(names[0], "early");
    EXPECT_EQ(names[1], "bystander");
    EXPECT_EQ(names[2], "child");
    EXPECT_EQ(manager.FindObjectByName("orphan"), nullptr);

    manager.DestroyDeadObjects();
    EXPECT_EQ(manager.ObjectCount(), 41u);
    EXPECT_EQ(manager.FindObjectByName("early"), nullptr);
}

// A destructor that restarts: kills everything and builds new objects.
TEST_F(ObjectsTest, SweepSurvivesADestructorThatRestarts)
{
    ObjectManager& manager = GetObjectManager();
    for (int i = 0; i < 5; ++i) {
        MakeObject("old");
    }
    GameObject* title = MakeObject("title");
    for (int i = 0; i < 5; ++i) {
        MakeObject("old");
    }
    AddProbe(title)->onDestroy = [](ProbeScript&) {
        ObjectManager& objects = GetObjectManager();
        for (size_t i = 0; i < objects.ObjectCount(); ++i) {
            objects.ObjectAt(i)->alive = false;
        }
        // The new objects come after the kill loop. Added before it, they would be marked dead as
        // well and the last check would find an empty list.
        for (int i = 0; i < 3; ++i) {
            GameObject* fresh = new GameObject();
            fresh->name = "arena";
            objects.AddObject(fresh);
        }
    };
    // The list holds 5 + 1 + 5 = 11 objects. The sweep removes the title and the five behind it,
    // which leaves five dead ones in front plus three new ones, 8 in total.
    title->alive = false;
    manager.DestroyDeadObjects();
    // The five before the title were passed already and go next time.
    EXPECT_EQ(manager.ObjectCount(), 8u);
    manager.DestroyDeadObjects();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"arena", "arena", "arena"}));
}

TEST_F(ObjectsTest, DepthSortIsStableAndOnlyWhenNeeded)
{
    struct Case {
        std::vector<float> depths;
        std::vector<std::string> expected;
    };
    // Objects are named by their creation index. In the third case the two at depth -1 (1 and 3)
    // come first, then 4 at depth 2, then 0 and 2 at depth 3; equal depths keep their creation
    // order.
    const Case cases[] = {
        {{5, 1, 5}, {"1", "0", "2"}},
        {{0, 0, 0, 0}, {"0", "1", "2", "3"}},
        {{3, -1, 3, -1, 2}, {"1", "3", "4", "0", "2"}},
    };
    ObjectManager& manager = GetObjectManager();
    for (const Case& c : cases) {
        // Each case needs an empty list so that its names start again at "0". The objects of the
        // last case stay listed for the check after the loop.
        ClearObjectList();
        for (size_t i = 0; i < c.depths.size(); ++i) {
            MakeObject(std::to_string(i))->GetComponent<Transform>()->position.z = c.depths[i];
        }
        EXPECT_TRUE(manager.NeedsSort());
        manager.SortIfNeeded();
        EXPECT_FALSE(manager.NeedsSort());
        EXPECT_EQ(ListedNames(), c.expected);
    }
    // Without a new object the list is not re-sorted, even if depths changed.
    manager.ObjectAt(0)->GetComponent<Transform>()->position.z = 100;
    // The front object now has the greatest depth and would move to the end in a real sort. The
    // unchanged order shows that a depth change alone does not ask for one.
    manager.SortIfNeeded();
    EXPECT_EQ(ListedNames(), cases[2].expected);
}

TEST_F(ObjectsTest, PausedRebuildTouchesOnlyTransforms)
{
    GameObject* object = MakeObject("still");
    ProbeScript* probe = AddProbe(object);
    Transform* transform = object->GetComponent<Transform>();
    // Writing the position leaves the matrix as it was; the rebuild has to carry the new value
    // over.
    transform->position = Vec3(2, 3, 4);
    GetObjectManager().RebuildTransforms();
    EXPECT_EQ(transform->matrix.translation, Vec3(2, 3, 4));
    EXPECT_EQ(probe->updates, 0);
}

TEST_F(ObjectsTest, PermanentObjectsAreOutsideTheList)
{
    ObjectManager& manager = GetObjectManager();
    GameObject* mouse = manager.GetMouseObject();
    GameObject* camera = manager.GetCameraObject();
    ASSERT_NE(mouse, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(mouse->id, 0u);
    EXPECT_EQ(camera->id, 0u);
    EXPECT_EQ(camera->GetComponent<Transform>()->position, Vec3(0, 0, 19));
    EXPECT_NE(camera->GetComponent<ScriptBox>(), nullptr);
    EXPECT_TRUE(PermanentObjectsBuilt());
    for (GameObject* object : manager.GetObjects()) {
        EXPECT_NE(object, mouse);
        EXPECT_NE(object, camera);
    }
    mouse->alive = false;  // never swept
    manager.DestroyDeadObjects();
    EXPECT_EQ(manager.GetMouseObject(), mouse);
    // The mouse is not in the list that TearDown clears, so the flag would stay false after this
    // test if it were not put back.
    mouse->alive = true;
}
