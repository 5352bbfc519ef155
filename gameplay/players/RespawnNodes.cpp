// Respawn nodes and the check script that tells whether one is taken.
#include "gameplay/players/RespawnNodes.h"

#include <utility>

#include "core/Random.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"
#include "physics/Collider.h"

namespace {

// Builds the ghost nodes and moves waiting objects onto the untouched ones. A contact reaches the
// check script on a node, which only raises a flag; the manager's Update later reads the flags,
// empties the queue and lowers them again. A flag therefore covers the time between two updates,
// and reading must come before clearing.
GameObject* MakeNode(const Vec3& position, float size)
{
    ObjectManager& objects = GetObjectManager();
    objects.MarkNeedsSort();
    GameObject* node = objects.GetObject(objects.CreateObject());
    // Made again whenever the manager is: no level holds it.
    node->notSaved = true;
    PhysicsDef def;
    def.shape = AttachSphere;
    def.scale = Vec3(size, 0.0f, 0.0f);
    def.position = position;
    AttachPhysics(node, def);
    if (auto* sphere = node->GetComponent<VornPhysics::SphereCollider>())
        sphere->ghost = true;
    node->AddComponent(new ScriptBox())->AddScript(new CollisionCheckScript());
    return node;
}

CollisionCheckScript* CheckOf(const GameObject& node)
{
    return node.GetScript<CollisionCheckScript>();
}

void ShuffleNodes(std::vector<GameObject*>& free)
{
    const size_t n = free.size();
    // With one node the search for a different second index would never end, and with none the
    // remainder would divide by zero.
    if (n < 2)
        return;
    for (int swap = 0; swap < 20; ++swap) {
        const size_t first = static_cast<size_t>(Random()) % n;
        size_t second = first;
        while (second == first)
            second = static_cast<size_t>(Random()) % n;
        std::swap(free[first], free[second]);
    }
}

}  // namespace

void CollisionCheckScript::OnCollision(VornPhysics::Contact& contact)
{
    (void)contact;
    touched = true;
}

RespawnNodeManager::RespawnNodeManager(const Vec3& a, const Vec3& b, float size)
{
    // For a = (-5, 3) and b = (5, -3) the derived corners are (-5, -3) and (5, 3), both at z 0.
    const Vec3 corners[NodeCount] = {a, b, Vec3(a.x, b.y, 0.0f), Vec3(b.x, a.y, 0.0f)};
    for (int i = 0; i < NodeCount; ++i)
        nodes[i].Set(MakeNode(corners[i], size));
}

// Duplicates are kept: an object queued twice is placed twice and ends at the later spot.
void RespawnNodeManager::Queue(const GameObject* object)
{
    if (object != nullptr)
        waiting.emplace_back(object);
}

void RespawnNodeManager::Update(float dt)
{
    (void)dt;
    std::vector<GameObject*> free;
    for (const ObjectRef& ref : nodes) {
        GameObject* node = ref.Get();
        const CollisionCheckScript* check = node != nullptr ? CheckOf(*node) : nullptr;
        if (check != nullptr && !check->touched)
            free.push_back(node);
    }
    ShuffleNodes(free);

    size_t nextFree = 0;
    while (!waiting.empty()) {
        GameObject* object = waiting.back().Get();
        // Popped before the checks, so an object that is gone or may not move is dropped, not
        // tried again.
        waiting.pop_back();
        // A dead node manager moves nobody into the next game.
        if (object == nullptr || !GetObjectManager().MayMove(object))
            continue;
        // With two free nodes and three waiting objects, the one queued first keeps this default
        // spot.
        Vec3 spot;
        if (nextFree < free.size())
            spot = free[nextFree++]->GetComponent<Transform>()->position;
        object->GetComponent<Transform>()->position = spot;
    }

    for (const ObjectRef& ref : nodes)
        if (GameObject* node = ref.Get())
            if (CollisionCheckScript* check = CheckOf(*node))
                check->touched = false;
}

Script* CreateCollisionCheckScript()
{
    return new CollisionCheckScript();
}

Script* CreateRespawnNodeManager()
{
    return new RespawnNodeManager(Vec3(), Vec3(), 0.0f);
}
