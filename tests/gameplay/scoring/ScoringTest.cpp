// Score texts and point bubbles: the label from the first update, payments
// and the pulse, the bubble's flight states on the game clock, arrival under
// the real physics step, and exactly one payment whatever ends a bubble.
#include "core/GameTime.h"
#include "game/MainLoop.h"
#include "gameplay/match/Arena.h"
#include "gameplay/scoring/DeathTimer.h"
#include "gameplay/scoring/PointMovment.h"
#include "gameplay/scoring/ScoreScript.h"
#include "graphics/SpriteText.h"
#include "objects/Transform.h"
#include "physics/RigidBody.h"
#include "physics/WobblyPuller.h"
#include "tests/objects/ObjectTestHelpers.h"

#include <cmath>

namespace {

class Scoring : public ObjectsTest {
protected:
    void SetUp() override
    {
        ObjectsTest::SetUp();
        SetGameClock(0.0f);
        SetTimeStep(NominalTimeStep);
        ResetScorePullers();
    }
    void TearDown() override
    {
        ObjectsTest::TearDown();
        ResetScorePullers();
    }

    // A score text as the arena makes it, with its puller.
    GameObject* MakeScoreText(int player, const char* label, const Vec3& position)
    {
        GameObject* text = MakeObject(ScoreTextNames[player]);
        Transform* transform = text->GetComponent<Transform>();
        SetScorePuller(player, new VornPhysics::WobblyPuller(transform, 2.0f, 1.25f, 0.5f));
        transform->graphicsScale = Vec3(0.01f, 0.01f, 0.0f);
        transform->position = position;
        text->AddComponent(new ScriptBox())->AddScript(new ScoreScript(label));
        text->AddComponent(new SpriteText());
        return text;
    }

    // A bubble as PayPoints makes it.
    GameObject* MakeBubble(const Vec3& position, int points, int player, float angle, const GameObject* receiver)
    {
        GameObject* bubble = MakeObject("APoint");
        bubble->GetComponent<Transform>()->position = position;
        bubble->AddComponent(new VornPhysics::RigidBody(Vec3(), Vec3(), false, Vec3(), 1.0f));
        auto* box = bubble->AddComponent(new ScriptBox());
        box->AddScript(new DeathTimer(4.0f));
        auto* mover = new PointMovment();
        mover->points = points;
        mover->player = player;
        mover->launchAngle = angle;
        mover->receiver.Set(receiver);
        box->AddScript(mover);
        return bubble;
    }

    // One unpaused frame as the main loop runs it.
    static void Frame()
    {
        ObjectManager& objects = GetObjectManager();
        const float step = TimeStep();
        SetPhysicsSubStepTime(step * OneThird);
        objects.UpdateObjects(step);
        objects.DestroyDeadObjects();
        SetGameClock(GameClock() + step);
        RunPhysicsSubSteps();
    }

    static ScoreScript& ScoreOf(const GameObject* text) { return *text->GetScript<ScoreScript>(); }
    static const std::string& TextOf(const GameObject* text) { return text->GetComponent<SpriteText>()->text; }
};

void Pay(GameObject* text, int points, int player = 0)
{
    SentPointsPayload payload{points, player};
    Message message(SentPointsMessage);
    message.data = &payload;
    SendMessageToObject(text, message);
}

TEST_F(Scoring, ScoreTextShowsItsLabelFromTheFirstUpdate)
{
    const struct {
        int player;
        const char* label;
        const char* shown;
    } cases[] = {{0, "Red Score", "Red Score: 0"},
                 {1, "White Score", "White Score: 0"},
                 {2, "Blue Score", "Blue Score: 0"},
                 {3, "Yellow Score", "Yellow Score: 0"}};
    for (const auto& c : cases) {
        GameObject* text = MakeScoreText(c.player, c.label, Vec3());
        EXPECT_EQ(TextOf(text), "");
        GetObjectManager().UpdateObjects(NominalTimeStep);
        EXPECT_EQ(TextOf(text), c.shown);
        EXPECT_EQ(text->GetComponent<Transform>()->graphicsScale, Vec3(0.01f, 0.01f, 0.0f));
    }
    EXPECT_EQ(MakeScoreLabelPrefix("You didn't change me"), "You didn't change me: ");
    ScoreScript* fromRegistry = static_cast<ScoreScript*>(CreateScript("ScoreScript"));
    ASSERT_NE(fromRegistry, nullptr);
    EXPECT_EQ(fromRegistry->label, "You didn't change me");
    delete fromRegistry;
}

TEST_F(Scoring, PaymentRewritesTheTextAndPulses)
{
    GameObject* text = MakeScoreText(0, "Red Score", Vec3(-16, 5, 0));
    GetObjectManager().UpdateObjects(NominalTimeStep);
    Pay(text, 1000, 3);  // the player index of the payload is not looked at
    EXPECT_EQ(TextOf(text), "Red Score: 1000");
    EXPECT_FLOAT_EQ(ScoreOf(text).pulse, 1.1f);

    // Back to its size over 0.1 game seconds: 12 updates.
    int updates = 0;
    do {
        GetObjectManager().UpdateObjects(NominalTimeStep);
        ++updates;
        if (updates == 1) {
            EXPECT_NEAR(text->GetComponent<Transform>()->graphicsScale.x, 0.01f * (1.1f - NominalTimeStep), 1e-7);
        }
        if (updates == 5) {
            Pay(text, -3);  // a second payment restarts the pulse
        }
    } while (text->GetComponent<Transform>()->graphicsScale.x > 0.01f && updates < 100);
    EXPECT_EQ(updates, 5 + 12);
    EXPECT_EQ(TextOf(text), "Red Score: 997");
    EXPECT_EQ(text->GetComponent<Transform>()->graphicsScale, Vec3(0.01f, 0.01f, 0.0f));
}

TEST_F(Scoring, ScoreScriptWithoutTextOrPayloadStillWorks)
{
    GameObject* bare = MakeObject("bare");
    bare->AddComponent(new ScriptBox())->AddScript(new ScoreScript("Bare"));
    GetObjectManager().UpdateObjects(NominalTimeStep);
    Pay(bare, 2);
    Message empty(SentPointsMessage);
    SendMessageToObject(bare, empty);
    Message other("somethingElse");
    SendMessageToObject(bare, other);
    EXPECT_EQ(ScoreOf(bare).score, 2);
}

TEST_F(Scoring, BubbleFliesOutPausesTakesThePullerOnceThenIsPulled)
{
    GameObject* text = MakeScoreText(0, "Red Score", Vec3(-16, 5, 0));
    const float angle = 0.5f;
    GameObject* bubble = MakeBubble(Vec3(0, 0, 0), 1, 0, angle, text);
    auto* body = bubble->GetComponent<VornPhysics::RigidBody>();
    auto* mover = bubble->GetScript<PointMovment>();

    // Count the updates spent in each state, with the clock as the frame
    // advances it: the first update runs at the creation time, so the state
    // that lasts 0.2 s sees 25 updates (24 steps of 0.0085 reach 0.204).
    int perState[4] = {};
    for (int update = 0; update < 100; ++update) {
        const int state = mover->state;
        GetObjectManager().UpdateObjects(NominalTimeStep);
        SetGameClock(GameClock() + NominalTimeStep);
        ++perState[state];
        if (state == 0) {
            EXPECT_NEAR(body->velocity.x, std::cos(angle), 1e-6);
            EXPECT_NEAR(body->velocity.y, std::sin(angle), 1e-6);
        }
        if (state == 1) {
            EXPECT_EQ(body->velocity, Vec3());
        }
    }
    EXPECT_TRUE(mover->targetResolved);
    EXPECT_EQ(mover->target.Id(), text->id);
    EXPECT_EQ(perState[0], 25);
    EXPECT_EQ(perState[1], 36);
    EXPECT_EQ(perState[2], 1);
    EXPECT_EQ(mover->state, 3);
    ASSERT_EQ(body->generators.size(), 1u);
    EXPECT_EQ(body->generators[0], ScorePuller(0));
}

TEST_F(Scoring, BubblesFromAroundThePlayerArriveAndPayExactlyOnce)
{
    GameObject* text = MakeScoreText(0, "Red Score", Vec3(-16, 5, 0));
    constexpr int Bubbles = 8;
    for (int i = 0; i < Bubbles; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / Bubbles;
        MakeBubble(Vec3(-2 + std::cos(angle), 2 + std::sin(angle), 0), 1 + i % 2, 0, angle, text);
    }
    int frames = 0;
    while (GetObjectManager().FindObjectByName("APoint") != nullptr && frames < 1000) {
        Frame();
        ++frames;
    }
    // Pulled in well before their four seconds (471 frames) run out.
    EXPECT_LT(frames, 471);
    EXPECT_EQ(ScoreOf(text).score, 12);
    for (int i = 0; i < 50; ++i)
        Frame();
    EXPECT_EQ(ScoreOf(text).score, 12);
    EXPECT_EQ(TextOf(text), "Red Score: 12");
}

TEST_F(Scoring, EveryEndPaysOnceOrNotAtAll)
{
    GameObject* text = MakeScoreText(0, "Red Score", Vec3(-16, 5, 0));
    // Starting within reach: dies in its first update and pays at the sweep.
    MakeBubble(Vec3(-16.2f, 5.1f, 0), 2, 0, 1.0f, text);
    Frame();
    EXPECT_EQ(ScoreOf(text).score, 2);

    // No target text: never moves, pays when its timer ends it.
    SetScorePuller(1, nullptr);
    GameObject* stray = MakeBubble(Vec3(3, 3, 0), 1, 1, 1.0f, text);
    const uint32_t strayId = stray->id;
    int frames = 0;
    while (GetObjectManager().GetObject(strayId) != nullptr && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 471);
    EXPECT_EQ(ScoreOf(text).score, 3);

    // A player index outside 0..3 finds no target and pays nothing.
    GameObject* outside = MakeBubble(Vec3(3, 3, 0), 5, 7, 1.0f, text);
    outside->alive = false;
    Frame();
    EXPECT_EQ(ScoreOf(text).score, 3);

    // A receiver that is gone: the bubble pays nobody.
    GameObject* doomed = MakeBubble(Vec3(3, 3, 0), 5, 0, 1.0f, text);
    text->alive = false;
    doomed->alive = false;
    Frame();
    EXPECT_EQ(GetObjectManager().FindObjectByName("APoint"), nullptr);
}

TEST_F(Scoring, BubbleWithoutABodyOnlyWaits)
{
    GameObject* text = MakeScoreText(0, "Red Score", Vec3(-16, 5, 0));
    GameObject* bubble = MakeObject("APoint");
    auto* mover = new PointMovment();
    mover->points = 1;
    mover->receiver.Set(text);
    bubble->AddComponent(new ScriptBox())->AddScript(mover);
    for (int i = 0; i < 100; ++i)
        Frame();
    EXPECT_EQ(mover->state, 3);
    bubble->GetComponent<Transform>()->position = Vec3(-16, 5, 0);
    Frame();
    Frame();
    EXPECT_EQ(ScoreOf(text).score, 1);
}

}  // namespace
