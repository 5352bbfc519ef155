// The hill minigame.
#include "gameplay/minigames/KingOfTheHill.h"

#include <cstdio>

#include "core/GameTime.h"
#include "core/PlayerCount.h"
#include "core/Serializer.h"
#include "gameplay/actors/Stun.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/PayPoints.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "objects/TriggerPair.h"
#include "physics/AttachPhysics.h"
#include "physics/Collider.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"

namespace {

// Pays a player who has the circle to themselves and lets others stun that player by ramming.
// Triggers between two updates record who touched the circle in candidate; Update judges that
// record, then resets it to Nobody for the next round. A second player in the same round restarts
// the award clock, which is how a contested circle blocks payment. The king is the last player to
// have earned an award, and stays king until an update finds the circle empty.
void PrintKing(int32_t king)
{
    std::printf("%d\n", king);
}

void MakeGhost(GameObject& object)
{
    // Only the first collider found is marked, in the order assemblage, sphere, box.
    if (auto* assemblage = object.GetComponent<VornPhysics::PrimitiveAssemblage>())
        assemblage->ghost = true;
    else if (auto* sphere = object.GetComponent<VornPhysics::SphereCollider>())
        sphere->ghost = true;
    else if (auto* box = object.GetComponent<VornPhysics::BoxCollider>())
        box->ghost = true;
}

GameObject* OwnerOf(VornPhysics::RigidBody* body)
{
    return body != nullptr ? body->owner : nullptr;
}

}  // namespace

KingOfTheHill::KingOfTheHill() : Objective("Stay in the circle!", 20), awardClock(GameClock())
{}

void KingOfTheHill::Start()
{
    candidate = Nobody;
    pointsPerAward = 1;
    // The clock restarts here because the objective may have been constructed well before it
    // starts.
    awardClock = GameClock();
    Objective::Start();

    ObjectManager& objects = GetObjectManager();
    objects.MarkNeedsSort();
    GameObject* object = objects.GetObject(objects.CreateObject());
    if (object == nullptr)
        return;
    hill.Set(object);
    object->name = HillName;

    PhysicsDef def;
    def.shape = AttachSphere;
    def.scale = Vec3(1.0f, 1.0f, 0.0f);
    def.restitution = 1.0f;
    AttachPhysics(object, def);
    MakeGhost(*object);
    // The radius is set after AttachPhysics, as the collider does not exist before it. The broad
    // phase size gets the same value so that both describe the same circle.
    if (auto* sphere = object->GetComponent<VornPhysics::SphereCollider>()) {
        sphere->radius = 1.75f;
        sphere->broadPhaseSize = 1.75f;
    }
    Sprite* sprite = object->AddComponent(new Sprite());
    sprite->SetTexture("graybubble.png");
    Transform* transform = object->GetComponent<Transform>();
    transform->SetPosition(Vec3(0.0f, 0.0f, -0.1f));
    transform->SetGraphicsScale(Vec3(4.5f, 4.5f, 0.0f));
}

void KingOfTheHill::SetHillColour(float r, float g, float b, float a) const
{
    GameObject* object = hill.Get();
    Sprite* sprite = object != nullptr ? object->GetComponent<Sprite>() : nullptr;
    if (sprite == nullptr)
        return;
    sprite->r = r;
    sprite->g = g;
    sprite->b = b;
    sprite->a = a;
}

void KingOfTheHill::OnTrigger(TriggerPair& pair)
{
    if (pair.self == nullptr || pair.other == nullptr || pair.other->name != HillName)
        return;
    const int32_t index = PlayerIndexFromName(pair.self->name);
    // Repeated triggers from the same player change nothing, so a player alone in the circle never
    // counts as a contest.
    if (index < 0 || index == candidate)
        return;
    // A different player has already been recorded since the last update, so the circle is
    // contested. Restarting the clock puts the next award at least half a second away; while both
    // stay, this repeats and nobody is paid.
    if (candidate != Nobody) {
        awardClock = GameClock();
        SetHillColour(1.0f, 1.0f, 1.0f, 0.25f);
    }
    candidate = index;
}

void KingOfTheHill::Update(float dt)
{
    (void)dt;
    PrintKing(king);
    PrintKing(king);
    // Nobody touched the circle since the last update, so it turns white and the king loses the
    // title.
    if (candidate == Nobody) {
        SetHillColour(1.0f, 1.0f, 1.0f, 0.25f);
        king = NoPlayer;
        return;
    }
    // The clock is not restarted when a player enters an empty circle: with the last award at
    // 10.0, a player entering at 10.2 is paid from 10.5 on, and one entering at 13 at the next
    // update. An index beyond the four players can contest the circle but not earn here.
    if (GameClock() >= awardClock + 0.5f && IsPlayerIndex(candidate)) {
        if (GameObject* player = PlayerObject(candidate)) {
            if (auto* controller = player->GetScript<CharacterController>()) {
                PayPoints(*controller, pointsPerAward, Vec3(0.0f, 0.0f, 0.0f));
                awardClock = GameClock();
            }
            king = candidate;
            float r, g, b;
            PlayerTint(king, r, g, b);
            SetHillColour(r, g, b, 0.75f);
        }
    }
    // Each update needs fresh triggers. Without this reset, a player who had left would go on
    // being paid.
    candidate = Nobody;
    PrintKing(king);
}

void KingOfTheHill::OnCollision(VornPhysics::Contact& contact)
{
    PrintKing(king);
    GameObject* first = OwnerOf(contact.bodyA);
    GameObject* second = OwnerOf(contact.bodyB);
    if (first == nullptr || second == nullptr || !IsPlayerName(first->name) || !IsPlayerName(second->name))
        return;
    // This adds the two speeds and ignores direction: 2 and 1.5 make 3.5, which is enough, while a
    // sum of exactly 3 is not.
    const float speeds = contact.bodyA->velocity.Length() + contact.bodyB->velocity.Length();
    if (speeds <= 3.0f || king == NoPlayer)
        return;
    GameObject* stunned = nullptr;
    // Only the king can be stunned, whichever of the two was faster; a hit between two other
    // players does nothing.
    if (PlayerIndexFromName(second->name) == king)
        stunned = second;
    else if (PlayerIndexFromName(first->name) == king)
        stunned = first;
    if (stunned == nullptr)
        return;
    if (auto* dizzy = stunned->GetScript<Dizzy>())
        dizzy->Stun();
}

void KingOfTheHill::End()
{
    Objective::End();
    if (GameObject* object = hill.Get())
        object->alive = false;
    hill.Clear();
}

Objective* CreateKingOfTheHill()
{
    return new KingOfTheHill();
}
