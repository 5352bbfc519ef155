// Names of the component kinds.
#include "objects/ComponentType.h"

// The table is indexed by the enum's value, so its order must follow ComponentType: RigidBody is
// 2, and names[2] is "RigidBody".
const char* ComponentTypeName(ComponentType type)
{
    static const char* const names[ComponentTypeCount] = {
        "Transform",      "ScriptBox",   "RigidBody",           "Sprite",     "Camera", "GivePoints", "MouseComponent",
        "SphereCollider", "BoxCollider", "PrimitiveAssemblage", "SpriteText",
    };
    const size_t index = static_cast<size_t>(type);
    // A value past the last kind, such as 11, gives an empty string, not null.
    return index < ComponentTypeCount ? names[index] : "";
}
