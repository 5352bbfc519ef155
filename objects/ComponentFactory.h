// Creates components by type name, as level files and the editor name them.
//
// API:
//   using ComponentCreator = Component* (*)();
//   void RegisterComponentCreator(const std::string& name, ComponentCreator)
//       enters or replaces a name in the process-wide table; each subsystem
//       registers its creators from its Register...Types() function
//       (objects: "Transform", "ScriptBox"; physics: "RigidBody",
//       "SphereCollider", "BoxCollider"; graphics: "Sprite"; scoring: "GivePoints")
//   void RegisterComponentCreator(ComponentType, ComponentCreator)
//       the same under the kind's name (ComponentTypeName), the name its block is saved under
//   class ComponentFactory
//     ComponentFactory()                        a snapshot of the registered creators
//     ComponentCreator Find(const std::string&) const    null for an unknown name
//     Component* Create(const std::string&) const        a new component with no owner, or null
//     std::vector<std::string> Names() const
// Build a factory where components are created by name (LoadLevel,
// GameObject::AddComponent(typeName)); it lives for that call.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "objects/ComponentType.h"

class Component;

using ComponentCreator = Component* (*)();

void RegisterComponentCreator(const std::string& name, ComponentCreator creator);
void RegisterComponentCreator(ComponentType type, ComponentCreator creator);

class ComponentFactory {
public:
    ComponentFactory();

    ComponentCreator Find(const std::string& name) const;
    Component* Create(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, ComponentCreator> creators_;
};
