// The kinds of component an object can hold, in the fixed component order.
// Every walk over an object's components (update, save, events, editor,
// destruction) goes in ascending order of this enum.
//
// API: enum class ComponentType; ComponentTypeCount; ComponentTypeName(type).
#pragma once

#include <cstddef>
#include <cstdint>

enum class ComponentType : uint8_t {
    Transform = 0,
    ScriptBox,
    RigidBody,
    Sprite,
    Camera,
    GivePoints,
    MouseComponent,
    SphereCollider,
    BoxCollider,
    PrimitiveAssemblage,
    SpriteText,
};

constexpr size_t ComponentTypeCount = 11;

// The class name of a kind ("Transform", "RigidBody", ...), for messages and tools.
const char* ComponentTypeName(ComponentType type);
