// The hill, the crown and the beach ball, driven call by call on a real
// arena: who is paid, when, and what each minigame shows.
#include "tests/gameplay/ArenaTestHelpers.h"

#include "core/Serializer.h"
#include "gameplay/actors/Stun.h"
#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/match/ObjectiveRegistry.h"
#include "gameplay/minigames/GetTheCrown.h"
#include "gameplay/minigames/KingOfTheHill.h"
#include "gameplay/minigames/LordOfTheBeachBall.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/PointMovment.h"
#include "gameplay/scoring/ScoreScript.h"
#include "objects/TriggerPair.h"
#include "physics/Collider.h"
#include "physics/Contact.h"

#include <cmath>
#include <memory>

namespace {

// The minigames are driven by direct calls to Start, Update, OnTrigger and OnCollision, with no
// game loop around them. Players and bubbles therefore stay where a test or the minigame last put
// them, and a contact exists just when a test builds one.
class MinigamesTest : public ArenaTest {
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        // The restart comes before the lookups, so the pointers kept in player belong to the round
        // the tests run in.
        RestartGame();
        for (int i = 0; i < 4; ++i) {
            player[i] = PlayerObject(i);
            // A failed assertion leaves this function at once but not a derived SetUp that called
            // it; the test body is then skipped. The loop below puts the players at x -12, -4, 4
            // and 12, all at height 6.
            ASSERT_NE(player[i], nullptr);
            // Parked far apart and at rest; the tests move them.
            Place(i, Vec3(-12.0f + 8.0f * i, 6.0f, 0.0f), Vec3());
        }
    }

    void Place(int i, Vec3 position, Vec3 velocity)
    {
        player[i]->GetComponent<Transform>()->position = position;
        player[i]->GetComponent<VornPhysics::RigidBody>()->velocity = velocity;
    }

    // Points carried by the living bubbles of one player.
    static int Paid(int index)
    {
        // A running total: the bubbles are not updated or collected between calls, so earlier
        // awards still count. A player paid 3 and later 4 reads as 7.
        int points = 0;
        for (GameObject* object : Living("APoint")) {
            auto* mover = object->GetScript<PointMovment>();
            if (mover != nullptr && mover->player == index)
                points += mover->points;
        }
        return points;
    }

    // Writes the score straight into the script, without a bubble. Call it before Start, because
    // that is where the crown picks its holder from the scores.
    static void SetScore(int index, int32_t score)
    {
        GameObject* text = Named(ScoreTextNames[index]);
        text->GetScript<ScoreScript>()->score = score;
    }

    // A contact as the first player's controller hands it on.
    VornPhysics::Contact ContactBetween(int a, GameObject* other)
    {
        // The contact holds pointers to the bodies, not copies of their speeds, so a later Place
        // changes what an existing contact reports. Player a is body A, and a null other leaves
        // body B null. The remaining fields keep their defaults.
        VornPhysics::Contact contact;
        contact.bodyA = player[a]->GetComponent<VornPhysics::RigidBody>();
        contact.bodyB = other != nullptr ? other->GetComponent<VornPhysics::RigidBody>() : nullptr;
        return contact;
    }

    GameObject* player[4] = {};
};

// ---- King of the hill --------------------------------------------------

class HillTest : public MinigamesTest {
protected:
    void SetUp() override
    {
        MinigamesTest::SetUp();
        hill.Start();
        hillObject = Named(KingOfTheHill::HillName);
        ASSERT_NE(hillObject, nullptr);
    }
    void TearDown() override
    {
        // A test may have called End itself, and started keeps it from running twice. End must
        // come before the base TearDown, while the arena is still there for it to work on.
        if (hill.started)
            hill.End();
        MinigamesTest::TearDown();
    }

    // A touch counts for the next Update alone, so a player who stays on the hill has to be
    // touched again before each Tick.
    void Touch(int i)
    {
        TriggerPair pair{player[i], hillObject};
        hill.OnTrigger(pair);
    }
    void Tick(float seconds = NominalTimeStep)
    {
        // The clock moves first and by the same step that Update receives, so the game time and
        // the step agree when the hill looks at either.
        SetGameClock(GameClock() + seconds);
        hill.Update(seconds);
    }
    const Sprite& HillSprite() const { return *hillObject->GetComponent<Sprite>(); }

    KingOfTheHill hill;
    GameObject* hillObject = nullptr;
};

TEST_F(HillTest, TheHillIsAGhostCircleAtTheCentre)
{
    const auto* sphere = hillObject->GetComponent<VornPhysics::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->ghost);
    EXPECT_FLOAT_EQ(sphere->radius, 1.75f);
    EXPECT_FLOAT_EQ(sphere->broadPhaseSize, 1.75f);
    EXPECT_EQ(hillObject->GetComponent<Transform>()->position, Vec3(0.0f, 0.0f, -0.1f));
    EXPECT_EQ(hillObject->GetComponent<Transform>()->graphicsScale, Vec3(4.5f, 4.5f, 0.0f));
    EXPECT_EQ(HillSprite().texturePath, "graybubble.png");
}

TEST_F(HillTest, ALonePlayerIsPaidEveryHalfSecondAndColoursTheHill)
{
    Touch(1);
    // Two ticks straddle the half second: 0.49 s pays nothing, 0.51 s pays one point. The ten
    // ticks of 0.05 s further down bring the total to 1.01 s and the second point.
    Tick(0.49f);
    EXPECT_EQ(Paid(1), 0);
    Touch(1);
    Tick(0.02f);  // 0.51 s after the start
    EXPECT_EQ(Paid(1), 1);
    EXPECT_EQ(hill.king, 1);
    float r, g, b;
    PlayerTint(1, r, g, b);
    EXPECT_FLOAT_EQ(HillSprite().r, r);
    EXPECT_FLOAT_EQ(HillSprite().b, b);
    EXPECT_FLOAT_EQ(HillSprite().a, 0.75f);
    for (int i = 0; i < 10; ++i) {
        Touch(1);
        Tick(0.05f);
    }
    EXPECT_EQ(Paid(1), 2);
}

TEST_F(HillTest, AContestPaysNobodyAndLeavesTheHillWhite)
{
    // Both touches arrive before each Update, so every frame is contested. The 200 steps last
    // about 1.7 s, long enough for a lone player to have been paid three times.
    for (int frame = 0; frame < 200; ++frame) {
        Touch(0);
        Touch(2);
        Tick();
    }
    EXPECT_EQ(Paid(0) + Paid(2), 0);
    EXPECT_FLOAT_EQ(HillSprite().r, 1.0f);
    EXPECT_FLOAT_EQ(HillSprite().a, 0.25f);
}

TEST_F(HillTest, AFreeHillHasNoKing)
{
    Touch(3);
    Tick(0.6f);
    ASSERT_EQ(hill.king, 3);
    // No touch precedes this tick, and one short step is enough to drop the king; the hill does
    // not wait for the next half second.
    Tick();
    EXPECT_EQ(hill.king, KingOfTheHill::NoPlayer);
    EXPECT_FLOAT_EQ(HillSprite().a, 0.25f);
}

TEST_F(HillTest, AFifthPlayerBlocksButNeverScores)
{
    // The object stands on the hill alone for 0.6 s, which would make one of the four players king
    // and pay a point. Not being one of them, it gets neither.
    GameObject* fifth = MakeObject("P5");
    TriggerPair pair{fifth, hillObject};
    hill.OnTrigger(pair);
    Tick(0.6f);
    EXPECT_EQ(hill.king, KingOfTheHill::NoPlayer);
    EXPECT_EQ(Living("APoint").size(), 0u);
}

TEST_F(HillTest, RammingTheKingHardEnoughStunsIt)
{
    Touch(0);
    Tick(0.6f);
    ASSERT_EQ(hill.king, 0);
    auto* dizzy = player[0]->GetScript<Dizzy>();
    ASSERT_NE(dizzy, nullptr);

    struct Case {
        float speedA, speedB;
        bool stunned;
    };
    // The two speeds are added, although the bodies move at right angles: 1.5 + 1.5 = 3.0 is not
    // enough, 2.0 + 1.01 = 3.01 is. No Update runs between the cases, so player 0 stays king
    // without new touches.
    for (const Case& c : {Case{1.5f, 1.5f, false}, Case{2.0f, 1.01f, true}}) {
        SCOPED_TRACE(c.speedA + c.speedB);
        // Both fields are cleared so that a stun from an earlier case cannot pass for the result
        // of this one.
        dizzy->active = false;
        dizzy->stunStart = NotStunned;
        Place(1, Vec3(), Vec3(c.speedA, 0.0f, 0.0f));
        Place(0, Vec3(), Vec3(0.0f, c.speedB, 0.0f));
        VornPhysics::Contact contact = ContactBetween(1, player[0]);
        hill.OnCollision(contact);
        EXPECT_EQ(dizzy->active, c.stunned);
    }
}

TEST_F(HillTest, EndRemovesTheHill)
{
    hill.End();
    // End is followed by the sweep of dead objects, so the lookup by name sees what is really left
    // in the arena.
    GetObjectManager().DestroyDeadObjects();
    EXPECT_EQ(Named(KingOfTheHill::HillName), nullptr);
    EXPECT_FALSE(hill.started);
}

// ---- Steal the crown ---------------------------------------------------

class CrownTest : public MinigamesTest {
protected:
    // There is no SetUp here that starts the crown: Start reads the scores, so the tests must
    // arrange them, or remove their texts, first. Where the member was not started, End is
    // skipped.
    void TearDown() override
    {
        if (crown.started)
            crown.End();
        MinigamesTest::TearDown();
    }
    // Unlike the hill's and the ball's Tick, this leaves the game clock alone. The crown reaches
    // its paying second through the steps passed to Update.
    void Tick(float seconds = NominalTimeStep) { crown.Update(seconds); }

    GetTheCrown crown;
};

TEST_F(CrownTest, TheLastPlacedPlayerWearsTheCrownFirst)
{
    struct Case {
        std::array<int32_t, 4> scores;
        int32_t holder;
    };
    // The lowest score gets the crown and a tie goes to the highest index: four zeros give player
    // 3, {5, 1, 7, 2} gives player 1, and {3, 3, 1, 1} gives player 3 over player 2.
    for (const Case& c : {Case{{0, 0, 0, 0}, 3}, Case{{5, 1, 7, 2}, 1}, Case{{3, 3, 1, 1}, 3}}) {
        GetTheCrown objective;
        for (int i = 0; i < 4; ++i)
            SetScore(i, c.scores[i]);
        objective.Start();
        EXPECT_EQ(objective.holder, c.holder);
        // The crown is reached through the objective's own handle and not by name, because the
        // dead crown of the previous case is not swept between rounds. It sits one unit above its
        // holder straight after Start.
        const Vec3 crownAt = *objective.crown.Get()->GetComponent<Transform>()->GetPosition();
        EXPECT_EQ(crownAt, *player[c.holder]->GetComponent<Transform>()->GetPosition() + Vec3(0.0f, 1.0f, 0.0f));
        objective.End();
    }
}

TEST_F(CrownTest, TheHolderIsPaidEverySecondAndTheBonusAtTheEnd)
{
    crown.Start();
    ASSERT_EQ(crown.holder, 3);
    for (int frame = 0; frame < 117; ++frame)
        Tick();
    EXPECT_EQ(Paid(3), 0);
    Tick();  // the 118th update passes one game second
    EXPECT_EQ(Paid(3), 3);
    // End adds a bonus of 4 to the 3 already paid, which makes 7.
    crown.End();
    EXPECT_EQ(Paid(3), 7);
    GetObjectManager().DestroyDeadObjects();
    EXPECT_EQ(Named("crown"), nullptr);
}

TEST_F(CrownTest, OnlyAFastHitOnTheHolderStealsAndOncePerFrame)
{
    crown.Start();
    Tick();
    // The holder is at rest, so the hitter's speed decides: 2.0 leaves the crown where it is, 2.5
    // takes it. The hit at 3.0 in between is fast enough but does not involve the holder.
    Place(0, Vec3(), Vec3(2.0f, 0.0f, 0.0f));
    VornPhysics::Contact slow = ContactBetween(0, player[3]);
    crown.OnCollision(slow);
    EXPECT_EQ(crown.holder, 3);

    Place(1, Vec3(), Vec3(3.0f, 0.0f, 0.0f));
    VornPhysics::Contact bystanders = ContactBetween(1, player[2]);
    crown.OnCollision(bystanders);
    EXPECT_EQ(crown.holder, 3);

    Place(0, Vec3(), Vec3(2.5f, 0.0f, 0.0f));
    VornPhysics::Contact steal = ContactBetween(0, player[3]);
    crown.OnCollision(steal);
    EXPECT_EQ(crown.holder, 0);
    // The same frame's hit back does not pass it again.
    Place(3, Vec3(), Vec3(4.0f, 0.0f, 0.0f));
    VornPhysics::Contact back = ContactBetween(3, player[0]);
    crown.OnCollision(back);
    EXPECT_EQ(crown.holder, 0);
    // Update opens the next frame for stealing. The very contact refused a moment ago is accepted
    // after it, since player 3 still carries speed 4.0.
    Tick();
    crown.OnCollision(back);
    EXPECT_EQ(crown.holder, 3);
}

TEST_F(CrownTest, WithoutScoreTextsNobodyHoldsOrIsPaid)
{
    // The text has to be gone before Start, which looks for the scores. The 300 updates then cover
    // more than two paying seconds, and End would add the bonus, so an unset holder is tried on
    // both ways of being paid.
    Named("ScoreText")->alive = false;
    GetObjectManager().DestroyDeadObjects();
    crown.Start();
    EXPECT_EQ(crown.holder, GetTheCrown::NoHolder);
    for (int frame = 0; frame < 300; ++frame)
        Tick();
    crown.End();
    EXPECT_EQ(Living("APoint").size(), 0u);
}

TEST_F(CrownTest, AFifthPlayerCannotTakeTheCrown)
{
    crown.Start();
    Tick();
    // The contact is built by hand because ContactBetween takes an index into the four players.
    // Speed 5.0 is twice what lets a player steal, so it is not a slow hit that fails here.
    GameObject* fifth = MakeObject("P5");
    PhysicsDef def;
    def.velocity = Vec3(5.0f, 0.0f, 0.0f);
    AttachPhysics(fifth, def);
    VornPhysics::Contact contact;
    contact.bodyA = fifth->GetComponent<VornPhysics::RigidBody>();
    contact.bodyB = player[3]->GetComponent<VornPhysics::RigidBody>();
    crown.OnCollision(contact);
    EXPECT_EQ(crown.holder, 3);
}

// ---- Beach ball --------------------------------------------------------

class BallTest : public MinigamesTest {
protected:
    void SetUp() override
    {
        MinigamesTest::SetUp();
        // The clock is set before the ball is constructed, which is why the ball is a pointer and
        // not a plain member. At 5 s, an award time counted from zero would already be due at the
        // first Update.
        SetGameClock(5.0f);
        ball = std::make_unique<LordOfTheBeachBall>();
        ball->Start();
        ASSERT_NE(ball->ball.Get(), nullptr);
    }
    void TearDown() override
    {
        if (ball->started)
            ball->End();
        MinigamesTest::TearDown();
    }
    void Tick(float seconds = NominalTimeStep)
    {
        SetGameClock(GameClock() + seconds);
        ball->Update(seconds);
    }
    const std::string& BallTexture() const { return ball->ball.Get()->GetComponent<Sprite>()->texturePath; }

    std::unique_ptr<LordOfTheBeachBall> ball;
};

TEST_F(BallTest, TheBallSlowsLessAndFirstGoesToTheLastPlaced)
{
    const auto* body = ball->ball.Get()->GetComponent<VornPhysics::RigidBody>();
    // The opening slow motion parks the damping until it ends.
    const float damping = body->hasSavedDamping ? body->savedDamping : body->damping;
    // The square root of a number below one lies closer to one: about 0.99925 here.
    EXPECT_FLOAT_EQ(damping, std::sqrt(0.998499f));
    Tick();
    EXPECT_EQ(ball->owner, 3);
    EXPECT_EQ(BallTexture(), "yellowball.png");
    // The first award waits a full game second from construction.
    EXPECT_EQ(Paid(3), 0);
    for (int frame = 0; frame < 118; ++frame)
        Tick();
    EXPECT_EQ(Paid(3), 3);
}

TEST_F(BallTest, AFastTouchTakesTheBallASlowOneDoesNot)
{
    Tick();
    GameObject* theBall = ball->ball.Get();
    struct Case {
        int toucher;
        float speed;
        int owner;
        const char* texture;
    };
    // The cases build on each other: player 3 keeps the ball against speed 2.0, player 0 takes it
    // at 2.5, then player 2 takes it from player 0. No Update runs between the last two, so the
    // ball, unlike the crown, can change hands twice in a frame.
    for (const Case& c :
         {Case{0, 2.0f, 3, "yellowball.png"}, Case{0, 2.5f, 0, "redball.png"}, Case{2, 3.0f, 2, "blueball.png"}}) {
        Place(c.toucher, Vec3(), Vec3(c.speed, 0.0f, 0.0f));
        VornPhysics::Contact contact = ContactBetween(c.toucher, theBall);
        ball->OnCollision(contact);
        EXPECT_EQ(ball->owner, c.owner);
        EXPECT_EQ(BallTexture(), c.texture);
    }
}

TEST_F(BallTest, PointsStartAtTheBall)
{
    Tick();
    // The ball is moved before the award falls due, so a bubble placed from an earlier position
    // would miss. The bubble appears one unit from the ball's centre, and the check leaves the
    // direction open.
    ball->ball.Get()->GetComponent<Transform>()->position = Vec3(4.0f, -3.0f, 0.0f);
    for (int frame = 0; frame < 118; ++frame)
        Tick();
    const std::vector<GameObject*> bubbles = Living("APoint");
    ASSERT_FALSE(bubbles.empty());
    const Vec3 at = bubbles.front()->GetComponent<Transform>()->position;
    EXPECT_NEAR((at - Vec3(4.0f, -3.0f, 0.0f)).Length(), 1.0f, 1e-4f);
}

TEST_F(BallTest, EndRemovesTheBall)
{
    ball->End();
    GetObjectManager().DestroyDeadObjects();
    EXPECT_EQ(Named(LordOfTheBeachBall::BallName), nullptr);
}

// ---- Saved sections ----------------------------------------------------

TEST_F(MinigamesTest, EachMinigameSavesAnObjectiveLineThatReadsBack)
{
    for (const char* key : {KingOfTheHill::Key, GetTheCrown::Key, LordOfTheBeachBall::Key}) {
        SCOPED_TRACE(key);
        // CreateObjective hands over ownership of a raw pointer. The objective is saved without
        // having been started, so the section must not depend on a running round.
        std::unique_ptr<Objective> objective(CreateObjective(key));
        ASSERT_NE(objective, nullptr);
        const std::string file = scratch.File("section.txt");
        {
            Writer writer;
            ASSERT_TRUE(writer.Open(file));
            objective->Serialize(writer);
            // The file is closed before the reader opens it, so the whole text is there to be
            // read.
            writer.Close();
        }
        Reader reader;
        ASSERT_TRUE(reader.Open(file));
        EXPECT_EQ(reader.ReadString(), key);
        std::string first, second;
        EXPECT_EQ(reader.ReadLine(first, second), ClosingLine) << "nothing after the key";
    }
    // The keys are spelled out here, while the loop above uses the Key constants and would follow
    // a changed one. Saved files hold these words, so changing them breaks what was saved before.
    EXPECT_EQ(std::unique_ptr<Objective>(CreateObjective("KingOfTheHill"))->Runtime, 20);
    EXPECT_EQ(std::unique_ptr<Objective>(CreateObjective("Crown"))->bannerText, "Steal the Crown!");
    EXPECT_EQ(std::unique_ptr<Objective>(CreateObjective("lotbb"))->bannerText, "Touch The Ball!");
}

}  // namespace
