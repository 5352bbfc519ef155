// Id-based object references.
#include "objects/ObjectRef.h"

#include "objects/GameObject.h"
#include "objects/ObjectManager.h"

void ObjectRef::Set(const GameObject* object)
{
    if (object == nullptr) {
        Clear();
        return;
    }
    // Only the id is kept, so the object must already be in the manager's list; an id it is given
    // later is not picked up.
    id_ = object->id;
    set_ = true;
}

GameObject* ObjectRef::Get() const
{
    return set_ ? GetObjectManager().GetObject(id_) : nullptr;
}

GameObject* ObjectRef::GetLive() const
{
    GameObject* object = Get();
    return object != nullptr && object->alive ? object : nullptr;
}
