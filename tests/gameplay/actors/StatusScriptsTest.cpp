// The scripts every player carries: the stun (timing, controls, spin, stars
// that end), actors that stun on touch, the speed cap and the arena box.
#include "tests/gameplay/ArenaTestHelpers.h"

#include "gameplay/actors/Follow.h"
#include "gameplay/actors/Stun.h"
#include "gameplay/players/ArenaBounds.h"
#include "objects/TriggerPair.h"
#include "physics/Collider.h"
#include "physics/Contact.h"

namespace {

Dizzy* DizzyOf(const char* name)
{
    return GetObjectManager().FindObjectByName(name)->GetScript<Dizzy>();
}

CharacterController* ControllerOf(const char* name)
{
    return GetObjectManager().FindObjectByName(name)->GetScript<CharacterController>();
}

TEST_F(ArenaTest, StunLocksSpinsAndEndsAfterASecond)
{
    RestartGame();
    GameFrame();
    GameObject* player = Named("Player2");
    Dizzy* dizzy = DizzyOf("Player2");
    auto* body = player->GetComponent<VornPhysics::RigidBody>();

    dizzy->Stun();
    EXPECT_TRUE(dizzy->active);
    EXPECT_EQ(dizzy->stunStart, GameClock());
    EXPECT_TRUE(ControllerOf("Player2")->inputLocked);
    EXPECT_EQ(body->angularVelocity, Vec3(0, 0, 6));
    // Stars ride on the player.
    const std::vector<GameObject*> stars = Living("stunstars");
    ASSERT_EQ(stars.size(), 1u);
    const auto* follow = stars[0]->GetScript<Follow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->followed.Id(), player->id);

    // Controls come back at the first update more than a second later. The
    // first update after the call runs at the same clock, so that is the
    // 119th: 118 steps of 0.0085 are 1.003 s.
    int updates = 0;
    while (ControllerOf("Player2")->inputLocked && updates < 300) {
        // The stars take the player's place in the object update, before physics moves it.
        const Vec3 playerBefore = player->GetComponent<Transform>()->position;
        GameFrame();
        ++updates;
        if (!Living("stunstars").empty()) {
            const Vec3 starAt = Living("stunstars")[0]->GetComponent<Transform>()->position;
            EXPECT_EQ(starAt.x, playerBefore.x);
            EXPECT_EQ(starAt.y, playerBefore.y);
        }
    }
    EXPECT_EQ(updates, 119);
    EXPECT_FALSE(dizzy->active);
    // The stars have ended by then: a stun leaves nothing behind.
    EXPECT_TRUE(Living("stunstars").empty());

    // The next stun spins the other way.
    dizzy->Stun();
    EXPECT_EQ(body->angularVelocity, Vec3(0, 0, -6));
}

TEST_F(ArenaTest, ManyStunsLeaveNoStarsBehind)
{
    RestartGame();
    for (int frame = 0; frame < 30; ++frame) {
        for (int stun = 0; stun < 15; ++stun)
            DizzyOf("Player1")->Stun();
        GameFrame();
    }
    // One set of stars, renewed by every stun.
    EXPECT_EQ(Living("stunstars").size(), 1u);
    for (int frame = 0; frame < 200; ++frame)
        GameFrame();
    EXPECT_TRUE(Living("stunstars").empty());
    for (GameObject* object : GetObjectManager().GetObjects())
        EXPECT_EQ(object->GetScript(Follow::Key), nullptr) << object->name;
}

TEST_F(ArenaTest, StunSkipsWhatIsMissing)
{
    // No controller, no body, and no stars file.
    std::filesystem::remove("stunstars");
    GameObject* bare = MakeObject("Player1");
    auto* dizzy = new Dizzy();
    bare->AddComponent(new ScriptBox())->AddScript(dizzy);
    testing::internal::CaptureStdout();
    dizzy->Stun();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("CAN'T FIND YO LEVEL, YA DON GOOFED!"), std::string::npos);
    EXPECT_TRUE(dizzy->active);
    SetGameClock(GameClock() + 2.0f);
    dizzy->Update(NominalTimeStep);
    EXPECT_FALSE(dizzy->active);
}

TEST_F(ArenaTest, StunsOnHitStunsPlayersWithDizzyOnly)
{
    RestartGame();
    GameObject* actor = MakeObject("cannonball");
    auto* stunner = new StunsOnHit();
    actor->AddComponent(new ScriptBox())->AddScript(stunner);
    GameObject* crate = MakeObject("crate");
    crate->AddComponent(new VornPhysics::RigidBody(Vec3(), Vec3(), false, Vec3(), 1.0f));
    GameObject* stranger = MakeObject("Player9");  // a player name without "dizzy"
    stranger->AddComponent(new VornPhysics::RigidBody(Vec3(), Vec3(), false, Vec3(), 1.0f));

    VornPhysics::Contact contact;
    contact.bodyB = Named("Player3")->GetComponent<VornPhysics::RigidBody>();
    stunner->OnCollision(contact);
    EXPECT_TRUE(DizzyOf("Player3")->active);

    for (GameObject* other : {crate, stranger}) {
        contact.bodyB = other->GetComponent<VornPhysics::RigidBody>();
        stunner->OnCollision(contact);
    }
    contact.bodyB = nullptr;
    stunner->OnCollision(contact);
    EXPECT_FALSE(DizzyOf("Player4")->active);

    // A dead actor stuns by contact no more; a trigger stuns at every delivery.
    actor->alive = false;
    contact.bodyB = Named("Player4")->GetComponent<VornPhysics::RigidBody>();
    stunner->OnCollision(contact);
    EXPECT_FALSE(DizzyOf("Player4")->active);
    TriggerPair pair{actor, Named("Player4")};
    stunner->OnTrigger(pair);
    stunner->OnTrigger(pair);
    EXPECT_TRUE(DizzyOf("Player4")->active);
    EXPECT_EQ(Living("stunstars").size(), 2u) << "one set of stars per stunned player";
}

TEST_F(ArenaTest, APlayerHeldOnAStunningActorWearsOneSetOfStars)
{
    RestartGame();
    GameFrame();
    GameObject* player = Named("Player1");
    // A ghost ball that stuns at every physics sub-step while it overlaps.
    GameObject* actor = MakeObject("stunner");
    PhysicsDef def;
    def.scale = Vec3(1.0f, 1.0f, 0.0f);
    def.mass = 0.0f;
    AttachPhysics(actor, def);
    actor->GetComponent<VornPhysics::RigidBody>()->inverseMass = 0.0f;
    actor->GetComponent<VornPhysics::SphereCollider>()->ghost = true;
    actor->AddComponent(new ScriptBox())->AddScript(new StunsOnHit());

    // The stars riding on a player (the others may run into the actor too).
    const auto starsOn = [](const GameObject* rider) {
        std::vector<GameObject*> on;
        for (GameObject* stars : Living("stunstars")) {
            const auto* follow = stars->GetScript<Follow>();
            if (follow != nullptr && follow->followed.Id() == rider->id)
                on.push_back(stars);
        }
        return on;
    };
    const int heldFrames = static_cast<int>(5.0f / NominalTimeStep);
    size_t most = 0;
    for (int frame = 0; frame < heldFrames; ++frame) {
        actor->GetComponent<Transform>()->position = player->GetComponent<Transform>()->position;
        GameFrame();
        const size_t shown = starsOn(player).size();
        most = std::max(most, shown);
        ASSERT_GT(shown, 0u) << "the stars stay up while the stun lasts, frame " << frame;
    }
    EXPECT_EQ(most, 1u);
    EXPECT_TRUE(DizzyOf("Player1")->active);

    // Let go: the stun and its stars end about a second later.
    actor->alive = false;
    for (int frame = 0; frame < 150; ++frame)
        GameFrame();
    EXPECT_FALSE(DizzyOf("Player1")->active);
    EXPECT_TRUE(starsOn(player).empty());
}

TEST_F(ArenaTest, VelocityCapTable)
{
    const struct {
        Vec3 in, out;
    } cases[] = {
        {Vec3(13, 0, 0), Vec3(13, 0, 0)},          {Vec3(26, 0, 0), Vec3(13, 0, 0)},
        {Vec3(9, 12, 0), Vec3(7.8f, 10.4f, 0)},    {Vec3(12.9f, 0, 0), Vec3(12.9f, 0, 0)},
        {Vec3(0, -40, 30), Vec3(0, -10.4f, 7.8f)}, {Vec3(), Vec3()},
    };
    GameObject* object = MakeObject("capped");
    auto* body = object->AddComponent(new VornPhysics::RigidBody(Vec3(), Vec3(), false, Vec3(), 1.0f));
    auto* cap = new VelocityCap();
    object->AddComponent(new ScriptBox())->AddScript(cap);
    for (const auto& c : cases) {
        body->velocity = c.in;
        cap->Update(NominalTimeStep);
        EXPECT_NEAR(body->velocity.x, c.out.x, 1e-5);
        EXPECT_NEAR(body->velocity.y, c.out.y, 1e-5);
        EXPECT_NEAR(body->velocity.z, c.out.z, 1e-5);
    }
    // Without a body there is nothing to cap.
    GameObject* bare = MakeObject("bare");
    auto* bareCap = new VelocityCap();
    bare->AddComponent(new ScriptBox())->AddScript(bareCap);
    bareCap->Update(NominalTimeStep);
}

TEST_F(ArenaTest, PrisonSendsLeaversBackAtRest)
{
    const struct {
        const char* name;
        Vec3 at;
        Vec3 after;
        bool sentBack;
    } cases[] = {
        {"Player3", Vec3(16.01f, 0, 0), Vec3(-4, 0, 0), true},
        {"Player3", Vec3(-16.01f, 3, 0), Vec3(-4, 0, 0), true},
        {"Player3", Vec3(2, 11.01f, 0), Vec3(-4, 0, 0), true},
        {"Player3", Vec3(2, -11.01f, 0), Vec3(-4, 0, 0), true},
        {"Player3", Vec3(16, 11, 0), Vec3(16, 11, 0), false},  // edges are inside
        {"Player1", Vec3(0, -11.01f, 0), Vec3(-2, 0, 0), true},
        {"Player2", Vec3(40, 0, 0), Vec3(2, 0, 0), true},
        {"Player4", Vec3(0, 30, 0), Vec3(4, 0, 0), true},
        {"Player1", Vec3(3, 4, 0.3f), Vec3(3, 4, 0), false},  // only put back on the floor
        {"P5", Vec3(20, 0, 0), Vec3(0, 0, 0), true},          // no respawn entry
        {"theball", Vec3(0, -20, 0), Vec3(0, 0, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        GameObject* object = MakeObject(c.name);
        object->GetComponent<Transform>()->position = c.at;
        auto* body = object->AddComponent(new VornPhysics::RigidBody(Vec3(5, 6, 0), Vec3(), false, Vec3(), 1.0f));
        auto* prison = new PrisonScript();
        object->AddComponent(new ScriptBox())->AddScript(prison);
        prison->Update(NominalTimeStep);
        EXPECT_EQ(object->GetComponent<Transform>()->position, c.after);
        EXPECT_EQ(body->velocity, c.sentBack ? Vec3() : Vec3(5, 6, 0));
        object->alive = false;
    }
}

TEST_F(ArenaTest, PrisonBoxIsSavedAsTwoBlocks)
{
    const std::string file = scratch.File("prison.txt");
    {
        PrisonScript saved(Vec3(-10, 8, 1), Vec3(20, 16, 1));
        Writer writer;
        ASSERT_TRUE(writer.Open(file));
        saved.Serialize(writer);
        writer.Close();
    }
    const std::string text = ReadTestFile(file);
    EXPECT_EQ(text, "{\n\tComponent: \"Vec3\" {\n\t\tx_: -10\n\t\ty_: 8\n\t\tz_: 1\n\t}\n"
                    "\tComponent: \"Vec3\" {\n\t\tx_: 20\n\t\ty_: 16\n\t\tz_: 1\n\t}\n}\n");
    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    PrisonScript loaded;
    loaded.Deserialize(reader);
    EXPECT_EQ(loaded.corner, Vec3(-10, 8, 1));
    EXPECT_EQ(loaded.size, Vec3(20, 16, 1));
}

}  // namespace
