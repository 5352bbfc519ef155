// Id-based object references.
#include "objects/ObjectRef.h"

#include "objects/GameObject.h"
#include "objects/ObjectManager.h"

// Only the id is kept, so an object never added to the manager, such as the mouse object, leaves
// the reference unset.
void ObjectRef::Set(const GameObject* object)
{
    id_ = object != nullptr ? object->id : 0;
}

GameObject* ObjectRef::Get() const
{
    return id_ != 0 ? GetObjectManager().GetObject(id_) : nullptr;
}

GameObject* ObjectRef::GetLive() const
{
    GameObject* object = Get();
    return object != nullptr && object->alive ? object : nullptr;
}
