// Base class of every behaviour script. Scripts live in an object's ScriptBox,
// are created by registry key (ScriptRegistry.h) and saved by that key.
//
// API:
//   class Script
//     virtual ~Script()
//     virtual void Update(float dt)
//     virtual void Initialize()                  once, right after owner is set
//     virtual void OnMessage(Message&)
//     virtual void OnTrigger(TriggerPair&)
//     virtual void OnCollision(VornPhysics::Contact&)
//     virtual void DescribeFields(FieldList&)    the script's saved and shown fields (FieldList.h)
//     virtual void ShowInEditor()                base: the described fields on the bar
//     virtual void Serialize(Writer&)            value lines only; the box writes header and closing line;
//                                                base: the described saved fields
//     virtual void Deserialize(Reader&)          reads what Serialize wrote, leaves the closing line;
//                                                base: the described saved fields
//     virtual const char* GetName() const = 0    the registry key
//     virtual bool IsOwnedBy(const ScriptBox&) const
//         whether that box deletes the script with itself; true by default.
//         Scripts held by more than one box (force generators, owned by their
//         hidden holder) answer false for every box but their owner's.
//     virtual bool IsSavedWith(const ScriptBox&) const
//         whether that box writes the script when it is saved; true by default
//         (a force generator that an object carries is saved with that object,
//         not with the hidden holder).
//     GameObject* owner                          set by the box that adds it
//     ScriptBox* box                             null unless the script sets it
#pragma once

class FieldList;
class GameObject;
class Message;
class Reader;
class ScriptBox;
class Writer;
struct TriggerPair;
namespace VornPhysics {
struct Contact;
}

class Script {
public:
    Script() = default;
    virtual ~Script() = default;
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    virtual void Update(float dt) { (void)dt; }
    virtual void Initialize() {}
    virtual void OnMessage(Message& message) { (void)message; }
    virtual void OnTrigger(TriggerPair& pair) { (void)pair; }
    virtual void OnCollision(VornPhysics::Contact& contact) { (void)contact; }
    virtual void DescribeFields(FieldList& fields) { (void)fields; }
    virtual void ShowInEditor();
    virtual void Serialize(Writer& writer);
    virtual void Deserialize(Reader& reader);
    virtual const char* GetName() const = 0;
    virtual bool IsOwnedBy(const ScriptBox& holder) const
    {
        (void)holder;
        return true;
    }
    virtual bool IsSavedWith(const ScriptBox& holder) const
    {
        (void)holder;
        return true;
    }

    GameObject* owner = nullptr;
    ScriptBox* box = nullptr;
};
