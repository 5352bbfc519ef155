// A reference to an object the holder does not own: the object's id, looked up
// in the ObjectManager on every use, so an object destroyed elsewhere reads as
// gone instead of as freed memory. Id 0 means none: the manager never gives it.
#pragma once

#include <cstdint>

class GameObject;

class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(const GameObject* object) { Set(object); }

    // A null object clears the reference.
    void Set(const GameObject* object);
    void Clear() { id_ = 0; }

    // The object while the manager still holds it (a dead object counts until
    // the sweep), else null.
    GameObject* Get() const;
    // The object only while it is alive.
    GameObject* GetLive() const;

    bool IsSet() const { return id_ != 0; }
    uint32_t Id() const { return id_; }
    // The id as a number field of the level editor.
    uint32_t* EditableId() { return &id_; }

private:
    uint32_t id_ = 0;
};
