// What a player's contacts do: the ripple with its pulse on a hard impact,
// the shake on a fast hit, and the hand-over to the objectives by name.
#include "tests/gameplay/PlayerTestHelpers.h"

#include "graphics/Camera.h"
#include "objects/TriggerPair.h"
#include "physics/Contact.h"

#include <cmath>

namespace {

// Stands in for the objectives: records what reaches it.
class ObjectivesStandIn : public Script {
public:
    // Keeps the contact's first body, so a test can check by pointer that the player's own body
    // was handed on.
    void OnCollision(VornPhysics::Contact& contact) override { contacts.push_back(contact.bodyA); }
    // The pair is stored in self, other order, so a hand-over with the two swapped would show up
    // in the checks.
    void OnTrigger(TriggerPair& pair) override { triggers.emplace_back(pair.self, pair.other); }
    const char* GetName() const override { return "ObjectiveManager"; }

    std::vector<VornPhysics::RigidBody*> contacts;
    std::vector<std::pair<GameObject*, GameObject*>> triggers;
};

bool PulsePlaying()
{
    // Starts as Stopped, so a query that leaves the state unwritten reads as not playing.
    sound::PlaybackState state = sound::PlaybackState::Stopped;
    GetAudioState().pulseWave.GetState(&state);
    return state == sound::PlaybackState::Playing;
}

}  // namespace

// Gives the tests a player, a rock to hit and a known screen and audio state. A test builds a
// contact with ContactAt, passes it straight to the player's OnCollision and reads the result back
// from the global graphics, shake and audio state, so no physics step is involved.
class ContactsTest : public PlayersTest {
protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        player = MakePlayer(1, Vec3(2.0f, 2.0f, 0.0f));
        other = MakeObject("rock");
        AttachPhysics(other, PhysicsDef{});
        // 2.0 is the lowest clock value at which the tests below expect a new ripple, so a test
        // starts with a ripple allowed unless it sets the clock itself.
        Graphics::SetWaveClock(2.0f);
        Graphics::SetWaveCentre(Vec3());
        // The pulse belongs to the shared audio state and could still sound from an earlier test.
        // Stopped here, a playing pulse must come from the contact under test.
        GetAudioState().pulseWave.Stop(sound::StopMode::Immediate);
    }

    // A contact on the player's side moving along the normal at the given separating speed.
    VornPhysics::Contact ContactAt(float separating, Vec3 point = Vec3(4.0f, 0.0f, 0.0f))
    {
        VornPhysics::Contact contact;
        contact.bodyA = BodyOf(player);
        contact.bodyB = other->GetComponent<VornPhysics::RigidBody>();
        contact.normal = Vec3(1.0f, 0.0f, 0.0f);
        contact.point = point;
        // With the normal along x, the velocity's part along it is exactly the given speed: -5.01
        // gives -5.01. This overwrites the player's velocity, so a test that needs another one
        // must set it after this call.
        BodyOf(player)->velocity = Vec3(separating, 0.0f, 0.0f);
        return contact;
    }

    CharacterController* player = nullptr;
    GameObject* other = nullptr;
};

TEST_F(ContactsTest, HardImpactNeedsMoreThanFiveEitherWay)
{
    // The limit is strict and applies to the magnitude: 5 and -5 stay soft, while 5.01 and -5.01
    // count as hard.
    const std::pair<float, bool> cases[] = {
        {5.0f, false}, {-5.0f, false}, {5.01f, true}, {-5.01f, true}, {0.0f, false}};
    for (const auto& [separating, hard] : cases) {
        // A hard impact sets the clock back to 0, which would hold off the ripple of the next row,
        // so it is wound forward again.
        Graphics::SetWaveClock(2.0f);
        // Without this, the "wave" left by an earlier hard row would be taken for the result of a
        // soft one.
        Graphics::SetScreenProgram("screen");
        VornPhysics::Contact contact = ContactAt(separating);
        player->OnCollision(contact);
        EXPECT_EQ(Graphics::ScreenProgram() == "wave", hard) << separating;
        EXPECT_EQ(Graphics::WaveClock() == 0.0f, hard) << separating;
    }
}

TEST_F(ContactsTest, TheRippleCentreIsTheHalvedPointOnScreen)
{
    // The point (4, 0, 0) is halved to (2, 0, 0) before it is projected, which puts the centre to
    // the right of the middle in x and at 0.5 in y.
    VornPhysics::Contact contact = ContactAt(8.0f);
    player->OnCollision(contact);
    EXPECT_NEAR(Graphics::WaveCentre().x, 0.6025556f, 1e-5f);
    EXPECT_NEAR(Graphics::WaveCentre().y, 0.5f, 1e-5f);
    EXPECT_NEAR(Graphics::WaveCentre().z, 0.9268510f, 1e-5f);
    EXPECT_EQ(Graphics::ScreenProgram(), "wave");
    EXPECT_TRUE(PulsePlaying());
}

TEST_F(ContactsTest, APointOnTheEyePlaneLeavesTheCentre)
{
    // Values unlike zero, so that clearing the centre would be noticed as well as recomputing it.
    Graphics::SetWaveCentre(Vec3(0.25f, 0.75f, 0.5f));
    // Halved, this point is (0.5, 0.5, 19), level with the eye, where a perspective divide has
    // nothing to divide by. The old centre is kept, but the ripple itself still starts.
    VornPhysics::Contact contact = ContactAt(8.0f, Vec3(1.0f, 1.0f, 38.0f));
    player->OnCollision(contact);
    EXPECT_EQ(Graphics::WaveCentre(), Vec3(0.25f, 0.75f, 0.5f));
    EXPECT_EQ(Graphics::ScreenProgram(), "wave");
}

TEST_F(ContactsTest, TheWaveClockLimitsRipples)
{
    // The bound itself passes: 1.99 is refused and 2.0 accepted. In whole steps, a clock summed
    // from 120 of them is still too early and one from 121 is enough.
    const std::pair<float, bool> cases[] = {
        {1.99f, false}, {2.0f, true}, {120 * ScreenPassTimeStep, false}, {121 * ScreenPassTimeStep, true}};
    for (const auto& [clock, ripple] : cases) {
        float accumulated = 0.0f;
        // The clock as the screen pass builds it, one step per frame.
        const int passes = static_cast<int>(std::lround(clock / ScreenPassTimeStep));
        // A row that is a whole number of steps is summed up, so that it carries the rounding of
        // repeated float addition. Another value is used as it stands.
        if (std::fabs(passes * ScreenPassTimeStep - clock) < 1e-6f) {
            for (int i = 0; i < passes; ++i)
                accumulated += ScreenPassTimeStep;
        } else {
            accumulated = clock;
        }
        Graphics::SetWaveClock(accumulated);
        Graphics::SetScreenProgram("screen");
        VornPhysics::Contact contact = ContactAt(8.0f);
        player->OnCollision(contact);
        EXPECT_EQ(Graphics::ScreenProgram() == "wave", ripple) << clock;
    }
}

TEST_F(ContactsTest, AFastHitShakesAlongTheOwnVelocity)
{
    VornPhysics::Contact contact = ContactAt(3.0f);
    // Replaces the velocity along the normal (1, 0, 0) that ContactAt set. The expected direction
    // (0, -1, 0) is (0, -4, 0) scaled to length 1, so it can come from the velocity but not from
    // the normal.
    BodyOf(player)->velocity = Vec3(0.0f, -4.0f, 0.0f);
    player->OnCollision(contact);
    EXPECT_TRUE(ScreenShake::IsActive());
    EXPECT_EQ(ScreenShake::Direction(), Vec3(0.0f, -1.0f, 0.0f));
    // Read straight after the contact with no update in between, so these are the starting values
    // of the shake.
    EXPECT_FLOAT_EQ(ScreenShake::Magnitude(), 0.1f);
    EXPECT_FLOAT_EQ(ScreenShake::Decay(), 0.001f);
    EXPECT_FLOAT_EQ(ScreenShake::TimeLeft(), 0.02f);
}

TEST_F(ContactsTest, APlayerAtRestHitByAFastOneStartsNothingOnItsSide)
{
    GameObject* mover = MakeObject("Player1");
    PhysicsDef def;
    def.velocity = Vec3(9.0f, 0.0f, 0.0f);
    AttachPhysics(mover, def);
    // Built by hand because ContactAt would give the player a velocity. The resting player is body
    // A, and the other body's speed of 9 must not count for it.
    VornPhysics::Contact contact;
    contact.bodyA = BodyOf(player);
    contact.bodyB = mover->GetComponent<VornPhysics::RigidBody>();
    player->OnCollision(contact);
    EXPECT_FALSE(ScreenShake::IsActive());
}

TEST_F(ContactsTest, ABodilessWallIsNamelessAndDereferencedNowhere)
{
    VornPhysics::Contact contact = ContactAt(9.0f);
    // Speed 9 is enough for both effects, so ripple and shake have to work from the player's own
    // body, and the missing one must not be followed.
    contact.bodyB = nullptr;
    player->OnCollision(contact);
    EXPECT_EQ(Graphics::ScreenProgram(), "wave");
    EXPECT_TRUE(ScreenShake::IsActive());
}

TEST_F(ContactsTest, ContactsAndTriggersReachTheObjectivesByName)
{
    // Without the objectives nothing happens and nothing is printed.
    VornPhysics::Contact contact = ContactAt(1.0f);
    TriggerPair pair{player->owner, other};
    // The capture spans three stages: no manager object, a manager without a ScriptBox, and one
    // whose ScriptBox is empty. The hand-over has to give up quietly at whichever link is missing.
    testing::internal::CaptureStdout();
    player->OnCollision(contact);
    player->OnTrigger(pair);
    GameObject* manager = MakeObject("segmentmanager");
    player->OnCollision(contact);
    manager->AddComponent(new ScriptBox());
    player->OnTrigger(pair);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    auto* objectives = new ObjectivesStandIn();
    // Added after the earlier calls, so the counts of one below come from the single contact and
    // single trigger that follow.
    manager->GetComponent<ScriptBox>()->AddScript(objectives);
    // Whatever the player's state: locked, waiting for a refill, computer-driven.
    player->inputLocked = true;
    player->resetting = true;
    player->AutoPlay = true;
    player->OnCollision(contact);
    player->OnTrigger(pair);
    // Stops the test on an empty list, as reading element 0 would then be undefined.
    ASSERT_EQ(objectives->contacts.size(), 1u);
    EXPECT_EQ(objectives->contacts[0], BodyOf(player));
    ASSERT_EQ(objectives->triggers.size(), 1u);
    EXPECT_EQ(objectives->triggers[0].first, player->owner);
    EXPECT_EQ(objectives->triggers[0].second, other);
}

TEST_F(ContactsTest, AnInertControllerStillForwards)
{
    GameObject* object = MakeObject("Player9");
    // Made directly instead of through MakePlayer, with "none" for both names. The trigger must
    // reach the objectives even so.
    auto* inert = new CharacterController("none", "none", 7, false);
    object->AddComponent(new ScriptBox())->AddScript(inert);
    GameObject* manager = MakeObject("segmentmanager");
    auto* objectives = new ObjectivesStandIn();
    manager->AddComponent(new ScriptBox())->AddScript(objectives);
    TriggerPair pair{object, other};
    inert->OnTrigger(pair);
    EXPECT_EQ(objectives->triggers.size(), 1u);
}
