// ObjectManager: the object list, ids, lookup, sweep and depth sort.
#include "objects/ObjectManager.h"

#include <algorithm>

#include "objects/Component.h"
#include "objects/GameObject.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"

ObjectManager& GetObjectManager()
{
    // Never destroyed: at exit no object or component destructor runs.
    static ObjectManager* manager = new ObjectManager();
    return *manager;
}

ObjectManager::ObjectManager()
{
    mouseObject_ = new GameObject();

    cameraObject_ = new GameObject();
    cameraObject_->GetComponent<Transform>()->SetPosition(Vec3(0.0f, 0.0f, 19.0f));
    cameraObject_->AddComponent(new ScriptBox());
}

uint32_t ObjectManager::CreateObject()
{
    needsSort_ = true;
    return AddObject(new GameObject());
}

uint32_t ObjectManager::AddObject(GameObject* object)
{
    if (object == nullptr) {
        return 0;
    }
    // Listed once: an object already given an id is someone's already.
    BRINEWHIRL_ASSERT(object->id == 0);
    ++lastId_;
    object->id = lastId_;
    object->lineage = actor_.lineage;
    if (actor_.dead) {
        object->alive = false;  // made for a dead object: goes with it
    }
    objects_.push_back(object);
    byId_[lastId_] = object;
    needsSort_ = true;
    return lastId_;
}

GameObject* ObjectManager::GetObject(uint32_t id) const
{
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
}

GameObject* ObjectManager::FindObjectByName(const std::string& name) const
{
    if (name.empty()) {
        return nullptr;
    }
    for (GameObject* object : objects_) {
        if (object->alive && object->name == name) {
            return object;
        }
    }
    return nullptr;
}

GameObject* ObjectManager::FindObjectByName(const char* name) const
{
    return name == nullptr ? nullptr : FindObjectByName(std::string(name));
}

void ObjectManager::KillEveryObject()
{
    for (GameObject* object : objects_) {
        object->alive = false;
    }
}

void ObjectManager::KillObject(uint32_t id)
{
    if (GameObject* object = GetObject(id)) {
        object->alive = false;
    }
}

void ObjectManager::UpdateObjects(float dt)
{
    const ObjectHold hold;
    levelLoadsThisFrame_ = 0;
    // By position, re-reading the size: objects appended during the walk are
    // updated in it.
    for (size_t i = 0; i < objects_.size(); ++i) {
        objects_[i]->Update(dt);
    }
}

void ObjectManager::RebuildTransforms()
{
    const ObjectHold hold;
    levelLoadsThisFrame_ = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (Transform* transform = objects_[i]->GetComponent<Transform>()) {
            transform->Update(0.0f);
        }
    }
}

void ObjectManager::DestroyDeadObjects()
{
    if (IsHeld()) {
        return;
    }
    sweeping_ = true;
    FreeRetiredComponents();
    size_t i = 0;
    while (i < objects_.size()) {
        GameObject* object = objects_[i];
        if (object->alive) {
            ++i;
            continue;
        }
        // Out of the map and the list before any destructor runs; what the
        // destructors append lands behind i and is looked at in this pass.
        byId_.erase(object->id);
        objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
        // Holds taken by the destructors before this one were given back.
        BRINEWHIRL_ASSERT(holdDepth_ == 0);
        delete object;
    }
    FreeRetiredComponents();
    BRINEWHIRL_ASSERT(holdDepth_ == 0 && sweeping_);
    sweeping_ = false;
}

void ObjectManager::RetireComponent(Component* component)
{
    if (component == nullptr) {
        return;
    }
    if (!IsHeld()) {
        delete component;
        return;
    }
    // Its caller may still be running in it: out of every global list now,
    // freed by the next sweep.
    component->OnRetired();
    retired_.push_back(component);
}

void ObjectManager::FreeRetiredComponents()
{
    // Only the sweep frees them, outside every hold. Destructors may retire
    // more; each is taken off the list before it goes.
    BRINEWHIRL_ASSERT(sweeping_ && holdDepth_ == 0);
    while (!retired_.empty()) {
        Component* component = retired_.back();
        retired_.pop_back();
        delete component;
    }
}

void ObjectManager::FreeRetiredComponentsOf(const GameObject* object)
{
    // Their owner is going: nothing can be running in them any more.
    for (size_t i = 0; i < retired_.size();) {
        Component* component = retired_[i];
        if (component->owner == object) {
            retired_.erase(retired_.begin() + static_cast<std::ptrdiff_t>(i));
            delete component;
            i = 0;
        } else {
            ++i;
        }
    }
}

void ObjectManager::SortIfNeeded()
{
    if (!needsSort_ || IsHeld()) {
        return;
    }
    std::stable_sort(objects_.begin(), objects_.end(), CompareObjectDepth);
    needsSort_ = false;
}

void ObjectManager::UpdatePermanentObjects(float dt)
{
    const ObjectHold hold;
    mouseObject_->Update(dt);
    cameraObject_->Update(dt);
}

bool ObjectManager::MayMove(const GameObject* target) const
{
    return !actor_.dead || target == nullptr || !target->alive;
}

uint32_t ObjectManager::LineageOf(uint32_t parent, const std::string& file)
{
    if (parent >= lineages_.size()) {
        parent = 0;
    }
    // One node per distinct chain: a chain holds no file twice, so their number stays small.
    const auto key = std::make_pair(parent, file);
    const auto found = lineageIndex_.find(key);
    if (found != lineageIndex_.end()) {
        return found->second;
    }
    const auto node = static_cast<uint32_t>(lineages_.size());
    lineages_.push_back(LineageNode{file, parent});
    lineageIndex_.emplace(key, node);
    return node;
}

bool ObjectManager::LineageHasFile(uint32_t lineage, const std::string& file) const
{
    while (lineage != 0 && lineage < lineages_.size()) {
        if (lineages_[lineage].file == file) {
            return true;
        }
        lineage = lineages_[lineage].parent;
    }
    return false;
}

ActorScope::ActorScope(const GameObject* object) : saved_(GetObjectManager().CurrentActor())
{
    ObjectManager::Actor actor;
    actor.object = object;
    actor.dead = saved_.dead || (object != nullptr && !object->alive);
    actor.lineage = object != nullptr ? object->lineage : saved_.lineage;
    GetObjectManager().SetActor(actor);
}

ActorScope::ActorScope(TheGame) : saved_(GetObjectManager().CurrentActor())
{
    GetObjectManager().SetActor(ObjectManager::Actor{});
}

bool CompareObjectDepth(const GameObject* a, const GameObject* b)
{
    const Transform* ta = a->GetComponent<Transform>();
    const Transform* tb = b->GetComponent<Transform>();
    const float za = ta != nullptr ? ta->position.z : 0.0f;
    const float zb = tb != nullptr ? tb->position.z : 0.0f;
    return za < zb;
}
