// The ship's broadside cannons.
#include "gameplay/actors/BroadSide.h"

#include <cmath>
#include <numbers>

#include "core/GameTime.h"
#include "core/Random.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/Transform.h"
#include "physics/RigidBody.h"

namespace {

// The side every ship fires from next, shared for the whole run.
struct BroadSideState {
    bool flipped = true;
};
BroadSideState Side;

}  // namespace

bool BroadSideFlipped()
{
    return Side.flipped;
}

void ResetBroadSide()
{
    Side = BroadSideState{};
}

float AngleAboutZ(const Quaternion& q)
{
    // The result lies between -pi and pi, with r as the real part. A quarter turn about z has r =
    // k = 0.7071, which gives atan2(1, 0) = pi/2.
    return std::atan2(2.0f * (q.i * q.j + q.r * q.k), 1.0f - 2.0f * (q.j * q.j + q.k * q.k));
}

// Starting 3 in the past matches the default fireInterval, so a new ship may fire as soon as the
// clock moves past its creation time.
BroadSide::BroadSide() : lastVolley(GameClock() - 3.0f)
{}

void BroadSide::Update(float dt)
{
    (void)dt;
    const float t = GameClock();
    if (t <= lastVolley + fireInterval)
        return;
    // The volley is closed one update after its last shot, so the next interval counts from here
    // and not from the first shot. The flag is shared, so flipping it also turns the remaining
    // shots of another ship's volley.
    if (shotsFired >= shotsPerVolley) {
        lastVolley = t;
        shotsFired = 0;
        shotIndex = 0;
        delay = 0.0f;
        Side.flipped = !Side.flipped;
        return;
    }
    // The delay adds up over the volley and counts from its start, not from the previous shot.
    // Starting at 0, additions of 0.4 and 0.3 make the three shots due 0, 0.4 and 0.7 after the
    // interval ends.
    if (t > lastVolley + fireInterval + delay) {
        delay += static_cast<float>(Random()) / 32767.0f * delayScale;
        FireCannonball(shotIndex);
        // 0, 1, -1, 2, -2, ...
        shotIndex = -shotIndex;
        if (shotIndex >= 0)
            shotIndex += 1;
        shotsFired += 1;
    }
}

void BroadSide::FireCannonball(int32_t k, float spacing, float speed, float sideDistance)
{
    if (owner == nullptr)
        return;
    const Transform* transform = owner->GetComponent<Transform>();
    const Vec3 p = transform->position;
    float theta = AngleAboutZ(transform->orientation);
    if (Side.flipped)
        theta += std::numbers::pi_v<float>;
    // d points out of the firing side and e is d turned a quarter turn, so k = 0, 1, -1 with
    // spacing 3 puts the balls at 0, 3 and -3 along e.
    const Vec3 d(std::cos(theta), std::sin(theta), 0.0f);
    const Vec3 e(-std::sin(theta), std::cos(theta), 0.0f);

    const std::vector<GameObject*> loaded = LoadLevel("cannonball");
    if (loaded.empty())
        return;
    GameObject* ball = loaded.back();
    Vec3 at = p + sideDistance * d + (static_cast<float>(k) * spacing) * e;
    at.z = p.z;
    ball->GetComponent<Transform>()->position = at;
    if (auto* body = ball->GetComponent<VornPhysics::RigidBody>())
        body->velocity = speed * d;
}

void BroadSide::DescribeFields(FieldList& fields)
{
    fields.Group("broadside");
    fields.Float("fireInterval", &fireInterval).SavedOnly();
}

Script* CreateBroadSide()
{
    return new BroadSide();
}
