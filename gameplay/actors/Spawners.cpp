// The spawner scripts.
#include "gameplay/actors/Spawners.h"

#include <algorithm>
#include <cmath>

#include "audio/Audio.h"
#include "core/Random.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/DeathTimer.h"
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

// Where the crates come in, and along which axis they run (a fills the other one).
struct CrateEntry {
    // Exactly one of the two direction parts is 0 in each table row, and that zero marks the axis
    // that takes the random value.
    Vec3 position;
    float alongX;  // x of the direction, 0 when a fills it
    float alongY;  // y of the direction, 0 when a fills it
};

// Each edge has two entries, and the fixed part of the direction points inwards: the rows at x =
// -8 run with +1 and those at x = 8 with -1.
constexpr CrateEntry CrateEntries[8] = {
    {{-8.0f, 4.0f, 0.0f}, 1.0f, 0.0f}, {{-8.0f, -4.0f, 0.0f}, 1.0f, 0.0f}, {{-4.0f, -8.0f, 0.0f}, 0.0f, 1.0f},
    {{4.0f, -8.0f, 0.0f}, 0.0f, 1.0f}, {{8.0f, -4.0f, 0.0f}, -1.0f, 0.0f}, {{8.0f, 4.0f, 0.0f}, -1.0f, 0.0f},
    {{4.0f, 8.0f, 0.0f}, 0.0f, -1.0f}, {{-4.0f, 8.0f, 0.0f}, 0.0f, -1.0f},
};

GameObject* FirstOf(const std::vector<GameObject*>& loaded)
{
    // Any further objects in the loaded file are left as they were loaded.
    return loaded.empty() ? nullptr : loaded.front();
}

}  // namespace

// ---- spawner ----------------------------------------------------------------

void SpawnsObjects::Update(float dt)
{
    if (!initialised) {
        // The spawner's own picture is hidden on its first update, so it only marks the place.
        if (Sprite* sprite = owner != nullptr ? owner->GetComponent<Sprite>() : nullptr)
            sprite->visibility = false;
        countdown = timeBeforeFirstSpawn;
        initialised = true;
    }
    // The countdown runs at twice the game step, so a value of 3 lasts 1.5 game seconds.
    countdown -= 2.0f * dt;
    if (countdown <= 0.0f) {
        Spawn();
        // The overshoot is dropped and there is at most one spawn per update; a rate of 0 spawns
        // on every update.
        countdown = spawnRate;
    }
}

void SpawnsObjects::Spawn()
{
    GameObject* spawned = FirstOf(LoadLevel(archetypeName.c_str()));
    if (spawned == nullptr || owner == nullptr)
        return;
    auto* body = spawned->GetComponent<VornPhysics::RigidBody>();
    // The loaded damping is replaced by its square root, so 0.81 becomes 0.9. The clamp keeps a
    // negative value from turning into NaN.
    if (body != nullptr)
        body->damping = std::sqrt(std::max(body->damping, 0.0f));
    // Only y is spread: a yRange of 2 places the object up to 2 above or below the spawner.
    const float offset = RandomRange(-yRange, yRange);
    const Vec3 at = owner->GetComponent<Transform>()->position;
    Transform* transform = spawned->GetComponent<Transform>();
    transform->position = Vec3(at.x, at.y + offset, at.z);
    if (body != nullptr)
        body->velocity = spawnVelocity;
    // Negating the scale mirrors the picture for objects sent towards negative x and keeps
    // whatever size the archetype has.
    if (spawnVelocity.x < 0.0f)
        transform->graphicsScale.x = -transform->graphicsScale.x;
}

void SpawnsObjects::DescribeFields(FieldList& fields)
{
    fields.Group(Key);
    fields.String("archtypename", &archetypeName).Label("ArchType Name");
    fields.Float("TimeBeforeFirstSpawn", &timeBeforeFirstSpawn).Label("Time Before First Spawn");
    fields.Float("spawnrate", &spawnRate).Label("Spawn Rate");
    // The bar shows the velocity before the range; the file has it after.
    fields.Vec3Block("spawnvelocity", &spawnVelocity).EditorOnly();
    fields.Float("YRange", &yRange);
    fields.Vec3Block("spawnvelocity", &spawnVelocity).SavedOnly();
}

// ---- Spawner (crates) ---------------------------------------------------------

void Spawner::Update(float dt)
{
    timer += dt;
    if (timer < Interval)
        return;
    // The timer restarts from 0 without carrying the excess, so with steps of 0.017 a crate comes
    // every 12 updates, at 0.204.
    timer = 0.0f;
    const int k = Random() % 8;
    // This maps a draw of 0 to -1 and one of 32767 to 1.
    const float a = static_cast<float>(Random()) / 16383.5f - 1.0f;
    const CrateEntry& entry = CrateEntries[k];
    // For the first row and a = 0.5 this gives (1, 0.5, 0). The fixed part is always 1 or -1, so
    // the crate never stands still and its starting speed lies between 1 and about 1.41.
    const Vec3 direction(entry.alongX != 0.0f ? entry.alongX : a, entry.alongY != 0.0f ? entry.alongY : a, 0.0f);

    ObjectManager& objects = GetObjectManager();
    GameObject* crate = objects.GetObject(objects.CreateObject());
    if (crate == nullptr)
        return;
    PhysicsDef def;
    def.shape = AttachSphere;
    def.restitution = 1.0f;
    def.scale = Vec3(0.5f, 0.5f, 0.0f);
    def.position = entry.position;
    def.velocity = direction;
    def.acceleration = direction;
    def.mass = 0.0f;
    def.rotationLocked = true;
    // The collider looked up below comes from this call, so the group can only be set after it.
    AttachPhysics(crate, def);

    Sprite* sprite = crate->AddComponent(new Sprite());
    crate->AddComponent("GivePoints");
    ScriptBox* box = crate->AddComponent(new ScriptBox());
    box->AddScript(new DeathTimer(3.0f));
    // Group 0 is not tested against the walls, which lets the crate come in through them.
    if (auto* sphere = crate->GetComponent<VornPhysics::SphereCollider>())
        sphere->SetCollisionGroup(0);
    sprite->SetTexture("ShittyCrate.png");
    box->AddScriptByName("color-changer");
}

// ---- sandlogic ----------------------------------------------------------------

void SandLogic::OnCollision(VornPhysics::Contact& contact)
{
    if (!IsFastPlayerHit(contact))
        return;
    // Each puff is a separate load, and a failed one skips only itself. A puff without a ScriptBox
    // is still placed but gets no timer.
    for (int i = 0; i < 3; ++i) {
        GameObject* puff = FirstOf(LoadLevel("sandpoof"));
        if (puff == nullptr)
            continue;
        puff->GetComponent<Transform>()->position = contact.point;
        if (ScriptBox* box = puff->GetComponent<ScriptBox>())
            box->AddScript(new DeathTimer(PuffSeconds));
    }
    // The sound plays once per fast hit, however many puffs were loaded.
    PlaySound(SandHitSoundId, SoundKindEffect);
}

void SandLogic::DescribeFields(FieldList& fields)
{
    fields.Group(Key);
}

Script* CreateSpawnsObjects()
{
    return new SpawnsObjects();
}

Script* CreateSpawner()
{
    return new Spawner();
}

Script* CreateSandLogic()
{
    return new SandLogic();
}
