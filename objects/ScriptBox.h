// The component that owns an object's scripts, in insertion order, and passes
// updates, messages, triggers and collisions to each of them.
//
// API:
//   class ScriptBox : Component (kind ScriptBox)
//     ~ScriptBox()                      deletes the scripts it owns (Script::IsOwnedBy), in order
//     Update / OnMessage / OnTrigger / OnCollision
//                                       walk by position, re-reading the count at every step,
//                                       so a script added during the walk is reached in it
//     Serialize(Writer&)                block "ScriptBox" with one block per script that
//                                       Script::IsSavedWith this box
//     Deserialize(Reader&)              creates, reads, adds and initialises each script;
//                                       unknown names are reported and their block skipped;
//                                       consumes the box's closing line
//     ShowInEditor()
//     void AddScript(Script*)           append, owner = the box's owner, Initialize()
//     Script* AddScriptByName(const std::string&)   CreateScript + AddScript; null and a report if unknown
//     Script* GetScript(const std::string& name) const   first script whose GetName matches, or null
//     T* GetScript<T>() const           the first script of key T::Key when it is a T, else null
//     size_t ScriptCount() const; Script* ScriptAt(size_t) const
//     void StopScripts()                no script of the box runs again, in the current walk or
//                                       later; they stay in the box, which deletes them with itself
#pragma once

#include <string>
#include <vector>

#include "objects/Component.h"
#include "objects/Script.h"

class ScriptBox : public Component {
public:
    static constexpr ComponentType Type = ComponentType::ScriptBox;

    ScriptBox() : Component(ComponentType::ScriptBox) {}
    ~ScriptBox() override;

    void Update(float dt) override;
    // Written by hand: the box holds one nested block per script, not fields.
    void Serialize(Writer& writer) override;
    void Deserialize(Reader& reader) override;
    void ShowInEditor() override;
    void OnMessage(Message& message) override;
    void OnTrigger(TriggerPair& pair) override;
    void OnCollision(VornPhysics::Contact& contact) override;

    void AddScript(Script* script);
    Script* AddScriptByName(const std::string& name);
    Script* GetScript(const std::string& name) const;
    template <class T>
    T* GetScript() const
    {
        return dynamic_cast<T*>(GetScript(T::Key));
    }

    size_t ScriptCount() const { return scripts.size(); }
    Script* ScriptAt(size_t index) const { return index < scripts.size() ? scripts[index] : nullptr; }
    void StopScripts() { stopped = true; }
    bool Stopped() const { return stopped; }

    std::vector<Script*> scripts;

private:
    bool stopped = false;
};
