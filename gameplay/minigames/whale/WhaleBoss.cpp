// The whale: how it is built, its section and its level-file builder.
#include "gameplay/minigames/whale/WhaleBoss.h"

#include <cmath>
#include <vector>

#include "gameplay/minigames/whale/PiratePathing.h"
#include "gameplay/minigames/whale/WhaleParts.h"
#include "gameplay/scoring/GivePoints.h"
#include "graphics/Sprite.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"
#include "physics/Collider.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"

namespace {

// Builds the whale boss and its riders, either when the section starts or when a level-file object
// gets its first update. Both routes go through MakeWhaleAssemblage, which first marks the
// point-giving objects as dead, then makes the body, hull and scripts, and seats the barnacles
// last. The riders need the finished whale, since they keep a reference to it and take their
// position from it. From then on the attached scripts run the fight, and the section itself just
// handles ring contacts.
void ClearPointGivers()
{
    for (GameObject* object : GetObjectManager().GetObjects())
        if (!object->Core && object->GetComponent<GivePoints>() != nullptr)
            object->alive = false;
}

// Loads one rider and seats it on the whale.
void SeatBarnacle(const GameObject& whale, const Vec3& seat)
{
    // The first object of the level file is taken as the barnacle; an empty load or one without
    // BarnacleLogic leaves this seat without a rider.
    const std::vector<GameObject*> loaded = LoadLevel(BarnacleFile);
    if (loaded.empty())
        return;
    GameObject* barnacle = loaded.front();
    auto* logic = barnacle->GetScript<BarnacleLogic>();
    if (logic == nullptr)
        return;
    // Has to be set before the barnacle's first update, which ends a barnacle that has no boss.
    logic->boss.Set(&whale);
    logic->hitsLeft = BarnacleHits;
    // BarnacleLogic adds this offset to the whale's position at its updates; the position below
    // covers the time before the first one.
    logic->offset = seat;
    barnacle->GetComponent<Transform>()->position = whale.GetComponent<Transform>()->position + seat;
}

}  // namespace

void MakeWhaleAssemblage(void* ignored)
{
    (void)ignored;
    // Comes before anything is created, so the new whale and the riders loaded later are not swept
    // away with the old objects.
    ClearPointGivers();
    ObjectManager& objects = GetObjectManager();
    objects.MarkNeedsSort();
    GameObject* whale = objects.GetObject(objects.CreateObject());

    PhysicsDef def;
    def.shape = AttachAssemblage;
    def.restitution = 0.0f;
    def.scale = Vec3(3.0f, 8.0f, 0.0f);
    def.mass = 0.0f;
    AttachPhysics(whale, def);

    whale->name = WhaleName;
    // The hull and body are used without a null check, so the AttachPhysics call above must have
    // added both.
    auto* hull = whale->GetComponent<VornPhysics::PrimitiveAssemblage>();
    hull->SetCollisionGroup(0);
    auto* body = whale->GetComponent<VornPhysics::RigidBody>();
    body->rotationLocked_ = true;
    // Zero inverse mass means that collisions cannot push the whale; it moves by the velocity
    // PiratePathing sets.
    body->inverseMass = 0.0f;
    body->damping = 1.0f;

    whale->AddComponent(new Sprite())->SetTexture(WhalePicture);
    hull->ghost = false;
    hull->AddBoxPart(Vec3(2.0f, 2.0f, 0.0f), Vec3(0.0f, 3.1f, 0.0f), 45.0f);
    // The diagonal of a 2 by 2 square, about 2.83: the main box is as wide as the smaller box
    // above it, which stands on its corner.
    const float side = 2.0f * std::sqrt(2.0f);
    hull->AddBoxPart(Vec3(side, side + 4.0f, 0.0f), Vec3(), 0.0f);

    auto* box = whale->AddComponent(new ScriptBox());
    // These three work together on one object: BossHealth looks up PiratePathing to send the whale
    // off, and PiratePathing looks up Fountain to start a spray.
    box->AddScriptByName(PiratePathing::Key);
    box->AddScriptByName(Fountain::Key);
    box->AddScriptByName(BossHealth::Key);

    for (const Vec3& seat : WhaleSeats)
        SeatBarnacle(*whale, seat);
}

WhaleBoss::WhaleBoss() : Objective("Knock the barnacles off the whale!", 10)
{}

void WhaleBoss::Start()
{
    MakeWhaleAssemblage(nullptr);
    Objective::Start();
}

// Looks at the contact's second body alone; a contact without one is ignored.
void WhaleBoss::OnCollision(VornPhysics::Contact& contact)
{
    GameObject* other = contact.bodyB != nullptr ? contact.bodyB->owner : nullptr;
    if (other != nullptr && other->name == "ringstatic")
        other->alive = false;
}

Objective* CreateWhaleBoss()
{
    return new WhaleBoss();
}

void MakeAWhale::Update(float dt)
{
    (void)dt;
    // Keeps a second whale from being built if another update arrives before the ended object is
    // gone.
    if (built)
        return;
    MakeWhaleAssemblage(nullptr);
    if (owner != nullptr)
        owner->alive = false;
    built = true;
}

// Names the group but lists no field, so built is not saved and a loaded script starts ready to
// build.
void MakeAWhale::DescribeFields(FieldList& fields)
{
    fields.Group("makeawhale");
}

Script* CreateMakeAWhale()
{
    return new MakeAWhale();
}
