// Named messages and their delivery to an object's scripts.
#include "objects/Message.h"

#include <utility>

#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"

Message::Message(std::string name) : name_(name.empty() ? std::string("DefaultName") : std::move(name))
{}

void SendMessageToObject(GameObject* target, Message& message)
{
    if (target == nullptr) {
        return;
    }
    // A handler may replace the box or end the object: both wait for the sweep.
    const ObjectHold hold;
    // The receiver acts, for the sender too: a dead sender's message makes nothing.
    const ActorScope acting(target);
    if (ScriptBox* scripts = target->GetComponent<ScriptBox>()) {
        scripts->OnMessage(message);
    }
}
