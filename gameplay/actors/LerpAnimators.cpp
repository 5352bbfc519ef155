// The interpolation animators: a shared clock step and three writes.
#include "gameplay/actors/LerpAnimators.h"

#include <algorithm>

#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace {

// Advances the clock; true with the interpolation parameter when a value is
// to be written this update. t uses the advanced clock and is not clamped.
bool Advance(float& elapsed, float delay, float endTime, float& t)
{
    // During the delay only the clock moves; the animated value keeps whatever it had.
    if (delay > elapsed) {
        elapsed += AnimatorClockStep;
        return false;
    }
    // A zero duration makes endTime equal to delay, so this returns before the division below and
    // nothing is ever written.
    if (!(endTime > elapsed)) {
        return false;  // finished
    }
    // Stepping first means t never starts at 0 and may end past 1: with no delay and a duration of
    // 0.05, the writes use t = 0.34, 0.68 and 1.02.
    elapsed += AnimatorClockStep;
    t = (elapsed - delay) / (endTime - delay);
    return true;
}

float Lerp(float from, float to, float t)
{
    return (1.0f - t) * from + t * to;
}

Transform* OwnerTransform(const Script& script)
{
    return script.owner != nullptr ? script.owner->GetComponent<Transform>() : nullptr;
}

}  // namespace

void LerpVecAnimator::Initialize()
{
    // Turns the duration into an end point on the clock, so it must run once per set-up: delay 1
    // and duration 2 give 3, but a second call would give 4.
    endTime = delay + endTime;
    elapsed = 0.0f;
}

void LerpVecAnimator::Update(float dt)
{
    (void)dt;
    float t = 0.0f;
    if (!Advance(elapsed, delay, endTime, t)) {
        return;
    }
    if (Transform* transform = OwnerTransform(*this)) {
        transform->position = Vec3(Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t));
    }
}

void LerpFloatAnimator::Initialize()
{
    endTime = delay + endTime;
    elapsed = 0.0f;
}

bool LerpFloatAnimator::Step(float& value)
{
    float t = 0.0f;
    // On false, value is left untouched, so callers must return without using it.
    if (!Advance(elapsed, delay, endTime, t)) {
        return false;
    }
    value = Lerp(from, to, t);
    return true;
}

void LerpSizeAnimator::Update(float dt)
{
    (void)dt;
    float size = 0.0f;
    if (!Step(size)) {
        return;
    }
    if (Transform* transform = OwnerTransform(*this)) {
        transform->graphicsScale = Vec3(size, size, 0.0f);
    }
}

void LerpOpacityAnimator::Update(float dt)
{
    (void)dt;
    float alpha = 0.0f;
    if (!Step(alpha)) {
        return;
    }
    Sprite* sprite = owner != nullptr ? owner->GetComponent<Sprite>() : nullptr;
    if (sprite == nullptr) {
        return;
    }
    sprite->r = std::clamp(sprite->r, 0.0f, 1.0f);
    sprite->g = std::clamp(sprite->g, 0.0f, 1.0f);
    sprite->b = std::clamp(sprite->b, 0.0f, 1.0f);
    // Maps 0..255 to 0..1, so 127.5 becomes 0.5; the clamp also absorbs the overshoot of the last
    // step.
    sprite->a = std::clamp(alpha, 0.0f, 255.0f) / 255.0f;
}

Script* CreateLerpVecAnimator()
{
    return new LerpVecAnimator();
}

Script* CreateLerpSizeAnimator()
{
    return new LerpSizeAnimator();
}

Script* CreateLerpOpacityAnimator()
{
    return new LerpOpacityAnimator();
}
