// Collecting rings on a real arena: where rings come from, pickup into a
// chain on springs, cash-in and the final award, drops on hard contacts.
#include "tests/gameplay/ArenaTestHelpers.h"

#include "core/Serializer.h"
#include "gameplay/match/SlowMotion.h"
#include "gameplay/minigames/CollectTheRings.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/PointMovment.h"
#include "objects/TriggerPair.h"
#include "physics/Contact.h"
#include "physics/Spring.h"

#include <cmath>

namespace {

// Plays the ring objective in a restarted arena by handing it triggers, contacts and updates
// directly. A touched free ring changes its name, takes the player's tint and joins that player's
// chain, held by a spring to the ring before it or to the player. From there it is cashed in from
// the back of the chain once a second, paid when End runs, or set free again by DropRings or a bad
// contact. Chains hold references, so rings may be destroyed under them. StartRings has to come
// before rings are touched, as Start spawns them.
class CollectTheRingsTest : public ArenaTest {
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        RestartGame();
        // What the restart left dead is destroyed now, so later counts and lookups start from the
        // new game's objects.
        GetObjectManager().DestroyDeadObjects();
        for (int i = 0; i < 4; ++i) {
            player[i] = PlayerObject(i);
            ASSERT_NE(player[i], nullptr);
            // The four players stand apart at x -12, -4, 4 and 12, at rest, so that none touches
            // another before a test wants it.
            Place(i, Vec3(-12.0f + 8.0f * static_cast<float>(i), 6.0f, 0.0f), Vec3());
        }
    }
    void TearDown() override
    {
        // Some tests end the objective themselves and one never starts it, so End is called here
        // just for one still running, while the arena exists.
        if (rings.started)
            rings.End();
        ArenaTest::TearDown();
    }

    void Place(int i, Vec3 position, Vec3 velocity)
    {
        player[i]->GetComponent<Transform>()->position = position;
        player[i]->GetComponent<VornPhysics::RigidBody>()->velocity = velocity;
    }

    void StartRings()
    {
        rings.Start();
        StopSlowMotion();
    }

    // Swims player i (or any object) through a ring.
    void Touch(GameObject* who, GameObject* ring)
    {
        // The swimmer goes first and the ring second, the order in which every test here hands
        // over a pair.
        TriggerPair pair{who, ring};
        rings.OnTrigger(pair);
    }

    // A contact as player a's controller hands it on, along the normal (1, 0, 0).
    void Bump(GameObject* a, Vec3 va, GameObject* b, Vec3 vb)
    {
        // The velocities are written to the bodies before the contact is handed on, because the
        // objective judges a contact by the speeds found there.
        a->GetComponent<VornPhysics::RigidBody>()->velocity = va;
        if (auto* body = b->GetComponent<VornPhysics::RigidBody>())
            body->velocity = vb;
        VornPhysics::Contact contact;
        contact.normal = Vec3(1.0f, 0.0f, 0.0f);
        contact.bodyA = a->GetComponent<VornPhysics::RigidBody>();
        contact.bodyB = b->GetComponent<VornPhysics::RigidBody>();
        rings.OnCollision(contact);
    }

    // Points carried by the living bubbles of one player.
    static int Paid(int index)
    {
        // Points are added up instead of bubbles counted, since one award may carry several
        // points.
        int points = 0;
        for (GameObject* object : Living("APoint")) {
            auto* mover = object->GetScript<PointMovment>();
            if (mover != nullptr && mover->player == index)
                points += mover->points;
        }
        return points;
    }

    // A free ring of this objective, by its place in the spawn order.
    GameObject* Ring(size_t n) const { return rings.spawnedRings.at(n).Get(); }

    static std::vector<uint32_t> Ids(const std::vector<ObjectRef>& chain)
    {
        // Comparing ids works for destroyed rings too, where there is no object left to compare.
        std::vector<uint32_t> ids;
        for (const ObjectRef& ring : chain)
            ids.push_back(ring.Id());
        return ids;
    }

    static VornPhysics::Spring* SpringOf(GameObject* ring)
    {
        const auto& generators = ring->GetComponent<VornPhysics::RigidBody>()->generators;
        // Null stands for no spring as well as for more than one generator, so a ring hung up
        // twice fails the check. The cast is unchecked and relies on rings carrying springs and no
        // other generator.
        return generators.size() == 1 ? static_cast<VornPhysics::Spring*>(generators[0]) : nullptr;
    }

    // Game seconds pass in single updates of the objective.
    void Wait(float seconds)
    {
        // Time passes in nominal steps, so the wait may overshoot by up to one step. Without
        // GameFrame nothing swims about meanwhile, and rings and bubbles stay where they were put.
        const float until = GameClock() + seconds;
        while (GameClock() < until) {
            SetGameClock(GameClock() + NominalTimeStep);
            rings.Update(NominalTimeStep);
        }
    }

    CollectTheRings rings;
    GameObject* player[4] = {};
};

TEST_F(CollectTheRingsTest, TwentyRingsLieScatteredAfterTheStartAndTwoMoreComeEverySecond)
{
    EXPECT_EQ(rings.bannerText, "Collect the Rings");
    // Start itself draws the places of the first twenty rings, so the seed has to be set before
    // it.
    SeedRandom(10);
    StartRings();
    const std::vector<GameObject*> free = Living(CollectTheRings::FreeName);
    ASSERT_EQ(free.size(), 20u);
    ASSERT_EQ(rings.spawnedRings.size(), 20u);
    const Vec3 first = Ring(0)->GetComponent<Transform>()->position;
    EXPECT_NEAR(first.y, -6.969665f, 1e-5f);
    EXPECT_NEAR(first.x, 0.377575f, 1e-5f);
    for (GameObject* ring : free) {
        const Vec3 p = ring->GetComponent<Transform>()->position;
        EXPECT_LE(std::fabs(p.x), 12.0f);
        EXPECT_LE(std::fabs(p.y), 7.0f);
        EXPECT_EQ(p.z, 0.0f);
    }
    const float spawn = rings.spawnTime;
    EXPECT_EQ(spawn, GameClock() + 1.0f);
    // The clock is put exactly on the spawn time, where nothing may come yet; the next step beyond
    // it brings two rings.
    SetGameClock(spawn);
    rings.Update(NominalTimeStep);
    EXPECT_EQ(Living(CollectTheRings::FreeName).size(), 20u) << "not past the spawn time yet";
    Wait(0.01f);
    EXPECT_EQ(Living(CollectTheRings::FreeName).size(), 22u);
    Wait(5.0f);
    // Five more seconds bring five more pairs: 22 + 5 * 2 = 32.
    EXPECT_EQ(rings.spawnedRings.size(), 32u);
}

TEST_F(CollectTheRingsTest, APickedUpRingTrailsThePlayerOnASpringAtTheEndOfItsChain)
{
    StartRings();
    GameObject* a = Ring(0);
    GameObject* b = Ring(1);
    Touch(player[1], a);
    EXPECT_EQ(a->name, CollectTheRings::ChainedName);
    float r, g, bl;
    PlayerTint(1, r, g, bl);
    const Sprite* sprite = a->GetComponent<Sprite>();
    EXPECT_FLOAT_EQ(sprite->r, r);
    EXPECT_FLOAT_EQ(sprite->g, g);
    EXPECT_FLOAT_EQ(sprite->b, bl);
    VornPhysics::Spring* spring = SpringOf(a);
    ASSERT_NE(spring, nullptr);
    // The spring's base is what the ring is pulled towards. For the first ring of a chain that is
    // the player.
    EXPECT_EQ(spring->base.Id(), player[1]->id);
    EXPECT_EQ(spring->springConstant_, 8.0f);
    EXPECT_EQ(spring->restLength_, 0.1f);
    EXPECT_EQ(Ids(rings.chains[1]), std::vector<uint32_t>{a->id});

    Touch(player[1], b);
    ASSERT_NE(SpringOf(b), nullptr);
    EXPECT_EQ(SpringOf(b)->base.Id(), a->id) << "the second ring hangs on the first";

    // A chained ring, one's own or another's, changes nothing.
    Touch(player[1], a);
    Touch(player[2], b);
    // The chain keeps its two rings: a repeated touch must not add a ring twice or let another
    // player take it out of the chain.
    EXPECT_EQ(rings.chains[1].size(), 2u);
    EXPECT_TRUE(rings.chains[2].empty());
    EXPECT_EQ(SpringOf(a)->base.Id(), player[1]->id);
}

TEST_F(CollectTheRingsTest, TheSpringsPullTheChainAfterThePlayer)
{
    StartRings();
    GameObject* a = Ring(0);
    GameObject* b = Ring(1);
    // The first ring starts 6 units from the player and the second 12 units from the first, so
    // coming within one unit takes a real pull through the whole chain.
    a->GetComponent<Transform>()->position = Vec3(-6.0f, 0.0f, 0.0f);
    b->GetComponent<Transform>()->position = Vec3(6.0f, 0.0f, 0.0f);
    Place(0, Vec3(0.0f, 0.0f, 0.0f), Vec3());
    Touch(player[0], a);
    Touch(player[0], b);
    // The chain swings about the player: each ring passes close to its anchor.
    float nearestA = 99.0f;
    float nearestB = 99.0f;
    for (int frame = 0; frame < 400; ++frame) {
        // The player is put back at the centre before every frame, so the distances to it can be
        // measured from the origin.
        Place(0, Vec3(0.0f, 0.0f, 0.0f), Vec3());
        GameFrame();
        const Vec3 pa = a->GetComponent<Transform>()->position;
        const Vec3 pb = b->GetComponent<Transform>()->position;
        nearestA = std::min(nearestA, pa.Length());
        nearestB = std::min(nearestB, (pb - pa).Length());
    }
    EXPECT_LT(nearestA, 1.0f);
    EXPECT_LT(nearestB, 1.0f);
}

TEST_F(CollectTheRingsTest, EachSecondTheNewestRingIsCashedInAtItsPlace)
{
    StartRings();
    for (size_t n = 0; n < 5; ++n)
        Touch(player[2], Ring(n));
    // The reference and the place are taken before the wait, since cashing in removes the ring
    // from the chain.
    const ObjectRef newest = rings.chains[2].back();
    const Vec3 at = newest.Get()->GetComponent<Transform>()->position;
    Wait(1.01f);
    EXPECT_EQ(Paid(2), 1);
    EXPECT_EQ(rings.chains[2].size(), 4u);
    // The ring is dead but not yet destroyed, which is why Get can still be followed here.
    EXPECT_FALSE(newest.Get()->alive);
    const std::vector<GameObject*> bubbles = Living("APoint");
    ASSERT_EQ(bubbles.size(), 1u);
    // The bubble does not start on the ring itself but one unit away from it.
    EXPECT_NEAR((bubbles[0]->GetComponent<Transform>()->position - at).Length(), 1.0f, 1e-4f);
    Wait(4.0f);
    EXPECT_TRUE(rings.chains[2].empty());
    EXPECT_EQ(Paid(2), 5);
    Wait(2.0f);
    // An empty chain earns nothing more, although new free rings keep coming during the wait.
    EXPECT_EQ(Paid(2), 5);
}

TEST_F(CollectTheRingsTest, TheRingsLeftInAChainArePaidInOneAwardAtTheEnd)
{
    StartRings();
    for (size_t n = 0; n < 3; ++n)
        Touch(player[0], Ring(n));
    Touch(player[3], Ring(3));
    // Half a second is too short for a cash-in, so all the points found below come from End: three
    // for player 0 and one for player 3.
    Wait(0.5f);
    rings.End();
    EXPECT_FALSE(rings.started);
    EXPECT_EQ(Paid(0), 3);
    EXPECT_EQ(Paid(3), 1);
    EXPECT_TRUE(Living(CollectTheRings::FreeName).empty());
    EXPECT_TRUE(Living(CollectTheRings::ChainedName).empty());
}

TEST_F(CollectTheRingsTest, TheSlowerPlayerOfAHardContactDropsItsChain)
{
    struct Case {
        float va;
        float vb;
        bool firstDrops;
        bool secondDrops;
    };
    // The sizes of the speeds are compared, not their signs: -5 against 1 makes the second player
    // drop, just as 5 does. A lead of 0.5 costs nobody a ring, a lead of 1 does, and two resting
    // players keep theirs.
    const Case cases[] = {
        {5.0f, 1.0f, false, true},  {1.0f, 5.0f, true, false}, {-5.0f, 1.0f, false, true},
        {1.5f, 1.0f, false, false}, {2.0f, 1.0f, false, true}, {0.0f, 0.0f, false, false},
    };
    StartRings();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.va << " against " << c.vb);
        // A row may leave a ring in its chain, and chained rings ignore a touch. Dropping both
        // chains first makes the same two rings free for the next row.
        rings.DropRings(0);
        rings.DropRings(1);
        Touch(player[0], Ring(0));
        Touch(player[1], Ring(1));
        Bump(player[0], Vec3(c.va, 0.0f, 0.0f), player[1], Vec3(c.vb, 0.0f, 0.0f));
        // The same contact arrives from the other player too.
        Bump(player[1], Vec3(c.vb, 0.0f, 0.0f), player[0], Vec3(c.va, 0.0f, 0.0f));
        EXPECT_EQ(rings.chains[0].empty(), c.firstDrops);
        EXPECT_EQ(rings.chains[1].empty(), c.secondDrops);
    }
}

TEST_F(CollectTheRingsTest, ADroppedChainLiesFreeAndGreyForAnyoneToPickUp)
{
    StartRings();
    GameObject* a = Ring(0);
    GameObject* b = Ring(1);
    Touch(player[0], a);
    Touch(player[0], b);
    GameObject* whale = GetObjectManager().GetObject(GetObjectManager().CreateObject());
    whale->name = "whale";
    PhysicsDef def;
    AttachPhysics(whale, def);
    // The whale needs no speed to break a chain: both bodies are at rest here, which between two
    // players would change nothing.
    Bump(player[0], Vec3(), whale, Vec3());
    EXPECT_TRUE(rings.chains[0].empty());
    for (GameObject* ring : {a, b}) {
        EXPECT_EQ(ring->name, CollectTheRings::FreeName);
        EXPECT_TRUE(ring->GetComponent<VornPhysics::RigidBody>()->generators.empty());
        const Sprite* sprite = ring->GetComponent<Sprite>();
        EXPECT_EQ(sprite->r, 0.25f);
        EXPECT_EQ(sprite->g, 0.25f);
        EXPECT_EQ(sprite->b, 0.25f);
    }
    Touch(player[3], b);
    EXPECT_EQ(Ids(rings.chains[3]), std::vector<uint32_t>{b->id});
    // Ring b hung on ring a before; picked up alone it hangs on the new player, so nothing of the
    // old chain remains.
    EXPECT_EQ(SpringOf(b)->base.Id(), player[3]->id);
    // A contact with nothing on the other side is nameless.
    VornPhysics::Contact contact;
    contact.bodyA = player[3]->GetComponent<VornPhysics::RigidBody>();
    rings.OnCollision(contact);
    EXPECT_EQ(rings.chains[3].size(), 1u);
}

TEST_F(CollectTheRingsTest, AFifthPlayerNameHasNoChain)
{
    StartRings();
    GameObject* fifth = GetObjectManager().GetObject(GetObjectManager().CreateObject());
    fifth->name = "Player5";
    // The name gives index 4, one past the four chains. The objective has to refuse it itself, or
    // it would reach beyond the last chain.
    ASSERT_EQ(PlayerIndexFromName(fifth->name), 4);
    PhysicsDef def;
    AttachPhysics(fifth, def);
    Touch(fifth, Ring(0));
    EXPECT_EQ(Ring(0)->name, CollectTheRings::FreeName);
    for (const auto& chain : rings.chains)
        EXPECT_TRUE(chain.empty());
    // Rammed by the fifth, or ramming it, nobody drops anything on its account.
    Touch(player[0], Ring(1));
    // At 9 against 0 player 0 would lose its ring to an ordinary player, so it is the index that
    // protects the chain here.
    Bump(player[0], Vec3(), fifth, Vec3(9.0f, 0.0f, 0.0f));
    Bump(fifth, Vec3(9.0f, 0.0f, 0.0f), player[0], Vec3());
    EXPECT_EQ(rings.chains[0].size(), 1u);
}

TEST_F(CollectTheRingsTest, RingsGoneElsewhereAreNeitherPaidNorTouched)
{
    StartRings();
    Touch(player[1], Ring(0));
    Touch(player[1], Ring(1));
    const ObjectRef newest = rings.spawnedRings[1];
    Ring(1)->alive = false;
    Ring(0)->alive = false;
    GetObjectManager().DestroyDeadObjects();
    // Both references in the chain are dead ends now, and dropping them must still empty the
    // chain. Otherwise the next ring would look for its anchor in a ring that no longer exists.
    rings.DropRings(1);
    Touch(player[1], Ring(2));
    EXPECT_EQ(SpringOf(Ring(2))->base.Id(), player[1]->id);
    // The chain now holds a living ring with a destroyed one behind it. The cash-in takes the last
    // entry, pays nothing for it and still removes it, so the living ring is next and earns its
    // point at the end.
    rings.chains[1].push_back(newest);
    Wait(1.01f);
    EXPECT_EQ(Paid(1), 0) << "the newest ring is gone";
    EXPECT_EQ(rings.chains[1].size(), 1u);
    rings.End();
    EXPECT_EQ(Paid(1), 1);
}

TEST_F(CollectTheRingsTest, AnEmptyRingFileSpawnsNothing)
{
    WriteTestFile(CollectTheRings::FreeName, "{\n}\n");
    TextFileCache::Drop(CollectTheRings::FreeName);
    // Anything the failed loads print is caught and thrown away, as the check is on the missing
    // rings alone.
    testing::internal::CaptureStdout();
    StartRings();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(rings.spawnedRings.empty());
    EXPECT_TRUE(Living(CollectTheRings::FreeName).empty());
}

TEST_F(CollectTheRingsTest, SavedAsItsKeyAlone)
{
    const std::string file = scratch.File("section.txt");
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    rings.Serialize(writer);
    ASSERT_TRUE(writer.Close());
    TextFileCache::Drop(file);
    // No field follows the key: chains, spawned rings and the spawn time belong to a running game
    // and are not saved.
    EXPECT_EQ(ReadTestFile(file), "{\n\tObjective: CollectTheRings\n}\n");
}

}  // namespace
