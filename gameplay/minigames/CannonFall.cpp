// The falling cannonballs minigame.
#include "gameplay/minigames/CannonFall.h"

#include <cmath>

#include "core/Random.h"
#include "gameplay/actors/SpriteAnimators.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/RigidBody.h"

namespace {

// A reference whose object is already gone is ignored, so a ball or shadow can be killed without
// checking it first.
void Kill(const ObjectRef& ref)
{
    if (GameObject* object = ref.Get())
        object->alive = false;
}

// The first object of an archetype file, or null when it loads nothing.
GameObject* LoadFirst(const char* file)
{
    const std::vector<GameObject*> objects = LoadLevel(file);
    return objects.empty() ? nullptr : objects.front();
}

}  // namespace

float CannonFallSpread(float width)
{
    // Zero width returns before the division and without drawing a random number. Otherwise a draw
    // of 0 gives -width/2 and 32767 gives +width/2, so width 4 spreads from -2 to 2.
    if (width == 0.0f)
        return 0.0f;
    return static_cast<float>(Random()) / (32767.0f / width) - width * 0.5f;
}

float ShadowScaleFactor(float fallVelocity)
{
    if (fallVelocity == 0.0f)
        return 0.0f;
    // Works out to fallVelocity / 300 and keeps its sign: -15 gives -0.05. The 20 is divided by
    // the velocity, hence the test for zero above.
    return 4.0f / (20.0f / fallVelocity) / 60.0f;
}

// ObjectiveManager takes the 10 as the section's length in seconds when it starts the objective.
CannonFall::CannonFall() : Objective("Watch out for the cannonballs!", 10)
{}

void CannonFall::Update(float dt)
{
    const float r = CannonFallSpread(RateVariation);
    accumulator += (Rate + r) * dt;
    // One ball at most per update, and the remainder is kept. At a steady 3 per second and dt 0.1,
    // the fourth update reaches 1.2, spawns a ball and leaves 0.2.
    if (accumulator >= 1.0f) {
        accumulator -= 1.0f;
        SpawnCannonball();
    }
    for (size_t i = 0; i < drops.size();) {
        // True means the drop is finished. Erasing moves the next drop into slot i, so i advances
        // only when the drop is kept.
        if (UpdateDrop(drops[i]))
            drops.erase(drops.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

bool CannonFall::UpdateDrop(const Drop& drop) const
{
    GameObject* ball = drop.ball.Get();
    if (ball == nullptr) {
        // Gone elsewhere: its shadow has nothing left to warn of.
        Kill(drop.shadow);
        return true;
    }
    if (auto* body = ball->GetComponent<VornPhysics::RigidBody>()) {
        if (std::fabs(body->velocity.z) < Speed * 0.5f)
            body->velocity = Vec3(0.0f, 0.0f, Speed);
    }
    if (ball->GetComponent<Transform>()->position.z > 0.0f)
        return false;
    ball->alive = false;
    Kill(drop.shadow);
    return true;
}

void CannonFall::SpawnCannonball()
{
    // Draws of 0 to 32767 map to x from -8 to 8 and y from -5.5 to 5.5; ball and shadow share the
    // point.
    const float x = static_cast<float>(Random()) / (32767.0f / 16.0f) - 8.0f;
    const float y = static_cast<float>(Random()) / (32767.0f / 11.0f) - 5.5f;
    const float v = -(Speed + CannonFallSpread(speedVariation));

    GameObject* shadow = LoadFirst("shadow");
    if (shadow == nullptr)
        return;
    shadow->GetComponent<Transform>()->position = Vec3(x, y, 0.0f);
    auto* growth = new ShadowGrowth();
    growth->ScaleFactor = ShadowScaleFactor(v);
    ScriptBox* box = shadow->GetComponent<ScriptBox>();
    if (box == nullptr)
        box = shadow->AddComponent(new ScriptBox());
    box->AddScript(growth);

    GameObject* ball = LoadFirst("cannonball");
    if (ball == nullptr) {
        // The shadow was loaded first and is not yet in drops, so nothing else would remove it if
        // the ball fails to load.
        shadow->alive = false;
        return;
    }
    ball->GetComponent<Transform>()->position = Vec3(x, y, DropHeight);
    if (auto* body = ball->GetComponent<VornPhysics::RigidBody>())
        body->velocity = Vec3(0.0f, 0.0f, v);
    drops.push_back({ObjectRef(ball), ObjectRef(shadow)});
}

void CannonFall::End()
{
    // Balls still in the air when time runs out are removed with their shadows, since UpdateDrop
    // no longer runs for them.
    for (const Drop& drop : drops) {
        Kill(drop.ball);
        Kill(drop.shadow);
    }
    drops.clear();
    Objective::End();
}

void CannonFall::DescribeFields(FieldList& fields)
{
    // Only the tuning values are listed; the accumulator and the drops belong to a running
    // section.
    fields.Float("Rate", &Rate);
    fields.Float("RateVariation", &RateVariation);
    fields.Float("Speed", &Speed);
    fields.Float("speedVariation", &speedVariation);
}

Objective* CreateCannonFall()
{
    return new CannonFall();
}
