// Delivery of the force messages by object name.
#include "gameplay/players/ForceMessages.h"

#include "objects/Message.h"
#include "objects/ObjectManager.h"

// Finds the receiver by name on each send, so no pointer is kept that could dangle once that
// object is gone.
void DeliverForceMessage(const std::string& target, const char* name, void* payload)
{
    GameObject* receiver = GetObjectManager().FindObjectByName(target);
    if (receiver == nullptr)
        return;
    Message message(name);
    message.data = payload;
    SendMessageToObject(receiver, message);
}
