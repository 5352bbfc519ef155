// The growing shadow under a falling cannonball.
#include "gameplay/actors/ShadowGrowth.h"

#include <algorithm>

#include "core/Serializer.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace {

// Starts the shadow at zero size and half alpha, then lets each update move alpha and both scales
// by an amount taken from ScaleFactor until both scales exceed 1. All progress lives in the
// owner's Transform and Sprite, so the factor is the one value saved. Both steps clamp the colour
// before they write alpha.
void ClampColour(Sprite& sprite)
{
    sprite.r = std::clamp(sprite.r, 0.0f, 1.0f);
    sprite.g = std::clamp(sprite.g, 0.0f, 1.0f);
    sprite.b = std::clamp(sprite.b, 0.0f, 1.0f);
}

}  // namespace

void ShadowGrowth::Initialize()
{
    if (owner == nullptr)
        return;
    owner->GetComponent<Transform>()->graphicsScale = Vec3(0.0f, 0.0f, 0.0f);
    if (Sprite* sprite = owner->GetComponent<Sprite>()) {
        ClampColour(*sprite);
        sprite->a = 0.5f;
    }
}

void ShadowGrowth::Update(float dt)
{
    (void)dt;
    if (owner == nullptr)
        return;
    Vec3& scale = owner->GetComponent<Transform>()->graphicsScale;
    // Tested before growing, so the last step overshoots: a factor of 0.3 goes 0.9, 1.2 and then
    // stays.
    if (scale.x > 1.0f && scale.y > 1.0f)
        return;
    if (Sprite* sprite = owner->GetComponent<Sprite>()) {
        ClampColour(*sprite);
        sprite->a = std::clamp(sprite->a * 255.0f + ScaleFactor * 0.5f, 0.0f, 255.0f) / 255.0f;
    }
    scale.x += ScaleFactor;
    scale.y += ScaleFactor;
}

void ShadowGrowth::Serialize(Writer& writer)
{
    writer.WriteFloat("ScaleFactor", ScaleFactor);
}

void ShadowGrowth::Deserialize(Reader& reader)
{
    ScaleFactor = reader.ReadFloat();
}

Script* CreateShadowGrowth()
{
    return new ShadowGrowth();
}
