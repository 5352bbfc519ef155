// A handler that replaces or removes components of its own object while a
// walk, a physics pass, a message, a level load or the sweep runs in them:
// the old component is retired and freed by the next sweep, never under the
// running code. Run under AddressSanitizer (BRINEWHIRL_SANITIZE) these also
// show that nothing freed is touched.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameTime.h"
#include "game/Registration.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/Message.h"
#include "objects/ObjectManager.h"
#include "objects/Script.h"
#include "objects/ScriptBox.h"
#include "objects/ScriptRegistry.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/RigidBody.h"
#include "tests/support/TempDirHelper.h"

namespace {

using VornPhysics::RigidBody;
using VornPhysics::SphereCollider;

// Runs its action from the hook a case names, then keeps using its own
// members, as real scripts do after such a call.
class Handler : public Script {
public:
    ~Handler() override
    {
        // The flag is written before onDestroy runs, and the members are still whole here, since
        // they are destroyed after this body ends.
        if (destroyed != nullptr)
            *destroyed = true;
        if (onDestroy)
            onDestroy();
    }
    void Update(float) override { Run(Hook::Update); }
    void Initialize() override { Run(Hook::Initialize); }
    void OnMessage(Message&) override { Run(Hook::Message); }
    void OnCollision(VornPhysics::Contact&) override { Run(Hook::Collision); }
    void OnTrigger(TriggerPair&) override { Run(Hook::Trigger); }
    const char* GetName() const override { return "handler"; }

    enum class Hook { None, Update, Initialize, Message, Collision, Trigger };
    // Each hook passes its own name, so the action runs in the one hook that matches when, and at
    // most once. A handler left at Hook::None stays inert, because no override passes None.
    void Run(Hook hook)
    {
        // A hook may fire again in the same stage, for instance in a later physics sub-step, so
        // ran blocks a second run. The test for an empty action matters because calling an empty
        // std::function throws.
        if (hook != when || ran > 0 || !action)
            return;
        // The action may give up the box that holds this handler. The member accesses below are
        // then valid only if the box is retired rather than deleted at once.
        action(*owner);
        // Reads and writes of this script after the action.
        ++ran;
        label += "ran";
    }

    Hook when = Hook::None;
    std::function<void(GameObject&)> action;
    std::function<void()> onDestroy;
    // Borrowed, not owned: the bool must outlive the handler, whose destructor writes through it.
    bool* destroyed = nullptr;
    int ran = 0;
    std::string label;
};

// Loaded scripts: the one a loaded level's handler takes its action from.
std::function<void(GameObject&)> loadedAction;

// The factory takes no arguments, so the action reaches it through loadedAction. It is copied into
// the handler, which lets the test clear the global after the load. No destroyed flag is set, so
// the end of a loaded handler is not recorded.
Script* CreateLoadedHandler()
{
    auto* handler = new Handler();
    handler->when = Handler::Hook::Initialize;
    handler->action = loadedAction;
    return handler;
}

enum class Stage { Walk, Message, Collision, Trigger, Load, Sweep };

const char* StageName(Stage stage)
{
    switch (stage) {
    case Stage::Walk:
        return "walk";
    case Stage::Message:
        return "message";
    case Stage::Collision:
        return "collision";
    case Stage::Trigger:
        return "trigger";
    case Stage::Load:
        return "load";
    case Stage::Sweep:
        return "sweep";
    }
    return "";
}

// An object holds one ScriptBox, so adding another pushes out the old one, and the running handler
// goes with it.
void ReplaceScriptBox(GameObject& object)
{
    object.AddComponent(new ScriptBox());
}

void RemoveSprite(GameObject& object)
{
    object.RemoveComponent(ComponentType::Sprite);
}

void AttachPhysicsAgain(GameObject& object)
{
    PhysicsDef def;
    def.position = object.GetComponent<Transform>()->position;
    // A mass of 2 gives an inverse mass of 1 / 2 = 0.5, the figure hasNewBody looks for.
    def.mass = 2.0f;
    AttachPhysics(&object, def);
}

void RemoveCollider(GameObject& object)
{
    object.RemoveComponent(ComponentType::SphereCollider);
}

class RetiredComponents : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitObjectSystem();
        // The name must match the inner component in the level text that the load case writes.
        RegisterScript("loadedhandler", CreateLoadedHandler);
        Clear();
        GetObjectManager().GetMouseObject()->GetComponent<Transform>()->position = Vec3{5000.0f, 5000.0f, 0.0f};
        GetObjectManager().GetMouseObject()->GetComponent<Transform>()->Update(0.0f);
        SetTimeStep(NominalTimeStep);
        // Three sub-steps fit into one nominal step.
        SetPhysicsSubStepTime(NominalTimeStep * OneThird);
    }
    void TearDown() override { Clear(); }

    // The object manager and the contact lists are global, so whatever one case leaves would leak
    // into the next. The two lists are emptied as well, since their entries come from objects that
    // have just been destroyed.
    static void Clear()
    {
        ObjectManager& manager = GetObjectManager();
        manager.KillEveryObject();
        manager.DestroyDeadObjects();
        ContactList().clear();
        TriggerPairList().clear();
    }

    // A listed sphere with a body, a sprite and a box holding one handler.
    static GameObject* MakeActor(const Vec3& position, Handler* handler)
    {
        ObjectManager& manager = GetObjectManager();
        GameObject* object = manager.GetObject(manager.CreateObject());
        PhysicsDef def;
        def.position = position;
        AttachPhysics(object, def);
        object->AddComponent(new Sprite());
        // The box takes the handler over and destroys it with itself. The caller's pointer is good
        // only as long as that box exists.
        object->AddComponent(new ScriptBox())->AddScript(handler);
        object->GetComponent<Transform>()->Update(0.0f);
        return object;
    }
};

struct Case {
    const char* action;
    Stage stage;
    std::function<void(GameObject&)> run;
    // What the object holds afterwards.
    std::function<void(const GameObject&)> check;
};

TEST_F(RetiredComponents, HandlerChangesItsObjectWhileTheStageRuns)
{
    // The actor's first box holds one handler, so an empty box proves that the new one is in
    // place. A failed ASSERT leaves just this lambda, not the whole test.
    const auto keepsNewBox = [](const GameObject& object) {
        ASSERT_NE(object.GetComponent<ScriptBox>(), nullptr);
        EXPECT_EQ(object.GetComponent<ScriptBox>()->scripts.size(), 0u);
    };
    const auto hasNoSprite = [](const GameObject& object) { EXPECT_EQ(object.GetComponent<Sprite>(), nullptr); };
    const auto hasNewBody = [](const GameObject& object) {
        ASSERT_NE(object.GetComponent<RigidBody>(), nullptr);
        EXPECT_FLOAT_EQ(object.GetComponent<RigidBody>()->inverseMass, 0.5f);
        EXPECT_NE(object.GetComponent<SphereCollider>(), nullptr);
    };
    // A retired collider still exists until the sweep, so it is not enough that the object has let
    // go of it: the physics list must have dropped it too.
    const auto hasNoCollider = [](const GameObject& object) {
        EXPECT_EQ(object.GetComponent<SphereCollider>(), nullptr);
        for (const SphereCollider* sphere : VornPhysics::SphereColliderList())
            EXPECT_NE(sphere->owner, &object);
    };
    const Case cases[] = {
        {"replaces its own ScriptBox", Stage::Walk, ReplaceScriptBox, keepsNewBox},
        {"removes its Sprite", Stage::Walk, RemoveSprite, hasNoSprite},
        {"replaces its own ScriptBox", Stage::Message, ReplaceScriptBox, keepsNewBox},
        {"replaces its own ScriptBox", Stage::Collision, ReplaceScriptBox, keepsNewBox},
        {"attaches physics to itself", Stage::Collision, AttachPhysicsAgain, hasNewBody},
        {"removes its collider", Stage::Collision, RemoveCollider, hasNoCollider},
        {"replaces its own ScriptBox", Stage::Trigger, ReplaceScriptBox, keepsNewBox},
        {"removes its collider", Stage::Trigger, RemoveCollider, hasNoCollider},
        {"attaches physics to itself", Stage::Trigger, AttachPhysicsAgain, hasNewBody},
        {"replaces its own ScriptBox", Stage::Load, ReplaceScriptBox, keepsNewBox},
    };
    TestTempDir dir;
    // Outlives every case: a case's objects go in the next case's Clear.
    bool handlerGone = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " during the " + StageName(c.stage));
        Clear();
        ObjectManager& manager = GetObjectManager();
        // Reset after Clear, not before: a handler that survived its own case, as in the Sprite
        // case, dies in that Clear and sets the flag to true.
        handlerGone = false;
        GameObject* actor = nullptr;

        if (c.stage == Stage::Load) {
            // The handler comes from the file; its Initialize runs inside the load.
            const std::string path = dir.File("handler.level");
            WriteTestFile(path, "{\n\t1: {\n\t\tName: actor\n\t\tCore: false\n"
                                "\t\tComponent: \"ScriptBox\" {\n\t\t\tComponent: \"loadedhandler\" {\n"
                                "\t\t\t}\n\t\t}\n\t}\n}\n");
            // Must be set before LoadLevel, which creates the handler, and is emptied afterwards
            // so that no later load picks up this action.
            loadedAction = c.run;
            const std::vector<GameObject*> loaded = LoadLevel(path.c_str());
            loadedAction = nullptr;
            ASSERT_EQ(loaded.size(), 1u);
            actor = loaded[0];
        } else {
            auto* handler = new Handler();
            handler->action = c.run;
            handler->destroyed = &handlerGone;
            // The handler's when is still None while the actor is built, so nothing can fire
            // before the chosen stage.
            actor = MakeActor(Vec3{0.0f, 0.0f, 0.0f}, handler);
            switch (c.stage) {
            case Stage::Walk:
                handler->when = Handler::Hook::Update;
                manager.UpdateObjects(TimeStep());
                break;
            case Stage::Message: {
                handler->when = Handler::Hook::Message;
                Message message("poke");
                SendMessageToObject(actor, message);
                break;
            }
            case Stage::Collision:
            case Stage::Trigger: {
                handler->when = c.stage == Stage::Collision ? Handler::Hook::Collision : Handler::Hook::Trigger;
                GameObject* other = MakeActor(Vec3{1.0f, 0.0f, 0.0f}, new Handler());
                // One ghost collider in the pair is enough to have the overlap reported as a
                // trigger instead of a collision.
                other->GetComponent<SphereCollider>()->ghost = c.stage == Stage::Trigger;
                PhysicsStep();
                break;
            }
            default:
                break;
            }
            // Where the box was replaced, this reads a handler that is already retired, which is
            // valid only before the sweep below.
            EXPECT_EQ(handler->ran, 1);
            // Everything given up under the stage is still there until the sweep.
            EXPECT_FALSE(handlerGone);
        }
        EXPECT_GT(manager.RetiredCount(), 0u);
        // Checked before the sweep: the object must already show its new state while the old
        // components still exist.
        c.check(*actor);

        manager.DestroyDeadObjects();
        EXPECT_EQ(manager.RetiredCount(), 0u);
        // A loaded handler never sets handlerGone, so the comparison below would fail for its
        // emptied box.
        if (c.stage == Stage::Load)
            continue;
        // Only a replaced box took the handler with it.
        EXPECT_EQ(handlerGone, actor->GetComponent<ScriptBox>()->scripts.empty());
    }
    // TearDown would come too late for a handler that points at handlerGone, which is a local of
    // this test.
    Clear();
}

// The sweep frees the actor, its handler's destructor loads a level, and the object list grows
// while it is being swept. The newcomer must survive that same sweep.
TEST_F(RetiredComponents, LevelLoadedFromADestructorInTheSweep)
{
    TestTempDir dir;
    const std::string path = dir.File("spawn.level");
    WriteTestFile(path, "{\n\t1: {\n\t\tName: spawned\n\t\tCore: false\n\t}\n}\n");
    auto* handler = new Handler();
    // The path is captured by reference, which holds because the sweep runs the destructor while
    // path is still in scope.
    handler->onDestroy = [&path] { LoadLevel(path.c_str()); };
    GameObject* actor = MakeActor(Vec3{}, handler);
    actor->alive = false;

    ObjectManager& manager = GetObjectManager();
    manager.DestroyDeadObjects();
    ASSERT_EQ(manager.ObjectCount(), 1u);
    EXPECT_EQ(manager.ObjectAt(0)->name, "spawned");
    EXPECT_TRUE(manager.ObjectAt(0)->alive);
    EXPECT_EQ(manager.RetiredCount(), 0u);
}

// The counterpart to the stages: with no stage running and no hold, AddComponent frees the old box
// before it returns, and nothing passes through the retired list.
TEST_F(RetiredComponents, OutsideAnyStageTheOldComponentGoesAtOnce)
{
    bool handlerGone = false;
    auto* handler = new Handler();
    handler->destroyed = &handlerGone;
    GameObject* actor = MakeActor(Vec3{}, handler);
    actor->AddComponent(new ScriptBox());
    EXPECT_TRUE(handlerGone);
    EXPECT_EQ(GetObjectManager().RetiredCount(), 0u);
}

TEST_F(RetiredComponents, RetiredColliderNoLongerCollidesAndAnEndedObjectFreesItsRetired)
{
    ObjectManager& manager = GetObjectManager();
    GameObject* actor = MakeActor(Vec3{}, new Handler());
    SphereCollider* old = actor->GetComponent<SphereCollider>();
    // Declared outside the block because the handler is destroyed after the hold has ended.
    bool handlerGone = false;
    {
        // Stands in for a running stage: while it lives, components that are given up are retired
        // and the sweep leaves objects alone.
        const ObjectHold hold;
        actor->RemoveComponent(ComponentType::SphereCollider);
        EXPECT_FALSE(old->InColliderList());
        auto* handler = actor->GetComponent<ScriptBox>()->scripts.front();
        static_cast<Handler*>(handler)->destroyed = &handlerGone;
        actor->AddComponent(new ScriptBox());
        // The two are the collider and the old box; the handler inside the box is not counted
        // separately.
        EXPECT_EQ(manager.RetiredCount(), 2u);
        EXPECT_FALSE(handlerGone);
        // The sweep waits for the hold.
        actor->alive = false;
        manager.DestroyDeadObjects();
        // The actor is already marked dead, yet it stays listed, so the sweep under the hold has
        // removed nothing.
        EXPECT_EQ(manager.ObjectCount(), 1u);
    }
    // The object goes in the sweep, and its retired components with it.
    manager.DestroyDeadObjects();
    EXPECT_EQ(manager.ObjectCount(), 0u);
    EXPECT_TRUE(handlerGone);
    EXPECT_EQ(manager.RetiredCount(), 0u);
}

}  // namespace
