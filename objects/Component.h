// Base class of every component an object holds.
//
// API:
//   class Component
//     explicit Component(ComponentType type)   each subclass passes its own kind
//     virtual ~Component()
//     virtual void Update(float dt)                      game time step in seconds
//     virtual void DescribeFields(FieldList&)            the saved and shown fields (FieldList.h)
//     virtual void Serialize(Writer&)                    write the whole block (header .. closing line);
//                                                        base: a block headed by the type's name holding
//                                                        the described saved fields, none when nothing is saved
//     virtual void Deserialize(Reader&)                  read after the header; may leave its closing line;
//                                                        base: the described saved fields
//     virtual void ShowInEditor()                        base: the described fields on the bar
//     virtual void OnMessage(Message&)
//     virtual void OnTrigger(TriggerPair&)
//     virtual void OnCollision(VornPhysics::Contact&)    receiving body first
//     virtual void OnRetired()     taken out of its object while in use (ObjectManager.h):
//                                  leave every global list now; the destructor runs at the
//                                  next sweep
//     ComponentType GetType() const
//     GameObject* owner                                  set when stored in an object
// The other virtual operations do nothing by default. A subclass declares
//   static constexpr ComponentType Type = ComponentType::...;
// so GameObject::GetComponent<T>() and AddComponent<T>() can find its slot.
#pragma once

#include "objects/ComponentType.h"

class FieldList;
class GameObject;
class Message;
class Reader;
class Writer;
struct TriggerPair;
namespace VornPhysics {
struct Contact;
}

class Component {
public:
    explicit Component(ComponentType type) : type_(type) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Update(float dt) { (void)dt; }
    virtual void DescribeFields(FieldList& fields) { (void)fields; }
    virtual void Serialize(Writer& writer);
    virtual void Deserialize(Reader& reader);
    virtual void ShowInEditor();
    virtual void OnMessage(Message& message) { (void)message; }
    virtual void OnTrigger(TriggerPair& pair) { (void)pair; }
    virtual void OnCollision(VornPhysics::Contact& contact) { (void)contact; }
    virtual void OnRetired() {}

    ComponentType GetType() const { return type_; }

    GameObject* owner = nullptr;

private:
    ComponentType type_;
};
