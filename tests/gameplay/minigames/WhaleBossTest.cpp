// The whale: how it is built, its passes across the lanes, the pass state the
// whales share, the section that brings it and the script that builds one.
#include "tests/gameplay/WhaleTestHelpers.h"

#include "gameplay/match/ObjectiveRegistry.h"
#include "gameplay/match/SlowMotion.h"
#include "gameplay/scoring/GivePoints.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Tolerance for values that come out of trigonometry or division; values that are set directly are
// compared exactly.
constexpr float Near = 1e-5f;

// readIndex points at the next pass to deal, so the last one dealt lies just before it. At least
// one pass must have been dealt: with readIndex at 0 the subscript falls outside the bag.
int32_t LastDealt()
{
    const WhalePassState& passes = SharedWhalePasses();
    return passes.bag[passes.readIndex - 1];
}

TEST_F(WhaleTest, BuildingTheWhaleGivesItsHullScriptsAndFourRiders)
{
    // Three objects separate the two conditions for being cleared away: carrying GivePoints and
    // not being Core. The chest meets both and dies, the core chest fails the second, the rock the
    // first.
    GameObject* chest = MakeObject("chest");
    chest->AddComponent(new GivePoints());
    GameObject* coreChest = MakeObject("corechest");
    coreChest->Core = true;
    coreChest->AddComponent(new GivePoints());
    GameObject* rock = MakeObject("rock");

    MakeWhaleAssemblage(nullptr);

    // No frame has run since the build, so the dead chest has not been swept and its pointer can
    // still be read.
    EXPECT_FALSE(chest->alive);
    EXPECT_TRUE(coreChest->alive);
    EXPECT_TRUE(rock->alive);
    GameObject* whale = Whale();
    ASSERT_NE(whale, nullptr);
    const auto* transform = whale->GetComponent<Transform>();
    EXPECT_EQ(transform->position, Vec3());
    EXPECT_EQ(transform->graphicsScale, Vec3(3.0f, 8.0f, 0.0f));
    const auto* body = whale->GetComponent<VornPhysics::RigidBody>();
    ASSERT_NE(body, nullptr);
    // A zero inverse mass is the usual way to say that impulses cannot move a body, and a damping
    // of 1 takes no speed away. The whale's motion is thus left to the velocity its passes set.
    EXPECT_EQ(body->inverseMass, 0.0f);
    EXPECT_EQ(body->damping, 1.0f);
    EXPECT_TRUE(body->rotationLocked_);
    EXPECT_EQ(body->velocity, Vec3());
    const auto* hull = whale->GetComponent<VornPhysics::PrimitiveAssemblage>();
    ASSERT_NE(hull, nullptr);
    EXPECT_FALSE(hull->ghost);
    EXPECT_EQ(hull->collisionGroup, 0);
    ASSERT_EQ(hull->boxParts.size(), 2u);
    // Each row: half size, offset and the part's turn (quaternion z) of a hull part.
    const struct {
        Vec3 half;
        Vec3 offset;
        float turnZ;
    } parts[] = {
        {{1.0f, 1.0f, 0.0f}, {0.0f, 3.1f, 0.0f}, std::sin(3.1415927f / 8.0f)},
        {{1.4142135f, 3.4142135f, 0.0f}, {}, 0.0f},
    };
    // A quaternion's z is the sine of half the angle, so sin(pi / 8) is a turn of 45 degrees. The
    // turned unit square is 1.4142135 wide to each side, exactly the half width of the long box,
    // and its tip reaches 3.1 + 1.414 = 4.514 along y.
    for (size_t i = 0; i < 2; ++i) {
        const VornPhysics::BoxPart& part = hull->boxParts[i];
        EXPECT_NEAR(part.box.halfExtents.x, parts[i].half.x, Near) << i;
        EXPECT_NEAR(part.box.halfExtents.y, parts[i].half.y, Near) << i;
        EXPECT_EQ(part.offset, parts[i].offset) << i;
        EXPECT_NEAR(part.rotation.k, parts[i].turnZ, Near) << i;
        EXPECT_EQ(part.box.restitution, 0.0f) << i;
    }
    EXPECT_EQ(whale->GetComponent<Sprite>()->texturePath, WhalePicture);
    const auto* box = whale->GetComponent<ScriptBox>();
    ASSERT_EQ(box->ScriptCount(), 3u);
    // The order matters: the pathing sets the spray trigger and the fountain, updated after it,
    // takes it in the same frame. Swapped, the spray would start one update late.
    EXPECT_STREQ(box->ScriptAt(0)->GetName(), "PiratePathing");
    EXPECT_STREQ(box->ScriptAt(1)->GetName(), "fountain");
    EXPECT_STREQ(box->ScriptAt(2)->GetName(), "bosshealth");

    const std::vector<GameObject*> riders = Living("barnacle");
    ASSERT_EQ(riders.size(), 4u);
    // The set drops duplicates, so a size of 4 means that no two riders share a seat. The count
    // for each WhaleSeats entry then shows that they are the intended seats. A rider's position
    // equals its offset because the whale is at the origin.
    std::set<std::tuple<float, float, float>> seats;
    for (GameObject* rider : riders) {
        const BarnacleLogic* logic = LogicOf(rider);
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->boss.Id(), whale->id);
        EXPECT_EQ(logic->hitsLeft, 2);
        EXPECT_EQ(rider->GetComponent<Transform>()->position, logic->offset);
        seats.insert({logic->offset.x, logic->offset.y, logic->offset.z});
    }
    EXPECT_EQ(seats.size(), 4u);
    for (const Vec3& seat : WhaleSeats)
        EXPECT_EQ(seats.count({seat.x, seat.y, seat.z}), 1u);
}

TEST_F(WhaleTest, TheFirstUpdateSendsTheWhaleInFromTheRightAndStartsASpray)
{
    MakeWhaleAssemblage(nullptr);
    GameObject* whale = Whale();
    Frame();
    // The bag is shuffled, so the pass is read back and its lane looked up instead of being
    // assumed.
    const int32_t pass = LastDealt();
    const auto* transform = whale->GetComponent<Transform>();
    EXPECT_EQ(transform->position, Vec3(26.0f, WhaleLane[pass], 0.0f));
    // These are the cosine and sine of 0.785, a turn of 1.57 radians. An exact quarter turn would
    // give 0.7071068 for both, which is off by about 0.00028 and outside Near.
    EXPECT_NEAR(transform->orientation.r, 0.7073883f, Near);
    EXPECT_NEAR(transform->orientation.k, 0.7068252f, Near);
    EXPECT_EQ(transform->graphicsScale, Vec3(-3.0f, 8.0f, 0.0f));
    EXPECT_EQ(whale->GetComponent<VornPhysics::RigidBody>()->velocity, Vec3(-4.0f, 0.0f, 0.0f));
    EXPECT_TRUE(FountainsEnabled());
    // The spout took the trigger in the same update, after the passes.
    EXPECT_TRUE(FountainOf(whale)->spraying);
    EXPECT_FALSE(FountainOf(whale)->startTrigger);
    EXPECT_FLOAT_EQ(SharedWhalePasses().passTimer, 2.5f);
    // The riders followed it in the same frame.
    for (GameObject* rider : Living("barnacle"))
        EXPECT_EQ(rider->GetComponent<Transform>()->position, transform->position + LogicOf(rider)->offset);
}

TEST_F(WhaleTest, DealsEveryPassOnceInEachSixAndFlipsTheSideAsItsKindSays)
{
    MakeWhaleAssemblage(nullptr);
    GameObject* whale = Whale();
    PiratePathing* pathing = PathingOf(whale);
    WhalePassState& passes = SharedWhalePasses();
    std::vector<int32_t> dealt;
    for (int deal = 0; deal < 18; ++deal) {
        // Each round forces a deal: the timer is run out by hand, and stopping is cleared because
        // a stop pass would otherwise hold back the next one.
        passes.passTimer = 0.0f;
        passes.stopping = false;
        const bool sideBefore = passes.side;
        pathing->Update(NominalTimeStep);
        const int32_t pass = LastDealt();
        dealt.push_back(pass);
        // s is the direction of travel. With side true it is 1: the whale starts at x -26, faces
        // right and moves at +4. With side false all three signs turn round.
        const float s = sideBefore ? 1.0f : -1.0f;
        const auto* transform = whale->GetComponent<Transform>();
        EXPECT_EQ(transform->position, Vec3(-26.0f * s, WhaleLane[pass], 0.0f)) << deal;
        EXPECT_EQ(transform->graphicsScale.x, 3.0f * s) << deal;
        EXPECT_EQ(whale->GetComponent<VornPhysics::RigidBody>()->velocity.x, 4.0f * s) << deal;
        // A plain pass flips the side when it is dealt. A stop pass leaves it until the stop ends,
        // and since stopping is cleared by hand here, the next deal starts from the same side.
        EXPECT_EQ(passes.side, WhalePassStops(pass) ? sideBefore : !sideBefore) << deal;
        EXPECT_EQ(passes.stopping, WhalePassStops(pass)) << deal;
        EXPECT_FLOAT_EQ(passes.passTimer, 2.5f);
        // The seventh deal finds the first six used up. Six new passes are added behind them, so
        // the bag grows to 12 and readIndex stays valid.
        if (deal == 6) {
            EXPECT_EQ(passes.bag.size(), 12u);
        }
    }
    for (int round = 0; round < 3; ++round) {
        std::vector<int32_t> six(dealt.begin() + round * 6, dealt.begin() + round * 6 + 6);
        std::sort(six.begin(), six.end());
        EXPECT_EQ(six, (std::vector<int32_t>{0, 1, 2, 3, 4, 5})) << round;
    }
    // The sorted comparison above would also pass for a bag that was not shuffled; this one would
    // not.
    EXPECT_NE(std::vector<int32_t>(dealt.begin(), dealt.begin() + 6), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(WhaleTest, ShufflingTouchesOnlyTheEntriesNotYetDealt)
{
    WhalePassState& passes = SharedWhalePasses();
    // The 9 and 8 are marks for entries already dealt, being outside the passes 0 to 5. If the
    // shuffle reached back before readIndex, they would turn up among the rest.
    passes.bag = {9, 8, 0, 1, 2, 3, 4, 5};
    passes.readIndex = 2;
    PiratePathing::ShufflePassBag();
    EXPECT_EQ(passes.bag[0], 9);
    EXPECT_EQ(passes.bag[1], 8);
    std::vector<int32_t> rest(passes.bag.begin() + 2, passes.bag.end());
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));

    // One entry left: nothing is drawn.
    passes.readIndex = passes.bag.size() - 1;
    // The first number after this seed is 71. Had the shuffle drawn one for its single entry, the
    // check would get the second number of the sequence.
    SeedRandom(10);
    PiratePathing::ShufflePassBag();
    EXPECT_EQ(Random(), 71);
}

TEST_F(WhaleTest, AStopPassSlowsSpraysSpeedsUpAndFlipsTheSideAtItsEnd)
{
    WhalePassState& passes = SharedWhalePasses();
    // A bag filled beforehand fixes the first deal: pass 3, a stop pass, from left to right
    // because side is true.
    passes.bag = {3};
    passes.side = true;
    MakeWhaleAssemblage(nullptr);
    GameObject* whale = Whale();
    auto* body = whale->GetComponent<VornPhysics::RigidBody>();
    GameFrame();
    EXPECT_EQ(whale->GetComponent<Transform>()->position.y, -10.43f);
    EXPECT_TRUE(passes.stopping);
    EXPECT_TRUE(passes.side);

    // The seed is set between the two frames because the stopping place is drawn in the second
    // one. The draw of 71 maps to 71 / 8191.75 - 2, about -1.9913, near the left end of a range
    // from -2 to 2.
    SeedRandom(10);
    GameFrame();
    EXPECT_EQ(passes.stopState, StopApproach);
    EXPECT_NEAR(passes.stopX, 71.0f / (32767.0f / 4.0f) - 2.0f, Near);
    EXPECT_EQ(passes.cruiseSpeed, 4.0f);
    EXPECT_EQ(passes.exitX, 26.0f);
    EXPECT_EQ(passes.slowSpeed, 0.2f);

    int frames = 0;
    // The frame count keeps a whale that misses its stop from hanging the run. The assertion after
    // the loop tells reaching the spout from running out of frames.
    while (passes.stopState != StopSpout && frames++ < 1000)
        GameFrame();
    ASSERT_EQ(passes.stopState, StopSpout);
    EXPECT_EQ(body->velocity.x, 0.2f);
    // The whale moves in whole steps, so it may be a little past the stopping place when the state
    // changes.
    EXPECT_GE(whale->GetComponent<Transform>()->position.x, passes.stopX);
    EXPECT_TRUE(FountainOf(whale)->spraying);

    int spoutUpdates = 0;
    while (passes.stopState == StopSpout && spoutUpdates < 1000) {
        GameFrame();
        ++spoutUpdates;
    }
    // 59 updates are just over half a game second, given that 118 make just over one.
    EXPECT_EQ(spoutUpdates, 59);
    EXPECT_EQ(passes.stopState, StopLeave);
    GameFrame();
    EXPECT_EQ(passes.stopState, StopEnd);
    EXPECT_NEAR(body->velocity.x, 3.871898f, Near);
    EXPECT_FLOAT_EQ(passes.passTimer, 2.5f);

    // The side flips in this last update of the stop, together with the return to StopArm, so the
    // next pass comes from the right.
    GameFrame();
    EXPECT_EQ(passes.stopState, StopArm);
    EXPECT_FALSE(passes.stopping);
    EXPECT_FALSE(passes.side);

    // The timer runs down 2.5 game seconds before the next pass.
    const size_t dealtBefore = passes.readIndex;
    int waited = 0;
    // A moved readIndex is the sign of a new deal. The margin of three updates covers the frame
    // already spent since the timer was set and the rounding of the sum.
    while (passes.readIndex == dealtBefore && waited < 1000) {
        GameFrame();
        ++waited;
    }
    EXPECT_NEAR(waited, 2.5f / NominalTimeStep, 3.0f);
}

TEST_F(WhaleTest, TheStopFlagEndsTheWhaleAtTheNextPassChange)
{
    // Pass 0 does not stop, so the time to the next pass change is the plain 2.5 s.
    SharedWhalePasses().bag = {0};
    MakeWhaleAssemblage(nullptr);
    GameObject* whale = Whale();
    const uint32_t whaleId = whale->id;
    Frame();
    // The flag is set after the first deal and is looked at when the next one is due, so the whale
    // finishes its current pass before it goes.
    PathingOf(whale)->stopFlag = true;
    int frames = 0;
    // The whale is followed by id because its pointer must not be used once the sweep has removed
    // it.
    while (GetObjectManager().GetObject(whaleId) != nullptr && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 2.5f / NominalTimeStep, 3.0f);
    // Its riders go with it.
    Frame();
    EXPECT_TRUE(Living("barnacle").empty());
}

TEST_F(WhaleTest, ARestartDuringAStopLeavesTheNextWhaleFreeToPass)
{
    WhalePassState& passes = SharedWhalePasses();
    // Right to left, stopping left of the middle: a whale waiting at the
    // origin would never get there.
    passes.bag = {4};
    MakeWhaleAssemblage(nullptr);
    GameFrame();
    SeedRandom(10);
    GameFrame();
    ASSERT_EQ(passes.stopState, StopApproach);
    ASSERT_LT(passes.stopX, 0.0f);

    RestartGame();
    // The frame after the restart lets the old whale go. With no whale left, the shared stop state
    // is reset; the side stays false because the stop did not reach its end, where it would have
    // flipped.
    GameFrame();
    EXPECT_EQ(PiratePathing::LiveCount(), 0);
    EXPECT_FALSE(passes.stopping);
    EXPECT_EQ(passes.stopState, StopArm);
    EXPECT_FALSE(passes.side);

    // The next whale waits out the pass timer at the origin, then passes.
    MakeWhaleAssemblage(nullptr);
    GameObject* whale = Whale();
    int frames = 0;
    // A pass puts the whale at x 26 or -26, so leaving the band of 20 shows that one was dealt.
    // The 2.5 s wait is about 295 frames, which leaves some 25 to spare below 320.
    while (std::fabs(whale->GetComponent<Transform>()->position.x) < 20.0f && frames < 1000) {
        GameFrame();
        ++frames;
    }
    EXPECT_LT(frames, 320);
}

TEST_F(WhaleTest, AStopGoesOnWhileAnotherWhaleIsLeft)
{
    WhalePassState& passes = SharedWhalePasses();
    MakeWhaleAssemblage(nullptr);
    MakeWhaleAssemblage(nullptr);
    const std::vector<GameObject*> whales = Living(WhaleName);
    ASSERT_EQ(whales.size(), 2u);
    // A timer with a second left and a stopping place far out at -100 keep the other whale from
    // changing the state itself. The frame can then differ through the death of one whale alone,
    // which must not reset the stop.
    passes.passTimer = 1.0f;
    passes.stopping = true;
    passes.stopState = StopApproach;
    passes.stopX = -100.0f;
    whales[1]->alive = false;
    Frame();
    EXPECT_EQ(PiratePathing::LiveCount(), 1);
    EXPECT_TRUE(passes.stopping);
    EXPECT_EQ(passes.stopState, StopApproach);
}

TEST_F(WhaleTest, TheSectionBringsTheWhaleLeavesItAndSavesItsKey)
{
    Objective* made = CreateObjective(WhaleBoss::Key);
    ASSERT_NE(made, nullptr);
    std::unique_ptr<Objective> section(made);
    EXPECT_EQ(section->bannerText, "Knock the barnacles off the whale!");
    EXPECT_EQ(section->Runtime, 10);
    section->Start();
    StopSlowMotion();
    ASSERT_NE(Whale(), nullptr);
    // End leaves the whale in the arena, and a frame later it is still there; the section's end
    // does not cut the fight short.
    section->End();
    Frame();
    EXPECT_NE(Whale(), nullptr);

    // A player touching a ring ends it; touching anything else does nothing.
    GameObject* player = MakeObject("Player1");
    AttachPhysics(player, PhysicsDef{});
    GameObject* ring = MakeObject("ringstatic");
    AttachPhysics(ring, PhysicsDef{});
    GameObject* rock = MakeObject("rock");
    AttachPhysics(rock, PhysicsDef{});
    // The rock goes first and has a body like the ring, so what separates the two results is the
    // object touched. The section has already ended here and still answers collisions.
    VornPhysics::Contact onRock = Hit(player, rock, 0.0f);
    section->OnCollision(onRock);
    VornPhysics::Contact onRing = Hit(player, ring, 0.0f);
    section->OnCollision(onRing);
    EXPECT_TRUE(rock->alive);
    EXPECT_FALSE(ring->alive);

    {
        Writer writer;
        ASSERT_TRUE(writer.Open("whalesection"));
        section->Serialize(writer);
        // Closing comes before the file is read back, and its result is checked. The comparison is
        // on the exact text, so the tab and the line breaks are part of the saved format.
        ASSERT_TRUE(writer.Close());
    }
    std::ifstream in("whalesection");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "{\n\tObjective: WhaleBoss\n}\n");
}

TEST_F(WhaleTest, AWhaleFromALevelFileIsBuiltOnceAndItsMakerGoes)
{
    GameObject* maker = MakeObject("maker");
    const uint32_t makerId = maker->id;
    // The script is added by its key, the way a name in a level file would give it.
    ASSERT_NE(maker->AddComponent(new ScriptBox())->AddScriptByName(MakeAWhale::Key), nullptr);
    Frame();
    // Swept in the frame: only its id may be asked about now.
    EXPECT_EQ(GetObjectManager().GetObject(makerId), nullptr);
    EXPECT_EQ(Living(WhaleName).size(), 1u);
    // A second frame would show a second whale if the maker had outlived the first.
    Frame();
    EXPECT_EQ(Living(WhaleName).size(), 1u);
    EXPECT_EQ(Living("barnacle").size(), 4u);
}

TEST_F(WhaleTest, PassesOnABareObjectMoveItAndSkipWhatIsMissing)
{
    // The object has a pathing script but no body, sprite or fountain of its own. The pass must
    // still move it and switch the fountains on, and the stop steps that follow must get through
    // ten frames without those parts.
    GameObject* bare = MakeObject("bare");
    bare->AddComponent(new ScriptBox())->AddScript(new PiratePathing());
    Frame();
    EXPECT_EQ(bare->GetComponent<Transform>()->position.x, 26.0f);
    EXPECT_TRUE(FountainsEnabled());
    SharedWhalePasses().stopping = true;
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_TRUE(bare->alive);
}

}  // namespace
