// Dizzy and StunsOnHit: the stun, its stars, and actors that stun on touch.
#include "gameplay/actors/Stun.h"

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "gameplay/actors/Follow.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/DeathTimer.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ScriptBox.h"
#include "objects/TriggerPair.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"

namespace {

CharacterController* ControllerOf(const GameObject& object)
{
    return object.GetScript<CharacterController>();
}

// The stars ride on the stunned object until their own timer ends them.
GameObject* AddStunStars(const GameObject& stunned)
{
    const std::vector<GameObject*> stars = LoadLevel("stunstars");
    if (stars.empty())
        return nullptr;
    if (auto* box = stars.front()->GetComponent<ScriptBox>())
        box->AddScript(new Follow(&stunned, Vec3()));
    return stars.front();
}

void StunIfDizzyPlayer(GameObject* other)
{
    if (other == nullptr || !IsPlayerName(other->name))
        return;
    if (auto* dizzy = other->GetScript<Dizzy>())
        dizzy->Stun();
}

}  // namespace

void Dizzy::Stun()
{
    PlaySound(DizzySoundId, SoundKindEffect);
    stunStart = GameClock();
    active = true;
    if (owner == nullptr)
        return;
    if (CharacterController* controller = ControllerOf(*owner))
        controller->inputLocked = true;
    if (auto* body = owner->GetComponent<VornPhysics::RigidBody>())
        body->angularVelocity = Vec3(0.0f, 0.0f, spinDirection ? -spin : spin);
    spinDirection = !spinDirection;
    ShowStars();
}

void Dizzy::ShowStars()
{
    // A stun that restarts while its stars are up renews them (their timer
    // starts again) instead of loading another set.
    if (GameObject* shown = stars.GetLive()) {
        if (auto* timer = shown->GetScript<DeathTimer>())
            timer->timer = 0.0f;
        return;
    }
    stars.Set(AddStunStars(*owner));
}

void Dizzy::Update(float dt)
{
    (void)dt;
    if (!active || !(GameClock() > stunStart + duration))
        return;
    if (owner != nullptr)
        if (CharacterController* controller = ControllerOf(*owner))
            controller->inputLocked = false;
    // The spin dies away by itself.
    active = false;
}

void Dizzy::DescribeFields(FieldList& fields)
{
    fields.Group("dizzy");
}

void StunsOnHit::OnCollision(VornPhysics::Contact& contact)
{
    if (owner == nullptr || !owner->alive || contact.bodyB == nullptr)
        return;
    StunIfDizzyPlayer(contact.bodyB->owner);
}

void StunsOnHit::OnTrigger(TriggerPair& pair)
{
    // Every delivery stuns again, so a lasting touch restarts the stun.
    StunIfDizzyPlayer(pair.other);
}

void StunsOnHit::DescribeFields(FieldList& fields)
{
    fields.Group("stunsonhit");
    fields.String("Script Name", &scriptName).EditorOnly();
}

Script* CreateDizzy()
{
    return new Dizzy();
}

Script* CreateStunsOnHit()
{
    return new StunsOnHit();
}
