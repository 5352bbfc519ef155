// The argument of OnTrigger: an overlap in which at least one collider is a
// ghost. Self is the object receiving the call, other the object it touches.
// Valid only during the call.
#pragma once

class GameObject;

struct TriggerPair {
    GameObject* self = nullptr;
    GameObject* other = nullptr;
};
