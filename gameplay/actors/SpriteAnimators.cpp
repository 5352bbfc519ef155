// The reaction scripts: strip frames, blinks, squishes, shadows and flashes.
#include "gameplay/actors/SpriteAnimators.h"

#include <algorithm>

#include "core/Random.h"
#include "gameplay/players/PlayerIdentity.h"
#include "graphics/Sprite.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"

namespace {

Sprite* SpriteOf(const GameObject* owner)
{
    return owner != nullptr ? owner->GetComponent<Sprite>() : nullptr;
}

Transform* TransformOf(const GameObject* owner)
{
    return owner != nullptr ? owner->GetComponent<Transform>() : nullptr;
}

// A channel on the 0..255 scale as a sprite fraction.
float Channel(float value)
{
    // Clamping comes first, so 300 gives 1 and -20 gives 0, while 127.5 gives 0.5.
    return std::clamp(value, 0.0f, 255.0f) / 255.0f;
}

// Alpha is not touched; callers set it themselves.
void ClampColour(Sprite& sprite)
{
    sprite.r = std::clamp(sprite.r, 0.0f, 1.0f);
    sprite.g = std::clamp(sprite.g, 0.0f, 1.0f);
    sprite.b = std::clamp(sprite.b, 0.0f, 1.0f);
}

constexpr int32_t SquidFrames = 4;
// This must stay 1 / SquidFrames, or the blink would no longer land on whole frames.
constexpr float SquidFrameStep = 0.25f;

}  // namespace

void ShowStripFrame(Sprite& sprite, int32_t frames, float offset)
{
    // This guards the division below; the sprite keeps what it showed.
    if (frames < 1)
        return;
    // Four frames with an offset of 0.5 give a row of 0.25 and a start of 0.5, which is the third
    // picture.
    sprite.row = 1.0f / static_cast<float>(frames);
    sprite.columns = 1.0f;
    sprite.startFrame = offset;
    sprite.endFrame = 0.0f;
}

// FishAnimator

void FishAnimator::Update(float dt)
{
    (void)dt;
    if (initialised)
        return;
    if (Sprite* sprite = SpriteOf(owner))
        ShowStripFrame(*sprite, NumberOfAnimationFrames, 0.0f);
    // Set even when there is no sprite, because RainbowFish waits for this flag.
    initialised = true;
}

void FishAnimator::OnCollision(VornPhysics::Contact& contact)
{
    // A strip of no frames has no step to take.
    if (!IsFastPlayerHit(contact) || NumberOfAnimationFrames < 1)
        return;
    const float step = 1.0f / static_cast<float>(NumberOfAnimationFrames);
    // With four frames the hits give 0.25, 0.5 and 0.75, and then an exact 1 becomes 0.5, so later
    // hits swap between the last two pictures. Only an offset beyond 1 goes back to the first one.
    frameOffset += step;
    if (frameOffset > 1.0f)
        frameOffset = 0.0f;
    if (frameOffset == 1.0f)
        frameOffset = 0.5f;
    // Before the first update only the counter moves.
    Sprite* sprite = SpriteOf(owner);
    if (initialised && sprite != nullptr)
        ShowStripFrame(*sprite, NumberOfAnimationFrames, frameOffset);
}

void FishAnimator::DescribeFields(FieldList& fields)
{
    fields.Group(Key);
    fields.Int("NumberOfAnimationFrames", &NumberOfAnimationFrames).Label("NumberofFramesinAnimation");
}

// RainbowFish

void RainbowFish::Update(float dt)
{
    (void)dt;
    if (done || owner == nullptr)
        return;
    // Waits for the fish's animator to have shown its first frame.
    auto* fish = owner->GetScript<FishAnimator>();
    // Acting earlier would be undone, since the animator's first update shows frame 0.
    if (fish == nullptr || !fish->initialised)
        return;
    // Set before the frame count is checked, so a strip without frames ends this script for good
    // instead of being tried again.
    done = true;
    if (fish->NumberOfAnimationFrames < 1)
        return;
    // The animator's own counter is moved, not just the picture, so hits step on from here: frame
    // 2 of 4 gives 0.5 and the next hit shows 0.75.
    fish->frameOffset = static_cast<float>(startingframe) / static_cast<float>(fish->NumberOfAnimationFrames);
    if (Sprite* sprite = SpriteOf(owner))
        ShowStripFrame(*sprite, fish->NumberOfAnimationFrames, fish->frameOffset);
}

void RainbowFish::DescribeFields(FieldList& fields)
{
    fields.Group(Key);
    fields.Int("startingframe", &startingframe);
}

// SquidAnimator

void SquidAnimator::Update(float dt)
{
    Sprite* sprite = SpriteOf(owner);
    if (!initialised) {
        if (sprite != nullptr)
            ShowStripFrame(*sprite, SquidFrames, 0.0f);
        initialised = true;
    }
    timer += dt;
    // The timer serves both phases. While blinking, each pass shows the next frame until the
    // offset reaches 1 and returns to 0; otherwise a pass draws the next wait.
    if (timer > frameInterval) {
        if (blinking) {
            timer = 0.0f;
            frameOffset += SquidFrameStep;
            if (frameOffset >= 1.0f) {
                frameOffset = 0.0f;
                blinking = false;
            }
        } else {
            // A wait of 0.5 to 2.5 game seconds before the blink.
            blinking = true;
            // The timer starts below zero and must still climb past frameInterval, so the default
            // 0.1 comes on top of the wait before the first frame changes.
            timer = -0.5f - static_cast<float>(Random()) / 16383.5f;
        }
    }
    if (sprite != nullptr)
        ShowStripFrame(*sprite, SquidFrames, frameOffset);
}

// Squishy

void Squishy::OnCollision(VornPhysics::Contact& contact)
{
    (void)contact;
    // Touches during a squish are ignored, so repeated contact cannot prolong it.
    if (!squishing && !requested)
        requested = true;
}

void Squishy::Update(float dt)
{
    (void)dt;
    if (requested) {
        squishing = true;
        requested = false;
        // The time is taken when the request is picked up in Update, so the first step follows in
        // the same call.
        startTime = GameClock();
    }
    if (!squishing)
        return;
    Transform* transform = TransformOf(owner);
    const double now = GameClock();
    const double start = startTime;
    // With a duration of 0.3 the object widens for the first 0.15 and narrows back for the rest.
    // The steps are per update, not scaled by time: nine updates in the first half add 0.09 to x,
    // and nine in the second take it off again.
    if (start + duration * 0.5 >= now) {
        if (transform != nullptr) {
            transform->graphicsScale.x += 0.01f;
            transform->graphicsScale.y -= 0.01f;
        }
    } else if (start + duration >= now) {
        if (transform != nullptr) {
            transform->graphicsScale.x -= 0.01f;
            transform->graphicsScale.y += 0.01f;
        }
    } else {
        squishing = false;
    }
}

void Squishy::DescribeFields(FieldList& fields)
{
    fields.Group(Key);
}

// ShadowGrowth

void ShadowGrowth::Initialize()
{
    if (Transform* transform = TransformOf(owner))
        transform->graphicsScale = Vec3(0.0f, 0.0f, 0.0f);
    // Read from a file, the sprite comes after the scripts.
    if (Sprite* sprite = SpriteOf(owner)) {
        ClampColour(*sprite);
        sprite->a = 0.5f;
    }
}

void ShadowGrowth::Update(float dt)
{
    (void)dt;
    Transform* transform = TransformOf(owner);
    if (transform == nullptr)
        return;
    Vec3& scale = transform->graphicsScale;
    // Growth goes on while either size is at most 1, so x = 1.2 with y = 0.9 still grows both.
    if (!(scale.x <= 1.0f || scale.y <= 1.0f))
        return;
    if (Sprite* sprite = SpriteOf(owner)) {
        ClampColour(*sprite);
        // The step is added on the 0..255 scale, so it is tiny: with the default factor 127.5
        // becomes about 127.533.
        sprite->a = Channel(sprite->a * 255.0f + ScaleFactor * 0.5f);
    }
    scale.x += ScaleFactor;
    scale.y += ScaleFactor;
}

void ShadowGrowth::DescribeFields(FieldList& fields)
{
    fields.Float("ScaleFactor", &ScaleFactor).SavedOnly();
}

// ColorChanger

void ColorChanger::OnCollision(VornPhysics::Contact& contact)
{
    const GameObject* other = contact.bodyB != nullptr ? contact.bodyB->owner : nullptr;
    if (other == nullptr || !IsPlayerName(other->name) || !IsFastPlayerHit(contact))
        return;
    // Every fast hit moves the end of the flash forward, so a run of hits keeps the colour on.
    resetTime = GameClock() + 0.01f;
    Sprite* sprite = SpriteOf(owner);
    if (sprite == nullptr)
        return;
    // All zeros means nothing is saved yet. A second hit during a flash must not save the flash
    // colour, or the sprite would keep it afterwards.
    if (savedColor == Vec3(0.0f, 0.0f, 0.0f) && savedAlpha == 0.0f) {
        savedColor = Vec3(sprite->r * 255.0f, sprite->g * 255.0f, sprite->b * 255.0f);
        savedAlpha = sprite->a * 255.0f;
    }
    const Vec3 colour = PlayerColorFromName(other->name);
    sprite->r = Channel(colour.x);
    sprite->g = Channel(colour.y);
    sprite->b = Channel(colour.z);
    // The alpha comes from the saved value, so only the colour changes during a flash.
    sprite->a = Channel(savedAlpha);
}

void ColorChanger::Update(float dt)
{
    (void)dt;
    // The resting value FLT_MAX keeps this from passing until a hit sets a real time.
    if (!(GameClock() >= resetTime))
        return;
    if (Sprite* sprite = SpriteOf(owner)) {
        sprite->r = Channel(savedColor.x);
        sprite->g = Channel(savedColor.y);
        sprite->b = Channel(savedColor.z);
        sprite->a = Channel(savedAlpha);
    }
    // Clearing lets the next hit save the sprite's colour afresh. The reset time must be parked
    // along with it, or the next update would write these zeros to the sprite.
    savedColor = Vec3(0.0f, 0.0f, 0.0f);
    savedAlpha = 0.0f;
    resetTime = FLT_MAX;
}

void ColorChanger::DescribeFields(FieldList& fields)
{
    fields.Group("ColorChanger");
}

Script* CreateFishAnimator()
{
    return new FishAnimator();
}

Script* CreateRainbowFish()
{
    return new RainbowFish();
}

Script* CreateSquidAnimator()
{
    return new SquidAnimator();
}

Script* CreateSquishy()
{
    return new Squishy();
}

Script* CreateShadowGrowth()
{
    return new ShadowGrowth();
}

Script* CreateColorChanger()
{
    return new ColorChanger();
}
