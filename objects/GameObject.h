// A game object: a name, an id, an alive flag, a Core flag and at most one
// component of each kind, visited in the fixed component order.
//
// API:
//   class GameObject
//     std::string name; uint32_t id; bool alive; bool Core;
//     bool coreFromLevelFile               Core because the object's level file says so
//     bool notSaved                        never written into a level
//     bool IsPermanent() const             Core and not from a level file
//     GameObject()                         empty name, alive, not Core, a Transform at the origin
//     ~GameObject()                        deletes the components in component order
//     T* AddComponent<T>(T*)               stores under T's kind, owner = this; a component of
//     Component* AddComponent(Component*)  the same kind already there is replaced and retired
//                                          (deleted at once unless the ObjectManager is held)
//     Component* AddComponent(const char* typeName)   through a ComponentFactory; null if unknown
//     T* GetComponent<T>() const           null when absent
//     Component* GetComponent(ComponentType) const
//     void Update(float dt)                each component's Update in component order, the object
//                                          acting (ObjectManager.h: ActorScope)
//     void Serialize(Writer&)              "Name", "Core" and each component's block
//     Script* GetScript(const char* name) const   first script of that registry key, or null
//     T* GetScript<T>() const              the first script of key T::Key when it is a T, else null
// Objects in the ObjectManager's list are destroyed only by its sweep; code
// ends an object by clearing alive.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Assert.h"
#include "objects/Component.h"
#include "objects/Script.h"

class Transform;
class Writer;

class GameObject {
public:
    GameObject();
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    template <class T>
    T* AddComponent(T* component)
    {
        return static_cast<T*>(AddComponent(static_cast<Component*>(component)));
    }
    Component* AddComponent(Component* component);
    Component* AddComponent(const char* typeName);
    // Takes out and retires the component of that kind, if any; the Transform stays.
    void RemoveComponent(ComponentType type);

    template <class T>
    T* GetComponent() const
    {
        return static_cast<T*>(GetComponent(T::Type));
    }
    Component* GetComponent(ComponentType type) const
    {
        BRINEWHIRL_ASSERT(static_cast<size_t>(type) < ComponentTypeCount);
        return components_[static_cast<size_t>(type)];
    }

    void Update(float dt);
    void Serialize(Writer& writer);
    Script* GetScript(const char* name) const;
    // A script of another type under the same key (keys can be shared or
    // replaced in the registry) reads as absent, never as a T.
    template <class T>
    T* GetScript() const
    {
        return dynamic_cast<T*>(GetScript(T::Key));
    }

    std::string name;
    uint32_t id = 0;
    bool alive = true;
    bool Core = false;
    // Set by loading when the file marks the object Core: it is that level's
    // own and is saved and replaced with it, unlike the Core objects code
    // builds (the arena), which level changes keep and no save writes.
    bool coreFromLevelFile = false;
    // Made by a script for its own use, built again whenever the script is
    // made or loaded (or a loaded copy on its way out): never written into a level.
    bool notSaved = false;

    bool IsPermanent() const { return Core && !coreFromLevelFile; }

    // The chain of level files that made it (ObjectManager); 0 for none.
    uint32_t lineage = 0;

private:
    // One slot per kind, in component order.
    std::array<Component*, ComponentTypeCount> components_{};
};
