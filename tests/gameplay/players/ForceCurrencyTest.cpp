// The force meter and its side of the force messages, against a recording
// stand-in for the player.
#include "tests/gameplay/PlayerTestHelpers.h"

#include "gameplay/players/ForceMessages.h"
#include "objects/LevelFile.h"
#include "support/TempDirHelper.h"

#include <cmath>
#include <memory>

namespace {

// What the meter sent to its player, with the payload values.
struct Received {
    std::string name;
    int32_t team = -1;
    // A message whose payload was not read keeps this NAN, which equals nothing, so a missing
    // value cannot pass for a real one. The team of -1 serves the same end.
    float value = NAN;
};

class PlayerStandIn : public Script {
public:
    void OnMessage(Message& message) override
    {
        Received r{message.Name()};
        // The readers are tried in turn and give null when the message is not theirs. Messages
        // without a value, such as the end of a refill, fall through all of them and are logged by
        // name only.
        if (const ForceReport* report = ReadForceMessage(message, ForceMessage::ReturnForce)) {
            r.team = report->team;
            r.value = report->force;
        } else if (const ForceValue* value = ReadForceMessage(message, ForceMessage::CurrForce)) {
            r.value = value->value;
        } else if (const ForceValue* fired = ReadForceMessage(message, ForceMessage::Fire)) {
            r.value = fired->value;
        }
        // Logged before the callback runs. If the callback sends something that makes the meter
        // answer at once, the answer follows its cause in the log.
        log.push_back(r);
        if (onMessage)
            onMessage(message);
    }
    const char* GetName() const override { return "standin"; }

    std::vector<Received> log;
    std::function<void(Message&)> onMessage;
};

}  // namespace

class MeterTest : public PlayersTest {
protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        GameObject* player = MakeObject("Player2");
        standIn = new PlayerStandIn();
        player->AddComponent(new ScriptBox())->AddScript(standIn);
        meterObject = MakeObject("P2Force");
        meterObject->GetComponent<Transform>()->position = Vec3(3.0f, 1.0f, 0.0f);
        // The y scale of 2 is deliberately not a value that the meter works out for itself, so the
        // bar test can tell that an update replaced it.
        meterObject->GetComponent<Transform>()->graphicsScale = Vec3(1.0f, 2.0f, 1.0f);
        meterObject->AddComponent(new Sprite());
        meter = new ForceCurrency(1, "Player2", 10, 0.75f);
        meterObject->AddComponent(new ScriptBox())->AddScript(meter);
    }

    void Send(ForceMessageType<NoPayload> type) { SendForceMessage("P2Force", type); }
    // The identity wrapper keeps the payload argument out of deduction. Its type comes from the
    // message type alone, and a payload of the wrong type does not compile unless it converts.
    template <class Payload>
    void Send(ForceMessageType<Payload> type, std::type_identity_t<Payload> payload)
    {
        SendForceMessage("P2Force", type, payload);
    }
    // A message of that name without the payload it should carry.
    template <class Payload>
    void SendBare(ForceMessageType<Payload> type)
    {
        DeliverForceMessage("P2Force", type.name, nullptr);
    }
    void UpdateMeter(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            meter->Update(NominalTimeStep);
    }
    template <class Payload>
    int Count(ForceMessageType<Payload> type) const
    {
        int n = 0;
        // Matches by name alone, so messages that came without a payload are counted too.
        for (const Received& r : standIn->log)
            n += r.name == type.name ? 1 : 0;
        return n;
    }

    PlayerStandIn* standIn = nullptr;
    GameObject* meterObject = nullptr;
    ForceCurrency* meter = nullptr;
};

TEST_F(MeterTest, RefillStepFromMaxAndLength)
{
    // The step is Max / ResetSpeed / 60: 10 / 0.75 / 60 = 0.2222, which fills the meter in 45
    // updates.
    EXPECT_FLOAT_EQ(meter->refillStep, 0.22222222f);
    // No object takes this script, so the test owns it and has to call Initialize itself.
    std::unique_ptr<ForceCurrency> byName(static_cast<ForceCurrency*>(CreateForceCurrency()));
    byName->Initialize();
    EXPECT_EQ(byName->Team, 9);
    EXPECT_EQ(byName->target, "Errar");
    EXPECT_EQ(byName->force, 10.0f);
    EXPECT_FLOAT_EQ(byName->refillStep, 0.083333336f);
}

TEST_F(MeterTest, AChargeSendsFortyFiveStepsThenTheEnd)
{
    // The player answers the end by asking for its force, as the controller does.
    standIn->onMessage = [this](Message& message) {
        // Answering from inside the callback sends a message back to the meter while its Update is
        // still running. The meter must already hold its final force by then, or the reply would
        // report the overshoot.
        if (IsForceMessage(message, ForceMessage::FinishedReset)) {
            ForceRequest request{1};
            Send(ForceMessage::RequestForce, request);
        }
    };
    Send(ForceMessage::StartCharge);
    EXPECT_EQ(meter->force, 0.0f);
    UpdateMeter(45);
    ASSERT_EQ(Count(ForceMessage::CurrForce), 45);
    for (int k = 1; k <= 45; ++k)
        EXPECT_NEAR(standIn->log[k - 1].value, k * 0.22222222f, 1e-5f) << k;
    // The last step overshoots by rounding and is sent as it is. Only update 46 sets the force to
    // exactly 10 and reports the end, which makes 45 steps, one end and one answer: 47 entries.
    EXPECT_NEAR(standIn->log[44].value, 10.0000038f, 1e-6f);
    EXPECT_EQ(Count(ForceMessage::FinishedReset), 0);
    UpdateMeter();
    EXPECT_EQ(meter->force, 10.0f);
    ASSERT_EQ(standIn->log.size(), 47u);
    EXPECT_EQ(standIn->log[45].name, ForceMessage::FinishedReset.name);
    // The nested answer arrived before the meter's update returned.
    EXPECT_EQ(standIn->log[46].name, ForceMessage::ReturnForce.name);
    EXPECT_EQ(standIn->log[46].team, 1);
    EXPECT_EQ(standIn->log[46].value, 10.0f);
}

TEST_F(MeterTest, LaunchFiresTheChargeReachedThenEmpties)
{
    Send(ForceMessage::StartCharge);
    UpdateMeter();
    Send(ForceMessage::Launch);
    Send(ForceMessage::Launch);
    ASSERT_EQ(Count(ForceMessage::Fire), 2);
    // Entry 0 is the step sent by the single update, so the two launches are entries 1 and 2. The
    // first fires 10/45 and empties the meter; the second finds nothing left and fires 0.
    EXPECT_FLOAT_EQ(standIn->log[1].value, 0.22222222f);
    EXPECT_EQ(standIn->log[2].value, 0.0f);
    EXPECT_FALSE(meter->resetting);
}

TEST_F(MeterTest, OnlyItsOwnTeamIsAnsweredAndBooked)
{
    // The meter belongs to team 1. A request or a use from team 2 must change nothing and get no
    // reply.
    ForceRequest other{2};
    Send(ForceMessage::RequestForce, other);
    EXPECT_TRUE(standIn->log.empty());
    ForceUse otherUse{2, 3.0f};
    Send(ForceMessage::UsedForce, otherUse);
    EXPECT_EQ(meter->force, 10.0f);
    ForceUse use{1, 3.5f};
    Send(ForceMessage::UsedForce, use);
    // 10 - 3.5 = 6.5: the use is taken off at once, without an update and without a message back.
    EXPECT_EQ(meter->force, 6.5f);
    // Payloads missing: ignored.
    SendBare(ForceMessage::UsedForce);
    SendBare(ForceMessage::RequestForce);
    EXPECT_EQ(meter->force, 6.5f);
    EXPECT_TRUE(standIn->log.empty());
}

TEST_F(MeterTest, ChargeRulesChargeToMaxWithoutReporting)
{
    Send(ForceMessage::SetCharge);
    EXPECT_EQ(meter->force, 0.0f);
    // Switching to charge rules empties the meter but starts no charge, so these updates send
    // nothing.
    UpdateMeter(3);
    EXPECT_EQ(Count(ForceMessage::CurrForce), 0);
    Send(ForceMessage::StartCharge);
    // A charge needs 45 updates. The five spare ones show that it stops at 10 and stays silent
    // there.
    UpdateMeter(50);
    EXPECT_EQ(meter->force, 10.0f);
    EXPECT_EQ(Count(ForceMessage::FinishedReset), 0);
}

TEST_F(MeterTest, ARefillAskedForIsReportedEvenUnderChargeRules)
{
    // Otherwise a player that pressed "r" would wait for ever.
    Send(ForceMessage::SetCharge);
    Send(ForceMessage::ResetForce);
    // Charge rules left the force at 0, so the refill takes its full 45 steps and one more update
    // to report.
    UpdateMeter(46);
    EXPECT_EQ(Count(ForceMessage::FinishedReset), 1);
}

TEST_F(MeterTest, ARefillOfAFullMeterEndsInTheNextUpdate)
{
    Send(ForceMessage::ResetForce);
    UpdateMeter();
    // There is nothing to add, so no step is sent and the first update goes straight to the
    // report.
    EXPECT_EQ(Count(ForceMessage::CurrForce), 0);
    EXPECT_EQ(Count(ForceMessage::FinishedReset), 1);
    EXPECT_EQ(meter->force, 10.0f);
}

TEST_F(MeterTest, TheBarFollowsTheForceAndTheSpriteStaysClear)
{
    // Each row gives the force, then the bar's y position and y scale. The scale is force / 10,
    // and the centre moves by half of what is missing so that the lower end stays at 0.5. At 5 the
    // scale is 0.5 and the centre 1 - 0.25 = 0.75; at -2 they are -0.2 and 0.4.
    const std::pair<float, Vec3> cases[] = {
        {10.0f, Vec3(1.0f, 1.0f, 0)},
        {5.0f, Vec3(0.75f, 0.5f, 0)},
        {0.0f, Vec3(0.5f, 0.0f, 0)},
        {-2.0f, Vec3(0.4f, -0.2f, 0)},  // a negative force draws a negative bar
    };
    for (const auto& [force, expected] : cases) {
        meter->force = force;
        UpdateMeter();
        const Transform* transform = meterObject->GetComponent<Transform>();
        EXPECT_FLOAT_EQ(transform->position.y, expected.x) << force;
        EXPECT_FLOAT_EQ(transform->graphicsScale.y, expected.y) << force;
        EXPECT_EQ(transform->position.x, 3.0f);
        const Sprite* sprite = meterObject->GetComponent<Sprite>();
        EXPECT_EQ(Vec3(sprite->r, sprite->g, sprite->b), Vec3());
        EXPECT_EQ(sprite->a, 0.0f);
    }
}

TEST_F(MeterTest, NoMaxOrNoLengthDividesByNothing)
{
    struct Case {
        int32_t max;
        float resetSpeed;
    };
    // A length of zero or less gives no usable refill step, and a Max of 0 cannot be divided by
    // when the bar is scaled. Either would leave infinity or NAN in the force or the transform.
    for (const Case c : {Case{10, 0.0f}, Case{10, -1.0f}, Case{0, 0.75f}, Case{-5, 0.75f}, Case{0, 0.0f}}) {
        standIn->log.clear();
        meter->Max = c.max;
        meter->ResetSpeed = c.resetSpeed;
        meter->force = 0.0f;
        // The refill step comes from Max and ResetSpeed and does not follow them by itself, so it
        // is worked out again for each row.
        meter->Initialize();
        Send(ForceMessage::ResetForce);
        UpdateMeter(2);
        const Transform* transform = meterObject->GetComponent<Transform>();
        EXPECT_TRUE(std::isfinite(meter->force)) << c.max << " " << c.resetSpeed;
        EXPECT_TRUE(std::isfinite(transform->position.y)) << c.max << " " << c.resetSpeed;
        EXPECT_TRUE(std::isfinite(transform->graphicsScale.y)) << c.max << " " << c.resetSpeed;
        // The refill completes at once and is reported.
        EXPECT_EQ(meter->force, static_cast<float>(c.max)) << c.max << " " << c.resetSpeed;
        EXPECT_EQ(Count(ForceMessage::FinishedReset), 1) << c.max << " " << c.resetSpeed;
        for (const Received& r : standIn->log) {
            if (r.name == ForceMessage::CurrForce.name) {
                EXPECT_TRUE(std::isfinite(r.value));
            }
        }
    }
}

TEST_F(MeterTest, NoMaxOrNoLengthRefillsFromANegativeForceInOneUpdate)
{
    // A launch can leave more used than the meter held.
    struct Case {
        int32_t max;
        float resetSpeed;
        float force;
    };
    // The rows start below Max, except for -5 with a force of -2, which starts above it. Both
    // directions must end at Max in a single update.
    const Case cases[] = {
        {0, 0.75f, -3.0f}, {-5, 0.75f, -10.0f}, {-5, 0.75f, -2.0f},
        {10, 0.0f, -3.0f}, {10, -1.0f, -3.0f},  {0, 0.0f, -3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Max " << c.max << ", ResetSpeed " << c.resetSpeed << ", force " << c.force);
        standIn->log.clear();
        meter->Max = c.max;
        meter->ResetSpeed = c.resetSpeed;
        meter->Initialize();
        // Set after Initialize, so the row's force stands whatever the setup does to it.
        meter->force = c.force;
        Send(ForceMessage::ResetForce);
        UpdateMeter();
        EXPECT_FALSE(meter->resetting);
        EXPECT_EQ(meter->force, static_cast<float>(c.max));
        EXPECT_EQ(Count(ForceMessage::FinishedReset), 1);
        // Nothing more comes of it.
        UpdateMeter(1000);
        EXPECT_EQ(meter->force, static_cast<float>(c.max));
        EXPECT_EQ(Count(ForceMessage::CurrForce), 0);
        EXPECT_EQ(Count(ForceMessage::FinishedReset), 1);
    }
}

TEST_F(MeterTest, SavedFormLoadsWithTheCreatorsTargetAndForce)
{
    TestTempDir dir;
    // Max and ChargeRules get values that differ from the fixture's, so reading them back shows
    // that they came from the file.
    meter->Max = 20;
    meter->ChargeRules = true;
    const std::string path = dir.File("meter.txt");
    SaveLevel(path.c_str());
    EXPECT_NE(ReadTestFile(path).find("Component: \"ForceCurrency\" {\n\t\t\t\tTeam: 1\n\t\t\t\tMax: 20\n"
                                      "\t\t\t\tResetSpeed: 0.75\n\t\t\t\tChargeRules: true\n"),
              std::string::npos)
        << ReadTestFile(path);
    ClearObjectList();
    const std::vector<GameObject*> loaded = LoadLevel(path.c_str());
    ForceCurrency* back = nullptr;
    for (GameObject* object : loaded)
        if (ForceCurrency* script = object->GetScript<ForceCurrency>())
            back = script;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Team, 1);
    EXPECT_EQ(back->Max, 20);
    EXPECT_TRUE(back->ChargeRules);
    // The saved meter reported to Player2, but the loaded one has the creator's target. The force
    // likewise starts at 10 and not at the loaded Max of 20.
    EXPECT_EQ(back->target, "Errar");
    EXPECT_EQ(back->force, 10.0f);
    // Worked out from the loaded values: 20 / 0.75 / 60 = 0.4444, twice the fixture's step.
    EXPECT_FLOAT_EQ(back->refillStep, 20.0f / 0.75f / 60.0f);
}
