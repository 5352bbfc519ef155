// Clickable: hover growth and click callbacks.
#include "menus/Clickable.h"

#include "core/Mouse.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/Message.h"
#include "objects/Transform.h"
#include "objects/TriggerPair.h"

namespace {

void SetScale(GameObject* object, float scale)
{
    if (object != nullptr)
        object->GetComponent<Transform>()->graphicsScale = Vec3(scale, scale, 0.0f);
}

bool IsMouse(const GameObject* object)
{
    return object != nullptr && object->GetComponent(ComponentType::MouseComponent) != nullptr;
}

}  // namespace

void Clickable::Update(float dt)
{
    (void)dt;
    // The flag lasts for one Update, so OnTrigger has to set it again each frame. After the last
    // trigger, one Update clears it and the next one shrinks the object.
    if (!hovered)
        SetScale(owner, 1.0f);
    else
        hovered = false;
    if (clicked) {
        if (callback != nullptr)
            callback(argument);
        // Cleared after the callback returns: a "click" sent from inside it is dropped, and the
        // callback must leave this script in existence.
        clicked = false;
    }
}

void Clickable::OnMessage(Message& message)
{
    if (message.GetName() == "click")
        clicked = true;
}

void Clickable::OnTrigger(TriggerPair& pair)
{
    if (!IsMouse(pair.other))
        return;
    SetScale(owner, 1.2f);
    hovered = true;
    // Setting a flag merges a press and a "click" message before the same Update into one
    // callback.
    if (IsLeftMouseTriggered())
        clicked = true;
}

void Clickable::DescribeFields(FieldList& fields)
{
    fields.Group(Key);
}

Script* CreateClickable()
{
    return new Clickable();
}
