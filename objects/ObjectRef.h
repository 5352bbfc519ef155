// A reference to an object the holder does not own: the object's id, looked up
// in the ObjectManager on every use, so an object destroyed elsewhere reads as
// gone instead of as freed memory.
#pragma once

#include <cstdint>

class GameObject;

class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(const GameObject* object) { Set(object); }

    // A null object clears the reference.
    void Set(const GameObject* object);
    void Clear()
    {
        id_ = 0;
        set_ = false;
    }

    // The object while the manager still holds it (a dead object counts until
    // the sweep), else null.
    GameObject* Get() const;
    // The object only while it is alive.
    GameObject* GetLive() const;

    bool IsSet() const { return set_; }
    uint32_t Id() const { return id_; }

private:
    uint32_t id_ = 0;
    bool set_ = false;
};
