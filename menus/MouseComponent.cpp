// The mouse picker on the permanent mouse object.
#include "menus/MouseComponent.h"

#include <algorithm>

#include "core/Input.h"
#include "core/Mouse.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/TriggerPair.h"

namespace {

PickerSelection& Selection()
{
    static PickerSelection selection;
    return selection;
}

}  // namespace

void SetPickerSelection(const PickerSelection& selection)
{
    Selection() = selection;
}

MouseComponent::MouseComponent() : Component(ComponentType::MouseComponent)
{
    SetPickerButtons(0, 0);
}

void MouseComponent::Update(float dt)
{
    (void)dt;
    // The permanent objects update once per frame, after the physics passes.
    pickedThisPress_.clear();
    if (owner == nullptr)
        return;
    Transform* transform = owner->GetComponent<Transform>();
    transform->position.x = MouseWorldPosition().x;
    transform->position.y = MouseWorldPosition().y;
}

void MouseComponent::OnTrigger(TriggerPair& pair)
{
    if (!IsPickerLeftTriggered())
        return;
    GameObject* picked = pair.self == owner ? pair.other : pair.self;
    if (picked == nullptr || picked == owner)
        return;
    // Up to 15 sub-steps deliver the same pair in one frame: one pick per press.
    if (std::find(pickedThisPress_.begin(), pickedThisPress_.end(), picked->id) != pickedThisPress_.end())
        return;
    pickedThisPress_.push_back(picked->id);

    const PickerSelection& selection = Selection();
    if (!Input::IsKeyDown("shift")) {
        if (selection.clear != nullptr)
            selection.clear();
        if (selection.refresh != nullptr)
            selection.refresh();
    }
    if (selection.select != nullptr)
        selection.select(picked);
}

void AddMouseComponent(GameObject& mouse)
{
    mouse.AddComponent(new MouseComponent());
}
