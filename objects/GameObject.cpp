// GameObject: the component slots and the walks over them.
#include "objects/GameObject.h"

#include "core/Serializer.h"
#include "objects/ComponentFactory.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"

GameObject::GameObject()
{
    AddComponent(new Transform());
}

GameObject::~GameObject()
{
    GetObjectManager().FreeRetiredComponentsOf(this);
    // Each slot is emptied before its component is deleted, so destructors
    // that look at their owner find only components still alive.
    for (size_t slot = 0; slot < ComponentTypeCount; ++slot) {
        Component* component = components_[slot];
        components_[slot] = nullptr;
        delete component;
    }
}

Component* GameObject::AddComponent(Component* component)
{
    if (component == nullptr) {
        return nullptr;
    }
    const size_t slot = static_cast<size_t>(component->GetType());
    BRINEWHIRL_ASSERT(slot < ComponentTypeCount);
    // A component lives in one object: giving it to a second would delete it twice.
    BRINEWHIRL_ASSERT(component->owner == nullptr || component->owner == this);
    Component* replaced = components_[slot];
    components_[slot] = component;
    component->owner = this;
    if (replaced != nullptr && replaced != component) {
        // Deleted at once, or kept until the next sweep while a walk, a physics
        // pass, a load or a message may still be running in it.
        GetObjectManager().RetireComponent(replaced);
    }
    return component;
}

Component* GameObject::AddComponent(const char* typeName)
{
    if (typeName == nullptr) {
        return nullptr;
    }
    ComponentFactory factory;
    return AddComponent(factory.Create(typeName));
}

void GameObject::RemoveComponent(ComponentType type)
{
    if (type == ComponentType::Transform) {
        return;
    }
    const size_t slot = static_cast<size_t>(type);
    BRINEWHIRL_ASSERT(slot < ComponentTypeCount);
    Component* removed = components_[slot];
    components_[slot] = nullptr;
    GetObjectManager().RetireComponent(removed);
}

void GameObject::Update(float dt)
{
    const ActorScope acting(this);
    // Slots are re-read at every step: a component added during the walk in a
    // later slot is updated in it.
    for (size_t slot = 0; slot < ComponentTypeCount; ++slot) {
        if (Component* component = components_[slot]) {
            component->Update(dt);
        }
    }
}

void GameObject::Serialize(Writer& writer)
{
    if (name.empty()) {
        name = "Nameless";
    }
    writer.WriteString("Name", name);
    writer.WriteBool("Core", Core);
    for (size_t slot = 0; slot < ComponentTypeCount; ++slot) {
        if (Component* component = components_[slot]) {
            component->Serialize(writer);
        }
    }
}

Script* GameObject::GetScript(const char* scriptName) const
{
    const ScriptBox* scripts = GetComponent<ScriptBox>();
    if (scripts == nullptr || scriptName == nullptr) {
        return nullptr;
    }
    return scripts->GetScript(scriptName);
}
