// Named, synchronous messages between scripts.
//
// API:
//   class Message
//     explicit Message(std::string name)      an empty name becomes "DefaultName"
//     std::string GetName() const
//     void* data                              payload owned by the sender; null by default
//   void SendMessageToObject(GameObject* target, Message&)
//     hands the message to the target's ScriptBox; nothing when the target is
//     null or has no ScriptBox. Delivery is complete when the call returns.
#pragma once

#include <string>

class GameObject;

class Message {
public:
    explicit Message(std::string name);

    std::string GetName() const { return name_; }
    const std::string& Name() const { return name_; }

    void* data = nullptr;

private:
    std::string name_;
};

void SendMessageToObject(GameObject* target, Message& message);
