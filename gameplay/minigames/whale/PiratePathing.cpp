// The whale's passes and the pass state every whale shares.
#include "gameplay/minigames/whale/PiratePathing.h"

#include <cmath>
#include <utility>

#include "core/Random.h"
#include "gameplay/minigames/whale/WhaleParts.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/RigidBody.h"

namespace {

// Runs a whale from one pass to the next on shared state: when the pass timer is out, Update deals
// a pass number from the bag, sets the whale at its entry edge and restarts the timer. A stopping
// pass then runs as a small state machine, one step per Update, with the timer held until the stop
// is over. The direction must stay the same throughout a pass, because placing, mirroring and the
// stop steps read it again through Side. The count below tells the destructor when the last whale
// goes.
int32_t liveWhales = 0;

float Side()
{
    return SharedWhalePasses().side ? 1.0f : -1.0f;
}

// Eases vx from its value toward target over the first half second of t.
float EaseToward(float target, float vx, float t)
{
    if (!(t < 0.5f))
        return target;
    const float rest = (1.0f - 2.0f * t) * (1.0f - 2.0f * t);
    return target * rest + vx * (1.0f - rest);
}

// Eases the whale's speed toward target at the stop clock, then the next
// step begins with the clock at one step.
void ChangeSpeed(VornPhysics::RigidBody* body, float target, int32_t nextStep, float dt)
{
    WhalePassState& passes = SharedWhalePasses();
    if (body != nullptr)
        body->velocity.x = EaseToward(target, body->velocity.x, passes.stopClock);
    passes.stopState = nextStep;
    passes.stopClock = dt;
}

void SwitchFountainOn(GameObject& whale)
{
    SetFountainsEnabled(true);
    if (auto* fountain = whale.GetScript<Fountain>())
        fountain->startTrigger = true;
}

}  // namespace

// Built at the first call and kept until the program ends, so the bag, side and timer outlive the
// whales that use them.
WhalePassState& SharedWhalePasses()
{
    static WhalePassState state;
    return state;
}

PiratePathing::PiratePathing()
{
    ++liveWhales;
}

PiratePathing::~PiratePathing()
{
    --liveWhales;
    // Another whale may still be working through the stop, so the shared steps are left alone
    // while one lives.
    if (liveWhales > 0)
        return;
    // Nobody is left to finish a running stop.
    WhalePassState& passes = SharedWhalePasses();
    // Bag, side and timer are kept: the next whale carries on dealing where this one left off.
    passes.stopping = false;
    passes.stopState = StopArm;
}

int32_t PiratePathing::LiveCount()
{
    return liveWhales;
}

// Needs a Transform on the whale; the body is optional. With the side set, s is 1: the whale
// starts at x = -26, moves at +4 and is turned by -1.57 radians. With the side clear all three
// signs flip.
void PiratePathing::PlaceWhale(GameObject& whale, float laneY)
{
    const float s = Side();
    const float angle = -s * WhaleTurn;
    auto* transform = whale.GetComponent<Transform>();
    transform->position = Vec3(-s * WhaleEntryX, laneY, 0.0f);
    // A turn about z takes half the angle: for -1.57 this gives about (0.707, 0, 0, -0.707).
    transform->orientation = Quaternion{std::cos(angle / 2.0f), 0.0f, 0.0f, std::sin(angle / 2.0f)};
    if (auto* body = whale.GetComponent<VornPhysics::RigidBody>())
        body->velocity = Vec3(s * WhaleCruiseSpeed, 0.0f, 0.0f);
    SwitchFountainOn(whale);
}

void PiratePathing::MirrorSprite(GameObject& whale)
{
    whale.GetComponent<Transform>()->graphicsScale = Vec3(3.0f * Side(), 8.0f, 0.0f);
}

// Appends the numbers 0 to 5 behind the ones already dealt; neither the bag nor readIndex goes
// back to zero.
void PiratePathing::RefillPassBag()
{
    WhalePassState& passes = SharedWhalePasses();
    for (int32_t pass = 0; pass < WhalePassCount; ++pass)
        passes.bag.push_back(pass);
    ShufflePassBag();
}

// Mixes just the undealt part of the bag, from readIndex to the end. After one full round the bag
// holds 12 numbers and readIndex is 6, so the swaps stay within places 6 to 11.
void PiratePathing::ShufflePassBag()
{
    WhalePassState& passes = SharedWhalePasses();
    const size_t n = passes.bag.size() - passes.readIndex;
    // Fewer than two left would divide by zero below or loop forever looking for a second,
    // different place.
    if (n < 2)
        return;
    for (int swap = 0; swap < 10; ++swap) {
        const size_t first = passes.readIndex + static_cast<size_t>(Random()) % n;
        size_t second = first;
        while (second == first)
            second = passes.readIndex + static_cast<size_t>(Random()) % n;
        std::swap(passes.bag[first], passes.bag[second]);
    }
}

// Mirroring and placing both read the side, so they must come before it flips for the next pass.
void PiratePathing::StartPass(GameObject& whale)
{
    WhalePassState& passes = SharedWhalePasses();
    MirrorSprite(whale);
    if (passes.readIndex >= passes.bag.size())
        RefillPassBag();
    // The refill above guarantees an entry here, and the number indexes WhaleLane, so it has to
    // stay within 0 to 5.
    const int32_t pass = passes.bag[passes.readIndex++];
    PlaceWhale(whale, WhaleLane[pass]);
    passes.passTimer = WhalePassSeconds;
    if (WhalePassStops(pass))
        passes.stopping = true;  // the side flips when the stop is over
    else
        passes.side = !passes.side;
}

// Takes one step of a stop per call; a step that finishes hands over to the next one through
// stopState, which acts at the following Update.
void PiratePathing::StopStep(GameObject& whale, float dt)
{
    WhalePassState& passes = SharedWhalePasses();
    auto* body = whale.GetComponent<VornPhysics::RigidBody>();
    const float x = whale.GetComponent<Transform>()->position.x;
    const float s = Side();
    switch (passes.stopState) {
    case StopArm:
        passes.stopClock = 0.0f;
        // Picks a stopping place from -2 to 2: a draw of 0 gives -2, half of RandomMax gives 0 and
        // RandomMax itself gives 2.
        passes.stopX = static_cast<float>(Random()) / (static_cast<float>(RandomMax) / 4.0f) - 2.0f;
        // Remembered before braking, sign included, so that StopLeave can head for the same speed
        // in the same direction.
        passes.cruiseSpeed = body != nullptr ? body->velocity.x : 0.0f;
        passes.exitX = WhaleEntryX * s;
        passes.slowSpeed = WhaleSlowSpeed * s;
        passes.stopState = StopApproach;
        break;
    case StopApproach:
        // The comparison follows the direction: a whale going right has arrived once x is at or
        // above stopX, one going left once it is at or below.
        if (passes.side ? x >= passes.stopX : x <= passes.stopX)
            passes.stopState = StopBrake;
        break;
    case StopBrake:
        ChangeSpeed(body, passes.slowSpeed, StopSpout, dt);
        // PlaceWhale already triggered a spray at the start of the pass; this sets the trigger
        // again for the one in mid-arena.
        SwitchFountainOn(whale);
        break;
    case StopSpout:
        // The clock enters this step at one dt and is tested before it grows. With dt = 0.25 the
        // first call raises it to 0.5 and the second moves on.
        if (passes.stopClock >= WhaleSpoutSeconds) {
            passes.stopClock = 0.0f;
            passes.stopState = StopLeave;
        }
        passes.stopClock += dt;
        break;
    case StopLeave:
        ChangeSpeed(body, passes.cruiseSpeed, StopEnd, dt);
        break;
    default:
        if (passes.side ? x <= passes.exitX : x >= passes.exitX) {
            passes.stopState = StopArm;
            passes.stopping = false;
            passes.side = !passes.side;
        }
        break;
    }
}

// The timer is tested first, so a spent whale finishes its current pass, stop included, before it
// goes.
void PiratePathing::Update(float dt)
{
    if (owner == nullptr)
        return;
    WhalePassState& passes = SharedWhalePasses();
    if (passes.passTimer <= 0.0f) {
        if (stopFlag) {
            // The timer stays run out, so a following whale starts a pass at its first Update.
            owner->alive = false;
            return;
        }
        StartPass(*owner);
    } else if (passes.stopping) {
        StopStep(*owner, dt);
    } else {
        passes.passTimer -= dt;
    }
}

Script* CreatePiratePathing()
{
    return new PiratePathing();
}
