// Where a physics component's object is: its Transform.
#pragma once

#include "objects/Component.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace VornPhysics {

inline Transform* ObjectTransform(const GameObject* object)
{
    return object != nullptr ? object->GetComponent<Transform>() : nullptr;
}

inline Transform* OwnerTransform(const Component* component)
{
    return component != nullptr ? ObjectTransform(component->owner) : nullptr;
}

}  // namespace VornPhysics
